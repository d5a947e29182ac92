// The performance goals as one table: each figure of the game beside its baseline, measured in
// the same run, side by side and repeated (medians), so the ratios hold on a noisy machine.
//   perf_table GAME_BINARY RAW_STARTUP_BINARY [--quick | --memory | --particles | --software | --window]
#include <SDL.h>
#include <SDL_image.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/CHeapCalls.h"
#include "bench/FrameReplay.h"
#include "engine/assets/TextureCache.h"
#include "engine/director/Director.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "platform/common/GameDriver.h"
#include "platform/headless/ScriptRunner.h"

namespace {

using engine::Director;
using Clock = std::chrono::steady_clock;

// A screen to measure. className and character go to startScreen, except for "Splash", where
// openScreen stops at launch.
struct Screen {
    const char* label;
    const char* className;  // "Splash" is the title
    int character;
};

const Screen kScreens[] = {
    {"title", "Splash", 1},        {"selection", "SelectionScreen", 1},   {"examination", "ThermometerScreen", 1},
    {"germs", "InsectsScreen", 1}, {"operation", "OperationScreen", 1},   {"closing", "StomachClose", 1},
    {"laser", "LaserScreen", 2},   {"air pump", "AirPumpScreenLungs", 1}, {"result", "FinalScreenStomach", 1}};

// One line of the table. The cells are finished text, while met is decided from the unrounded
// numbers: a ratio of 1.204 prints as 1.20x and still misses a goal of 1.2.
struct Row {
    std::string figure, project, baseline, ratio, goal;
    bool met;
};
// Filled in the order main runs the measures and printed by printTable at the end. A row pushed
// inside inChild would be lost with the child's copy of the memory, so children return a number
// and the parent pushes the row.
std::vector<Row> rows;

// Takes a copy, because sorting must not disturb the caller's samples. With an even count it picks
// the upper of the two middle values: {1, 2, 3, 4} gives v[2] = 3. An empty list gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

std::string fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Both figures must be in the same unit, since the ratio is project / baseline: 5.5 ms against 5
// ms prints 1.10x and meets a goal of 1.2. A smaller figure is better.
void addRatioRow(const std::string& figure, double project, double baseline, const char* unit, double goalRatio) {
    const double ratio = baseline > 0 ? project / baseline : 0.0;
    rows.push_back({figure, fixed(project, 2) + " " + unit, fixed(baseline, 2) + " " + unit, fixed(ratio, 2) + "x",
                    "<= " + fixed(goalRatio, 1) + "x", ratio <= goalRatio});
}

/// Launches the game on a screen and lets it settle.
void openScreen(platform::GameDriver& driver, const Screen& s) {
    // launch must come first, as startScreen moves on from the running game. The 240 frames are
    // four seconds at 60 a second.
    driver.launch();
    if (std::string(s.className) != "Splash") driver.startScreen(s.className, s.character);
    driver.frames(240);
}

// Clock is the steady clock, so a change of the system time cannot distort an interval.
double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// --- 1. software drawing ----------------------------------------------------------------------

void softwareDraw(int rounds, int framesPerRound) {
    // Each screen gets a new driver, an offscreen renderer for the game and one software surface
    // that both replays share. The recorder takes in a single draw of the settled screen, and the
    // replays are built from its quads.
    for (const auto& s : kScreens) {
        platform::GameDriver driver;
        openScreen(driver, s);
        auto game = engine::SdlRenderer::offscreen({720, 1280});
        bench::FrameRecorder recorder;
        Director::instance().draw(recorder);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* raw = SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawBlendMode(raw, SDL_BLENDMODE_BLEND);
        bench::RawReplay scaled(raw, recorder.quads, bench::RawReplay::Mode::ScaledPerFrame);
        bench::RawReplay preScaled(raw, recorder.quads, bench::RawReplay::Mode::PreScaled);
        for (int i = 0; i < 30; ++i) {  // the renderer's scaled copies settle
            Director::instance().stepFrame();
            Director::instance().draw(*game);
        }
        // Frame by frame, side by side: the game steps between its draws (only the draws are
        // timed), so its animations move as they do on screen; the replays draw their one frame.
        std::vector<double> ours, perFrame, limit;
        // Wall time of one draw. All three contestants go through this same wrapper, so its small
        // cost falls on each alike.
        auto timed = [](const std::function<void()>& draw) {
            const auto start = Clock::now();
            draw();
            return millisecondsSince(start);
        };
        // The three draws alternate within each pass, so a slow spell of the machine hits them
        // all. With 7 rounds of 30 frames each list holds 210 samples, and median takes v[105].
        for (int i = 0; i < rounds * framesPerRound; ++i) {
            Director::instance().stepFrame();
            ours.push_back(timed([&] { Director::instance().draw(*game); }));
            perFrame.push_back(timed([&] { scaled.drawFrame(); }));
            limit.push_back(timed([&] { preScaled.drawFrame(); }));
        }
        // The ratio is taken against the pre-scaled replay, which leaves the scaling out of its
        // frames. The replay that scales per frame appears in the label and has no part in the
        // verdict.
        addRatioRow(
            std::string("software draw, ") + s.label + " (raw scaled per frame " + fixed(median(perFrame), 2) + " ms)",
            median(ours), median(limit), "ms", 1.2);
        // The backgrounds are opaque and drawn without blending; the replay blends everything.
        addRatioRow(std::string("software draw, ") + s.label +
                        ", opaque images unblended, against the replay "
                        "pre-scaled and blending everything",
                    median(ours), median(limit), "ms", 0.8);
        SDL_DestroyRenderer(raw);
        SDL_FreeSurface(surface);
    }
}

// Particles: twelve of the water machine's jets (about 2 000 drops, tinted and fading, each
// at a size of its own) over the screen, drawn on the software renderer at 720 x 1280 frame by
// frame with the systems stepping between draws; the empty frame's draw (the clear) beside it.
void particleDraw(int frames) {
    platform::GameDriver driver;
    Director::instance().setViewSize({720, 1280});
    auto scene = engine::Scene::create();
    std::vector<engine::RefPtr<engine::ParticleSystem>> jets;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            auto jet = engine::ParticleSystem::create("shuiguan_water.plist");
            // Three columns at x = 80, 300 and 520 and four rows at y = 1220, 920, 620 and 320; y
            // points up in the scene, so row 0 is the top one.
            jet->setPosition(80.f + 220.f * static_cast<float>(column), 1220.f - 300.f * static_cast<float>(row));
            scene->addChild(jet);
            jets.push_back(jet);
        }
    }
    Director::instance().runWithScene(scene);
    auto game = engine::SdlRenderer::offscreen({720, 1280});
    // Drawing along with the steps lets the renderer meet the particles before the clock starts,
    // so work done on first use stays out of the samples.
    for (int i = 0; i < 120; ++i) {  // two seconds: the jets are full
        Director::instance().stepFrame();
        Director::instance().draw(*game);
    }
    std::vector<double> ours, empty;
    double particles = 0;
    for (int i = 0; i < frames; ++i) {
        Director::instance().stepFrame();
        // Counted after the step and before the draw, so the number is that of the particles about
        // to be drawn. The sum runs over all jets and frames and is divided by the frames below.
        for (const auto& jet : jets) particles += jet->particleCount();
        auto start = Clock::now();
        Director::instance().draw(*game);
        ours.push_back(millisecondsSince(start));
        start = Clock::now();
        // The same renderer begins and ends a frame with no scene in between, which leaves the
        // cost of the clear and of finishing the frame.
        game->beginFrame(engine::Color{0, 0, 0, 1});
        game->endFrame();
        empty.push_back(millisecondsSince(start));
    }
    // The mean per frame: 612 300 particles over 300 frames give 2041.
    const int drawn = static_cast<int>(std::lround(particles / frames));
    // The load is part of the goal. A draw in 1.5 ms with 1990 particles is reported as not met,
    // so a thin spray cannot pass for a fast renderer.
    rows.push_back({"software draw, " + std::to_string(drawn) + " particles at 720x1280 (12 water jets)",
                    fixed(median(ours), 2) + " ms", fixed(median(empty), 2) + " ms (empty frame)", "-", "<= 2 ms",
                    drawn >= 2000 && median(ours) <= 2.0});
}

