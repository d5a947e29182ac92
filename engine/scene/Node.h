#pragma once
// The scene-graph node.
//
// - position is where the anchor point sits in the parent; a child's coordinates start at its
//   parent's lower-left content corner;
// - rotation is in degrees, clockwise on screen; scale may be negative (mirrored) or zero;
// - children draw by z, equal z in the order added (later on top); negative z draws behind the
//   parent's own image;
// - opacity (0-255) does not cascade; visibility stops drawing only (hidden nodes keep their
//   actions and timers, and hit tests ignore visibility and opacity);
// - removal with cleanup stops the node's and its descendants' actions and timers; removing a
//   node that has no parent, or twice, does nothing.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/AffineTransform.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

class Action;
class Renderer;

class Node : public Ref {
public:
    static RefPtr<Node> create();
    ~Node() override;

    // --- hierarchy -------------------------------------------------------------------------
    void addChild(const RefPtr<Node>& child);
    void addChild(const RefPtr<Node>& child, int z);
    void addChild(const RefPtr<Node>& child, int z, int tag);
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    /// First direct child with this tag, in the order added; nullptr when none.
    [[nodiscard]] Node* getChildByTag(int tag) const;
    [[nodiscard]] const std::vector<RefPtr<Node>>& children() const { return children_; }
    [[nodiscard]] Node* parent() const { return parent_; }
    /// Sets the z of this node among its siblings (keeps its add order among equals).
    void setLocalZOrder(int z);
    [[nodiscard]] int localZOrder() const { return z_; }

    // --- properties ------------------------------------------------------------------------
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    [[nodiscard]] Vec2 position() const { return position_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    [[nodiscard]] Vec2 anchorPoint() const { return anchor_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    /// The x scale (the uniform scale of a uniformly scaled node).
    [[nodiscard]] float scale() const { return scaleX_; }
    [[nodiscard]] float scaleX() const { return scaleX_; }
    [[nodiscard]] float scaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    [[nodiscard]] float rotation() const { return rotation_; }
    /// 0-255, clamped.
    void setOpacity(int o);
    [[nodiscard]] int opacity() const { return opacity_; }
    void setVisible(bool v) { visible_ = v; }
    [[nodiscard]] bool isVisible() const { return visible_; }
    void setTag(int t) { tag_ = t; }
    [[nodiscard]] int tag() const { return tag_; }
    void setName(std::string n) { name_ = std::move(n); }
    [[nodiscard]] const std::string& name() const { return name_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    [[nodiscard]] Size contentSize() const { return contentSize_; }

    // --- geometry --------------------------------------------------------------------------
    /// Maps the node's own coordinates (content rectangle from (0,0)) to its parent's.
    [[nodiscard]] AffineTransform nodeToParentTransform() const;
    /// Maps the node's own coordinates to window coordinates (through all ancestors).
    [[nodiscard]] AffineTransform nodeToWorldTransform() const;
    [[nodiscard]] AffineTransform worldToNodeTransform() const;
    /// Axis-aligned box of the node's own transformed content rectangle, in the parent's
    /// coordinates (children excluded).
    [[nodiscard]] Rect boundingBox() const;
    /// The bounding box in window coordinates.
    [[nodiscard]] Rect worldBoundingBox() const;
    /// A point in this node's coordinates to window coordinates, and back.
    [[nodiscard]] Vec2 convertToWorldSpace(Vec2 p) const;
    [[nodiscard]] Vec2 convertToNodeSpace(Vec2 worldPoint) const;

    // --- actions ---------------------------------------------------------------------------
    /// Runs the action on this node; returns it (so it can be stopped).
    Action* runAction(const RefPtr<Action>& action);
    void stopAllActions();
    void stopAction(Action* action);
    /// Actions run on this node that have not ended (repeat forever included).
    [[nodiscard]] int numberOfRunningActions() const;

    // --- timers (keyed by this node and the member function) -------------------------------
    template <class T>
    void schedule(void (T::*fn)(), double interval) {
        scheduleImpl(fn, interval, true);
    }
    template <class T>
    void schedule(void (T::*fn)(float), double interval) {
        scheduleImpl(fn, interval, true);
    }
    template <class T>
    void scheduleOnce(void (T::*fn)(), double delay) {
        scheduleImpl(fn, delay, false);
    }
    template <class T>
    void scheduleOnce(void (T::*fn)(float), double delay) {
        scheduleImpl(fn, delay, false);
    }
    template <class Fn>
    void unschedule(Fn fn) {
        scheduler().unschedule(TimerKey::of(this, fn));
    }
    template <class Fn>
    [[nodiscard]] bool isScheduled(Fn fn) const {
        return scheduler().isScheduled(TimerKey::of(this, fn));
    }
    /// Stops every timer of this node (not its descendants').
    void unscheduleAll();
    /// Calls update(dt) every frame while running.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }

    // --- life in a scene -------------------------------------------------------------------
    /// True while the node is part of the running scene graph (its timers and actions run).
    [[nodiscard]] bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    /// Stops actions and timers of this node and all descendants.
    void cleanup();

    // --- drawing and introspection ---------------------------------------------------------
    /// Draws this node and its children (when visible). `parentToWorld` maps the parent's
    /// coordinates to window coordinates.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    /// Draws the node's own content; `toWorld` maps its own coordinates to the window.
    virtual void draw(Renderer& renderer, const AffineTransform& toWorld) {
        (void)renderer;
        (void)toWorld;
    }
    /// Type name for the dump ("Node", "Sprite", "MenuItem", ...).
    [[nodiscard]] virtual const char* typeName() const { return "Node"; }
    /// Current image name, empty when the node shows no image.
    [[nodiscard]] virtual std::string imageName() const { return {}; }
    /// Children sorted in drawing order (z, then add order).
    [[nodiscard]] std::vector<Node*> childrenInDrawOrder() const;

protected:
    Node() = default;

private:
    template <class T, class Fn>
    void scheduleImpl(Fn T::*fn, double interval, bool repeat);
    static Scheduler& scheduler();
    void insertChild(const RefPtr<Node>& child, int z, int tag);
    void detachChild(Node* child, bool cleanup);
    /// The children in drawing order, sorted again only after children or their z changed.
    const std::vector<Node*>& drawOrder() const;

    std::vector<RefPtr<Node>> children_;
    Node* parent_ = nullptr;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    int opacity_ = 255;
    bool visible_ = true;
    bool running_ = false;
    int z_ = 0;
    int tag_ = -1;
    unsigned long long addOrder_ = 0;
    unsigned long long nextChildOrder_ = 0;
    std::string name_;
    mutable std::vector<Node*> drawOrder_;
    mutable bool drawOrderStale_ = false;
};

template <class T, class Fn>
void Node::scheduleImpl(Fn T::*fn, double interval, bool repeat) {
    // A scheduled key needs no new callback (the game asks again every frame in places).
    if (scheduler().applyToScheduled(TimerKey::of(this, fn), interval, repeat)) return;
    // The key holds the node and the member function, so the timer calls through it.
    Scheduler::Invoker invoke = [](const TimerKey& key, float dt) {
        Fn T::*member;
        std::memcpy(&member, key.function.data(), sizeof(member));
        T* self = static_cast<T*>(const_cast<Node*>(key.target));
        if constexpr (std::is_invocable_v<Fn T::*, T*, float>) {
            (self->*member)(dt);
        } else {
            (void)dt;
            (self->*member)();
        }
    };
    scheduler().schedule(TimerKey::of(this, fn), invoke, interval, repeat);
}

}  // namespace engine
