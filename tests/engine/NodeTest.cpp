// Node geometry (bounding boxes, conversions, zero scale), drawing order by z, tag lookup,
// ownership and what visibility and opacity do and do not do.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/RecordingRenderer.h"

namespace engine::test {
namespace {

// Compares the lower-left corner and the size, each within an absolute tolerance. The boxes here
// run to a few hundred units, so float rounding in the sines and cosines stays below the default
// 1e-3.
void expectRect(const Rect& r, const Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(r.minX(), expected.minX(), tolerance);
    EXPECT_NEAR(r.minY(), expected.minY(), tolerance);
    EXPECT_NEAR(r.size.width, expected.size.width, tolerance);
    EXPECT_NEAR(r.size.height, expected.size.height, tolerance);
}

// For boxes whose exact value is not the point: one NaN or infinity in any of the four numbers
// makes it false.
bool finite(const Rect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height);
}

class NodeTest : public EngineFixture {};

TEST_F(NodeTest, BoundingBoxesFollowAnchorScaleMirroringAndRotation) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float sx, sy, rotation;
        Rect box;
    };
    // With w + h = 150, d is about 106.07, so the box of the eighth turn runs from about 146.97 to
    // 253.03 in x, centred on the node's position.
    const float d = 150.f * std::sqrt(0.5f);  // a 45-degree turn: (w + h) / sqrt 2 each way
    // Each box is worked out for 100 x 50 content at (200, 300). In the corner anchor quarter turn
    // the width points down from y 300 to 200 and the height points right from x 200 to 250. With
    // zero x scale only a 50-long line is left; turned by 30 degrees (0.5236 radians) it spans 50
    // * sin 30 = 25 across and 50 * cos 30, about 43.3, upwards.
    const Case cases[] = {
        {"plain", {0.5f, 0.5f}, 1, 1, 0, {150, 275, 100, 50}},
        {"scaled", {0.5f, 0.5f}, 2, 2, 0, {100, 250, 200, 100}},
        {"quarter turn", {0.5f, 0.5f}, 1, 1, 90, {175, 250, 50, 100}},
        {"eighth turn", {0.5f, 0.5f}, 1, 1, 45, {200 - d / 2, 300 - d / 2, d, d}},
        {"mirrored", {0.5f, 0.5f}, -1, 1, 0, {150, 275, 100, 50}},
        {"mirrored and squashed", {0.5f, 0.5f}, -2, 0.5f, 0, {100, 287.5f, 200, 25}},
        {"corner anchor", {0, 0}, 1, 1, 0, {200, 300, 100, 50}},
        {"corner anchor upside down", {1, 1}, -1, -1, 0, {200, 300, 100, 50}},
        {"corner anchor quarter turn", {0, 0}, 1, 1, 90, {200, 200, 50, 100}},
        {"zero scale", {0.5f, 0.5f}, 0, 0, 0, {200, 300, 0, 0}},
        {"zero x scale turned",
         {0.5f, 0.5f},
         0,
         1,
         30,
         {200 - 12.5f, 300 - 25.f * std::cos(0.5236f), 25, 50.f * std::cos(0.5236f)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto n = Node::create();
        n->setContentSize({100, 50});
        n->setAnchorPoint(c.anchor);
        n->setPosition(200, 300);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        const Rect box = n->boundingBox();
        EXPECT_TRUE(finite(box));
        expectRect(box, c.box);
    }
}

TEST_F(NodeTest, ConversionsGoBothWaysThroughEveryAncestor) {
    Layer* layer = runScene();
    auto parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2.f);
    parent->setRotation(90.f);  // clockwise: +x turns to -y
    layer->addChild(parent);
    auto child = Node::create();
    child->setContentSize({10, 10});
    child->setPosition(10, 0);
    parent->addChild(child);

    // (10, 0) is doubled to (20, 0), turned clockwise to (0, -20) and moved by the parent's
    // position to (100, 80).
    EXPECT_NEAR(parent->convertToWorldSpace({10, 0}).x, 100.f, 1e-3f);
    EXPECT_NEAR(parent->convertToWorldSpace({10, 0}).y, 80.f, 1e-3f);
    const Vec2 back = parent->convertToNodeSpace({100, 80});
    EXPECT_NEAR(back.x, 10.f, 1e-3f);
    EXPECT_NEAR(back.y, 0.f, 1e-3f);
    // The child's box in the window: 20 x 20, its lower-left content corner at (100, 80).
    expectRect(child->worldBoundingBox(), {100, 60, 20, 20});
    // The origin, a point inside the 10 x 10 content and one outside it: conversions are not
    // limited to the node's box.
    for (const Vec2 p : {Vec2{0, 0}, Vec2{3, 7}, Vec2{-5, 12.5f}}) {
        const Vec2 round = child->convertToNodeSpace(child->convertToWorldSpace(p));
        EXPECT_NEAR(round.x, p.x, 1e-3f);
        EXPECT_NEAR(round.y, p.y, 1e-3f);
    }

    // A zero scale anywhere up the chain gives finite answers, never NaN.
    parent->setScale(0.f);
    // Scale 0 collapses every point below the parent onto its position, hence exactly (100, 100).
    // The way back has no true inverse, so only finite numbers are asked of it.
    const Vec2 w = child->convertToWorldSpace({5, 5});
    const Vec2 n = child->convertToNodeSpace({300, 300});
    EXPECT_EQ(w, (Vec2{100, 100}));
    EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y));
    EXPECT_TRUE(finite(child->worldBoundingBox()));
}

