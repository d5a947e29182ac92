// The kidney treatment screen: the germ view's pops, the rewards that always burst at the left
// kidney's ring and at the first pimple, the stapler that waits for the other three tasks, the
// pins that count once, and the screen played to the kidney result screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "tests/game/GameFixture.h"

namespace game::test {
namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

constexpr engine::Size kWindow{720, 1280};

class InsectBloodTest : public GameFixture {
protected:
    void begin(engine::Size size = kWindow) {
        window = size;
        prepare(size);
        start("InsectBlood", 1, size);
        for (int k = 1; k <= 5; ++k) pins.push_back(img("pin-hint.png", k));
    }

    Vec2 empty() const { return {window.width * 0.92f, window.height * 0.95f}; }
    Node* tick(int buttonTag) { return find("@tag:" + std::to_string(buttonTag) + "/20"); }
    Node* body() { return img("body.png"); }
    // Vacuum rings are the first two rings, blood rings the next two.
    Node* vacuumRing(int k) { return img("indication-ring.png", k); }
    Node* bloodRing(int k) { return img("indication-ring.png", 2 + k); }
    Node* pimple(int k) { return img("gameplay-3-injection-pimple-" + std::to_string(k) + ".png"); }
    Node* germView() { return img("stomach_inner_screen.png"); }
    std::vector<Node*> fireworks() {
        std::vector<Node*> out;
        for (int k = 1; Node* n = img("pastelfirework.plist", k); ++k) out.push_back(n);
        return out;
    }
    bool nextButtonRisen() {
        Node* next = img("forward.png");
        return next->isVisible() && next->position().y > 0;
    }

    void toolbox() {
        tap("@tag:99/99");
        wait(0.3);
    }
    /// A touch that only ends: it clears the tools in use.
    void tapEmpty() { tap(empty()); }
    /// Takes a tool and makes one move on the spot, finger kept down; returns how its marker
    /// stands from the finger while it is dragged.
    Vec2 take(int buttonTag, const std::string& toolImage) {
        const Vec2 finger = point("@tag:" + std::to_string(buttonTag));
        down(finger);
        Node* tool = newest(toolImage);
        EXPECT_NE(tool, nullptr) << toolImage;
        if (!tool) return {};
        move(finger);
        return anchor(tool->children().front().get()) - finger;
    }
    /// Brings the tool's marker onto a target, `right` pixels right of its anchor; the screen
    /// stops listening, so the end is lost.
    void bringOnto(Vec2 marker, Node* target, float right = 2.f) {
        move(anchor(target) + Vec2{right, 2.f} - marker);
        up(empty());
    }
    void openGermView(int kidney) {
        bringOnto(take(111, "vaccum.png"), vacuumRing(kidney));
        ASSERT_NE(germView(), nullptr);
    }
    void popAllGerms() {
        for (int round = 0; round < 8; ++round) {
            Node* view = germView();
            if (!view) return;
            for (const auto& germ : view->children()) {
                if (germ->isVisible() && germ->imageName().find("germ_") != std::string::npos) {
                    tap(anchor(germ.get()));
                    break;
                }
            }
        }
        wait(1.0);
    }
    void vacuumKidney(int kidney) {
        openGermView(kidney);
        popAllGerms();
        tapEmpty();
    }
    void injectPimple(int k) {
        const Vec2 needle = take(444, "injection_1.png");
        bringOnto(needle, pimple(k));
        wait(2.1);
        tapEmpty();
    }
    void transfuse(int kidney) {
        // A ring's contact box reaches right and up from its middle, over the right ring's
        // left half: the right kidney is reached further right.
        bringOnto(take(222, "blood-injection.png"), bloodRing(kidney), kidney == 1 ? 2.f : 100.f);
        wait(2.7);
        tapEmpty();  // the transfusion's own touch end was lost: this one frees the tool
    }
    engine::Size window = kWindow;
    std::vector<Node*> pins;
};

/// The box in which a tap finds a germ of the view: its size, centred on it.
Rect hitBox(Node* germ) {
    const Vec2 at = germ->parent()->convertToWorldSpace(germ->position());
    const auto size = germ->boundingBox().size;
    return {at.x - 0.5f * size.width, at.y - 0.5f * size.height, size.width, size.height};
}

TEST_F(InsectBloodTest, OverlappingGermsPopInOneTap) {
    begin();
    toolbox();
    openGermView(1);
    std::vector<Node*> germs;
    for (const auto& c : germView()->children()) germs.push_back(c.get());
    ASSERT_EQ(germs.size(), 8u);

    // A point where two germs overlap, if the view has one: all the germs under it pop.
    bool overlapFound = false;
    int popped = 0;
    for (std::size_t a = 0; a < germs.size() && !overlapFound; ++a) {
        for (std::size_t b = a + 1; b < germs.size() && !overlapFound; ++b) {
            const Rect ra = hitBox(germs[a]), rb = hitBox(germs[b]);
            if (!ra.intersectsRect(rb)) continue;
            const Vec2 p{(std::max(ra.minX(), rb.minX()) + std::min(ra.maxX(), rb.maxX())) / 2,
                         (std::max(ra.minY(), rb.minY()) + std::min(ra.maxY(), rb.maxY())) / 2};
            std::vector<Node*> under;
            for (Node* g : germs)
                if (hitBox(g).containsPoint(p)) under.push_back(g);
            const auto since = mark();
            tap(p);
            EXPECT_EQ(countSounds("bugKilled1.mp3", since), static_cast<int>(under.size()));
            for (Node* g : under) EXPECT_FALSE(g->isVisible());
            popped = static_cast<int>(under.size());
            overlapFound = true;
        }
    }
    EXPECT_TRUE(overlapFound) << "the germ art leaves no two germs overlapping";

    // A popped germ does not pop again; the view closes 0.9 s after the eighth pop.
    const auto since = mark();
    popAllGerms();
    EXPECT_EQ(countSounds("bugKilled1.mp3", since) + popped, 8);
    EXPECT_EQ(germView(), nullptr);
}

TEST_F(InsectBloodTest, AVacuumOnBothRingsAtOnceOpensOneViewThatCloses) {
    begin({640, 1136});
    toolbox();
    const Vec2 marker = take(111, "vaccum.png");
    // A kidney ring's contact box reaches right and up from its middle; turned, the left one's
    // reaches over the right one's. Wait for a turn where the two boxes share a point.
    auto contactBox = [&](Node* ring) {
        const Vec2 at = anchor(ring);
        const auto size = ring->boundingBox().size;
        return Rect{at.x, at.y, size.width, size.height};
    };
    Rect left, right;
    for (int i = 0; i < 600; ++i) {
        left = contactBox(vacuumRing(1));
        right = contactBox(vacuumRing(2));
        if (left.maxX() > right.minX() + 6.f) break;
        frames(1);
    }
    ASSERT_GT(left.maxX(), right.minX() + 6.f);
    move(Vec2{right.minX() + 2.f, right.minY() + 2.f} - marker);
    up(empty());
    EXPECT_EQ(count("stomach_inner_screen.png"), 1);

    // Its eight germs close it; the other kidney is still to do.
    popAllGerms();
    EXPECT_EQ(germView(), nullptr);
    tapEmpty();
    EXPECT_FALSE(tick(111)->isVisible());
    vacuumKidney(2);
    EXPECT_TRUE(tick(111)->isVisible());
}

TEST_F(InsectBloodTest, RewardsBurstAtTheLeftKidneyAndTheFirstPimpleAboveEverything) {
    begin();
    toolbox();
    // The right kidney first: its germ view closes with fireworks at the left kidney's ring.
    openGermView(2);
    popAllGerms();
    auto bursts = fireworks();
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->position(), anchor(vacuumRing(1)));
    EXPECT_EQ(bursts[0]->localZOrder(), INT_MAX);
    tapEmpty();

