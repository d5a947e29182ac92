#pragma once
// With SURGERY_GAME_PRESENT_LOG=FILE in the environment, the time of every frame shown in the
// window (monotonic nanoseconds, one a line): what the benchmark counts presents a second from.
#include <cstdint>
#include <cstdio>

namespace platform {

class PresentLog {
public:
    PresentLog();
    ~PresentLog();
    PresentLog(const PresentLog&) = delete;
    PresentLog& operator=(const PresentLog&) = delete;

    void record(std::int64_t nanos);

private:
    std::FILE* file_ = nullptr;
};

}  // namespace platform