TEST_F(NodeTest, ChildrenDrawByZThenAddOrderNegativeZBehindTheParent) {
    makePng("p.png", 4, 4);
    Layer* layer = runScene();
    auto parent = Sprite::create("p.png");
    layer->addChild(parent);
    const struct {
        const char* name;
        int z;
    } kids[] = {{"a", 0}, {"b", -1}, {"c", 5}, {"d", 0}, {"e", -1}, {"f", INT_MAX}, {"g", INT_MIN}};
    // Each child gets an image named after it, so the recorded keys spell out the drawing order.
    // INT_MIN and INT_MAX catch an ordering that subtracts z values, which would overflow.
    for (const auto& k : kids) {
        makePng(std::string(k.name) + ".png", 2, 2);
        parent->addChild(Sprite::create(std::string(k.name) + ".png"), k.z);
    }
    RecordingRenderer r;
    director().draw(r);
    EXPECT_EQ(r.keys(),
              (std::vector<std::string>{"g.png", "b.png", "e.png", "p.png", "a.png", "d.png", "c.png", "f.png"}));

    // A new z keeps the add order among equals; hidden children draw nothing, nor do theirs.
    parent->children()[0]->setLocalZOrder(5);  // "a" joins "c", added before it
    // Index 2 is still "c" after the change of z, because the list is indexed by add order and not
    // by drawing order.
    parent->children()[2]->setVisible(false);  // "c"
    director().draw(r);
    EXPECT_EQ(r.keys(), (std::vector<std::string>{"g.png", "b.png", "e.png", "p.png", "d.png", "a.png", "f.png"}));
    // The children list itself stays in the order added.
    EXPECT_EQ(parent->children()[0]->imageName(), "a.png");
}

TEST_F(NodeTest, TagLookupSearchesDirectChildrenInTheOrderAdded) {
    auto root = Node::create();
    auto first = Node::create(), second = Node::create(), grandchild = Node::create();
    // The first child has the higher z, so a lookup in drawing order would find the second one
    // instead.
    root->addChild(first, 9, 3);
    root->addChild(second, -4, 3);
    first->addChild(grandchild, 0, 7);
    EXPECT_EQ(root->getChildByTag(3), first.get());
    EXPECT_EQ(root->getChildByTag(7), nullptr);  // not a direct child
    // Only the first match goes; the other child with tag 3 is found next.
    root->removeChildByTag(3);
    EXPECT_EQ(root->getChildByTag(3), second.get());
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(Node::create()->tag(), -1);
}

TEST_F(NodeTest, RemovalIsSafeTwiceAndHoldersKeepDetachedNodes) {
    Layer* layer = runScene();
    auto held = Node::create();
    layer->addChild(held);
    held->runAction(moveBy(1.0, {60, 0}));
    EXPECT_TRUE(held->isRunning());
    // False keeps the actions on the detached node. The calls after it hit a node that has no
    // parent and must change nothing.
    held->removeFromParent(false);
    held->removeFromParent(false);
    layer->removeChild(held.get());
    Node::create()->removeFromParent();
    EXPECT_EQ(held->parent(), nullptr);
    EXPECT_FALSE(held->isRunning());
    EXPECT_EQ(held->numberOfRunningActions(), 1);  // kept: no cleanup
    EXPECT_EQ(held->referenceCount(), 1);          // only our holder now
    // A node goes to one parent only.
    auto other = Node::create();
    layer->addChild(held);
    // The node already has a parent, so this add is refused and the layer keeps it.
    other->addChild(held);
    EXPECT_EQ(held->parent(), layer);
    // Without an argument, removal also cleans up: the action that survived the removal with false
    // is gone here.
    layer->removeAllChildren();
    EXPECT_EQ(held->numberOfRunningActions(), 0);
}

TEST_F(NodeTest, HiddenNodesKeepMovingAndOpacityDoesNotCascade) {
    makePng("p.png", 4, 4);
    Layer* layer = runScene();
    auto parent = Sprite::create("p.png");
    auto child = Sprite::create("p.png");
    parent->addChild(child);
    layer->addChild(parent);
    parent->setOpacity(300);
    EXPECT_EQ(parent->opacity(), 255);
    // Zero opacity is not the same as hidden: the parent is still submitted for drawing, and its
    // child keeps its own 128 / 255.
    parent->setOpacity(0);
    child->setOpacity(128);
    RecordingRenderer r;
    director().draw(r);
    // Stops the test here on a wrong count, since the next lines index both draws.
    ASSERT_EQ(r.draws.size(), 2u);
    EXPECT_EQ(r.draws[0].opacity, 0.f);
    EXPECT_NEAR(r.draws[1].opacity, 128.f / 255.f, 1e-6f);

    parent->setVisible(false);
    parent->runAction(moveBy(0.1, {6, 0}));
    // Six frames have to cover the action's 0.1 seconds for the full 6 units to be reached.
    frames(6);
    EXPECT_NEAR(parent->position().x, 6.f, 1e-4f);
    director().draw(r);
    EXPECT_TRUE(r.draws.empty());
    EXPECT_EQ(parent->boundingBox().size, (Size{4, 4}));  // hidden, still measured
}

}  // namespace
}  // namespace engine::test
