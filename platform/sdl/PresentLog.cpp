/*
 * Writes recorded times to a file held open for the object's life; without a usable path, record()
 * does nothing.
 */
#include "platform/sdl/PresentLog.h"

#include <cinttypes>
#include <cstdlib>

namespace platform {

PresentLog::PresentLog() {
    // An existing file is emptied.
    if (const char* path = std::getenv("SURGERY_GAME_PRESENT_LOG"); path && *path) file_ = std::fopen(path, "w");
}

PresentLog::~PresentLog() {
    if (file_) std::fclose(file_);
}

void PresentLog::record(std::int64_t nanos) {
    if (file_) std::fprintf(file_, "%" PRId64 "\n", nanos);
}

}  // namespace platform
