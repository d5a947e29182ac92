/*
 * Buffers touch and back-key events between frames and plays them to the running scene in arrival
 * order when deliver is called. A Began settles who gets the touch: the topmost menu with an item
 * under it claims it, otherwise the layers with touch enabled at that moment are recorded. Later
 * moves and ends find that record in active_ by id and go to the same receivers. Events whose id
 * has no record are ignored, so the rest of a touch is lost after a reset or a blocked frame.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Menus in drawing order (the last drawn is on top).
void collectMenus(Node* node, std::vector<RefPtr<Menu>>& out) {
    const auto order = node->childrenInDrawOrder();
    auto it = order.begin();
    // Children below zero are drawn under their parent, so their menus go in before the node's
    // own: with children at -1, 0 and 2 the order is -1, node, 0, 2.
    for (; it != order.end() && (*it)->localZOrder() < 0; ++it) collectMenus(*it, out);
    if (auto* menu = dynamic_cast<Menu*>(node)) out.emplace_back(menu);
    for (; it != order.end(); ++it) collectMenus(*it, out);
}

// Layers depth-first, children in the order added.
void collectLayers(Node* node, std::vector<RefPtr<Layer>>& out) {
    if (auto* layer = dynamic_cast<Layer*>(node)) out.emplace_back(layer);
    for (const auto& child : node->children()) collectLayers(child.get(), out);
}

}  // namespace

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::queueSystemTouch(Phase phase, int id, Vec2 systemLocation) {
    const float height = Director::instance().winSize().height;
    // In a window 640 high a system y of 100 becomes 540.
    queueTouch(phase, id, {systemLocation.x, height - systemLocation.y});
}

void TouchDispatcher::queueTouch(Phase phase, int id, Vec2 windowLocation) {
    if (phase == Phase::Moved) {
        if (Event* last = fullMoves(id)) {
            // With room for one move, 10, 13, 11 along a line become one event: firstLocation 10,
            // location 11, pathFromFirst 3 + 2 = 5.
            last->pathFromFirst += (windowLocation - last->location).length();
            last->location = windowLocation;
            return;
        }
    }
    queue_.push_back({phase, id, windowLocation, false, windowLocation, 0.f});
}

TouchDispatcher::Event* TouchDispatcher::fullMoves(int id) {
    // Of the touch's own events only moves are passed, at most maxMovesPerFrame_ of them.
    Event* newest = nullptr;
    int moves = 0;
    for (auto it = queue_.rbegin(); it != queue_.rend(); ++it) {
        if (it->backKey || it->id != id) continue;
        // A began or end of the same id closes the run, so moves of two touches sharing an id are
        // not merged.
        if (it->phase != Phase::Moved) break;
        if (!newest) newest = &*it;
        if (++moves == maxMovesPerFrame_) return newest;
    }
    return nullptr;
}

void TouchDispatcher::queueBackKey() { queue_.push_back({Phase::Began, 0, {}, true}); }

void TouchDispatcher::deliver(Scene* scene, bool inputBlocked) {
    if (inputBlocked || !scene) {
        queue_.clear();
        active_.clear();
        return;
    }
    if (queue_.empty()) return;  // a frame without input costs nothing
    std::deque<Event> events;
    // Input queued by a handler during the loop lands in the emptied queue_ and waits for the next
    // deliver.
    events.swap(queue_);
    RefPtr<Scene> keep(scene);
    for (const auto& e : events) {
        if (e.backKey) {
            backKey(scene);
            continue;
        }
        switch (e.phase) {
            case Phase::Began: began(scene, e); break;
            case Phase::Moved: moved(e); break;
            case Phase::Ended:
            case Phase::Cancelled: ended(e); break;
        }
    }
}

void TouchDispatcher::reset() {
    queue_.clear();
    active_.clear();
}

void TouchDispatcher::began(Scene* scene, const Event& e) {
    if (active_.count(e.id)) return;  // a touch already down with this id
    ActiveTouch& t = active_[e.id];
    t.touch.id = e.id;
    t.touch.serial = ++touchesBegun_;
    t.touch.location = t.touch.previousLocation = t.touch.startLocation = e.location;
    t.touch.travelled = 0.f;

    std::vector<RefPtr<Menu>> menus;
    collectMenus(scene, menus);
    for (auto it = menus.rbegin(); it != menus.rend(); ++it) {
        if (MenuItem* item = (*it)->itemForTouch(e.location)) {
            t.claimingMenu = *it;
            t.claimedItem = item;
            item->setSelected(true);
            return;
        }
    }

    std::vector<RefPtr<Layer>> layers;
    collectLayers(scene, layers);
    for (const auto& layer : layers) {
        // Receivers are settled here: a layer enabled later in the touch does not join it.
        if (layer->isTouchEnabled()) t.layers.push_back({layer, layer->touchGeneration()});
    }
    send(t.touch, t.layers, &Layer::onTouchesBegan);
}

void TouchDispatcher::moved(const Event& e) {
    auto found = active_.find(e.id);
    if (found == active_.end()) return;
    ActiveTouch& t = found->second;
    // Needs the old location, so it comes before the two assignments. From 0, moves to 10, 13 and
    // 11 merged give 10 + 5 = 15, where the straight line is 11.
    t.touch.travelled = (e.firstLocation - t.touch.location).length() + e.pathFromFirst;
    t.touch.previousLocation = t.touch.location;
    t.touch.location = e.location;

    if (t.claimingMenu) {
        // The item under the finger is the selected one.
        MenuItem* under = t.claimingMenu->itemForTouch(e.location);
        // Off the items `under` is null and claimedItem empties, but the menu keeps its claim, so
        // sliding back onto an item selects it again.
        if (under != t.claimedItem.get()) {
            if (t.claimedItem) t.claimedItem->setSelected(false);
            t.claimedItem = under;
            if (under) under->setSelected(true);
        }
        return;
    }
    send(t.touch, t.layers, &Layer::onTouchesMoved);
}

void TouchDispatcher::ended(const Event& e) {
    auto found = active_.find(e.id);
    if (found == active_.end()) return;
    // Taken out of active_ before any handler or activate runs: a call to reset from there would
    // destroy a record still in the map.
    ActiveTouch t = std::move(found->second);
    active_.erase(found);
    t.touch.previousLocation = t.touch.location;
    // A cancelled touch ends where it last was.
    if (e.phase == Phase::Ended) t.touch.location = e.location;
    t.touch.travelled = (t.touch.location - t.touch.previousLocation).length();

    if (t.claimingMenu) {
        MenuItem* under = e.phase == Phase::Ended ? t.claimingMenu->itemForTouch(t.touch.location) : nullptr;
        if (t.claimedItem) t.claimedItem->setSelected(false);
        // The release must be over the item last selected; a cancelled touch has no `under` and
        // activates nothing.
        if (under && under == t.claimedItem.get()) {
            under->setSelected(false);
            under->activate();
        }
        return;
    }
    send(t.touch, t.layers, &Layer::onTouchesEnded);
}

void TouchDispatcher::send(Touch touch, std::vector<Recipient> recipients, void (Layer::*handler)(const TouchSet&)) {
    // Copies: a handler may end touches or switch layers. A layer switched off since the touch
    // began (even if on again) or taken out of the scene gets no more of it.
    const TouchSet set{&touch};
    for (const auto& r : recipients) {
        if (r.layer->isTouchEnabled() && r.layer->touchGeneration() == r.generation && r.layer->isRunning())
            (r.layer.get()->*handler)(set);
    }
}

void TouchDispatcher::backKey(Scene* scene) {
    std::vector<RefPtr<Layer>> layers;
    collectLayers(scene, layers);
    for (const auto& layer : layers) {
        // Asked just before each call, since an earlier layer's onBackKey may have taken this one
        // out of the scene.
        if (layer->isBackKeyEnabled() && layer->isRunning()) layer->onBackKey();
    }
}

}  // namespace engine
