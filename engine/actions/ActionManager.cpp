/*
 * Holds the list of running actions and steps them once per update. Each entry is stamped with the
 * update count when added, which is how its first step is put off to a later frame. Removal only
 * flags entries, and compact() erases them once no update is walking the list, so a call-back can
 * add or remove actions without shifting the indices in use.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

// The entry keeps the action alive but not the target, so a node's entries must be removed before
// the node is destroyed.
void ActionManager::add(const RefPtr<Action>& action, Node* target) {
    if (!action || !target) return;
    entries_.push_back({action, target, false, updateCount_});
}

void ActionManager::remove(Action* action) {
    for (auto& e : entries_) {
        if (e.action.get() == action) e.removed = true;
    }
    compact();
}

void ActionManager::removeAllFor(const Node* target) {
    for (auto& e : entries_) {
        if (e.target == target) e.removed = true;
    }
    compact();
}

int ActionManager::countFor(const Node* target) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const Entry& e) { return !e.removed && e.target == target; }));
}

void ActionManager::compact() {
    // Entries stay in place while update() walks them by index.
    if (updating_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void ActionManager::beginFrame() {
    ++updateCount_;
    frameOpen_ = true;
}

void ActionManager::update(double dt) {
    // If beginFrame() already raised the count to 5, an action added since then is stamped 5 and
    // skipped here, then steps when the count is 6.
    if (!frameOpen_) ++updateCount_;
    frameOpen_ = false;
    ++updating_;
    const std::size_t count = entries_.size();  // actions run from here on wait for next frame
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || entries_[i].addedInUpdate == updateCount_) continue;
        Node* target = entries_[i].target;
        if (!target->isRunning()) continue;
        // Keep both alive through the step: an action may remove its own node.
        RefPtr<Node> keepTarget(target);
        RefPtr<Action> action = entries_[i].action;
        if (!entries_[i].started) {
            entries_[i].started = true;
            action->start(target);
        }
        // A call-back in here may add actions and reallocate entries_, so no reference to an entry
        // is held across the step.
        action->step(dt);
        if (action->isDone()) {
            for (auto& e : entries_) {
                if (e.action == action) e.removed = true;
            }
        }
    }
    --updating_;
    compact();
}

}  // namespace engine
