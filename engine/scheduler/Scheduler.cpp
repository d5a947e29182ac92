#include "engine/scheduler/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

namespace {
// 1/60 s added six times must reach 0.1 s.
constexpr double kEpsilon = 1e-9;
}  // namespace

struct Scheduler::Timer {
    TimerKey key;
    Callback callback;
    double interval = 0.0;
    double elapsed = 0.0;
    bool repeat = false;
    bool cancelled = false;
    std::uint64_t sequence = 0;
    std::uint64_t startFrame = 0;
};

void Scheduler::schedule(const TimerKey& key, Callback cb, double interval, bool repeat) {
    if (interval < 0.0) interval = 0.0;
    for (const auto& t : timers_) {
        if (t->cancelled || !(t->key == key)) continue;
        // Already scheduled: only a repeating request on a repeating timer changes anything.
        if (repeat && t->repeat) t->interval = interval;
        return;
    }
    auto t = std::make_shared<Timer>();
    t->key = key;
    t->callback = std::move(cb);
    t->interval = interval;
    t->repeat = repeat;
    t->sequence = nextSequence_++;
    t->startFrame = frame_;
    timers_.push_back(std::move(t));
}

void Scheduler::unschedule(const TimerKey& key) {
    for (auto& t : timers_) {
        if (!t->cancelled && t->key == key) t->cancelled = true;
    }
    std::erase_if(timers_, [](const auto& t) { return t->cancelled; });
}

bool Scheduler::isScheduled(const TimerKey& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return !t->cancelled && t->key == key; });
}

bool Scheduler::isRepeating(const TimerKey& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return !t->cancelled && t->key == key && t->repeat; });
}

void Scheduler::unscheduleAllFor(const Node* target) {
    for (auto& t : timers_) {
        if (t->key.target == target) t->cancelled = true;
    }
    std::erase_if(timers_, [](const auto& t) { return t->cancelled; });
}

int Scheduler::countFor(const Node* target) const {
    return static_cast<int>(std::count_if(timers_.begin(), timers_.end(), [&](const auto& t) {
        return !t->cancelled && t->key.target == target;
    }));
}

void Scheduler::beginFrame() {
    ++frame_;
    frameOpen_ = true;
}

void Scheduler::tick(double dt) {
    if (!frameOpen_) ++frame_;
    frameOpen_ = false;
    ++tickCount_;
    // timers_ stays in start order; callbacks may add, cancel or reschedule timers, so walk a
    // copy and check each one again before it fires.
    const auto due = timers_;
    for (const auto& t : due) {
        if (t->cancelled || t->startFrame == frame_) continue;
        if (!t->key.target || !t->key.target->isRunning()) continue;
        t->elapsed += dt;
        if (t->elapsed + kEpsilon < t->interval) continue;
        const float firedDt = static_cast<float>(t->elapsed);
        if (t->repeat) {
            // No drift: keep the overshoot, but a timer faster than the frame fires once a frame.
            t->elapsed = std::min(t->elapsed - t->interval, t->interval);
            if (t->elapsed < 0.0) t->elapsed = 0.0;
        } else {
            t->cancelled = true;
            std::erase_if(timers_, [](const auto& x) { return x->cancelled; });
        }
        const Callback cb = t->callback;  // the callback may unschedule its own timer
        cb(firedDt);
    }
}

}  // namespace engine