// --- 2. allocations in a steady frame -------------------------------------------------------

void steadyAllocations() {
    // Every frame counts: ten seconds of each screen after five to settle.
    constexpr int kSettle = 300, kMeasured = 600;
    // A second result of perFrame, overwritten by each call, so its figures must be taken before
    // the next screen is measured.
    std::vector<double> cHeap;  // of the last screen measured
    // Returns the operator new count of each frame and leaves the C heap count of the same frames
    // in cHeap. Both are differences of this thread's counters, so work done on other threads is
    // not in them.
    auto perFrame = [&cHeap](platform::GameDriver& driver, engine::SdlRenderer& renderer) {
        (void)driver;
        // Room for every count first: the lists must not grow inside a measured frame.
        std::vector<double> counts(kMeasured);
        // assign fills the list to its full length here, outside the measured span, so the loop
        // below only overwrites elements.
        cHeap.assign(kMeasured, 0.0);
        for (int i = 0; i < kMeasured; ++i) {
            // The counters are read right around the step and the draw, and the results are stored
            // after the last reading. Without the C heap counter both of its readings are 0, and
            // so is the difference.
            const auto before = bench::allocationsOnThisThread();
            const auto cBefore = bench::cHeapCallsOnThisThread().value_or(0);
            Director::instance().stepFrame();
            Director::instance().draw(renderer);
            const auto after = bench::allocationsOnThisThread();
            const auto cAfter = bench::cHeapCallsOnThisThread().value_or(0);
            counts[static_cast<std::size_t>(i)] = static_cast<double>(after - before);
            cHeap[static_cast<std::size_t>(i)] = static_cast<double>(cAfter - cBefore);
        }
        return counts;
    };
    // Takes the worst frame rather than the median, because the goal is zero in every measured
    // frame and a median would hide a rare allocation. The list must not be empty, which kMeasured
    // guarantees.
    auto most = [](const std::vector<double>& counts) { return *std::max_element(counts.begin(), counts.end()); };
    double emptyMost = 0.0, emptyCHeap = 0.0;
    {
        platform::GameDriver driver;
        auto scene = engine::Scene::create();
        Director::instance().setViewSize({720, 1280});
        Director::instance().runWithScene(scene);
        auto renderer = engine::SdlRenderer::offscreen({720, 1280});
        driver.frames(10);
        // perFrame has to run before the next line, which reads the cHeap it has just filled.
        emptyMost = most(perFrame(driver, *renderer));
        emptyCHeap = most(cHeap);
    }
    // Kept apart until the loop ends, so that the table lists the operator new rows of all screens
    // first and the C heap rows after them.
    std::vector<Row> cHeapRows;
    for (const auto& s : kScreens) {
        platform::GameDriver driver;
        openScreen(driver, s);
        auto renderer = engine::SdlRenderer::offscreen({720, 1280});
        for (int i = 0; i < kSettle; ++i) {
            Director::instance().stepFrame();
            Director::instance().draw(*renderer);
        }
        const auto counts = perFrame(driver, *renderer);
        // Tells a single burst from a steady drip: counts of 0, 0, 3, 0, 1 give 2 busy frames and
        // a most of 3.
        const double busy =
            static_cast<double>(std::count_if(counts.begin(), counts.end(), [](double c) { return c > 0; }));
        const double m = most(counts);
        rows.push_back({std::string("allocations a steady frame, ") + s.label + " (the most in one of " +
                            std::to_string(kMeasured) + " frames; frames that allocate: " + fixed(busy, 0) + ")",
                        fixed(m, 0), fixed(emptyMost, 0) + " (empty scene)", "-", "0", m == 0.0});
        const double cMost = most(cHeap);
        const double cBusy =
            static_cast<double>(std::count_if(cHeap.begin(), cHeap.end(), [](double c) { return c > 0; }));
        // Without the counter the differences are all 0 and would look like a perfect result; this
        // turns the cell into "n/a" and the verdict into "no". With it, an operator new can show
        // up in both groups of rows, since allocate takes its memory from malloc.
        const bool counted = bench::cHeapCallsOnThisThread().has_value();
        cHeapRows.push_back({std::string("C heap calls (malloc, calloc, realloc) a steady frame, ") + s.label +
                                 " (the most in one of " + std::to_string(kMeasured) +
                                 " frames; frames that call it: " + fixed(cBusy, 0) + ")",
                             counted ? fixed(cMost, 0) : "n/a", fixed(emptyCHeap, 0) + " (empty scene)", "-", "0",
                             counted && cMost == 0.0});
    }
    rows.insert(rows.end(), cHeapRows.begin(), cHeapRows.end());
}

