/*
 * Keeps a tree of nodes, turns their placement into transforms, and passes entering, leaving and
 * drawing down the tree. A parent owns its children through counted references, while the link
 * back to the parent is a plain pointer that insertChild(), detachChild() and the destructor keep
 * in step. Timers and actions live in the director's scheduler and action manager, filed under the
 * node. Walks that call overridable code run over a copy of the child list, since that code may
 * add or remove nodes.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

RefPtr<Node> Node::create() { return RefPtr<Node>(new Node()); }

// Timer keys hold this node's address as a plain pointer, so they must be gone before the memory
// is. Children that someone else still references live on as roots, hence their parent links are
// cleared.
Node::~Node() {
    auto& director = Director::instance();
    director.scheduler().unscheduleAllFor(this);
    director.actionManager().removeAllFor(this);
    for (auto& child : children_) child->parent_ = nullptr;
}

Scheduler& Node::scheduler() { return Director::instance().scheduler(); }

// --- hierarchy -----------------------------------------------------------------------------

void Node::addChild(const RefPtr<Node>& child) {
    if (child) insertChild(child, child->z_, child->tag_);
}

void Node::addChild(const RefPtr<Node>& child, int z) {
    if (child) insertChild(child, z, child->tag_);
}

void Node::addChild(const RefPtr<Node>& child, int z, int tag) {
    if (child) insertChild(child, z, tag);
}

void Node::insertChild(const RefPtr<Node>& child, int z, int tag) {
    // A child that already has a parent is left where it is; to move it, remove it from the old
    // parent first.
    if (child.get() == this || child->parent_) return;  // a node has one parent
    for (const Node* p = this; p; p = p->parent_) {
        if (p == child.get()) return;  // no cycles
    }
    child->parent_ = this;
    child->z_ = z;
    child->tag_ = tag;
    // The counter only grows, so a child removed and added again goes behind none of its equals:
    // it draws after siblings with the same z.
    child->addOrder_ = nextChildOrder_++;
    children_.push_back(child);
    drawOrderStale_ = true;
    // Comes last so that onEnter() already sees the parent, z and tag. Under a parent that is not
    // running, the child waits for the parent's own onEnter().
    if (running_) child->onEnter();
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->detachChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->parent_ == this) detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeAllChildren(bool cleanup) {
    const auto copy = children_;
    // removeChild() checks the parent again, so a child that an earlier onExit() moved elsewhere
    // is skipped.
    for (const auto& child : copy) removeChild(child.get(), cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    RefPtr<Node> keep(child);  // alive until it is fully detached
    // Leaving comes before cleanup, so onExit() still finds the node's timers and actions in place
    // and the parent link set.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    if (child->parent_ != this) return;  // onExit moved it already
    child->parent_ = nullptr;
    std::erase_if(children_, [child](const RefPtr<Node>& c) { return c.get() == child; });
    drawOrderStale_ = true;
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& child : children_) {
        if (child->tag_ == tag) return child.get();
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z == z_) return;
    z_ = z;
    if (parent_) parent_->drawOrderStale_ = true;
}

const std::vector<Node*>& Node::drawOrder() const {
    if (drawOrderStale_ || drawOrder_.size() != children_.size()) {
        drawOrder_.clear();
        for (const auto& c : children_) drawOrder_.push_back(c.get());
        // Add orders are unique, so the order is total and a plain sort keeps equals in add order.
        std::sort(drawOrder_.begin(), drawOrder_.end(), [](const Node* a, const Node* b) {
            // Children added with z 0, 0 and -1 come out as the third, the first, then the second.
            return a->z_ != b->z_ ? a->z_ < b->z_ : a->addOrder_ < b->addOrder_;
        });
        drawOrderStale_ = false;
    }
    return drawOrder_;
}

std::vector<Node*> Node::childrenInDrawOrder() const { return drawOrder(); }

// --- properties ----------------------------------------------------------------------------

void Node::setOpacity(int o) { opacity_ = std::clamp(o, 0, 255); }

// --- geometry ------------------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    // At 90 degrees and scale 1 this gives a = 0, b = -1, c = 1, d = 0, so the point (1, 0) maps
    // to (0, -1): right turns to down.
    const double r = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
    const auto c = static_cast<float>(std::cos(r));
    const auto s = static_cast<float>(std::sin(r));
    AffineTransform t;
    // Scale, then rotate clockwise on screen (y up), about the anchor.
    t.a = scaleX_ * c;
    t.b = -scaleX_ * s;
    t.c = scaleY_ * s;
    t.d = scaleY_ * c;
    const float ax = anchor_.x * contentSize_.width;
    const float ay = anchor_.y * contentSize_.height;
    // Chosen so that the anchor lands exactly on position. With size 100 x 40, anchor (0.5, 0.5)
    // and no turn or scale, the origin sits at position minus (50, 20).
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Applied from the inside out: the node's own transform first, then each ancestor's up to the
    // root.
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->nodeToParentTransform());
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(0.f, 0.f, contentSize_.width, contentSize_.height));
}

Rect Node::worldBoundingBox() const {
    return nodeToWorldTransform().apply(Rect(0.f, 0.f, contentSize_.width, contentSize_.height));
}

Vec2 Node::convertToWorldSpace(Vec2 p) const { return nodeToWorldTransform().apply(p); }

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

// --- actions -------------------------------------------------------------------------------

Action* Node::runAction(const RefPtr<Action>& action) {
    if (!action) return nullptr;
    Director::instance().actionManager().add(action, this);
    return action.get();
}

void Node::stopAllActions() { Director::instance().actionManager().removeAllFor(this); }

void Node::stopAction(Action* action) {
    if (action) Director::instance().actionManager().remove(action);
}

int Node::numberOfRunningActions() const { return Director::instance().actionManager().countFor(this); }

// --- timers --------------------------------------------------------------------------------

void Node::unscheduleAll() { scheduler().unscheduleAllFor(this); }

void Node::scheduleUpdate() {
    // The lambda makes a virtual call, so a subclass's update() runs although the key names
    // Node::update. unscheduleUpdate() has to build the same key to find this timer.
    scheduler().schedule(
        TimerKey::of(this, &Node::update), [this](float dt) { update(dt); }, 0.0, true);
}

void Node::unscheduleUpdate() { scheduler().unschedule(TimerKey::of(this, &Node::update)); }

// --- life in a scene -----------------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    const auto copy = children_;
    for (const auto& child : copy) {
        // Since running_ is already set, a child added by a sibling's onEnter() has entered
        // through insertChild(); the check keeps it from entering twice.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    // Cleared before the children leave, so a node added here by an onExit() does not enter.
    running_ = false;
    const auto copy = children_;
    for (const auto& child : copy) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    const auto copy = children_;
    for (const auto& child : copy) child->cleanup();
}

// --- drawing -------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    // Holds the node for the whole walk, in case drawing drops the last other reference to it.
    RefPtr<Node> keep(this);
    const AffineTransform toWorld = nodeToParentTransform().then(parentToWorld);
    // By index: a child's drawing that adds or removes children here only marks the order stale.
    const auto& order = drawOrder();
    std::size_t i = 0;
    for (; i < order.size() && order[i]->z_ < 0; ++i) order[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < order.size(); ++i) order[i]->visit(renderer, toWorld);
}

}  // namespace engine
