#include "game/screens/stomach/InsectsScreen.h"

#include <array>
#include <cmath>

#include "engine/actions/Action.h"
#include "game/helpers/helping.h"
#include "game/layout/Utils.h"
#include "game/screens/frame/Places.h"
#include "game/screens/stomach/StomachLayout.h"

namespace game {

namespace {

// Germ n is hit-tested in this order; design points.
constexpr std::array<GermSwarm::Place, InsectsScreen::germCount> kGerms{{
    {GermSwarm::biter, 384.f, 204.8f, true},
    {GermSwarm::blob, 384.f, 307.2f, false},
    {GermSwarm::worm, 384.f, 102.4f, false},
    {GermSwarm::worm, 345.6f, 153.6f, false},
    {GermSwarm::blob, 268.8f, 256.f, false},
    {GermSwarm::worm, 253.44f, 337.92f, false},
    {GermSwarm::biter, 345.6f, 337.92f, true},
    {GermSwarm::biter, 268.8f, 122.88f, true},
    {GermSwarm::worm, 422.4f, 317.44f, false},
}};

// The tray waits right of the window, overshoots on its way in and leaves the same way.
constexpr engine::Vec2 kTrayParked{1376.256f, 307.2f};
constexpr engine::Vec2 kTrayOvershoot{576.f, 307.2f};
constexpr engine::Vec2 kTrayIn{608.256f, 307.2f};

FrameConfig frameConfig() {
    FrameConfig c = StomachLayout::frame("OperationScreen", 3.2f, true);
    c.toolboxWobble = false;
    // Smiles here only keep their own timer; the face does not change.
    c.reactionsShowFace = false;
    // No toolbox: the germs answer from the start.
    c.toolbox.pressNeedsOpenBox = false;
    return c;
}

}  // namespace

// frameConfig is static because it runs before the base class is constructed, when no member may
// be used yet.
InsectsScreen::InsectsScreen() : GameplayScreen(frameConfig()) {}

void InsectsScreen::CreateScreen() {
    faceSprite = StomachLayout::addOpenedPatient(this, characterImage("gp2-character-%d.png"),
                                                 characterImage("gp2-sad-%d.png"), {0.49f, 0.605f}, true);
    stomach = place(this, "stomach-Stomach.png", {w(0.505f), h(0.225f)});

    for (const GermSwarm::Place& g : kGerms) {
        engine::Sprite* germ = germs.add(this, g.family, designPoint(g.x, g.y), 5, g.teeth);
        Utils::makeMultiResolution(germ);
    }

    tray = place(this, "germs_tray-Stomach.png", designPoint(kTrayParked.x, kTrayParked.y));
    place(tray.get(), "line-Stomach.png", pointOf(tray.get(), {0.1f, 0.5f}))->setVisible(false);

    germs.createBurst(this, 5, {w(0.5f), h(-0.2f)}, true);

    createNextMenu("btn-next_button-Stomach.png");
    nextButton->setVisible(false);

    germs.hideAll();
    stomach->setVisible(false);

    schedule(&InsectsScreen::ChangeInsectsImages, 0.2);
    scheduleOnce(&InsectsScreen::OpenStomach, 0.2);
}

void InsectsScreen::OpenStomach() {
    stomach->setVisible(true);
    // Both scales are read before the width is set to 0; read afterwards, s would be 0 and the
    // stomach would stay invisible.
    const float s = stomach->scaleX();
    const float sy = stomach->scaleY();
    stomach->setScaleX(0.f);
    stomach->runAction(engine::sequence({
        engine::scaleTo(0.3, s * 1.1f, sy),
        engine::scaleTo(0.2, s * 0.9f, sy),
        engine::scaleTo(0.2, s, sy),
    }));
    // 0.7 s is the length of the three scale steps above, 0.3 + 0.2 + 0.2, so the two have to
    // change together.
    scheduleOnce(&InsectsScreen::ItemsVisible, 0.7);
}

void InsectsScreen::ItemsVisible() {
    for (std::size_t n = 1; n <= germs.size(); ++n) germs.germ(n)->setVisible(true);
}

void InsectsScreen::ChangeInsectsImages() { germs.advanceFrame(); }

void InsectsScreen::TrayMove() {
    slideTray(kTrayIn);
    trayIn = true;
}

void InsectsScreen::MoveBackTray() {
    setTouchEnabled(false);
    slideTray(kTrayParked);
}

void InsectsScreen::slideTray(engine::Vec2 to) {
    tray->runAction(engine::sequence({
        engine::moveTo(0.2, designPoint(kTrayOvershoot.x, kTrayOvershoot.y)),
        engine::moveTo(0.2, designPoint(to.x, to.y)),
    }));
}

void InsectsScreen::MoveBackItems(engine::Sprite* germ, engine::Vec2 target) {
    setTouchEnabled(false);
    // The way back takes longer the farther up and right the germ was let go.
    const engine::Vec2 at = germ->position();
    const double seconds = std::fabs((at.x + at.y) / 2700.0);
    germ->runAction(engine::sequence({
        engine::moveTo(seconds, target),
        engine::callFunc([this] { enableMainTouch(); }),
    }));
    heldTool.reset();
}

void InsectsScreen::CheckAllInsects() {
    helping::playSounds("Trig Mirrors.mp3");
    if (!germs.allPopped()) return;
    germs.hideAll();
    scheduleOnce(&InsectsScreen::MoveBackTray, 0.3);
    scheduleOnce(&GameplayScreen::NextBtnAnimation, 0.6);
}

void InsectsScreen::RemovePop() { germs.fadeBurst(); }

void InsectsScreen::pressed(engine::Vec2 p) {
    if (helping::ifContainPoint(tray.get(), p)) {
        // On the tray a tap pops the first live germ under the finger; popped ones are skipped.
        for (std::size_t n = 1; n <= germs.size(); ++n) {
            if (germs.popped(n) || !helping::ifContainPoint(germs.germ(n), p)) continue;
            germs.pop(n);
            schedule(&InsectsScreen::RemovePop, 0.1);
            if (n == 3 || n == 8) SmileGestures();
            CheckAllInsects();
            return;
        }
        return;
    }
    if (helping::ifContainPoint(stomach.get(), p) && !trayIn) TrayMove();
    // Off the tray the last germ under the finger is picked up, popped or not.
    for (std::size_t n = 1; n <= germs.size(); ++n) {
        if (helping::ifContainPoint(germs.germ(n), p)) heldTool = germs.germ(n);
    }
    if (heldTool) dragOrigin = heldTool->position();
}

bool InsectsScreen::movedOwn(engine::Vec2 p) {
    heldTool->setPosition(p);
    // The line sits at the height of the tray's box: a germ pulled above it goes back.
    if (heldTool->position().y > tray->boundingBox().size.height) {
        MoveBackItems(heldTool.get(), dragOrigin);
        return false;
    }
    if (helping::ifColllide(heldTool.get(), tray.get())) {
        heldTool->setPosition(p.x + Utils::getWidth(100.f), p.y);
        heldTool.reset();
    }
    return false;
}

void InsectsScreen::released() {
    if (heldTool) MoveBackItems(heldTool.get(), dragOrigin);
}

}  // namespace game
