#include "game/screens/laser/LaserScreen.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/settings/SettingsStore.h"
#include "game/app/SettingsKeys.h"
#include "game/helpers/helping.h"
#include "game/layout/Utils.h"
#include "game/screens/laser/LaserScreenParts.h"
#include "game/screens/laser/TreatmentSprites.h"

namespace game {

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;
using TS = TreatmentSprites;
using namespace laser;


LaserScreen::LaserScreen(LaserVariant v)
    : GameplayScreen(frameConfigFor(v)), variant(std::move(v)), steps(stepsFor(variant.fourthTool)) {}

std::array<LaserScreen::ToolSteps, 4> LaserScreen::stepsFor(FourthTool fourth) {
    const ToolSteps tweezers{&LaserScreen::fourthToolDone, &LaserScreen::addTweezersExtras, &LaserScreen::moveTweezers};
    const ToolSteps injection{&LaserScreen::fourthToolDone, &LaserScreen::addInjectionExtras,
                              &LaserScreen::moveInjection};
    return {{
        {nullptr, nullptr, &LaserScreen::moveLaser},
        {&LaserScreen::waterDone, &LaserScreen::addWaterExtras, &LaserScreen::moveWater},
        {&LaserScreen::dropperDone, &LaserScreen::addDropperExtras, &LaserScreen::moveDropper},
        fourth == FourthTool::Tweezers ? tweezers : injection,
    }};
}

FrameConfig LaserScreen::frameConfigFor(const LaserVariant& v) {
    FrameConfig c;
    c.touchAtStart = false;
    c.writesIsBottom = v.writesIsBottom;
    c.backFade = 0.8f;
    c.nextScreen = v.nextScreen;
    c.nextMessage = v.nextMessage;
    c.nextMessageBeforeJelly = false;
    c.blinkInterval = 4.2f;
    c.smileInterval = 10.2f;
    c.heartInterval = 2.5f;
    c.breathingInterval = 5.5f;
    c.toolboxWobble = true;
    c.firstToolboxTapEnablesTouch = v.firstToolboxTapEnablesTouch;
    c.toolbox = {.closedImage = v.closeBox,
                 .openImage = v.openBox,
                 .tickImage = v.tick,
                 .emptySlotImage = v.emptySlot,
                 .openingEnablesTouch = true,
                 .closingDisablesTouch = true,
                 .closingHidesEmptySlot = v.hold == ToolHold::WhileToolboxOpen,
                 .closingForgetsButtons = true};
    c.interstitialLoadDelay = v.interstitialLoadDelay;
    c.useOperationFace();
    c.fireworksZ = 100;
    c.fireworksChime = true;
    c.heartBeat = HeartBeat::DoubleBeat;
    return c;
}

// --- layout ----------------------------------------------------------------------------------

void LaserScreen::buildLayout() { CreateScreen(); }

void LaserScreen::CreateScreen() {
    createPatient();
    createCut();
    createBody();
    createMenus();
    if (fourthIsTweezers()) {
        createGerms();
        createTray();
    }
    createInfectionRings();
    createTapHint();

    organBaseScale = lungs->scale();
    bodyBaseScaleX = body->scaleX();
    body->setScaleX(0.f);
    if (fourthIsTweezers()) schedule(&LaserScreen::ChangeInsectsImages, 0.2);
}

void LaserScreen::createPatient() {
    const auto& v = variant;
    auto floor = Sprite::create(v.floor);
    Utils::makeFullSize(floor.get());
    floor->setPosition(w(0.5f), h(0.5f));
    addChild(floor);

    const Vec2 patientAt = referencePoint(kPatientSpot);
    for (const auto& image : {v.bed, v.shadow}) {
        auto sprite = Sprite::create(image);
        Utils::makeMultiResolution(sprite.get());
        sprite->setPosition(patientAt);
        addChild(sprite);
    }

    if (v.logsCharacter) engine::logf("N : %d", characterNumber);
    character = Sprite::create(characterImage("gp2-character-%d.png"));
    Utils::makeMultiResolution(character.get());
    character->setPosition(patientAt);
    addChild(character, 0, kCharacterTag);
    faceSprite = character;

    // Face overlays and templates: set up as the patient's art expects, never shown (the
    // reactions swap the character's own image).
    if (!v.closedEyesOverlay.empty()) TS::addHiddenOverlay(this, characterImage(v.closedEyesOverlay), patientAt);
    if (!v.sadOverlayOnCharacter) TS::addHiddenOverlay(this, characterImage(v.sadOverlay), patientAt);
    auto laughTemplate = Sprite::create(v.laughTemplate);
    laughTemplate->setPosition(pointOf(character.get(), {v.laughTemplateAt.x, v.laughTemplateAt.y}));
    auto smileTemplate = Sprite::create(v.smileTemplate);
    smileTemplate->setPosition(laughTemplate->position());
    smileTemplate->setVisible(false);
    if (v.sadOverlayOnCharacter) TS::addHiddenOverlay(character.get(), v.sadOverlay, laughTemplate->position());
}

void LaserScreen::createCut() {
    const auto& v = variant;
    cut = Sprite::create(v.cut);
    cut->setAnchorPoint({0.5f, 1.f});
    cut->setPosition(pointOf(character.get(), {0.52f, 0.55f}));
    cut->setVisible(false);
    character->addChild(cut);
    cutHeight = cut->boundingBox().size.height;
    cutBaseScaleX = cut->scaleX();

    chestRing = TS::addTurningRing(character.get(), v.ring, pointOf(character.get(), {0.52f, 0.55f}), 0.6f);
}

void LaserScreen::createBody() {
    const auto& v = variant;
    body = TS::addAt(character.get(), v.body, {0.5f, 0.32f});
    body->setTag(kBodyTag);
    lungs = TS::addAt(body.get(), v.lungs, {0.51f, 0.62f});
    heart = TS::addAt(body.get(), v.heart, {0.51f, 0.66f});
    TS::addAt(body.get(), v.veins, {0.5f, 0.83f});
    dirt = TS::addAt(body.get(), v.dirt, {0.5f, 0.5f});
    for (int k = 0; k < 4; ++k) infections[k] = TS::addAt(body.get(), v.infection, kInfectionsAt[k]);
    for (int k = 0; k < 2; ++k) pimples[k] = TS::addAt(body.get(), v.pimple, kPimplesAt[k]);
}

void LaserScreen::createMenus() {
    const auto& v = variant;
    createBoxMenu(v.closeBox, referencePoint(v.toolboxAt.x, v.toolboxAt.y), v.forward);
    dropperItem = engine::MenuItem::create(v.dropper, v.dropperSelected,
                                           [this](engine::MenuItem*) { DropperClick(); });
    Utils::makeMultiResolution(dropperItem.get());
    dropperItem->setVisible(false);
    dropperMenu = engine::Menu::create({dropperItem});
    addChild(dropperMenu, 26);
}

void LaserScreen::createInfectionRings() {
    for (int k = 0; k < 4; ++k) {
        infectionRings[k] = TS::addTurningRing(body.get(), variant.ring, infections[k]->position());
        infectionRings[k]->setTag(kRingTags[k]);
    }
    if (tray) {
        trayGerm = Sprite::create("fgerm_1.png");
        trayGerm->setTag(kTrayGermTag);
        trayGerm->setPosition(traySlot->position());
        trayGerm->setVisible(false);
        tray->addChild(trayGerm);
    }
}

void LaserScreen::createTapHint() {
    tapHint = Sprite::create("lungs_hint.png");
    Utils::makeMultiResolution(tapHint.get());
    if (variant.tapHint == TapHint::SlidesIn) {
        tapHint->setPosition(w(1.72f), h(0.4f));
        addChild(tapHint);
    } else {
        tapHint->setPosition(pointOf(character.get(), {0.5f, 0.4f}));
        tapHint->setVisible(false);
        character->addChild(tapHint);
    }
}

void LaserScreen::createGerms() {
    TS::addGerms(body.get(), kGerms, kFirstGermTag, germs);
}

void LaserScreen::createTray() {
    tray = Sprite::create("gre.png");
    Utils::makeMultiResolution(tray.get());
    tray->setScale(tray->scale() * 0.6f);
    tray->setPosition(w(1.7f), h(0.2f));
    addChild(tray);
    traySlot = Sprite::create(kTipMarker);
    traySlot->setScale(traySlot->scale() * 0.8f);
    traySlot->setPosition(pointOf(tray.get(), {0.35f, 0.5f}));
    traySlot->setVisible(false);
    tray->addChild(traySlot);
}

void LaserScreen::didInitialise() { reach(LaserStage::Start); }

void LaserScreen::reach(LaserStage stage) {
    auto& done = reached[static_cast<std::size_t>(stage)];
    if (done) return;
    done = true;
    for (std::size_t t = 0; t < available.size(); ++t) {
        const LaserToolRow& row = variant.tools[t];
        if (row.from == stage) available[t] = true;
        if (row.until == stage) available[t] = false;
    }
    if (variant.tools[LaserTool].tickAt == stage) toolDone(kLaserButton, false);
}

bool LaserScreen::has(LaserStage stage) const { return reached[static_cast<std::size_t>(stage)]; }

// --- toolbox ---------------------------------------------------------------------------------

Sprite* LaserScreen::button(int slotTag) const { return column.button(slotTag); }

std::vector<ToolButton> LaserScreen::toolButtons() const {
    const auto& rows = variant.tools;
    std::vector<ToolButton> tools = {
        {rows[LaserTool].button, kLaserButton, 2, rows[LaserTool].slot, has(LaserStage::LaserPlaced)},
        {rows[WaterTool].button, kWaterButton, 1, rows[WaterTool].slot, waterDone},
        {rows[DropperTool].button, kDropperButton, 1, rows[DropperTool].slot, dropperDone},
        {rows[FourthToolId].button, kFourthButton, 1, rows[FourthToolId].slot, fourthToolDone},
    };
    // The buttons are made top down.
    std::stable_sort(tools.begin(), tools.end(), [](const ToolButton& a, const ToolButton& b) { return a.slot < b.slot; });
    return tools;
}

// --- touches ---------------------------------------------------------------------------------

void LaserScreen::onTouchesBegan(const engine::TouchSet& touches) {
    if (touches.empty() || !toolboxOpen) return;
    const Vec2 p = touchPoint(touches);
    auto inButton = [&](int tag) {
        auto* b = button(tag);
        return b && helping::ifContainPoint(b, p);
    };

    // A button gives its tool while the tool is available and the patient is ready for it.
    auto offers = [&](LaserToolId tool) {
        return available[tool] && has(variant.tools[tool].needs) && inButton(ToolColumn::buttonTags[tool]);
    };

    if (offers(LaserTool)) pickUpLaser(p);
    for (LaserToolId tool : {WaterTool, DropperTool, FourthToolId}) {
        if (!offers(tool)) continue;
        if (variant.tools[tool].pausedWhileHeld) available[tool] = false;
        if (!pickUpTool(tool, this->*steps[tool].done, p)) return;
        (this->*steps[tool].dress)();
    }
    if (has(LaserStage::LaserPlaced) && !has(LaserStage::BodyOpened)) widenCut();
}

bool LaserScreen::pickUpTool(LaserToolId tool, bool done, Vec2 p) {
    const LaserToolRow& row = variant.tools[tool];
    auto* toolButton = button(ToolColumn::buttonTags[tool]);
    auto& director = engine::Director::instance();
    if (!row.heldLoop.empty() && director.settings().getBool(keys::sound)) {
        director.audio().playEffect(row.heldLoop, true);
    }
    boxMenu->setTouchEnabled(false);
    helping::createJellyAnimationOnce(toolButton);
    // A refused pick-up still wobbles the button; the box menu waits for the touch to end.
    if (trayBusy || done) return false;
    column.takeFrom(toolButton);
    heldTool = HeldTool::hold(this, row.held, heldTag(tool), p);
    toolMarker = nullptr;
    return true;
}

void LaserScreen::onTouchesMoved(const engine::TouchSet& touches) {
    if (touches.empty() || !heldTool) return;
    const bool loose = variant.hold == ToolHold::Loose;
    if (!loose && !toolboxOpen) return;
    const Vec2 p = touchPoint(touches);
    washStrokes.moved(*touches.front());
    // The laser works only until it is placed; a loose hold moves the other tools any time.
    auto moves = [&](LaserToolId tool) {
        return heldTool && heldTool->tag() == heldTag(tool) && (available[tool] || (loose && tool != LaserTool));
    };

    for (LaserToolId tool : {LaserTool, WaterTool, DropperTool, FourthToolId}) {
        if (moves(tool)) (this->*steps[tool].move)(p);
    }
}

void LaserScreen::onTouchesEnded(const engine::TouchSet& touches) {
    (void)touches;
    if (variant.hold == ToolHold::WhileToolboxOpen) {
        // The shower loops only while the water machine is held.
        engine::Director::instance().audio().stopAllEffects();
        if (!toolboxOpen) return;
        boxMenu->setTouchEnabled(true);
        column.putBack();
        trayBusy = false;
        removeArrows();
        hideInfectionRings();
        if (heldTool) heldTool->setVisible(false);
        return;
    }

    boxMenu->setTouchEnabled(true);
    if (toolboxOpen) {
        column.putBack();
    }
    trayBusy = false;
    removeArrows();
    hideInfectionRings();
    if (trayOut) {
        // A germ hangs on the tweezers: they stay in view over the empty slot.
        if (auto* b = button(kFourthButton)) b->setVisible(false);
        if (column.emptySlot) column.emptySlot->setVisible(true);
    } else if (heldTool) {
        heldTool->setVisible(false);
    }
    if (heldTool && heldTool->tag() == heldTag(FourthToolId)) trayOut = false;
    if (heldTool) {
        if (heldTool->tag() == heldTag(FourthToolId) && germsTaken < 6) {
            available[FourthToolId] = true;  // put down, the tweezers can be taken again
            trayOut = false;
            heldTool->setVisible(false);
            if (auto* b = button(kFourthButton)) b->setVisible(true);
        } else if (germsTaken == 6 && tray) {
            tray->setVisible(false);
        }
    }
}

void LaserScreen::removeArrows() {
    for (int tag : kArrowTags) body->removeChildByTag(tag);
}

void LaserScreen::hideInfectionRings() {
    for (auto& ring : infectionRings) ring->setVisible(false);
}

void LaserScreen::CheckScreenComplete() {
    if (!(has(LaserStage::LaserPlaced) && waterDone && dropperDone && fourthToolDone)) return;
    heldTool = nullptr;
    setTouchEnabled(false);
    scheduleOnce(&GameplayScreen::NextBtnAnimation, 0.3);
}

}  // namespace game
