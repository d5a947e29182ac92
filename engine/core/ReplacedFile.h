#pragma once
// Files of the data folder replaced whole. The new content goes to a temporary file of this
// process's own beside the old one ("NAME.tmp-PID-XXXXXX", made exclusively), every write is
// checked, the file is flushed to disk and closed (checked too), then renamed over the old one.
// A reader sees the old file or the new one, never a part; several processes may replace one
// file at once, each through its own temporary file, and the last rename wins. On any failure
// (a full disk, a folder that is gone) the old file stays and the temporary file is removed.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ReplacedFile {
public:
    /// Creates the temporary file beside `target`; ok() says whether that worked.
    explicit ReplacedFile(std::filesystem::path target);
    /// Removes the temporary file unless commit() put it in place.
    ~ReplacedFile();
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    [[nodiscard]] bool ok() const { return error_.empty(); }
    /// Appends bytes; false (and nothing more is written) once any write has failed.
    bool write(const void* data, std::size_t size);
    /// Flushes to disk, closes and renames over the target; false with error() on any failure.
    bool commit();
    /// What went wrong first ("" while all is well).
    [[nodiscard]] const std::string& error() const { return error_; }
    [[nodiscard]] const std::filesystem::path& temporaryPath() const { return temp_; }

private:
    void fail(const char* what);
    std::filesystem::path target_, temp_;
    int fd_ = -1;
    bool committed_ = false;
    std::string error_;
};

/// Files replaced under `folder` from now on are renamed into place but not flushed to disk: a
/// scratch folder that goes when the process ends (the runner's own data folder) outlasts no
/// power loss anyway, and the flushes cost a launch milliseconds. Empty: every file is flushed.
void setScratchFolder(std::filesystem::path folder);

/// Replaces `target` with `data` whole; false with the reason in `error` when the old file stays.
bool replaceFile(const std::filesystem::path& target, std::string_view data, std::string* error = nullptr);

/// Whether a file name is one of our temporary names: "NAME.tmp-PID-XXXXXX", and the fixed
/// "settings.txt.tmp" and "imgN.png.tmp" of earlier versions. The PID of the writer, 0 for the
/// fixed names; nothing for any other name.
[[nodiscard]] std::optional<long> temporaryFileOwner(const std::string& fileName);

/// Removes the temporary files a process left in `folder` when it was killed in the middle of
/// a save: ours by name, of a process that no longer runs (or of an earlier version); with
/// `ofFile`, only those of that file. Those of a running process, another copy of the game
/// saving right now, stay. Returns how many went.
std::size_t removeStaleTemporaryFiles(const std::filesystem::path& folder, std::string_view ofFile = {});

}  // namespace engine
