#pragma once
// Runs the actions of all nodes. An action steps only while its node is running (in a running
// scene); actions started before the node enters a scene start when it enters one.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Node;

class ActionManager {
public:
    // Room for the actions of a busy screen, so that running one in play rarely grows the list.
    ActionManager() { entries_.reserve(256); }

    void add(const RefPtr<Action>& action, Node* target);
    void remove(Action* action);
    void removeAllFor(const Node* target);
    [[nodiscard]] int countFor(const Node* target) const;
    /// Marks the start of a frame: actions run from now on take their first step in the next
    /// frame's update. update() without it starts a frame itself.
    void beginFrame();
    /// Steps every running target's actions by dt; finished actions are removed.
    void update(double dt);

private:
    struct Entry {
        RefPtr<Action> action;
        Node* target;
        bool started = false;
        std::uint64_t addedInUpdate;
        bool removed = false;
    };
    void compact();
    std::vector<Entry> entries_;
    std::uint64_t updateCount_ = 0;
    bool frameOpen_ = false;
    int updating_ = 0;
};

}  // namespace engine