    // The second pimple first: the fireworks burst at the first.
    injectPimple(2);
    bursts = fireworks();
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_EQ(bursts[1]->position(), anchor(pimple(1)));

    // The transfusion's fireworks mark the kidney that was treated.
    transfuse(2);
    bursts = fireworks();
    ASSERT_EQ(bursts.size(), 3u);
    EXPECT_EQ(bursts[2]->position(), anchor(bloodRing(2)));
    EXPECT_EQ(countSounds("chime.mp3"), 3);
}

TEST_F(InsectBloodTest, TheStaplerWaitsForTheOtherTasksAndEachPinCountsOnce) {
    begin();
    toolbox();
    const float openWidth = body()->scaleX();
    auto staplerDoesNothing = [&] {
        tap("@tag:333");
        wait(0.7);
        EXPECT_FLOAT_EQ(body()->scaleX(), openWidth);
        EXPECT_EQ(img("indication_arrow-Lungs.png"), nullptr);
    };
    staplerDoesNothing();
    vacuumKidney(1);
    toolbox();  // closing and opening again shows the vacuum's tick
    toolbox();
    EXPECT_FALSE(tick(111)->isVisible());  // one kidney is not the task
    vacuumKidney(2);
    EXPECT_TRUE(tick(111)->isVisible());
    staplerDoesNothing();
    injectPimple(1);
    injectPimple(2);
    EXPECT_TRUE(tick(444)->isVisible());
    staplerDoesNothing();
    transfuse(1);
    transfuse(2);
    EXPECT_TRUE(tick(222)->isVisible());
    EXPECT_FALSE(nextButtonRisen());

    // Now the stapler closes the body, once.
    tap("@tag:333");
    wait(0.7);
    EXPECT_FLOAT_EQ(body()->scaleX(), 0.f);
    EXPECT_NE(img("indication_arrow-Lungs.png"), nullptr);

    // A pin tapped twice sounds twice but counts once.
    const auto since = mark();
    tap(anchor(pins[0]));
    tap(anchor(pins[0]));
    for (int k = 1; k < 4; ++k) tap(anchor(pins[k]));
    wait(0.5);
    EXPECT_EQ(countSounds("pinPlacement.mp3", since), 5);
    EXPECT_EQ(pins[0]->imageName(), "pin.png");
    EXPECT_FALSE(nextButtonRisen());
    EXPECT_FALSE(tick(333)->isVisible());
    tap(anchor(pins[4]));
    wait(0.4);
    EXPECT_TRUE(nextButtonRisen());
    EXPECT_TRUE(tick(333)->isVisible());

    // A toolbox opened afterwards shows the stapler's tick hidden again.
    toolbox();
    toolbox();
    EXPECT_FALSE(tick(333)->isVisible());

    tap("@image:forward.png");
    wait(1.0);
    EXPECT_EQ(scene(), "FinalScreen");
}

}  // namespace
}  // namespace game::test
