/*
 * Runs the lung operation as a chain of stages: pipes on, fluid drawn, lungs replaced, blood
 * given, chest closed, pins placed. Both lungs go through the same code: a Side holds the sprites
 * and progress flags of one lung, and its SidePlan the images, places and callbacks that differ.
 * Touches set flags on a Side; touchesEndFunction turns a pair of set flags into the next stage.
 * Animated steps switch touches off and count on a timer to switch them on again, so a removed
 * timer leaves the screen without touches.
 */
#include "game/screens/airpump/AirPumpScreenLungs.h"

#include <algorithm>
#include <functional>

#include "engine/actions/Action.h"
#include "engine/scene/MenuItem.h"
#include "game/helpers/helping.h"
#include "game/layout/Utils.h"
#include "game/screens/frame/Places.h"
#include "game/screens/laser/TreatmentSprites.h"

namespace game {

using engine::Node;
using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;
using TS = TreatmentSprites;

// Two kinds of coordinates are mixed here. lungAt, pipeTargetAt, syringeStop and lungOutArrowY are
// places within the open chest; the pipe, new lung and hint pairs go through patientPoint and are
// offsets from the patient. pipeIn and pipeAttached must share their x, because a dragged pipe
// only changes its y.
const AirPumpScreenLungs::SidePlan AirPumpScreenLungs::kLeftPlan{
    .sickImage = "lungs-1-1-Lungs.png",
    .healthyImage = "lungs-3-1-Lungs.png",
    .newImage = "lungs-2-1-Lungs.png",
    .pipeImage = "air-pipe-left-Lungs.png",
    .lungAt = {0.28f, 0.64f},
    .pipeTargetAt = {0.45f, 0.78f},
    .pipeParked = {-0.8f, -0.3f},
    .pipeIn = {-0.25f, -0.3f},
    .pipeAttached = {-0.25f, -0.033f},
    .newLungParked = {-0.8f, -0.3f},
    .newLungOnTray = {-0.18f, -0.2f},
    .newLungDrop = {-0.14f, -0.04f},
    .syringeStop = {0.15f, 0.6f},
    .lungOutArrowY = 0.9f,
    .pipeHint = {.image = "drag_handDown.png", .from = {-0.1f, -0.2f}, .to = {-0.08f, 0.05f}},
    .lungHint = {.image = "drag_hand.png", .from = {-0.08f, 0.05f}, .to = {-0.08f, -0.2f}},
    .newLungTag = 3,
    .replaceStep = &AirPumpScreenLungs::lungsReplaceLeft,
    .changeStep = &AirPumpScreenLungs::changeLeft,
};

// Not a mirror image of the left plan: the tray comes in from the left, so this new lung also
// waits and rests at a negative x. Its tag must differ from the left one, because movedOwn tells
// by the tag which side a held lung belongs to.
const AirPumpScreenLungs::SidePlan AirPumpScreenLungs::kRightPlan{
    .sickImage = "lungs-1-2-Lungs.png",
    .healthyImage = "lungs-3-2-Lungs.png",
    .newImage = "lungs-2-2-Lungs.png",
    .pipeImage = "air-pipe-rite-Lungs.png",
    .lungAt = {0.75f, 0.64f},
    .pipeTargetAt = {0.6f, 0.78f},
    .pipeParked = {0.8f, -0.3f},
    .pipeIn = {0.3f, -0.3f},
    .pipeAttached = {0.3f, -0.033f},
    .newLungParked = {-0.7f, -0.3f},
    .newLungOnTray = {-0.03f, -0.2f},
    .newLungDrop = {0.15f, -0.04f},
    .syringeStop = {0.6f, 0.6f},
    .lungOutArrowY = 0.8f,
    .pipeHint = {.image = "drag_handDown.png", .from = {0.14f, -0.2f}, .to = {0.12f, 0.05f}},
    .lungHint = {.image = "drag_hand.png", .from = {0.12f, 0.05f}, .to = {0.12f, -0.2f}},
    .newLungTag = 4,
    .replaceStep = &AirPumpScreenLungs::lungsReplaceRight,
    .changeStep = &AirPumpScreenLungs::changeRight,
};

// The tools' stage windows follow one another with one gap: none covers FluidDrawn to
// LungsReplaced, where the lungs are moved by hand. Keep the order of the list, since other
// methods use tools[0] to tools[3] by index for the ticks and the injection's hang.
AirPumpScreenLungs::AirPumpScreenLungs() : GameplayScreen(frameConfig()) {
    using S = AirStage;
    const auto button = [](const char* image, int k) {
        return ToolButton{image, ToolColumn::buttonTags[k], k == 0 ? 2 : 1, k + 1};
    };
    // The needle of the syringe and of the blood injection decides its contact.
    const auto needle = [](Vec2 at) {
        return ContactMarker{.image = kMarkerImage, .at = at, .scale = 0.1f, .seeThrough = true};
    };
    // Each tool's button gives it only in its own stage.
    tools = {
        {.button = button("air-mechineBtn-Lungs.png", 0),
         .until = S::AirAttached,
         .completes = S::AirAttached,
         .take = [this](Vec2) { startAirMachine(); }},
        {.button = button("injectionBtn-Lungs.png", 1),
         .held = "injectionGp3-3-Lungs.png",
         .heldTag = kSyringeTag,
         .heldZ = kNeedleZ,
         .marker = needle({0.94f, 0.95f}),
         .from = S::AirAttached,
         .until = S::FluidDrawn,
         .completes = S::FluidDrawn,
         .take = [this](Vec2) { placeArrows(0.9f); },
         .move = [this](Vec2) { return needleOnLungs(&Side::fluidDrawn, &AirPumpScreenLungs::suckFluid1); }},
        {.button = button("blood-bagBtn-Lungs.png", 2),
         .held = "blood-injection-Lungs.png",
         .heldTag = kInjectionTag,
         .heldZ = kNeedleZ,
         // The blood injection hangs down and left of the finger.
         .dragHang = Vec2{-0.32f, 0.05f},
         .marker = needle({0.96f, 0.95f}),
         .from = S::LungsReplaced,
         .until = S::BloodGiven,
         .completes = S::BloodGiven,
         .take = [this](Vec2 p) { takeBloodInjection(p); },
         .move = [this](Vec2) { return needleOnLungs(&Side::bloodGiven, &AirPumpScreenLungs::suckBlood); }},
        {.button = button("stapplerBtn-Lungs.png", 3),
         .from = S::BloodGiven,
         .until = S::ChestClosed,
         .completes = S::AllDone,
         .take = [this](Vec2) { closeChest(); }},
    };
}

FrameConfig AirPumpScreenLungs::frameConfig() {
    // The treatment screens' frame (touches come on when the toolbox opens), except that the
    // column keeps its buttons when the toolbox closes.
    FrameConfig c = treatmentFrame("-Lungs", true);
    c.toolbox.closingForgetsButtons = false;
    c.initMessage = "hideAdmob";
    c.writesIsBottom = true;
    c.nextScreen = "FinalScreenLungs";
    c.nextMessage = "hideAdmob";
    c.callAdDelay = 5.0f;
    c.useOrgansFace();
    return c;
}

// --- Layout ----------------------------------------------------------------------------------

void AirPumpScreenLungs::CreateScreen() {
    addBackground(this, "bg-3.png");

    patient = place(this, characterImage("gp3-character-%d.png"), referencePoint(kPatientSpot));
    faceSprite = patient;

    // The cut and the pin marks lie under the open chest until the stapler closes it.
    TS::addAt(patient.get(), "chestCut-Lungs.png", {0.51f, 0.38f});
    for (std::size_t k = 0; k < pins.size(); ++k) {
        pins[k] = TS::addAt(patient.get(), "pin-hint-Lungs.png", {kPinColumnX, kPinHeights[k]});
    }
    openChest = TS::addAt(patient.get(), "body-Lungs.png", {0.51f, 0.38f});

    // One loop for each kind of sprite, not one for each side, keeps the layers right: both sick
    // lungs, then both healthy ones, then the heart on top.
    for (Side* side : {&left, &right}) {
        side->sickLung = TS::addAt(openChest.get(), side->plan->sickImage, side->plan->lungAt);
    }
    for (Side* side : {&left, &right}) {
        side->healthyLung = TS::addAt(openChest.get(), side->plan->healthyImage, side->plan->lungAt);
        side->healthyLung->setOpacity(0);
    }
    heart = TS::addAt(openChest.get(), "heartGp3-Lungs.png", {0.53f, 0.63f});
    TS::addAt(openChest.get(), "heartViens-Lungs.png", {0.5f, 0.812f});
    for (Side* side : {&left, &right}) {
        // The target is never seen. It only gives movedOwn a small area, at a fifth of the
        // marker's scale, that a pipe has to touch.
        side->pipeTarget = TS::addAt(openChest.get(), kMarkerImage, side->plan->pipeTargetAt);
        side->pipeTarget->setScale(side->pipeTarget->scale() * 0.2f);
        side->pipeTarget->setOpacity(0);
    }

    // The breathing and the heartbeat act on the chest's lungs; new lungs are sized from them.
    lungs = left.sickLung;
    rightLung = right.sickLung;
    // The left healthy lung sets the size for both sides: a new lung has this scale in the hand
    // and half of it on the tray.
    lungRestScale = left.healthyLung->scale();
    organBaseScale = lungRestScale;
    createBoxMenu("close_box-Lungs.png", {Utils::getWidth(99.84f), Utils::getHeight(901.12f)}, "forward-Lungs.png");
    createTools();
}

void AirPumpScreenLungs::createTools() {
    airMachine = place(this, "air-machine-Lungs.png", patientPoint({0.5f, 0.15f}));
    airMachine->setVisible(false);
    bellows = TS::addAt(airMachine.get(), "air-machine-2-Lungs.png", {0.44f, 0.46f}, -1);
    // Anchored at the bottom edge, so the squeeze in startPump brings the top down while the base
    // stays in place.
    bellows->setAnchorPoint({0.5f, 0.f});

    for (Side* side : {&left, &right}) {
        side->pipe = place(this, side->plan->pipeImage, patientPoint(side->plan->pipeParked));
        side->pipe->setVisible(false);
    }
    // Tray and new lungs wait beside the patient until the old lungs are out.
    tray = place(this, "tray-Lungs.png", patientPoint({-0.8f, -0.3f}));
    for (Side* side : {&left, &right}) {
        side->newLung = place(this, side->plan->newImage, patientPoint(side->plan->newLungParked));
    }
    bloodBag = place(this, "blood-bag-1-Lungs.png", patientPoint({0.8f, 0.15f}));
    bloodLevel = TS::addAt(bloodBag.get(), "blood-bag-2-Lungs.png", {0.44f, 0.2f}, -1);
    bloodLevel->setAnchorPoint({0.5f, 0.f});
    // Kept because suckBlood shrinks the level and change has to bring it back to full.
    bloodLevelScale = bloodLevel->scale();

    leftArrow = TS::addAt(openChest.get(), kArrowImage, {0.34f, 0.9f});
    leftArrow->setScaleX(-1.f);
    leftArrow->setRotation(kLeftArrowTurn);
    rightArrow = TS::addAt(openChest.get(), kArrowImage, {0.68f, 0.9f});
    rightArrow->setRotation(kRightArrowTurn);
    setArrowsVisible(false);
    // The arrows bob around the places they start from.
    for (Node* arrow : {leftArrow.get(), rightArrow.get()}) {
        const Vec2 home = arrow->position();
        const Vec2 away = home + Vec2{-Utils::getWidth(10.f), Utils::getHeight(10.f)};
        arrow->runAction(
            engine::repeatForever(engine::sequence({engine::moveTo(1.0, away), engine::moveTo(1.0, home)})));
    }
}

// --- Places ----------------------------------------------------------------------------------

Vec2 AirPumpScreenLungs::patientPoint(Vec2 ab) const {
    // The pair counts from the patient's position, not from a corner of its box. With the patient
    // at (500, 400) and a box of 400 by 800, {-0.8, -0.3} gives (500 - 320, 400 - 240) = (180,
    // 160).
    const auto box = patient->boundingBox();
    return patient->position() + Vec2{ab.x * box.size.width, ab.y * box.size.height};
}

// Each of these moves takes kStepMove, and waits such as 0.52 in startAirMachine and 0.55 in
// dragNewLung are timed to follow one. Change them together.
void AirPumpScreenLungs::moveToPatientPoint(Node* node, Vec2 ab) {
    node->runAction(engine::moveTo(kStepMove, patientPoint(ab)));
}

// --- Shared pieces of the stages -------------------------------------------------------------

void AirPumpScreenLungs::placeArrows(float y) {
    leftArrow->setPosition(pointOf(openChest.get(), {0.2f, y}));
    rightArrow->setPosition(pointOf(openChest.get(), {0.8f, y}));
    setArrowsVisible(true);
}

void AirPumpScreenLungs::setArrowsVisible(bool on) {
    leftArrow->setVisible(on);
    rightArrow->setVisible(on);
}

void AirPumpScreenLungs::spawnHandHint(const HandHint& hint) {
    // Faded hands stay on the layer, invisible.
    auto hand = place(this, hint.image, patientPoint(hint.from), 100);
    hand->runAction(engine::spawn({engine::moveTo(1.2, patientPoint(hint.to)), engine::fadeOut(1.5)}));
}

// Returns a reference to the member itself, so change can put another sprite in its place. The
// side is told by address: pass only the members left and right, as a copy of left would count as
// right.
RefPtr<Sprite>& AirPumpScreenLungs::chestLung(const Side& side) { return &side == &left ? lungs : rightLung; }

// Shared by the syringe and the blood injection: `done` names the flag that bars a lung from being
// treated twice, `work` the step to run. The flag is set before the step because suckBlood runs
// touchesEndFunction, which must already see the second lung as done.
bool AirPumpScreenLungs::needleOnLungs(bool Side::*done, void (AirPumpScreenLungs::*work)(Side&)) {
    bool atWork = false;
    for (Side* side : {&left, &right}) {
        if (side->*done || !helping::childToChildCollision(heldTool.get(), toolMarker.get(), openChest.get(),
                                                           chestLung(*side).get())) {
            continue;
        }
        atWork = true;
        side->*done = true;
        (this->*work)(*side);
    }
    return atWork;
}

// --- Toolbox and touches ---------------------------------------------------------------------

bool AirPumpScreenLungs::pressFirst(Vec2) {
    heldTool.reset();
    return true;
}

void AirPumpScreenLungs::pressed(Vec2 p) {
    // Pipes and new lungs answer wherever they stand, shown or hidden.
    for (Side* side : {&left, &right}) {
        if (!side->pipeAttached && helping::ifContainPoint(side->pipe.get(), p)) holdOwn(side->pipe);
    }
    for (Side* side : {&left, &right}) {
        // A tap takes a lung out only after the fluid stage and before its new lung is in. The
        // same sprite later shows the new lung, so without the newLungIn test a tap would drop
        // that one out too.
        if (has(AirStage::FluidDrawn) && !side->newLungIn &&
            helping::childContainsPoint(openChest.get(), side->sickLung.get(), p)) {
            lungOut(*side);
        }
    }
    for (Side* side : {&left, &right}) {
        if (side->newLungIn || !helping::ifContainPoint(side->newLung.get(), p)) continue;
        // On the tray the lung has half this scale; it grows to full size when picked up. The tag
        // lets movedOwn find its side.
        side->newLung->setScale(lungRestScale);
        side->newLung->setTag(side->plan->newLungTag);
        holdOwn(side->newLung);
    }
    if (has(AirStage::ChestClosed)) {
        for (std::size_t k = 0; k < pins.size(); ++k) {
            if (helping::childContainsPoint(patient.get(), pins[k].get(), p)) placePin(static_cast<int>(k));
        }
    }
}

bool AirPumpScreenLungs::movedOwn(Vec2 p) {
    bool atWork = false;
    for (Side* side : {&left, &right}) {
        if (heldTool == side->pipe && !side->pipeAttached) {
            // A pipe only goes up and down.
            side->pipe->setPosition(side->pipe->position().x, p.y);
            if (helping::childCollision(openChest.get(), side->pipeTarget.get(), side->pipe.get())) {
                atWork = true;
                side->pipeAttached = true;
                side->pipe->setPosition(patientPoint(side->plan->pipeAttached));
            }
        }
    }
    for (Side* side : {&left, &right}) {
        // dragNewLung stands left of the || so that it runs even when atWork is already true.
        if (!side->newLungIn && heldTool->tag() == side->plan->newLungTag) atWork = dragNewLung(*side, p) || atWork;
    }
    return atWork;
}

// Pins are marked in pressed but counted here, so the last pin finishes the operation when the
// finger lifts. The stage checks come before the test for AllDone, which shows the next button on
// that same release.
void AirPumpScreenLungs::released() {
    if (left.pipeAttached && right.pipeAttached) completeAirStage();
    touchesEndFunction();
    if (std::ranges::all_of(pinPlaced, std::identity{})) {
        column.showTick(tools[3].button.tag, false);
        schedule(&GameplayScreen::boxTouchTrue, 0.5);
        reach(AirStage::AllDone);
    }
    if (has(AirStage::FluidDrawn) && !(left.newLungIn && right.newLungIn)) setArrowsVisible(false);
    if (has(AirStage::AllDone)) {
        NextBtnAnimation();
        nextButton->setVisible(true);
    }
    // A released pipe or new lung stays where it is; the syringe and injection went with the frame.
    heldTool.reset();
}

// Besides giving touches back, this does the work of a touch end and puts the syringe away, so the
// second lung needs it taken from the toolbox again. heldTool can be empty here, as after
// startAirMachine, hence the test.
void AirPumpScreenLungs::enableMainTouch() {
    GameplayScreen::enableMainTouch();
    touchesEndFunction();
    if (heldTool && heldTool->tag() == kSyringeTag) heldTool->setVisible(false);
    heldTool.reset();
}

// Called from released, enableMainTouch and suckBlood. Apart from left.fluidDrawn, the flags
// tested here stay set, so their branches run again at each later call: what is added to them must
// bear repeating, or clear a flag as completeSyringeStage does.
void AirPumpScreenLungs::touchesEndFunction() {
    if (left.fluidDrawn && right.fluidDrawn) completeSyringeStage();
    if (left.oldLungOut && right.oldLungOut) lungsMoveIn();
    if (left.newLungIn && right.newLungIn) {
        tray->setVisible(false);
        moveToPatientPoint(tray.get(), {-0.8f, -0.3f});
        MoveOutPipes();
        reach(AirStage::LungsReplaced);
    }
    if (left.bloodGiven && right.bloodGiven) {
        reach(AirStage::BloodGiven);
        column.showTick(tools[2].button.tag, false);
        schedule(&GameplayScreen::boxTouchTrue, 0.5);
        moveToPatientPoint(bloodBag.get(), {0.8f, 0.15f});
    }
    if (toolboxOpen) column.putBack();
    if (has(AirStage::AllDone)) {
        NextBtnAnimation();
        nextButton->setVisible(true);
    }
}

// --- Stage 1: the air machine slides in and both pipes go onto the chest ---------------------

void AirPumpScreenLungs::startAirMachine() {
    setArrowsVisible(true);
    schedule(&AirPumpScreenLungs::dragPipToPosL, 1.2);
    schedule(&AirPumpScreenLungs::dragPipToPosR, 1.8);
    for (Side* side : {&left, &right}) side->pipe->setVisible(true);
    airMachine->setVisible(true);
    setTouchEnabled(false);
    moveToPatientPoint(airMachine.get(), {0.35f, 0.15f});
    for (Side* side : {&left, &right}) moveToPatientPoint(side->pipe.get(), side->plan->pipeIn);
    // Touches stay off while the pipes slide in; a drag during the slide would compete with the
    // running move for the pipe's position.
    scheduleOnce(&GameplayScreen::enableMainTouch, 0.52);
}

void AirPumpScreenLungs::dragPipToPosL() { spawnHandHint(kLeftPlan.pipeHint); }
void AirPumpScreenLungs::dragPipToPosR() { spawnHandHint(kRightPlan.pipeHint); }

void AirPumpScreenLungs::completeAirStage() {
    // Runs again at every later touch end: from then on the arrows go at each touch end.
    reach(AirStage::AirAttached);
    column.showTick(tools[0].button.tag, false);
    scheduleOnce(&GameplayScreen::boxTouchTrue, 0.43);
    unschedule(&AirPumpScreenLungs::dragPipToPosL);
    unschedule(&AirPumpScreenLungs::dragPipToPosR);
    setArrowsVisible(false);
}

// --- Stage 2: a syringe draws the fluid out of each lung; then the bellows pump --------------

void AirPumpScreenLungs::suckFluid1(Side& side) {
    heldTool->setPosition(openChest->convertToWorldSpace(pointOf(openChest.get(), side.plan->syringeStop)));
    setTouchEnabled(false);
    helping::playSounds("syringe.mp3");
    helping::chnageImages(heldTool.get(), "injectionGp3-2-Lungs.png");
    // The picture changes at contact and again after 0.5 s, and touches return 0.2 s later: 0.7 s
    // in all.
    scheduleOnce(&AirPumpScreenLungs::suckFluid2, 0.5);
}

void AirPumpScreenLungs::suckFluid2() {
    if (heldTool) helping::chnageImages(heldTool.get(), "injectionGp3-1-Lungs.png");
    // The touch that brought the syringe was cut off; this makes up for its end.
    scheduleOnce(&GameplayScreen::enableMainTouch, 0.2);
}

void AirPumpScreenLungs::completeSyringeStage() {
    unschedule(&GameplayScreen::LungsAnimation);
    // One pump stroke lasts 2.1 + 2.1 = 4.2 s, so a period of 4.3 s leaves 0.1 s between strokes.
    // A shorter period would break the pump: startPump takes the current scale as the rest size,
    // and read in mid-stroke it would be too small.
    schedule(&AirPumpScreenLungs::startPump, 4.3);
    left.fluidDrawn = false;  // so the stage completes once
    reach(AirStage::FluidDrawn);
    setArrowsVisible(true);
    dropLungsAnimationHintL();
    schedule(&AirPumpScreenLungs::dropLungsAnimationHintR, 1.2);
    column.showTick(tools[1].button.tag, false);
    schedule(&GameplayScreen::boxTouchTrue, 0.5);
}

void AirPumpScreenLungs::startPump() {
    const float sx = bellows->scaleX();
    const float sy = bellows->scaleY();
    bellows->runAction(engine::sequence({engine::scaleTo(2.1, sx, 0.1f * sy), engine::scaleTo(2.1, sx, sy)}));
}

// --- Stage 3: each sick lung tapped out, each new lung dragged in from the tray --------------

void AirPumpScreenLungs::lungOut(Side& side) {
    toolboxWaits();
    placeArrows(side.plan->lungOutArrowY);
    side.oldLungOut = true;
    // The sick lung drops out of the chest.
    side.sickLung->setVisible(true);
    // The target is reckoned from where the lung is now: from y = 100 it goes to -200, a drop of
    // three times its height in the chest.
    const Vec2 at = side.sickLung->position();
    side.sickLung->runAction(engine::moveTo(kStepMove, {at.x, -2.f * at.y}));
}

// completeSyringeStage calls this once directly, so the first hint shows at once; the method then
// sets its own timer for the repeats.
void AirPumpScreenLungs::dropLungsAnimationHintL() {
    spawnHandHint(kLeftPlan.lungHint);
    schedule(&AirPumpScreenLungs::dropLungsAnimationHintL, 2.2);
}

void AirPumpScreenLungs::dropLungsAnimationHintR() { spawnHandHint(kRightPlan.lungHint); }

void AirPumpScreenLungs::lungsMoveIn() {
    // Runs at every touch end from now on, which puts a released new lung back on the tray.
    for (Side* side : {&left, &right}) side->newLung->setScale(0.5f * lungRestScale);
    moveToPatientPoint(tray.get(), {-0.2f, -0.3f});
    for (Side* side : {&left, &right}) moveToPatientPoint(side->newLung.get(), side->plan->newLungOnTray);
    unschedule(&AirPumpScreenLungs::dropLungsAnimationHintL);
    unschedule(&AirPumpScreenLungs::dropLungsAnimationHintR);
}

// Any contact with the open chest counts as a drop, and the lung then slides to its place by
// itself. Meanwhile the chest's own sprite, which lungOut had moved away, goes back to lungAt
// unseen, ready for lungsReplace to show it.
bool AirPumpScreenLungs::dragNewLung(Side& side, Vec2 p) {
    side.newLung->setPosition(p);
    if (!helping::childCollision(patient.get(), openChest.get(), side.newLung.get())) return false;
    side.newLungIn = true;
    // The chest keeps its lung sprite; only its picture becomes the new lung.
    helping::chnageImages(side.sickLung.get(), side.plan->newImage);
    setTouchEnabled(false);
    moveToPatientPoint(side.newLung.get(), side.plan->newLungDrop);
    side.sickLung->setVisible(false);
    side.sickLung->setPosition(pointOf(openChest.get(), side.plan->lungAt));
    // The timer takes a method without arguments, so each plan names a small one that passes its
    // side to lungsReplace.
    scheduleOnce(side.plan->replaceStep, 0.55);
    return true;
}

void AirPumpScreenLungs::lungsReplaceLeft() { lungsReplace(left); }
void AirPumpScreenLungs::lungsReplaceRight() { lungsReplace(right); }

void AirPumpScreenLungs::lungsReplace(Side& side) {
    side.newLung->setVisible(false);
    side.sickLung->setVisible(true);
    setTouchEnabled(true);
}

// Hands the breathing back: completeSyringeStage stopped LungsAnimation while the bellows pumped,
// and here the pump timer ends and LungsAnimation starts again. The sick lung sprites already show
// the new lungs by then.
void AirPumpScreenLungs::MoveOutPipes() {
    unschedule(&AirPumpScreenLungs::startPump);
    for (Side* side : {&left, &right}) {
        moveToPatientPoint(side->pipe.get(), side->plan->pipeParked);
        // Parked beside a 4:3 window a pipe would still show its end: once there it is hidden.
        side->pipe->runAction(engine::sequence(
            {engine::delayTime(kStepMove), engine::callFuncN([](Node* pipe) { pipe->setVisible(false); })}));
    }
    moveToPatientPoint(airMachine.get(), {0.8f, 0.15f});
    schedule(&GameplayScreen::LungsAnimation, 5.5);
}

// --- Stage 4: blood from the bag into each lung until it is healthy --------------------------

void AirPumpScreenLungs::takeBloodInjection(Vec2 p) {
    placeArrows(0.9f);
    hang(tools[2].dragHang, p);
    moveToPatientPoint(bloodBag.get(), {0.35f, 0.15f});
}

// Swaps the chest's lung for the healthy one by fading both over 1.5 s. heldTool is used again
// after touchesEndFunction, so that method must not let go of it.
void AirPumpScreenLungs::suckBlood(Side& side) {
    setTouchEnabled(false);
    touchesEndFunction();  // the second lung finishes the stage here
    helping::chnageImages(heldTool.get(), "blood-injection-2-Lungs.png");
    helping::playSounds("syringe.mp3");
    chestLung(side)->runAction(engine::fadeOut(1.5));
    side.healthyLung->runAction(engine::fadeIn(1.5));
    // The level sinks to a fifth, from scale 1 to 0.2, and change refills it for the other lung.
    // That runs at 2.6 s, 1.1 s after the fades end.
    bloodLevel->runAction(engine::scaleTo(1.5, bloodLevel->scaleX(), 0.2f * bloodLevel->scaleY()));
    scheduleOnce(side.plan->changeStep, 2.6);
}

void AirPumpScreenLungs::changeLeft() { change(left); }
void AirPumpScreenLungs::changeRight() { change(right); }

// The injection is dropped after each lung and has to be taken again for the other. chestLung must
// then point at the healthy sprite, since the old one has faded out and the breathing works
// through lungs and rightLung.
void AirPumpScreenLungs::change(Side& side) {
    if (heldTool && heldTool->tag() == kInjectionTag) {
        heldTool->setVisible(false);
        heldTool.reset();
    }
    chestLung(side) = side.healthyLung;  // it breathes from now on
    bloodLevel->setScale(bloodLevelScale);
    setTouchEnabled(true);
}

// --- Stage 5: the stapler closes the chest; five pins along the cut --------------------------

void AirPumpScreenLungs::closeChest() {
    setTouchEnabled(false);
    chestArrow = TS::addAt(patient.get(), kArrowImage, {0.4f, 0.6f});
    chestArrow->setScaleX(-1.f);
    // Only the width shrinks to 0, so the chest closes sideways towards its anchor and uncovers
    // the cut and pin marks beneath it.
    openChest->runAction(engine::scaleTo(kStepMove, 0.f, openChest->scaleY()));
    reach(AirStage::ChestClosed);
    scheduleOnce(&GameplayScreen::enableMainTouch, 0.6);
}

// Pins can be placed in any order, and released looks for all of them. The arrow points out the
// start only, so it goes with pin 0 and stays while others are placed first.
void AirPumpScreenLungs::placePin(int k) {
    pinPlaced[static_cast<std::size_t>(k)] = true;
    helping::playSounds("pinPlacement.mp3");
    helping::chnageImages(pins[static_cast<std::size_t>(k)].get(), "pin-Lungs.png");
    if (k == 0 && chestArrow) chestArrow->setVisible(false);
}

}  // namespace game