// --- 3. memory over many surgeries ------------------------------------------------------------

std::vector<std::string> scriptLines(const std::filesystem::path& file) {
    // A file that cannot be opened gives an empty list, not an error.
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// A surgery script cut where the patient selection first shows: the way there (the title),
/// and one surgery from the selection back to the next selection.
struct SurgeryScript {
    std::string toSelection, surgery;
};

SurgeryScript cutAtSelection(const std::filesystem::path& file) {
    SurgeryScript cut;
    bool inSurgery = false;
    for (const auto& l : scriptLines(file)) {
        (inSurgery ? cut.surgery : cut.toSelection) += l + "\n";
        // The line was appended before the flag turns, so the first match closes toSelection and
        // surgery begins with the line after it. Later matches stay in surgery. rfind with
        // position 0 tests for a prefix.
        if (!inSurgery && l.rfind("expect scene SelectionScreen", 0) == 0) inSurgery = true;
    }
    return cut;
}

// The kernel's high-water mark of resident memory, in kB. It does not fall when memory is given
// back, so runs to be compared need a process each. strtol skips the blanks after the six
// characters of "VmHWM:" and stops before the unit. Gives 0 when the line is not there.
long peakResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

/// Runs `work` in a child process and returns the number it writes back (-1 when it failed).
double inChild(const std::function<double()>& work) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    // The child works on a copy of this process: what it changes in captured variables or in rows
    // stays there, and the one double in the pipe is all that comes back.
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const double v = work();
        [[maybe_unused]] auto n = write(fds[1], &v, sizeof v);
        // _exit skips the exit handlers, the static destructors and the flushing of stdio buffers,
        // which the child has as copies of the parent's and must not run a second time.
        _exit(0);
    }
    // The parent must give up its own write end, or read would wait forever when the child dies
    // without writing. This way it sees the end of the pipe, a short read, and returns -1.
    close(fds[1]);
    double v = -1;
    if (read(fds[0], &v, sizeof v) != sizeof v) v = -1;
    close(fds[0]);
    int status = 0;
    // Collects the ended child, so that repeated measures leave no zombies.
    waitpid(pid, &status, 0);
    return v;
}

