#include "game/screens/examination/ExaminationScreen.h"

#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "game/helpers/helping.h"
#include "game/layout/Utils.h"

namespace game {

using engine::Vec2;

namespace {

constexpr std::array<const char*, 4> kToolImages{"stethoscope", "therma", "ECG_pipe", "bpcheck_pipe1"};
constexpr std::array<const char*, 4> kButtonImages{"button_01", "button_02", "button_03", "button_04"};

Vec2 reference(float x, float y) { return {Utils::getWidth(x), Utils::getHeight(y)}; }
Vec2 design(float x, float y) { return {Utils::getDWidth(x), Utils::getDHeight(y)}; }
Vec2 of(const engine::Node* node, float fx, float fy) {
    const auto size = node->contentSize();
    return {fx * size.width, fy * size.height};
}

engine::ActionPtr twoMoves(Vec2 first, Vec2 second) {
    return engine::sequence({engine::moveTo(0.2, first), engine::moveTo(0.2, second)});
}

engine::Vec2 firstTouch(const engine::TouchSet& touches) { return touches.front()->location; }

// The contact marker that rides on the stethoscope and on its hint.
engine::RefPtr<engine::Sprite> addMarker(engine::Node* parent, const std::string& image) {
    auto marker = engine::Sprite::create(image);
    marker->setScale(GameplayScreen::scaled(marker->scale(), 0.5));
    marker->setPosition(of(parent, 0.9f, 0.9f));
    marker->setVisible(false);
    parent->addChild(marker);
    return marker;
}

}  // namespace

ExaminationScreen::ExaminationScreen(FrameConfig config, ExaminationVariant variant_)
    : GameplayScreen(std::move(config)), variant(std::move(variant_)) {}

FrameConfig ExaminationScreen::examinationFrame() {
    FrameConfig c;
    c.backFade = 1.0f;
    c.blinkInterval = 4.2f;
    c.smileInterval = 10.2f;
    c.face = FaceKind::Overlay;
    return c;
}

FrameConfig ExaminationScreen::bedFrame(const std::string& initMessage, const std::string& nextScreen) {
    FrameConfig c = examinationFrame();
    c.touchAtStart = false;
    c.initMessage = initMessage;
    c.writesIsBottom = true;
    c.nextScreen = nextScreen;
    c.nextMessage = "hideAdmob";
    c.nextMessageBeforeJelly = false;
    c.callAdDelay = 2.0f;
    return c;
}

ExaminationVariant ExaminationScreen::bedStaging(const std::string& suffix) {
    ExaminationVariant v;
    v.suffix = suffix;
    v.emptySlotImage = "empty-button" + suffix + ".png";
    v.buttonTags = ToolColumn::buttonTags;
    v.onBed = true;
    v.exitFactor = 7.4;
    return v;
}

std::string ExaminationScreen::image(const std::string& base) const { return base + variant.suffix + ".png"; }

Vec2 ExaminationScreen::machinePoint(float x, float y) const {
    return variant.onBed ? reference(x, y) : design(x, y);
}

engine::Sprite* ExaminationScreen::button(Tool tool) const {
    const auto index = static_cast<std::size_t>(tool);
    return index < column.buttons.size() ? column.buttons[index].get() : nullptr;
}

bool ExaminationScreen::allComplete() const {
    for (bool c : complete) {
        if (!c) return false;
    }
    return true;
}

// --- layout pieces ---------------------------------------------------------------------------

void ExaminationScreen::createMachines(int stethoscopeMachineZ) {
    const Vec2 parked = machinePoint(1320.96f, 204.8f);
    stethoscopeMachine = engine::Sprite::create(image("stethoscope_machine"));
    Utils::makeMultiResolution(stethoscopeMachine.get());
    addChild(stethoscopeMachine, stethoscopeMachineZ);
    stethoscopeMachine->setPosition(parked);
    heart = engine::Sprite::create(image("heart"));
    heart->setScale(scale() * 0.5f);
    heart->setPosition(of(stethoscopeMachine.get(), 0.48f, 0.63f));
    stethoscopeMachine->addChild(heart);

    heartReaderMachine = engine::Sprite::create(image("ecg_machine"));
    Utils::makeMultiResolution(heartReaderMachine.get());
    addChild(heartReaderMachine);
    heartReaderMachine->setPosition(parked);
    const auto trace = [this](const char* name) {
        auto wave = engine::Sprite::create(image(name));
        wave->setScaleX(scaled(wave->scaleX(), 0.95));
        wave->setPosition(of(heartReaderMachine.get(), 0.48f, 0.5f));
        heartReaderMachine->addChild(wave);
        return wave;
    };
    wave1 = trace("ecg_wave1");
    wave2 = trace("ecg_wave2");
    wave2->setVisible(false);
}

void ExaminationScreen::createPump(engine::Node* parent, int z) {
    pump = engine::MenuItem::create(image("bpcheck_pipe1"), image("bpcheck_pipe2"),
                                    [this](engine::MenuItem*) { BpPumpClick(); });
    pump->setVisible(false);
    pumpNib = engine::Sprite::create(image("nip"));
    pumpNib->setPosition(of(pump.get(), 0.82f, 0.857f));
    pump->addChild(pumpNib);
    pumpMenu = engine::Menu::create();
    pumpMenu->addChild(pump);
    parent->addChild(pumpMenu, z);
}

void ExaminationScreen::buildLayout() {
    if (variant.onBed) {
        buildBedLayout();
    } else {
        buildStandingLayout();
    }
}

void ExaminationScreen::buildStandingLayout() {
    auto background = engine::Sprite::create("gameplay1_bg-Stomach.png");
    Utils::makeFullSize(background.get());
    background->setPosition(w(0.5f), h(0.5f));
    addChild(background);

    character = engine::Sprite::create(characterImage(variant.patientImage));
    Utils::makeMultiResolution(character.get());
    character->setPosition(w(0.5f), h(0.45f));
    addChild(character);
    engine::logf("N : %d", characterNumber);
    faceOverlay = engine::Sprite::create(variant.faceOverlayImage);
    faceOverlay->setScale(scaled(faceOverlay->scale(), 0.7));
    const auto body = character->contentSize();
    faceOverlay->setPosition(0.5f * body.width, 0.82f * body.height);
    character->addChild(faceOverlay, variant.faceOverlayZ);
    sadOverlay = engine::Sprite::create(characterImage(variant.sadImage));
    closedEyesOverlay = engine::Sprite::create(characterImage(variant.closedEyesImage));
    for (auto* overlay : {sadOverlay.get(), closedEyesOverlay.get()}) {
        Utils::makeMultiResolution(overlay);
        overlay->setPosition(character->position());
        overlay->setVisible(false);
        addChild(overlay);
    }

    thermometerDisplay = engine::Sprite::create(image("thermometer-1"));
    Utils::makeMultiResolution(thermometerDisplay.get());
    addChild(thermometerDisplay, 5);
    thermometerDisplay->setPosition(machinePoint(591.36f, 204.8f));
    thermometerDisplay->setVisible(false);
    // The two targets only mark where tools are dropped; they are never shown.
    const auto target = [this](float factor, engine::Vec2 at) {
        auto spot = engine::Sprite::create(image("black_container"));
        Utils::makeMultiResolution(spot.get());
        spot->setScale(scaled(helping::getDeviceScale(spot.get()), factor));
        spot->setPosition(at);
        spot->setVisible(false);
        addChild(spot);
        return spot;
    };
    probeTarget = target(0.8, {w(0.38f), h(0.51f)});
    cuffTarget = target(0.5, machinePoint(537.6f, 563.2f));

    createMachines(11);
    createBoxMenu(image("close_box"), {Utils::getWidth(99.84f), Utils::getHeight(901.12f)},
                  image("btn-next_button"));
    createPump(this, 26);
    Utils::makeMultiResolution(pump.get());
    pump->setPosition(w(0.57f), h(0.655f));
}

void ExaminationScreen::buildBedLayout() {
    floor = engine::Sprite::create(image("gameplay-one-floor"));
    Utils::makeFullSize(floor.get());
    floor->setPosition(w(0.5f), h(0.5f));
    addChild(floor);
    restScaleX = floor->scaleX();
    restScaleY = floor->scaleY();
    bed = engine::Sprite::create(image("gameplay-one-bed"));
    bed->setPosition(of(floor.get(), 0.5f, 0.5f));
    floor->addChild(bed);
    auto shadow = engine::Sprite::create(image("shadow"));
    shadow->setPosition(of(bed.get(), 0.5f, 0.5f));
    bed->addChild(shadow);
    character = engine::Sprite::create(characterImage(variant.patientImage));
    character->setPosition(of(bed.get(), 0.5f, 0.5f));
    bed->addChild(character);

    faceOverlay = engine::Sprite::create(variant.faceOverlayImage);
    faceOverlay->setPosition(of(character.get(), 0.5f, 0.82f));
    faceScale = faceOverlay->scale();
    if (!variant.faceReferenceImage.empty()) {
        faceScale = engine::Sprite::create(variant.faceReferenceImage)->scale();
    }
    character->addChild(faceOverlay, variant.faceOverlayZ);
    sadOverlay = engine::Sprite::create(characterImage(variant.sadImage));
    closedEyesOverlay = engine::Sprite::create(characterImage(variant.closedEyesImage));
    for (auto* overlay : {sadOverlay.get(), closedEyesOverlay.get()}) {
        overlay->setPosition(character->position());
        overlay->setVisible(false);
        bed->addChild(overlay);
    }

    thermometerDisplay = engine::Sprite::create(image("thermometer-1"));
    Utils::makeMultiResolution(thermometerDisplay.get());
    addChild(thermometerDisplay);
    thermometerDisplay->setPosition(reference(591.36f, 204.8f));
    thermometerDisplay->setVisible(false);
    // The drop targets ride on the patient and are never shown.
    probeTarget = engine::Sprite::create(image("black_container"));
    probeTarget->setScale(scaled(probeTarget->scale(), 0.8));
    probeTarget->setPosition(of(character.get(), 0.49f, 0.61f));
    probeTarget->setVisible(false);
    character->addChild(probeTarget, 100);
    cuffTarget = engine::Sprite::create(image("black_container"));
    cuffTarget->setScale(scaled(helping::getDeviceScale(cuffTarget.get()), 0.5));
    cuffTarget->setPosition(of(character.get(), 0.87f, 0.62f));
    cuffTarget->setVisible(false);
    character->addChild(cuffTarget);

    createMachines(0);
    createBoxMenu(image("close_box"), reference(99.84f, 901.12f), image("forward"));
    // The pump lives in the bed, so it zooms with the patient.
    createPump(bed.get(), closedEyesOverlay->localZOrder());
    const auto box = character->boundingBox().size;
    pump->setPosition(variant.pumpAt.x * box.width, variant.pumpAt.y * box.height);
    floor->setScale(restScaleX, restScaleY);
}

// --- toolbox ---------------------------------------------------------------------------------

void ExaminationScreen::BtnBriefcaseClick() {
    if (!toolboxOpen) {
        toolboxOpen = true;
        stopBoxWobble();
        setToolboxImage(image("open_box"));
        std::vector<ToolButton> tools;
        for (int t = Stethoscope; t <= Cuff; ++t) {
            const auto i = static_cast<std::size_t>(t);
            tools.push_back({image(kButtonImages[i]), variant.buttonTags[i], t == Stethoscope ? 2 : 1, t + 1,
                             complete[i]});
        }
        column = slideOutTools(tools, image("tick"), variant.emptySlotImage);
        if (variant.onBed) setTouchEnabled(true);
        return;
    }
    startCloseWobble();
    column.hideEmptySlot();
    toolboxOpen = false;
    setToolboxImage(image("close_box"));
    slideInTools(column);
}

// --- touches ---------------------------------------------------------------------------------

void ExaminationScreen::onTouchesBegan(const engine::TouchSet& touches) {
    if (touches.empty() || !toolboxOpen) return;
    const Vec2 p = firstTouch(touches);
    static constexpr std::array<Tool, 4> standingOrder{Thermometer, Stethoscope, HeartReader, Cuff};
    static constexpr std::array<Tool, 4> bedOrder{Stethoscope, Thermometer, HeartReader, Cuff};
    for (Tool tool : variant.onBed ? bedOrder : standingOrder) {
        auto* b = button(tool);
        if (turn[tool] && free[tool] && b && helping::ifContainPoint(b, p)) takeTool(tool, p);
    }
}

void ExaminationScreen::takeTool(Tool tool, Vec2 p) {
    auto* b = button(tool);
    if (tool != Cuff) free[tool] = false;
    boxMenu->setTouchEnabled(false);
    if (variant.onBed) {
        helping::createJellyAnimationOnce(b);
        if (tool == Stethoscope) hint = nullptr;
        if (floor->numberOfRunningActions() > 0) return;  // no tool is taken while the floor zooms
    } else {
        column.takeFrom(b);
    }
    if (dragGuard || done[tool]) return;
    if (variant.onBed) {
        putAwayHint();
        // A released stethoscope stays on the screen, hidden.
        if (carried && tool == Stethoscope) carried->setVisible(false);
        if (carried && tool != Stethoscope) carried->removeFromParent();
        ScaleCharacter();
        column.takeFrom(b);
    } else {
        if (hint) hint->removeFromParent();
        if (carried) carried->removeFromParent();
    }
    createCarried(tool, p);
    createHint(tool);
    if (tool == Cuff) free[Cuff] = false;
}

void ExaminationScreen::createCarried(Tool tool, Vec2 p) {
    carried = engine::Sprite::create(image(kToolImages[tool]));
    Utils::makeMultiResolution(carried.get());
    const bool low = variant.onBed && tool == Cuff;  // the cuff goes on at the patient's level
    addChild(carried, low ? closedEyesOverlay->localZOrder() : HeldTool::z, carriedTags[tool]);
    carried->setPosition(variant.onBed && tool == HeartReader ? Vec2{p.x - Utils::getWidth(150), p.y} : p);
    if (variant.onBed && tool != Thermometer) {
        const double growth = tool == Stethoscope ? 1.3 : tool == Cuff ? 1.2 : variant.probeGrowth;
        carried->runAction(engine::scaleTo(0.5, scaled(carried->scale(), growth)));
    }
    if (tool == Cuff) {
        auto nib = engine::Sprite::create(image("nip"));
        nib->setPosition(of(carried.get(), 0.82f, 0.855f));
        carried->addChild(nib);
    }
    if (variant.onBed && tool == Stethoscope) carriedMarker = addMarker(carried.get(), image("black_container"));
}

void ExaminationScreen::createHint(Tool tool) {
    if (tool == Thermometer) {
        hint = engine::Sprite::create(image("red_circle"));
        hint->setPosition(of(faceOverlay.get(), 0.5f, 0.5f));
        faceOverlay->addChild(hint, variant.onBed ? 10 : 0);
        hint->runAction(engine::repeatForever(engine::rotateBy(variant.redCircleTurn, 360.f)));
        redCirclePoint = hint->position();
        return;
    }
    static constexpr std::array<const char*, 4> names{"stethoscope_hint", "", "ECG_pipe_hint", "bpcheck_pipe1_hint"};
    hint = engine::Sprite::create(image(names[tool]));
    if (!variant.onBed) {
        // On the standing patient the hints sit on the screen.
        static constexpr std::array<Vec2, 4> at{Vec2{0.4f, 0.5f}, Vec2{}, Vec2{0.17f, 0.5f}, Vec2{0.66f, 0.54f}};
        Utils::makeMultiResolution(hint.get());
        addChild(hint);
        hint->setPosition(w(at[tool].x), h(at[tool].y));
        return;
    }
    // On the bed they ride on the patient.
    if (tool == Cuff) {
        const auto body = character->contentSize();
        hint->setPosition(hint->boundingBox().size.width + 0.87f * body.width, 0.64f * body.height);
        bed->addChild(hint);
        return;
    }
    hint->setPosition(tool == Stethoscope ? of(character.get(), 0.4f, 0.55f)
                                          : of(character.get(), variant.probeHintX, 0.56f));
    character->addChild(hint);
    if (tool == Stethoscope) hintMarker = addMarker(hint.get(), image("black_container"));
}

void ExaminationScreen::putAwayHint() {
    if (!hint) return;
    if (variant.removesOldHints) {
        hint->removeFromParent();
    } else {
        hint->setVisible(false);
    }
}

bool ExaminationScreen::dragging(Tool tool) {
    if (free[tool] || carried->tag() != carriedTags[tool]) return false;
    dragGuard = true;
    return true;
}

void ExaminationScreen::settle(Vec2 at) {
    boxMenu->setTouchEnabled(false);
    setTouchEnabled(false);
    carried->setPosition(at);
}

void ExaminationScreen::hintReached() {
    if (!hint) return;
    if (variant.onBed) {
        hint->setVisible(false);
    } else {
        hint->removeFromParent();
    }
}

void ExaminationScreen::onTouchesMoved(const engine::TouchSet& touches) {
    if (touches.empty() || !carried) return;
    const Vec2 p = firstTouch(touches);
    carried->setPosition(p);
    const bool bed = variant.onBed;
    if (dragging(HeartReader)) {
        // The probe hangs to the left of the finger; the finger itself must reach the target.
        carried->setPosition(p.x - Utils::getWidth(150), p.y);
        const Vec2 target = bed ? helping::getPositionInParent(character.get(), probeTarget.get()) : probeTarget->position();
        if (hint && helping::distanceBetweenTwoPoints(p, target) <= Utils::getWidth(bed ? 40 : 20)) {
            settle(bed ? helping::getPositionInParent(character.get(), hint.get()) : Vec2{w(0.17f), h(0.5f)});
            scheduleOnce(&ExaminationScreen::MoveRadioMachine, 0.2);
            hintReached();
        }
    }
    if (dragging(Thermometer) && hint && helping::childCollision(faceOverlay.get(), hint.get(), carried.get())) {
        const Vec2 face = faceOverlay->position();
        const auto circle = hint->contentSize();
        settle(bed ? faceOverlay->convertToWorldSpace({0.2f * circle.width, -0.2f * circle.height})
                   : character->convertToWorldSpace({scaled(face.x, 0.85), scaled(face.y, 0.97)}));
        // The thermometer in the mouth is a picture of its own size, shown whole.
        carried->setImage(image("therma2"));
        if (const auto& texture = carried->texture()) carried->setTextureRect({{0.f, 0.f}, texture->size()});
        hint->setVisible(false);
        schedule(&ExaminationScreen::ThermometerSprites, 0.3);
        SadGestures();
    }
    if (dragging(Stethoscope)) {
        const bool reached =
            bed ? hint && carriedMarker && hintMarker &&
                      helping::childToChildCollision(carried.get(), carriedMarker.get(), hint.get(), hintMarker.get())
                : helping::distanceBetweenTwoPoints(p, probeTarget->position()) <= Utils::getWidth(40);
        if (reached) {
            settle(bed ? helping::getPositionInParent(character.get(), hint.get()) : Vec2{w(0.4f), h(0.5f)});
            scheduleOnce(&ExaminationScreen::MoveStethescopeMachine, 0.2);
            hintReached();
        }
    }
    if (dragging(Cuff)) {
        const bool reached = bed ? helping::childCollision(character.get(), cuffTarget.get(), carried.get())
                                 : helping::ifColllide(cuffTarget.get(), carried.get());
        if (reached) {
            free[Cuff] = turn[Cuff] = false;
            settle(carried->position());
            carried->setVisible(false);
            pump->setVisible(true);
            pump->setScale(scaled(pump->scale(), variant.pumpGrowth));
            hintReached();
        }
    }
}

void ExaminationScreen::onTouchesEnded(const engine::TouchSet&) {
    boxMenu->setTouchEnabled(true);
    if (carried) {
        for (int t = Stethoscope; t <= Cuff; ++t) {
            if (carried->tag() == carriedTags[static_cast<std::size_t>(t)]) free[static_cast<std::size_t>(t)] = true;
        }
        if (carried->tag() == carriedTags[Thermometer] && hint) hint->setVisible(false);
    }
    if (toolboxOpen) column.showButtons();
    if (variant.onBed) {
        column.hideEmptySlot();
        dragGuard = false;
        putAwayHint();
        ScaleCharacterBack();
    } else {
        dragGuard = false;
        scheduleOnce(&GameplayScreen::boxTouchTrue, 0.1);
    }
    if (carried) carried->setVisible(false);
}

// --- leaving tools ---------------------------------------------------------------------------

void ExaminationScreen::EventComp(engine::Node* node) {
    if (!node || node->numberOfRunningActions() > 0) return;
    setTouchEnabled(false);
    const Vec2 at = node->position();
    FireWorks(at);
    node->runAction(twoMoves({at.x - Utils::getWidth(10), at.y}, {scaled(at.x, variant.exitFactor), at.y}));
    scheduleOnce(&ExaminationScreen::RemoveImageTomove, 0.5);
    helping::playSounds("sfx_swooshing.mp3");
    SmileGestures();
}

void ExaminationScreen::RemoveImageTomove() {
    if (carried) {
        carried->removeFromParent();
        carried = nullptr;
    }
    setTouchEnabled(true);
}

void ExaminationScreen::CheckScreenComplete() {
    if (!allComplete()) return;
    carried = nullptr;
    setTouchEnabled(false);
    scheduleOnce(&GameplayScreen::NextBtnAnimation, 0.3);
}

void ExaminationScreen::showFinished(Tool tool) {
    auto* b = button(tool);
    if (!b) return;
    b->setVisible(true);
    auto* tick = b->getChildByTag(ToolColumn::tickTag);
    tick->setVisible(true);
    scheduleOnce(&GameplayScreen::boxTouchTrue, 0.5);
    popTick(tick);
}

void ExaminationScreen::bedFinish() {
    if (!variant.onBed) return;
    column.putBack();
    ScaleCharacterBack();
}

void ExaminationScreen::passTurn(Tool from) {
    free[from] = turn[from] = false;
    if (from == Cuff) return;
    const auto next = static_cast<std::size_t>(from) + 1;
    free[next] = turn[next] = true;
}

// --- thermometer -----------------------------------------------------------------------------

void ExaminationScreen::ThermometerSprites() {
    if (thermometerRounds >= 3) {
        scheduleOnce(&ExaminationScreen::thermometerFinish, 0.5);
        return;
    }
    thermometerDisplay->setVisible(true);
    if (++thermometerFrame > 4) {
        thermometerFrame = 1;
        ++thermometerRounds;
    }
    helping::chnageImages(thermometerDisplay.get(),
                          engine::strprintf("thermometer-%d%s.png", thermometerFrame, variant.suffix.c_str()));
}

void ExaminationScreen::thermometerFinish() {
    unschedule(&ExaminationScreen::ThermometerSprites);
    EventComp(thermometerDisplay.get());
    EventComp(carried.get());
    FireWorks(thermometerDisplay->position());
    // Forgotten before RemoveImageTomove runs, the flown-off thermometer stays outside the window.
    carried = nullptr;
    FireWorks(redCirclePoint);
    done[Thermometer] = complete[Thermometer] = true;
    showFinished(Thermometer);
    dragGuard = false;
    CheckScreenComplete();
    engine::Director::instance().audio().pauseAllEffects();
    passTurn(Thermometer);
    if (variant.onBed) {
        putAwayHint();
        bedFinish();
        SmileGestures();
    }
}

// --- cuff ------------------------------------------------------------------------------------

void ExaminationScreen::BpPumpClick() { RotateBpNib(); }

void ExaminationScreen::RotateBpNib() {
    // A press counts only while the nib stands still.
    if (pumpNib->numberOfRunningActions() > 0) return;
    ++pumpPresses;
    pumpNib->setAnchorPoint({0.5f, 0.2f});
    pumpNib->runAction(engine::rotateBy(0.5, 360.f));
    if (pumpPresses > 3) {
        setTouchEnabled(true);
        scheduleOnce(&ExaminationScreen::RemoveBpItem, 0.7);
    }
}

void ExaminationScreen::RemoveBpItem() {
    done[Cuff] = complete[Cuff] = true;
    EventComp(pump.get());
    showFinished(Cuff);
    CheckScreenComplete();
    carried = nullptr;  // the hidden cuff stays on the layer
    if (variant.onBed) {
        bedFinish();
        SmileGestures();
    }
}

// --- stethoscope -----------------------------------------------------------------------------

void ExaminationScreen::MoveStethescopeMachine() {
    if (variant.stethoscopeMachineOnce && done[Stethoscope]) return;
    const float via = variant.onBed ? 537.6f : 691.2f;
    stethoscopeMachine->runAction(twoMoves(machinePoint(via, 204.8f), machinePoint(552.96f, 204.8f)));
    schedule(&GameplayScreen::HeartAnimation, 0.7);
    scheduleOnce(&ExaminationScreen::MoveBackStethescopeMachine, 5.5);
    helping::playSounds("heartBeat.mp3");
}

void ExaminationScreen::MoveBackStethescopeMachine() {
    stethoscopeMachine->runAction(twoMoves(machinePoint(522.24f, 204.8f), machinePoint(921.6f, 204.8f)));
    unschedule(&GameplayScreen::HeartAnimation);
    EventComp(carried.get());
    done[Stethoscope] = complete[Stethoscope] = true;
    CheckScreenComplete();
    showFinished(Stethoscope);
    dragGuard = false;
    engine::Director::instance().audio().pauseAllEffects();  // ends the heartbeat
    passTurn(Stethoscope);
    bedFinish();
}

// --- heart reader ----------------------------------------------------------------------------

void ExaminationScreen::MoveRadioMachine() {
    heartReaderMachine->runAction(twoMoves(machinePoint(537.6f, 204.8f), machinePoint(552.96f, 204.8f)));
    schedule(&ExaminationScreen::ChangeLines, 1.0);
    scheduleOnce(&ExaminationScreen::MoveBackRadioMachine, 7.0);
}

void ExaminationScreen::ChangeLines() {
    wave1->setVisible(false);
    wave2->setVisible(true);
    scheduleOnce(&ExaminationScreen::ChangeLines2, 0.5);
}

void ExaminationScreen::ChangeLines2() {
    wave1->setVisible(true);
    wave2->setVisible(false);
}

void ExaminationScreen::MoveBackRadioMachine() {
    if (variant.onBed) {
        heartReaderMachine->runAction(twoMoves(reference(522.24f, 204.8f), reference(921.6f, 204.8f)));
    } else {
        heartReaderMachine->runAction(twoMoves({w(0.68f), h(0.2f)}, {w(1.5f), h(0.2f)}));
    }
    EventComp(carried.get());
    done[HeartReader] = true;
    unschedule(&ExaminationScreen::ChangeLines);
    complete[HeartReader] = true;
    CheckScreenComplete();
    showFinished(HeartReader);
    SmileGestures();
    dragGuard = false;
    passTurn(HeartReader);
    bedFinish();
}

// --- zoom ------------------------------------------------------------------------------------

void ExaminationScreen::ScaleCharacter() {
    if (zoomed || floor->numberOfRunningActions() > 0) return;
    floor->runAction(engine::spawn({engine::scaleTo(0.5, scaled(restScaleX, 1.3), scaled(restScaleY, 1.3)),
                                    engine::moveTo(0.5, reference(362.496f, 409.6f))}));
    zoomed = true;
}

void ExaminationScreen::ScaleCharacterBack() {
    // A zoom-out asked for while the floor still moves is dropped.
    if (floor->numberOfRunningActions() > 0) return;
    floor->runAction(engine::spawn({engine::scaleTo(0.5, restScaleX, restScaleY),
                                    engine::moveTo(0.5, {w(0.5f), h(0.5f)})}));
    scheduleOnce(&ExaminationScreen::SetCharScaleBack, 0.52);
}

void ExaminationScreen::SetCharScaleBack() {
    floor->setScale(restScaleX, restScaleY);
    zoomed = false;
}

}  // namespace game
