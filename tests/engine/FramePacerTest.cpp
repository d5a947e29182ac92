// The display's frame times become fixed steps of 1/60 s: faster displays step every few
// frames, a clock going back is no time, and a stall (or a wild time from the Java side) catches
// up a few steps only, never overflowing.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

#include "platform/common/FramePacer.h"

namespace platform {
namespace {

constexpr std::int64_t kStep = FramePacer::kStepNanos;
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

struct Pacing {
    const char* name;
    std::vector<std::int64_t> times;
    int steps;  // all steps due after the first time
};
void PrintTo(const Pacing& p, std::ostream* os) { *os << p.name; }

class FramePacerTest : public ::testing::TestWithParam<Pacing> {};

TEST_P(FramePacerTest, StepsAreDueAsTheFrameTimesSay) {
    FramePacer pacer;
    int steps = 0;
    for (auto t : GetParam().times) steps += pacer.stepsDue(t);
    EXPECT_EQ(steps, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Times, FramePacerTest,
    ::testing::Values(
        Pacing{"one_second_at_120_hz_is_60_steps",
               [] {
                   std::vector<std::int64_t> t;
                   for (int i = 0; i <= 120; ++i) t.push_back(5'000'000'000 + i * 8'333'333);
                   return t;
               }(),
               60},
        Pacing{"a_clock_going_back_is_no_time", {10 * kStep, 5 * kStep, 6 * kStep}, 1},
        Pacing{"a_stall_catches_up_four_steps", {0, 1000 * kStep}, FramePacer::kMaxCatchUp},
        // A screen that loads for a second on a busy phone: the game keeps real time.
        Pacing{"a_slow_frame_of_a_second_is_caught_up_whole", {0, 60 * kStep}, 60},
        Pacing{"slow_frames_one_after_another_are_all_caught_up", {0, 45 * kStep, 90 * kStep, 100 * kStep}, 100},
        Pacing{"the_lowest_time_after_a_real_one_is_no_time", {5'000'000'000, kMin, kMin}, 0},
        Pacing{"the_highest_time_after_the_lowest_catches_up_four_steps", {kMin, kMax}, FramePacer::kMaxCatchUp},
        Pacing{"the_lowest_then_the_highest_then_the_lowest", {kMax, kMin, kMax, kMin}, FramePacer::kMaxCatchUp}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FramePacerWaitTest, ALoopThatSleepsUntilTheNextStepIsDueStepsOnceAWake) {
    FramePacer pacer;
    EXPECT_EQ(pacer.nanosUntilNextStep(), 0);  // not started: nothing to wait for
    std::int64_t now = 1'000'000'000;
    EXPECT_EQ(pacer.stepsDue(now), 0);
    int steps = 0;
    for (int wake = 0; wake < 600; ++wake) {
        const std::int64_t wait = pacer.nanosUntilNextStep();
        ASSERT_GT(wait, 0);
        ASSERT_LE(wait, kStep + 1);
        // The frame took 8 ms; the loop then sleeps until the next step.
        now += 8'000'000;
        const int due = pacer.stepsDue(now);
        steps += due;
        if (due == 0) {
            now += pacer.nanosUntilNextStep();
            ASSERT_EQ(pacer.stepsDue(now), 1);
            ++steps;
        }
    }
    // Every wake ran one step: 60 a second, none dropped, none doubled.
    EXPECT_EQ(steps, 600);
}

}  // namespace
}  // namespace platform