// Compares the peaks of separate processes: the highest of the single-surgery runs with that of
// one process playing many in a row. Memory kept back after each surgery adds up in the long run
// and lifts the ratio.
void memoryOverSurgeries(const std::filesystem::path& e2e, int many) {
    // The selection offers a random patient: each round plays the script of the one on offer.
    const char* kByPopup[] = {"stomach-surgery.script", "lungs-surgery.script", "kidney-surgery.script"};
    // Returns the index into kByPopup, 0 to 2, of the patient whose popup is up, or 3 when none
    // is: popup-2.png gives 1, the lungs script.
    auto offered = [](platform::GameDriver& driver) {
        int patient = 0;
        while (patient < 3 && !driver.find("@image:popup-" + std::to_string(patient + 1) + ".png")) ++patient;
        return patient;
    };
    // Plays count surgeries in a child of its own and returns its peak in MB, or -1 when a command
    // fails or no patient is offered. The seed settles which patient comes up first.
    auto play = [&](std::uint32_t seed, int count) {
        return inChild([&] {
            platform::DriverOptions options;
            options.seed = seed;
            platform::GameDriver driver(options);
            driver.launch();
            auto renderer = engine::SdlRenderer::offscreen({720, 1280});
            std::ostringstream err;
            // One command at a time, with a drawn frame after each, so the renderer's copies count.
            auto run = [&](const std::string& text, std::size_t from) {
                // err gathers the messages of parsing and running alike, to be printed once by the
                // round that fails.
                auto script = platform::parseScriptText(text, "surgeries", err);
                if (!script) return false;
                for (std::size_t i = from; i < script->commands.size(); ++i) {
                    platform::Script one{script->file, {script->commands[i]}};
                    if (platform::runScript(driver, one, err) != 0) return false;
                    Director::instance().draw(*renderer);
                }
                return true;
            };
            // The way to the selection is taken from the first script whoever comes next, as the
            // patient is known only when the popup shows.
            if (!run(cutAtSelection(e2e / kByPopup[0]).toSelection, 0)) return -1.0;
            for (int round = 0; round < count; ++round) {
                driver.wait(3.6);  // the selection's popup comes up
                const int patient = offered(driver);
                // The surgery's first line is that same wait.
                if (patient == 3 || !run(cutAtSelection(e2e / kByPopup[patient]).surgery, 1)) {
                    std::fprintf(stderr, "surgery %d: %s\n", round + 1, err.str().c_str());
                    return -1.0;
                }
            }
            // Read while the driver and the renderer are still alive, though the peak would
            // outlast them; 51200 kB gives 50.0.
            return static_cast<double>(peakResidentKilobytes()) / 1024.0;
        });
    };
    // The baseline is the heaviest single surgery: for each patient a seed that offers it first.
    double one = 0.0;
    // Tries seeds 1 to 49 in one child per patient, with a new driver for each seed, and stops at
    // the first that offers this patient. The seed travels back as a double, which holds such
    // small integers exactly.
    for (int patient = 0; patient < 3; ++patient) {
        const double seed = inChild([&] {
            for (std::uint32_t s = 1; s < 50; ++s) {
                platform::DriverOptions options;
                options.seed = s;
                platform::GameDriver driver(options);
                driver.launch();
                driver.wait(3.5);
                driver.tap(*driver.resolve("@image:play-splash-ozm.png"));
                driver.wait(1.2 + 3.6);
                if (offered(driver) == patient) return static_cast<double>(s);
            }
            return -1.0;
        });
        // A patient for whom no seed was found is left out of the baseline. A failed play returns
        // -1, which max discards, so one stays 0 when nothing succeeded.
        if (seed > 0) one = std::max(one, play(static_cast<std::uint32_t>(seed), 1));
    }
    const double lots = play(2, many);
    const double ratio = one > 0 ? lots / one : 0.0;
    // 130 MB against 104 MB is 1.25x and meets the goal. The tests on one and lots are needed
    // because a failed long run gives -1 and thus a negative ratio, and a missing baseline gives
    // 0; both would pass as at most 1.3.
    rows.push_back(
        {"peak resident memory, " + std::to_string(many) + " surgeries in a row against the heaviest single one",
         fixed(lots, 1) + " MB", fixed(one, 1) + " MB", fixed(ratio, 2) + "x", "<= 1.3x",
         one > 0 && lots > 0 && ratio <= 1.3});
}

