/*
 * Writes a file's new content beside the old one and swaps it in by a rename, and clears away what
 * interrupted saves left behind. The order is create, write, commit; the first failure is kept in
 * error_, which makes the later steps refuse. Unless commit got as far as the rename, the
 * destructor deletes the temporary file. The cleanup reads the writer's process number back out of
 * the file name the constructor built, so the two must agree on its form.
 */
#include "engine/core/ReplacedFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";

bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool isAlphanumeric(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A process of this number runs (ours to signal or another user's).
bool processRuns(long pid) {
    // kill gives zero and negative numbers a meaning of their own (process groups), and a number
    // too large for pid_t would change in the cast.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    // Signal 0 delivers nothing and only asks whether the process exists; EPERM means it does but
    // belongs to another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

struct ScratchFolder {
    std::mutex lock;
    std::filesystem::path path;
};

ScratchFolder& scratchFolder() {
    static ScratchFolder folder;
    return folder;
}

bool inScratchFolder(const std::filesystem::path& file) {
    auto& scratch = scratchFolder();
    std::lock_guard<std::mutex> hold(scratch.lock);
    // An empty path would match all files below, as it has no component to differ in.
    if (scratch.path.empty()) return false;
    // Compares whole path components, so /a/run does not cover /a/run2/file. The paths are taken
    // as written: links and ".." are not resolved.
    const auto [end, _] = std::mismatch(scratch.path.begin(), scratch.path.end(), file.begin(), file.end());
    return end == scratch.path.end();
}

}  // namespace

void setScratchFolder(std::filesystem::path folder) {
    auto& scratch = scratchFolder();
    std::lock_guard<std::mutex> hold(scratch.lock);
    scratch.path = std::move(folder);
}

ReplacedFile::ReplacedFile(std::filesystem::path target) : target_(std::move(target)) {
    // In the target's own folder, because a rename cannot cross file systems. mkostemp overwrites
    // the X's in this string with the name it chose.
    std::string name = target_.string() + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-XXXXXX";
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
        fail("create");
        return;
    }
    // Set only once the file exists, so the destructor has nothing to unlink after a failed
    // create.
    temp_ = name;
    // As readable as a file made with open(): a temporary file is made private.
    ::fchmod(fd_, 0644);
}

ReplacedFile::~ReplacedFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

void ReplacedFile::fail(const char* what) {
    // Reads errno, so it must be called right after the failing call. Later failures do not
    // replace the first.
    if (error_.empty()) error_ = std::string(what) + ": " + std::strerror(errno);
}

bool ReplacedFile::write(const void* data, std::size_t size) {
    if (!ok()) return false;
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd_, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so one is supplied for the message.
            if (n == 0) errno = ENOSPC;
            fail("write");
            return false;
        }
        // The system may take only part: if 6 of 10 bytes went out, the next round sends the last
        // 4.
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool ReplacedFile::commit() {
    if (!ok()) return false;
    const bool lasting = !inScratchFolder(target_);
    // No return here: the descriptor still has to be closed, and ok() below catches this failure
    // too.
    if (lasting && ::fsync(fd_) != 0) fail("flush to disk");
    // A full disk may show only now, when the file system writes what it promised to.
    const int fd = fd_;
    // Cleared before the close, so the destructor does not close the same number again, even when
    // this close fails.
    fd_ = -1;
    if (::close(fd) != 0) fail("close");
    if (!ok()) return false;
    // The rename is the moment the new file replaces the old one, whole.
    if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
        fail("rename");
        return false;
    }
    // The temporary name no longer exists, so the destructor must not unlink it.
    committed_ = true;
    if (!lasting) return true;
    // The rename itself lasts once the folder is on disk too.
    const auto dir = target_.parent_path().empty() ? std::filesystem::path(".") : target_.parent_path();
    // A folder that cannot be opened is not a failure: the new file is already in place.
    if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool replaceFile(const std::filesystem::path& target, std::string_view data, std::string* error) {
    ReplacedFile file(target);
    const bool done = file.write(data.data(), data.size()) && file.commit();
    if (!done && error) *error = file.error();
    return done;
}

std::optional<long> temporaryFileOwner(const std::string& fileName) {
    // The fixed names of earlier versions.
    if (fileName == "settings.txt.tmp") return 0;
    constexpr std::string_view kPictureEnd = ".png.tmp";
    // For "img12.png.tmp", 13 characters less 3 and 8 leave the two digits "12"; the length test
    // demands at least one.
    if (fileName.size() > 3 + kPictureEnd.size() && fileName.rfind("img", 0) == 0 &&
        fileName.compare(fileName.size() - kPictureEnd.size(), kPictureEnd.size(), kPictureEnd) == 0 &&
        allDigits(std::string_view(fileName).substr(3, fileName.size() - 3 - kPictureEnd.size())))
        return 0;
    // NAME.tmp-PID-XXXXXX, as ReplacedFile makes them.
    const auto mark = fileName.rfind(kTemporaryMark);
    // The last mark counts, so a target whose own name contains it still parses. A mark at the
    // start leaves no name.
    if (mark == std::string::npos || mark == 0) return std::nullopt;
    const std::string_view rest = std::string_view(fileName).substr(mark + kTemporaryMark.size());
    const auto dash = rest.find('-');
    // In "123-AbC9xZ" the dash is at 3, and 10 - 3 - 1 = 6 characters follow it.
    if (dash == std::string_view::npos || rest.size() - dash - 1 != 6) return std::nullopt;
    const std::string_view pid = rest.substr(0, dash);
    // Eighteen digits at most fit a 64-bit long without overflow.
    if (!allDigits(pid) || pid.size() > 18) return std::nullopt;
    for (char c : rest.substr(dash + 1))
        if (!isAlphanumeric(c)) return std::nullopt;
    return std::strtol(std::string(pid).c_str(), nullptr, 10);
}

std::size_t removeStaleTemporaryFiles(const std::filesystem::path& folder, std::string_view ofFile) {
    std::size_t removed = 0;
    std::error_code ec;
    // A folder that is missing or cannot be read sets ec and ends the loop, with what was removed
    // so far as the result.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!ofFile.empty() && name.rfind(ofFile, 0) != 0) continue;
        const auto owner = temporaryFileOwner(name);
        // Owner 0 names no process, so the running check is skipped for it.
        if (!owner || (*owner != 0 && processRuns(*owner))) continue;
        std::error_code kindError;
        // symlink_status does not follow links, so a link or a folder with such a name is left
        // alone.
        if (it->symlink_status(kindError).type() != std::filesystem::file_type::regular) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    if (removed > 0)
        warnf("removed %zu temporary files left in %s by saves that were cut off", removed, folder.c_str());
    return removed;
}

}  // namespace engine
