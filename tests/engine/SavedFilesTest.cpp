// Files the game saves in its data folder: several processes saving the settings at once, a
// full disk under the settings and under a downloaded picture, and the temporary files that a
// save cut off by a kill leaves behind.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "engine/assets/AssetLocator.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/ReplacedFile.h"
#include "engine/settings/SettingsStore.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// Reads the whole file in binary, so comparisons are byte for byte. A file that cannot be opened
// gives an empty string, the same as an empty file, so the reader process below counts a moment
// without the file as a bad read too.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no set order, so the names are sorted to compare equal to a sorted
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

// A process number that no process has: past the largest the system hands out.
long noProcess() {
    // This value stays in use if the system's file cannot be opened, because a stream that failed
    // to open leaves the variable untouched.
    long pidMax = 4194304;
    std::ifstream("/proc/sys/kernel/pid_max") >> pidMax;
    return pidMax + 1;
}

// The expected owner is the process number inside the name, 0 for a temporary name that carries
// none, and nullopt for a name that must be left alone. The last six rows each break one part of
// the shape: nothing before the suffix, five or seven closing characters instead of six, no
// number, a letter in the number, a dot among the closing characters.
TEST(TemporaryFileNames, OnlyOurOwnShapesAreTemporaryFiles) {
    const struct {
        const char* name;
        std::optional<long> owner;
    } cases[] = {
        {"settings.txt.tmp-4242-a1B2c3", 4242},
        {"img64.png.tmp-17-zzzzzz", 17},
        {"settings.txt.tmp", 0},  // the fixed names of earlier versions
        {"img64.png.tmp", 0},
        {"img1.png.tmp", 0},
        {"settings.txt", std::nullopt},
        {"img64.png", std::nullopt},
        {"img.png.tmp", std::nullopt},
        {"imgX.png.tmp", std::nullopt},
        {"notes.tmp", std::nullopt},
        {".tmp-12-abcdef", std::nullopt},
        {"a.tmp-12-abcde", std::nullopt},
        {"a.tmp-12-abcdefg", std::nullopt},
        {"a.tmp--abcdef", std::nullopt},
        {"a.tmp-1x-abcdef", std::nullopt},
        {"a.tmp-12-abc.ef", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(temporaryFileOwner(c.name), c.owner) << c.name;
}

class SavedFilesTest : public EngineFixture {};

TEST_F(SavedFilesTest, StaleTemporaryFilesGoThoseOfARunningProcessAndEveryOtherFileStay) {
    const std::string dead = std::to_string(noProcess());
    const std::string parent = std::to_string(::getppid()), self = std::to_string(::getpid());
    // Two of these belong to settings.txt and two to pictures, so the call limited to settings.txt
    // removes 2 and the call for the whole folder finds the other 2.
    const std::vector<std::string> stale = {
        "settings.txt.tmp",
        "img64.png.tmp",
        "img7.png.tmp-" + dead + "-a1B2c3",
        "settings.txt.tmp-" + dead + "-Zz9Yy8",
    };
    std::vector<std::string> kept = {
        "settings.txt",
        "img64.png",
        "notes.tmp",
        "img.png.tmp",
        "settings.txt.tmp-" + parent + "-abcdef",  // another copy of the game, saving now
        "img8.png.tmp-" + self + "-abcdef",
    };
    for (const auto& name : stale) std::ofstream(data_ / name) << "half";
    for (const auto& name : kept) std::ofstream(data_ / name) << "whole";
    // The name has the right shape and a dead owner, yet it is a directory, so it has to survive
    // the cleanup.
    std::filesystem::create_directory(data_ / ("img9.png.tmp-" + dead + "-abcdef"));  // not a file of ours
    kept.push_back("img9.png.tmp-" + dead + "-abcdef");
    std::sort(kept.begin(), kept.end());

    // With a file's name, only that file's temporary files go.
    EXPECT_EQ(removeStaleTemporaryFiles(data_, "settings.txt"), 2U);
    EXPECT_TRUE(std::filesystem::exists(data_ / "img64.png.tmp"));
    EXPECT_EQ(removeStaleTemporaryFiles(data_), 2U);
    EXPECT_EQ(namesIn(data_), kept);
}

// Runs `work` in a process of its own; its exit status.
pid_t inProcess(const std::function<int()>& work) {
    const pid_t pid = ::fork();
    // The child leaves through _exit, so it never returns into the test runner, runs no exit
    // handlers and does not flush output buffers copied from the parent. Only the low 8 bits of
    // the result reach the parent, so work must return 0 to 255.
    if (pid == 0) ::_exit(work());
    return pid;
}

// Waits for the process to end. A child killed by a signal gives -1, which no normal exit status
// can equal.
int exitStatus(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

struct Concurrent {
    int writers, savesEach;
};

void PrintTo(const Concurrent& c, std::ostream* os) {
    *os << c.writers << " writers, " << c.savesEach << " saves each";
}

class ProcessesSavingAtOnce : public EngineFixture, public testing::WithParamInterface<Concurrent> {};

TEST_P(ProcessesSavingAtOnce, LoseNoSaveAndNoReaderEverSeesAnEmptyOrPartialFile) {
    const int writers = GetParam().writers, savesEach = GetParam().savesEach;
    const auto file = data_ / "settings.txt";
    const auto stop = root_ / "stop", results = root_ / "results";
    std::filesystem::create_directories(results);
    {
        // The file must exist before the reader starts, or its first reads would count as bad. No
        // writer sets "sound", so finding it at the end shows that their saves kept a key they did
        // not write.
        SettingsStore first(file);
        first.setBool("sound", true);
        ASSERT_TRUE(first.flush());
    }
    // The reader reads the file over and over until the writers are done.
    const pid_t reader = inProcess([&] {
        long reads = 0, bad = 0;
        while (!std::filesystem::exists(stop)) {
            const std::string text = readFile(file);
            ++reads;
            if (text.empty() || !SettingsStore::decodeLines(text).whole) ++bad;
        }
        // The counters live in the child's own copy of memory, so they go back through a file. It
        // lies outside the data folder, whose listing is checked at the end.
        std::ofstream(results / "reader") << reads << ' ' << bad;
        return 0;
    });
    std::vector<pid_t> pids;
    for (int w = 0; w < writers; ++w) {
        pids.push_back(inProcess([&, w] {
            int failed = 0;
            SettingsStore store(file);
            for (int round = 0; round < savesEach; ++round) {
                store.setInt("writer", w);
                store.setInt("round", round);
                // Length and letter both depend on the writer: writer 0 saves 4000 times 'a',
                // writer 7 saves 4700 times 'h'. A file mixed from two writers would therefore not
                // match its own "writer" value.
                store.setString("pad", std::string(4000 + 100 * w, static_cast<char>('a' + w)));
                if (!store.flush()) ++failed;
            }
            // The count of failures serves as the exit status; with at most 80 saves per writer it
            // fits in 8 bits.
            return failed;
        }));
    }
    int failedSaves = 0;
    for (pid_t pid : pids) {
        const int failed = exitStatus(pid);
        ASSERT_GE(failed, 0) << "a writer died";
        failedSaves += failed;
    }
    // Written only after every writer has been waited for, so the reader keeps reading through all
    // the saves.
    std::ofstream(stop) << "";
    ASSERT_EQ(exitStatus(reader), 0);
    long reads = 0, badReads = 0;
    std::ifstream(results / "reader") >> reads >> badReads;
    std::cout << writers * savesEach << " saves, " << failedSaves << " failed; " << reads << " reads, " << badReads
              << " empty or partial\n";
    EXPECT_EQ(failedSaves, 0);
    EXPECT_EQ(badReads, 0);
    // Without at least one read, zero bad reads would prove nothing.
    EXPECT_GT(reads, 0);
    // The last save wins whole: one writer's last round, nothing mixed.
    const SettingsStore after(file);
    // Which writer finishes last is not known, so the file itself says whose values to expect. Its
    // round must be that writer's final one, 79 when each saves 80 times.
    const int w = after.getInt("writer");
    EXPECT_EQ(after.getInt("round"), savesEach - 1);
    EXPECT_EQ(after.getString("pad"), std::string(4000 + 100 * w, static_cast<char>('a' + w)));
    EXPECT_TRUE(after.getBool("sound"));
    EXPECT_EQ(namesIn(data_), std::vector<std::string>{"settings.txt"});
}

INSTANTIATE_TEST_SUITE_P(TwoAndEight, ProcessesSavingAtOnce, testing::Values(Concurrent{2, 80}, Concurrent{8, 30}));

// While alive, files of this process grow no larger than `bytes`: a write past it fails as on a
// full disk (EFBIG rather than ENOSPC, through the same write calls).
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write call return an error that the saving code can handle.
        oldSignal_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

// A picture of noise, so its PNG is about as large as its pixels.
std::vector<std::uint8_t> noisePng(const std::filesystem::path& scratch, int side) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    // A fixed seed gives the same picture on every run.
    std::mt19937 random(3);
    auto* pixels = static_cast<std::uint8_t*>(s->pixels);
    for (int i = 0; i < s->pitch * side; ++i) pixels[i] = static_cast<std::uint8_t>(random());
    IMG_SavePNG(s, scratch.c_str());
    SDL_FreeSurface(s);
    const std::string bytes = readFile(scratch);
    return {bytes.begin(), bytes.end()};
}

TEST_F(SavedFilesTest, ASaveOnAFullDiskFailsAndLeavesTheOldFileAndNoTemporaryFile) {
    const auto small = noisePng(root_ / "small.png", 4), big = noisePng(root_ / "big.png", 200);
    // The picture has to be well over the 65536 bytes allowed below, or its save would not run
    // into the limit.
    ASSERT_GT(big.size(), 100000U);
    auto& assets = director().assets();
    SettingsStore store(data_ / "settings.txt");
    ASSERT_TRUE(store.setString("cp_app_promo", "short"));
    ASSERT_TRUE(store.flush());
    ASSERT_TRUE(saveImageBytesAsPng(assets, small, "img64.png"));
    const std::string oldSettings = readFile(data_ / "settings.txt"), oldPicture = readFile(data_ / "img64.png");
    const struct {
        const char* what;
        std::function<bool()> save;
    } cases[] = {
        {"the settings", [&] { return store.setString("cp_app_promo", std::string(200000, 'p')) && store.flush(); }},
        {"a picture", [&] { return saveImageBytesAsPng(assets, big, "img64.png"); }},
        {"a new picture", [&] { return saveImageBytesAsPng(assets, big, "img65.png"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        bool saved = true;
        {
            // The limit covers just the save and is lifted at the end of this block, before the
            // warnings and files are examined.
            const FullDisk full(64 * 1024);
            saved = c.save();
        }
        const std::string warnings = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(saved);
        EXPECT_NE(warnings.find("cannot"), std::string::npos);
        // Compared inside EXPECT_TRUE so that a mismatch does not print the complete contents.
        EXPECT_TRUE(readFile(data_ / "settings.txt") == oldSettings);
        EXPECT_TRUE(readFile(data_ / "img64.png") == oldPicture);
        // For the new picture this also shows that no img65.png was left behind, not even a
        // partial one.
        EXPECT_EQ(namesIn(data_), (std::vector<std::string>{"img64.png", "settings.txt"}));
    }
    // With room again, the same saves succeed.
    EXPECT_TRUE(saveImageBytesAsPng(assets, big, "img64.png"));
    EXPECT_NE(director().textureCache().loadWritable("img64.png"), nullptr);
}

}  // namespace
}  // namespace engine::test