// --- 4. start-up ------------------------------------------------------------------------------

/// Starts a program with extra environment; its process id (output to /dev/null).
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
    const pid_t pid = fork();
    if (pid == 0) {
        // putenv stores the pointer itself rather than a copy. The strings belong to the caller's
        // vector, of which the child keeps its own image until exec, and the parent's environment
        // stays as it was.
        for (const auto& e : environment) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        // execvp needs the list closed by a null pointer.
        argv.push_back(nullptr);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        // Searches PATH, so a bare name such as "Xvfb" works, and returns only on failure. The
        // child then ends with 127, which runProcess takes as a failed run.
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// Wall time of a whole process, from the fork through loading and running to its exit. Gives -1
// when it was killed by a signal or ended with a code other than 0.
double runProcess(const std::vector<std::string>& args) {
    const auto start = Clock::now();
    const pid_t pid = spawn(args, {});
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return millisecondsSince(start);
}

void startUp(const std::string& game, const std::string& rawStartup, int runs) {
    // The images the title draws in its first frame.
    std::vector<std::string> images{rawStartup};
    {
        // The driver lives in this block alone, so it is gone before the first process is timed.
        platform::GameDriver driver;
        driver.launch();
        driver.frames(1);
        bench::FrameRecorder recorder;
        Director::instance().draw(recorder);
        // images starts with the program's path, so the list can serve as the argument list of
        // runProcess; that is why the labels below count size() - 1. A texture whose key leads to
        // no file is passed over.
        for (const auto& q : recorder.quads) {
            if (auto path = Director::instance().assets().find(q.texture->key())) images.push_back(path->string());
        }
    }
    // Like for like: the first step reads the images' PNG headers and decodes none.
    std::vector<std::string> headers = images;
    // Goes in right after the program: {raw, a.png, b.png} becomes {raw, --headers, a.png, b.png}.
    headers.insert(headers.begin() + 1, "--headers");
    std::vector<double> ours, baseline, sameWork;
    // One run of each kind per pass, so that a drift in the machine's load spreads over all three
    // lists.
    for (int i = 0; i < runs; ++i) {
        ours.push_back(runProcess({game, "--headless", "--frames", "1"}));
        baseline.push_back(runProcess(images));
        sameWork.push_back(runProcess(headers));
    }
    // Both rows share the game's median; they differ in how much work the raw program does for its
    // share.
    addRatioRow("start-up to the first title step (raw: init, decode and draw the title's " +
                    std::to_string(images.size() - 1) + " images)",
                median(ours), median(baseline), "ms", 1.3);
    addRatioRow("start-up to the first title step, like for like (raw: init and read the title's " +
                    std::to_string(images.size() - 1) + " PNG headers, as the first step does)",
                median(ours), median(sameWork), "ms", 1.3);

    // The runner draws nothing before its first step; a window draws the title at once. Both
    // from a fresh child of this process: the game's launch, first step and first drawn frame,
    // against decoding and drawing the same images in raw SDL.
    std::vector<double> drawn, rawDrawn;
    for (int i = 0; i < runs; ++i) {
        // The clock starts inside the child, so the fork is not timed. The return value is
        // computed before the locals are destroyed, so taking down the renderer and the driver is
        // not timed either.
        drawn.push_back(inChild([] {
            const auto start = Clock::now();
            platform::GameDriver driver;
            driver.launch();
            driver.frames(1);
            auto renderer = engine::SdlRenderer::offscreen({720, 1280});
            Director::instance().draw(*renderer);
            return millisecondsSince(start);
        }));
        rawDrawn.push_back(inChild([&] {
            const auto start = Clock::now();
            SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_Renderer* raw = SDL_CreateSoftwareRenderer(frame);
            // Starts at 1 because images[0] is the program. Each image is drawn at the top left in
            // its own size, so positions and scaling play no part in this baseline.
            for (std::size_t k = 1; k < images.size(); ++k) {
                SDL_Surface* image = IMG_Load(images[k].c_str());
                SDL_Texture* t = SDL_CreateTextureFromSurface(raw, image);
                SDL_Rect at{0, 0, image->w, image->h};
                SDL_RenderCopy(raw, t, nullptr, &at);
                SDL_FreeSurface(image);
            }
            // SDL queues render commands; without the flush the clock would stop before the pixels
            // were drawn.
            SDL_RenderFlush(raw);
            return millisecondsSince(start);
        }));
    }
    // A row for information: it has no goal, so met is fixed at true.
    rows.push_back(
        {"for information: launch to the first drawn title frame, in process (raw: decode and draw "
         "the same images)",
         fixed(median(drawn), 2) + " ms", fixed(median(rawDrawn), 2) + " ms",
         fixed(median(drawn) / median(rawDrawn), 2) + "x", "-", true});
}

// --- 5. the GPU path --------------------------------------------------------------------------

double threadMilliseconds() {
    // CPU time of the calling thread, which stands still while the thread sleeps or waits. 2 s and
    // 500 000 000 ns give 2500 ms.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double processMilliseconds() {
    // Sums the CPU time of all threads, so over an interval it can exceed the wall time when
    // several are busy.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// What a GPU frame costs, measured three ways.
enum class GpuFigure {
    MainThread,  // CPU time of the drawing thread
    AllThreads,  // CPU time of the whole process, Mesa's own drawing threads included
    FinishedIn,  // wall time until the frame is finished (glFinish)
};

void gpuDraw(int frames) {
    using PFNGLFINISH = void (*)();
    for (const auto& s : kScreens) {
        // Each figure gets a child of its own, which keeps the SDL settings, the window and the
        // graphics context out of this process. A negative result means that the set-up failed.
        auto measure = [&](GpuFigure figure) {
            return inChild([&] {
                // Both variables have to be in place before SDL starts its video and creates the
                // renderer, since SDL reads them there.
                setenv("SDL_VIDEODRIVER", "offscreen", 1);
                setenv("SDL_RENDER_DRIVER", "opengles2", 1);
                if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return -1.0;
                SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 720, 1280, SDL_WINDOW_HIDDEN);
                auto renderer = engine::SdlRenderer::forWindow(window);
                if (!renderer) return -1.0;
                // The function is looked up at run time, which SDL supports once a context exists;
                // hence this comes after the renderer.
                const auto finish = reinterpret_cast<PFNGLFINISH>(SDL_GL_GetProcAddress("glFinish"));
                if (!finish) return -1.0;
                platform::GameDriver driver;
                openScreen(driver, s);
                // No step runs from here on, so every draw is of the same standing frame. The
                // first 30 let the renderer do its first-time work outside the samples.
                for (int i = 0; i < 30; ++i) Director::instance().draw(*renderer);
                // Waits for the warm-up draws to complete, so that their leftover work is not
                // billed to the first measured frame.
                finish();
                std::vector<double> each;
                for (int i = 0; i < frames; ++i) {
                    // All starting points are read each time, whichever figure is wanted, so the
                    // three measures run the same preamble.
                    const double thread = threadMilliseconds(), process = processMilliseconds();
                    const auto start = Clock::now();
                    Director::instance().draw(*renderer);
                    // The main-thread figure is the cost of issuing the draw, so it leaves out the
                    // wait for completion. The other two need it, or they would stop with work
                    // still pending.
                    if (figure != GpuFigure::MainThread) finish();
                    each.push_back(figure == GpuFigure::MainThread   ? threadMilliseconds() - thread
                                   : figure == GpuFigure::AllThreads ? processMilliseconds() - process
                                                                     : millisecondsSince(start));
                }
                return median(each);
            });
        };
        const double ours = measure(GpuFigure::MainThread);
        // One "n/a" row, counted as not met, stands for the screen, and the other two figures are
        // not attempted.
        if (ours < 0) {
            rows.push_back({std::string("GPU draw (opengles2), ") + s.label, "n/a", "-", "-", "<= 1 ms", false});
            continue;
        }
        rows.push_back({std::string("GPU draw (opengles2, main thread), ") + s.label, fixed(ours, 3) + " ms", "-", "-",
                        "<= 1 ms", ours <= 1.0});
        // These two go in as information with met fixed at true; the goal of 1 ms is for the main
        // thread alone.
        const double all = measure(GpuFigure::AllThreads), finished = measure(GpuFigure::FinishedIn);
        rows.push_back({std::string("for information: GPU frame (opengles2), ") + s.label +
                            ": CPU of all threads to a finished frame (glFinish)",
                        fixed(all, 3) + " ms", "-", "-", "-", true});
        rows.push_back({std::string("for information: GPU frame (opengles2), ") + s.label +
                            ": time to a finished frame (glFinish)",
                        fixed(finished, 3) + " ms", "-", "-", "-", true});
    }
}

// --- 6. presents a second in the window -----------------------------------------------------


void stop(pid_t pid) {
    // A pid of 0 or below must not reach kill: 0 signals the caller's whole process group and -1
    // every process it may signal, and -1 is what a failed fork gives.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    // Returns once the process has ended, so its files can be read or removed and its display
    // taken down.
    waitpid(pid, &status, 0);
}

/// The title in the real window (under Xvfb, on SDL's software renderer) for `seconds`: the
/// frames shown a second after the first two, from the game's present-time log.
double windowPresentsPerSecond(const std::string& game, const std::string& size, double seconds) {
    // The display number lies between 500 and 899 and, like the directory, is derived from the
    // process id, so two runs at once are unlikely to clash. Process 12345 gives 12345 % 400 = 345
    // and display :845.
    const std::string display = ":" + std::to_string(500 + getpid() % 400);
    const auto work = std::filesystem::temp_directory_path() / ("perf-window-" + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    const auto log = work / "presents.txt";
    const pid_t xvfb = spawn({"Xvfb", display, "-screen", "0", "1200x2040x24"}, {});
    // Time for the X server to come up; the game needs the display when it opens its window.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const pid_t window = spawn({game, "--size", size, "--data", (work / "data").string()},
                               {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                "SDL_RENDER_DRIVER=software", "SURGERY_GAME_PRESENT_LOG=" + log.string()});
    // The span includes the game's start and the two seconds dropped below, so 8 seconds leave at
    // most about six that count.
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    // The game goes first, while its display still exists, and the X server after it. The log is
    // read when both have ended.
    stop(window);
    stop(xvfb);
    std::vector<long long> times;
    std::ifstream in(log);
    // The log is read as whitespace-separated times in nanoseconds, up to the end or the first
    // thing that is not a number. A log that was not written leaves the list empty, and the result
    // is -1.
    for (long long t = 0; in >> t;) times.push_back(t);
    std::filesystem::remove_all(work);
    if (times.size() < 3) return -1;
    // Two seconds in nanoseconds after the first present, which keeps the start of the program out
    // of the rate.
    const long long from = times.front() + 2'000'000'000LL;
    std::vector<long long> late;
    for (auto t : times)
        if (t >= from) late.push_back(t);
    if (late.size() < 2) return -1;
    // n times enclose n - 1 intervals: 361 presents over 6 s are 360 / 6 = 60 a second.
    return static_cast<double>(late.size() - 1) / (static_cast<double>(late.back() - late.front()) / 1e9);
}

void windowPresents(const std::string& game, double seconds) {
    // Only the larger size carries a goal; the other is shown for information and counts as met
    // whatever its rate. A failed measure is -1, which prints as "n/a" and falls short of 54 for
    // the larger size.
    for (const char* size : {"1080x1920", "720x1280"}) {
        const double rate = windowPresentsPerSecond(game, size, seconds);
        const bool big = std::string(size) == "1080x1920";
        rows.push_back({std::string(big ? "" : "for information: ") + "presents a second in the window, title, " +
                            size + " (software renderer, Xvfb)",
                        rate < 0 ? "n/a" : fixed(rate, 1), "60 (the steps)", "-", big ? ">= 54" : "-",
                        !big || rate >= 54.0});
    }
}

void printTable() {
    // The starting widths are the lengths of the headings, "figure" 6 to "goal" 4, so a column is
    // never narrower than its heading.
    std::size_t w[5] = {6, 7, 8, 5, 4};
    for (const auto& r : rows) {
        w[0] = std::max(w[0], r.figure.size());
        w[1] = std::max(w[1], r.project.size());
        w[2] = std::max(w[2], r.baseline.size());
        w[3] = std::max(w[3], r.ratio.size());
        w[4] = std::max(w[4], r.goal.size());
    }
    // The * in %-*s takes the width from the argument before the string and expects an int, hence
    // the casts. The last column is not padded.
    auto line = [&](const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                    const std::string& e, const std::string& f) {
        std::printf("| %-*s | %-*s | %-*s | %-*s | %-*s | %s |\n", static_cast<int>(w[0]), a.c_str(),
                    static_cast<int>(w[1]), b.c_str(), static_cast<int>(w[2]), c.c_str(), static_cast<int>(w[3]),
                    d.c_str(), static_cast<int>(w[4]), e.c_str(), f.c_str());
    };
    line("figure", "project", "baseline", "ratio", "goal", "met");
    // Each rule is two longer than its column, for the blanks that line puts on either side of a
    // cell; the fixed five dashes are "met" and its two blanks.
    std::printf("|%s|%s|%s|%s|%s|-----|\n", std::string(w[0] + 2, '-').c_str(), std::string(w[1] + 2, '-').c_str(),
                std::string(w[2] + 2, '-').c_str(), std::string(w[3] + 2, '-').c_str(),
                std::string(w[4] + 2, '-').c_str());
    for (const auto& r : rows) line(r.figure, r.project, r.baseline, r.ratio, r.goal, r.met ? "yes" : "no");
}

}  // namespace

