#pragma once
// Timers keyed by (target, member function), and per-frame updates.
//
// Rules the game relies on:
// - a repeating timer first fires one interval after it is started and keeps no drift;
// - any timer fires at most once a frame; a one-shot with delay 0 fires on the next frame;
//   no timer fires in the frame it was started;
// - timers due in the same frame fire in the order they were started;
// - scheduling a key that is already scheduled never restarts it and never changes whether it
//   repeats: a repeating request on a repeating timer changes its interval, any other request
//   on a scheduled key changes nothing;
// - unscheduling a key that is not scheduled, or from inside its own callback, is safe;
// - a timer's clock runs only while its target node is running (in a running scene): timers
//   started before the node enters a scene start counting when it enters one.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Node;

/// Identifies a timer: the node it belongs to and the member function it calls.
struct TimerKey {
    const Node* target = nullptr;
    std::array<unsigned char, 16> function{};
    bool operator==(const TimerKey&) const = default;

    template <class Fn>
    static TimerKey of(const Node* target, Fn memberFunction) {
        static_assert(sizeof(Fn) <= 16, "member function pointer too large");
        TimerKey k;
        k.target = target;
        std::memcpy(k.function.data(), &memberFunction, sizeof(Fn));
        return k;
    }
};

class Scheduler {
public:
    // Room for the timers of a busy screen, so that starting one in play rarely grows the list.
    Scheduler() { timers_.reserve(128); }

    using Callback = std::function<void(float dt)>;
    /// Calls the member function a key names on the key's node: a timer needs nothing more.
    using Invoker = void (*)(const TimerKey& key, float dt);

    /// interval: seconds between fires for a repeating timer, or the delay of a one-shot.
    void schedule(const TimerKey& key, Callback cb, double interval, bool repeat);
    void schedule(const TimerKey& key, Invoker invoke, double interval, bool repeat);
    /// The rule for a key that is already scheduled, applied without a callback at hand: true
    /// when the key was scheduled (and nothing more is to be done).
    bool applyToScheduled(const TimerKey& key, double interval, bool repeat);
    void unschedule(const TimerKey& key);
    [[nodiscard]] bool isScheduled(const TimerKey& key) const;
    /// Whether a scheduled key repeats (false when not scheduled).
    [[nodiscard]] bool isRepeating(const TimerKey& key) const;
    void unscheduleAllFor(const Node* target);

    /// Marks the start of a frame: timers started from now on (in this frame's input, actions,
    /// timers or requests) first count in the next frame. tick() without it starts a frame itself.
    void beginFrame();
    /// Advances every running target's timers by dt and fires those due, in start order.
    void tick(double dt);

    /// Timers currently scheduled for a target (for tests and the dump).
    [[nodiscard]] int countFor(const Node* target) const;

private:
    struct Timer;
    Timer& startTimer(const TimerKey& key, double interval, bool repeat);
    void dropCancelled();
    std::vector<std::shared_ptr<Timer>> timers_;
    bool ticking_ = false;
    std::uint64_t nextSequence_ = 0;
    std::uint64_t tickCount_ = 0;
    std::uint64_t frame_ = 0;
    bool frameOpen_ = false;
};

}  // namespace engine
