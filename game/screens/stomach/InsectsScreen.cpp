#include "game/screens/stomach/InsectsScreen.h"

#include <cmath>

#include "engine/actions/Action.h"
#include "game/helpers/helping.h"
#include "game/layout/Utils.h"

namespace game {

namespace {

struct GermPlace {
    const char* family;
    float x, y;  // design point
    bool teeth;
};

// Germ n is hit-tested in this order.
constexpr std::array<GermPlace, InsectsScreen::germCount> kGerms{{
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

}  // namespace

InsectsScreen::InsectsScreen() : GameplayScreen(frameConfig()) {}

FrameConfig InsectsScreen::frameConfig() {
    FrameConfig c;
    c.touchAtStart = true;
    c.backFade = 1.0f;
    c.nextScreen = "OperationScreen";
    c.nextMessage = "hideAdmob";
    c.nextMessageBeforeJelly = true;
    c.blinkInterval = 3.2f;
    c.toolboxWobble = false;
    c.face = FaceKind::Image;
    c.normalImage = "gp2-character-%d.png";
    c.closedEyesImage = "gp2-eye-%d-close.png";
    c.sadImage = "gp2-sad-%d.png";
    c.reactionsShowFace = false;
    return c;
}

engine::Vec2 InsectsScreen::design(float x, float y) {
    return {Utils::getDWidth(x), Utils::getDHeight(y)};
}

void InsectsScreen::buildLayout() { CreateScreen(); }

void InsectsScreen::CreateScreen() {
    auto background = engine::Sprite::create("gameplay2_bg-Stomach.png");
    Utils::makeFullSize(background.get());
    background->setPosition(w(0.5f), h(0.5f));
    addChild(background);

    faceSprite = engine::Sprite::create(characterImage("gp2-character-%d.png"));
    Utils::makeMultiResolution(faceSprite.get());
    faceSprite->setPosition(w(0.5f), h(0.5f));
    addChild(faceSprite);

    stomach = engine::Sprite::create("stomach-Stomach.png");
    Utils::makeMultiResolution(stomach.get());
    stomach->setPosition(w(0.505f), h(0.225f));
    addChild(stomach);

    // The face overlays are laid out against a smile template that is never shown.
    auto smileTemplate = engine::Sprite::create("character_1_half-smile-Stomach.png");
    smileTemplate->setScale(0.68f);
    const engine::Size face = faceSprite->contentSize();
    smileTemplate->setPosition(face.width * 0.49f, face.height * 0.605f);
    const float overlayScale = smileTemplate->scale() * 0.68f;

    auto normalOverlay = engine::Sprite::create("character_1_half-normal-Stomach.png");
    normalOverlay->setScale(overlayScale);
    normalOverlay->setPosition(smileTemplate->position());
    normalOverlay->setVisible(false);
    faceSprite->addChild(normalOverlay);

    auto sadOverlay = engine::Sprite::create(characterImage("gp2-sad-%d.png"));
    Utils::makeMultiResolution(sadOverlay.get());
    sadOverlay->setScale(overlayScale);
    sadOverlay->setPosition(smileTemplate->position());
    sadOverlay->setVisible(false);
    addChild(sadOverlay);

    for (const GermPlace& g : kGerms) {
        engine::Sprite* germ = germs.add(this, g.family, design(g.x, g.y), 5, g.teeth);
        Utils::makeMultiResolution(germ);
    }

    tray = engine::Sprite::create("germs_tray-Stomach.png");
    Utils::makeMultiResolution(tray.get());
    tray->setPosition(design(kTrayParked.x, kTrayParked.y));
    addChild(tray);
    auto line = engine::Sprite::create("line-Stomach.png");
    Utils::makeMultiResolution(line.get());
    line->setPosition(tray->contentSize().width * 0.1f, tray->contentSize().height * 0.5f);
    line->setVisible(false);
    tray->addChild(line);

    burst.create(this, 5, {w(0.5f), h(-0.2f)}, true);

    createNextMenu("btn-next_button-Stomach.png");
    nextButton->setVisible(false);

    germs.hideAll();
    stomach->setVisible(false);
    faceSprite->setScaleY(faceSprite->scaleY() * 1.1f);

    schedule(&InsectsScreen::ChangeInsectsImages, 0.2);
    scheduleOnce(&InsectsScreen::OpenStomach, 0.2);
}

void InsectsScreen::OpenStomach() {
    stomach->setVisible(true);
    const float s = stomach->scaleX();
    const float sy = stomach->scaleY();
    stomach->setScaleX(0.f);
    stomach->runAction(engine::sequence({
        engine::scaleTo(0.3, s * 1.1f, sy),
        engine::scaleTo(0.2, s * 0.9f, sy),
        engine::scaleTo(0.2, s, sy),
    }));
    scheduleOnce(&InsectsScreen::ItemsVisible, 0.7);
}

void InsectsScreen::ItemsVisible() {
    for (std::size_t n = 1; n <= germs.size(); ++n) germs.germ(n)->setVisible(true);
}

void InsectsScreen::ChangeInsectsImages() { germs.advanceFrame(); }

void InsectsScreen::TrayMove() {
    tray->runAction(engine::sequence({
        engine::moveTo(0.2, design(kTrayOvershoot.x, kTrayOvershoot.y)),
        engine::moveTo(0.2, design(kTrayIn.x, kTrayIn.y)),
    }));
    trayIn = true;
}

void InsectsScreen::MoveBackTray() {
    setTouchEnabled(false);
    tray->runAction(engine::sequence({
        engine::moveTo(0.2, design(kTrayOvershoot.x, kTrayOvershoot.y)),
        engine::moveTo(0.2, design(kTrayParked.x, kTrayParked.y)),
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
    draggedGerm.reset();
}

void InsectsScreen::popGerm(std::size_t n) {
    burst.pop(germs.germ(n));
    schedule(&InsectsScreen::RemovePop, 0.1);
    killed[n - 1] = true;
    if (n == 3 || n == 8) SmileGestures();
    CheckAllInsects();
}

void InsectsScreen::CheckAllInsects() {
    helping::playSounds("Trig Mirrors.mp3");
    for (bool k : killed) {
        if (!k) return;
    }
    germs.hideAll();
    scheduleOnce(&InsectsScreen::MoveBackTray, 0.3);
    scheduleOnce(&GameplayScreen::NextBtnAnimation, 0.6);
}

void InsectsScreen::RemovePop() { burst.fade(); }

void InsectsScreen::onTouchesBegan(const engine::TouchSet& touches) {
    if (touches.empty()) return;
    const engine::Vec2 p = touches.front()->location;
    if (helping::ifContainPoint(tray.get(), p)) {
        // On the tray a tap pops the first live germ under the finger; popped ones are skipped.
        for (std::size_t n = 1; n <= germs.size(); ++n) {
            if (!killed[n - 1] && helping::ifContainPoint(germs.germ(n), p)) {
                popGerm(n);
                return;
            }
        }
        return;
    }
    if (helping::ifContainPoint(stomach.get(), p) && !trayIn) TrayMove();
    // Off the tray the last germ under the finger is picked up, popped or not.
    for (std::size_t n = 1; n <= germs.size(); ++n) {
        if (helping::ifContainPoint(germs.germ(n), p)) draggedGerm = germs.germ(n);
    }
    if (draggedGerm) dragOrigin = draggedGerm->position();
}

void InsectsScreen::onTouchesMoved(const engine::TouchSet& touches) {
    if (touches.empty() || !draggedGerm) return;
    const engine::Vec2 p = touches.front()->location;
    draggedGerm->setPosition(p);
    // The line sits at the height of the tray's box: a germ pulled above it goes back.
    if (draggedGerm->position().y > tray->boundingBox().size.height) {
        MoveBackItems(draggedGerm.get(), dragOrigin);
        return;
    }
    if (helping::ifColllide(draggedGerm.get(), tray.get())) {
        draggedGerm->setPosition(p.x + Utils::getWidth(100.f), p.y);
        draggedGerm.reset();
    }
}

void InsectsScreen::onTouchesEnded(const engine::TouchSet& touches) {
    (void)touches;
    if (!draggedGerm) return;
    MoveBackItems(draggedGerm.get(), dragOrigin);
    draggedGerm.reset();
}

}  // namespace game