// The exit code is 2 for a wrong call and 0 once the table is printed, whether or not the goals
// were met; that is told by the last column. Both program paths are required in every mode, and
// the option is recognised only as the third argument.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: perf_table GAME_BINARY RAW_STARTUP_BINARY [--quick | --memory | --particles | --software "
                     "| --window]\n");
        return 2;
    }
    // Quick mode runs the same measures with fewer rounds, frames and runs; steadyAllocations
    // takes no count and stays at its full length.
    const bool quick = argc > 3 && std::string(argv[3]) == "--quick";
    const std::filesystem::path e2e = std::filesystem::path(SURGERY_GAME_SOURCE_DIR) / "tests" / "e2e";
    // The comma operator runs its parts from left to right and yields the last, so each of these
    // modes measures, prints and returns 0 without reaching the steps below.
    if (argc > 3 && std::string(argv[3]) == "--particles") return particleDraw(300), printTable(), 0;
    if (argc > 3 && std::string(argv[3]) == "--software") return softwareDraw(7, 30), printTable(), 0;
    if (argc > 3 && std::string(argv[3]) == "--window") return windowPresents(argv[1], 8.0), printTable(), 0;
    // Children first, while this process has started nothing they could inherit.
    memoryOverSurgeries(e2e, quick ? 3 : 20);
    if (argc > 3 && std::string(argv[3]) == "--memory") return printTable(), 0;
    // gpuDraw does its SDL work in children too, so it comes before startUp, the first step here
    // to build a driver in this process.
    gpuDraw(quick ? 30 : 120);
    startUp(argv[1], argv[2], quick ? 5 : 15);
    softwareDraw(quick ? 3 : 7, quick ? 10 : 30);
    particleDraw(quick ? 60 : 300);
    steadyAllocations();
    windowPresents(argv[1], quick ? 5.0 : 8.0);
    printTable();
    return 0;
}
