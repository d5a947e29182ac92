#include "engine/scheduler/Scheduler.h"

#include <algorithm>

#include "engine/core/SmallObjectPool.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// 1/60 s added six times must reach 0.1 s.
constexpr double kEpsilon = 1e-9;
}  // namespace

struct Scheduler::Timer {
    TimerKey key;
    Callback callback;
    Invoker invoke = nullptr;  // instead of a callback
    double interval = 0.0;
    double elapsed = 0.0;
    bool repeat = false;
    bool cancelled = false;
    std::uint64_t sequence = 0;
    std::uint64_t startFrame = 0;
};

bool Scheduler::applyToScheduled(const TimerKey& key, double interval, bool repeat) {
    if (interval < 0.0) interval = 0.0;
    for (const auto& t : timers_) {
        if (t->cancelled || !(t->key == key)) continue;
        // Already scheduled: only a repeating request on a repeating timer changes anything.
        if (repeat && t->repeat) t->interval = interval;
        return true;
    }
    return false;
}

Scheduler::Timer& Scheduler::startTimer(const TimerKey& key, double interval, bool repeat) {
    // Timers come and go with the game's one-shots: their memory is kept for the next ones.
    auto t = std::allocate_shared<Timer>(pool::Allocator<Timer>());
    t->key = key;
    t->interval = std::max(interval, 0.0);
    t->repeat = repeat;
    t->sequence = nextSequence_++;
    t->startFrame = frame_;
    timers_.push_back(std::move(t));
    return *timers_.back();
}

void Scheduler::schedule(const TimerKey& key, Callback cb, double interval, bool repeat) {
    if (applyToScheduled(key, interval, repeat)) return;
    startTimer(key, interval, repeat).callback = std::move(cb);
}

void Scheduler::schedule(const TimerKey& key, Invoker invoke, double interval, bool repeat) {
    if (applyToScheduled(key, interval, repeat)) return;
    startTimer(key, interval, repeat).invoke = invoke;
}

void Scheduler::unschedule(const TimerKey& key) {
    for (auto& t : timers_) {
        if (!t->cancelled && t->key == key) t->cancelled = true;
    }
    dropCancelled();
}

void Scheduler::dropCancelled() {
    // While tick() walks the timers by index they stay in place; it drops them when done.
    if (!ticking_) std::erase_if(timers_, [](const auto& t) { return t->cancelled; });
}

bool Scheduler::isScheduled(const TimerKey& key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const auto& t) { return !t->cancelled && t->key == key; });
}

bool Scheduler::isRepeating(const TimerKey& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return !t->cancelled && t->key == key && t->repeat; });
}

void Scheduler::unscheduleAllFor(const Node* target) {
    for (auto& t : timers_) {
        if (t->key.target == target) t->cancelled = true;
    }
    dropCancelled();
}

int Scheduler::countFor(const Node* target) const {
    return static_cast<int>(std::count_if(timers_.begin(), timers_.end(),
                                          [&](const auto& t) { return !t->cancelled && t->key.target == target; }));
}

void Scheduler::beginFrame() {
    ++frame_;
    frameOpen_ = true;
}

void Scheduler::tick(double dt) {
    if (!frameOpen_) ++frame_;
    frameOpen_ = false;
    ++tickCount_;
    // timers_ stays in start order; callbacks may add, cancel or reschedule timers, so each one
    // is checked again before it fires, and timers added meanwhile (started this frame) wait.
    ticking_ = true;
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer& t = *timers_[i];
        if (t.cancelled || t.startFrame == frame_) continue;
        if (!t.key.target || !t.key.target->isRunning()) continue;
        t.elapsed += dt;
        if (t.elapsed + kEpsilon < t.interval) continue;
        const float firedDt = static_cast<float>(t.elapsed);
        if (t.repeat) {
            // No drift: keep the overshoot, but a timer faster than the frame fires once a frame.
            t.elapsed = std::min(t.elapsed - t.interval, t.interval);
            if (t.elapsed < 0.0) t.elapsed = 0.0;
        } else {
            t.cancelled = true;
        }
        // Held while it runs: the callback may unschedule its own timer, or many others.
        const std::shared_ptr<Timer> keep = timers_[i];
        if (keep->invoke) keep->invoke(keep->key, firedDt);
        else keep->callback(firedDt);
    }
    ticking_ = false;
    dropCancelled();
}

}  // namespace engine
