// The five stages of the air-pump screen, in the order the player works through them.
#include "game/screens/airpump/AirPumpScreenLungs.h"

#include "engine/actions/Action.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "game/helpers/helping.h"
#include "game/layout/Utils.h"

namespace game {

using engine::Node;
using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

// ---------------------------------------------------------------------------------------------
// Stage 1: the air machine slides in and both pipes go onto the chest

void AirPumpScreenLungs::startAirMachine() {
    takeToolButton(AirMachineSlot);
    setArrowsVisible(true);
    // Both drag hints repeat on their own timers, every 1.2 s on the left and 1.8 s on the right,
    // until completeAirStage unschedules them.
    schedule(&AirPumpScreenLungs::dragPipToPosL, 1.2);
    schedule(&AirPumpScreenLungs::dragPipToPosR, 1.8);
    left.pipe->setVisible(true);
    right.pipe->setVisible(true);
    airPumpMoveIn();
}

// Input stays off while the machine and both pipes slide for half a second; enableMainTouch at
// 0.52 s finds them at rest and also runs the stage step of a touch that ended meanwhile.
void AirPumpScreenLungs::airPumpMoveIn() {
    airMachine->setVisible(true);
    setTouchEnabled(false);
    moveToPatientPoint(airMachine.get(), {0.35f, 0.15f});
    for (Side* side : {&left, &right}) moveToPatientPoint(side->pipe.get(), side->plan->pipeIn);
    scheduleOnce(&GameplayScreen::enableMainTouch, 0.52);
}

void AirPumpScreenLungs::dragPipToPosL() { spawnHandHint(kPipeHintL); }
void AirPumpScreenLungs::dragPipToPosR() { spawnHandHint(kPipeHintR); }

void AirPumpScreenLungs::pipeMoveToPos(Side& side) {
    side.pipe->setPosition(patientPoint(side.plan->pipeAttached));
}

void AirPumpScreenLungs::completeAirStage() {
    // Runs again at every later touch end: from then on the arrows go at each touch end.
    airStageDone = true;
    column.showTick(tagOf(AirMachineSlot), false);
    scheduleOnce(&GameplayScreen::boxTouchTrue, 0.43);
    unschedule(&AirPumpScreenLungs::dragPipToPosL);
    unschedule(&AirPumpScreenLungs::dragPipToPosR);
    setArrowsVisible(false);
}

// ---------------------------------------------------------------------------------------------
// Stage 2: a syringe draws the fluid out of each lung; then the bellows pump

void AirPumpScreenLungs::takeSyringe(Vec2 p) {
    placeArrows(0.9f);
    takeToolButton(SyringeSlot);
    createHeldTool("injectionGp3-3-Lungs.png", kSyringeTag, {0.94f, 0.95f}, p);
}

// Tests the needle against each lung not yet drained. A hit moves the syringe to that side's stop,
// so a later pass of the loop tests it from there and not from the finger. fluidDrawn is set
// before the suction starts, which keeps further moves from draining the same lung again.
void AirPumpScreenLungs::dragSyringe(Vec2 p) {
    heldItem->setPosition(p);
    for (Side* side : {&left, &right}) {
        if (!side->fluidDrawn &&
            helping::childToChildCollision(openChest.get(), side->sickLung.get(), heldItem.get(), needle.get())) {
            heldItem->setPosition(openChest->convertToWorldSpace(pointOf(openChest.get(), side->plan->syringeStop)));
            boxMenu->setTouchEnabled(false);
            side->fluidDrawn = true;
            suckFluid1();
        }
    }
}

// The syringe's picture goes from 3 to 2 here and to 1 in suckFluid2 half a second later. Touches
// return 0.2 s after that, so one lung blocks them for 0.7 s.
void AirPumpScreenLungs::suckFluid1() {
    setTouchEnabled(false);
    helping::playSounds("syringe.mp3");
    helping::chnageImages(heldItem.get(), "injectionGp3-2-Lungs.png");
    scheduleOnce(&AirPumpScreenLungs::suckFluid2, 0.5);
}

void AirPumpScreenLungs::suckFluid2() {
    if (heldItem) helping::chnageImages(heldItem.get(), "injectionGp3-1-Lungs.png");
    // The touch that brought the syringe was cut off; this makes up for its end.
    scheduleOnce(&GameplayScreen::enableMainTouch, 0.2);
}

void AirPumpScreenLungs::completeSyringeStage() {
    unschedule(&GameplayScreen::LungsAnimation);
    // One squeeze takes 2.1 + 2.1 = 4.2 s, so an interval of 4.3 s starts the next one only after
    // the bellows are back at full height.
    schedule(&AirPumpScreenLungs::startPump, 4.3);
    left.fluidDrawn = false;  // so the stage completes once
    syringeDone = true;
    setArrowsVisible(true);
    dropLungsAnimationHintL();
    schedule(&AirPumpScreenLungs::dropLungsAnimationHintR, 1.2);
    column.showTick(tagOf(SyringeSlot), false);
    schedule(&GameplayScreen::boxTouchTrue, 0.5);
}

void AirPumpScreenLungs::startPump() {
    // The current scale is taken as the rest scale. Started in the middle of a squeeze, this would
    // take a flattened height as full, and the bellows would not rise all the way again.
    const float sx = bellows->scaleX();
    const float sy = bellows->scaleY();
    bellows->runAction(engine::sequence({engine::scaleTo(2.1, sx, 0.1f * sy), engine::scaleTo(2.1, sx, sy)}));
}

// ---------------------------------------------------------------------------------------------
// Stage 3: each sick lung tapped out, each new lung dragged in from the tray

void AirPumpScreenLungs::lungOut(Side& side) {
    boxMenu->setTouchEnabled(false);
    placeArrows(side.plan->lungOutArrowY);
    side.oldLungOut = true;
    lungsMoveOut(side.sickLung.get());
}

// Slides the lung straight down out of the chest: x stays and y becomes minus twice its value, so
// a lung at y = 120 ends at y = -240. This counts on y being positive.
void AirPumpScreenLungs::lungsMoveOut(Node* lung) {
    lung->setVisible(true);
    const Vec2 at = lung->position();
    lung->runAction(engine::moveTo(kStepMove, {at.x, -2.f * at.y}));
}

// The direct call from completeSyringeStage shows the first hint at once and starts the 2.2 s
// timer for the repeats; lungsMoveIn stops it.
void AirPumpScreenLungs::dropLungsAnimationHintL() {
    spawnHandHint(kLungHintL);
    schedule(&AirPumpScreenLungs::dropLungsAnimationHintL, 2.2);
}

void AirPumpScreenLungs::dropLungsAnimationHintR() { spawnHandHint(kLungHintR); }

void AirPumpScreenLungs::lungsMoveIn() {
    // Runs at every touch end from now on, which puts a released new lung back on the tray.
    for (Side* side : {&left, &right}) side->newLung->setScale(0.5f * lungRestScale);
    // The lungs have targets of their own, so a change to the tray's end point needs the same
    // change in both newLungOnTray points. They lie there at half of lungRestScale until
    // takeNewLung restores the full size.
    moveToPatientPoint(tray.get(), {-0.2f, -0.3f});
    for (Side* side : {&left, &right}) moveToPatientPoint(side->newLung.get(), side->plan->newLungOnTray);
    unschedule(&AirPumpScreenLungs::dropLungsAnimationHintL);
    unschedule(&AirPumpScreenLungs::dropLungsAnimationHintR);
}

void AirPumpScreenLungs::takeNewLung(Side& side) {
    boxMenu->setTouchEnabled(false);
    side.newLung->setScale(lungRestScale);
    side.newLung->setTag(side.plan->newLungTag);
    heldItem = side.newLung;
}

void AirPumpScreenLungs::dragNewLung(Side& side, Vec2 p) {
    side.newLung->setPosition(p);
    if (!helping::childCollision(patient.get(), openChest.get(), side.newLung.get())) return;
    boxMenu->setTouchEnabled(false);
    side.newLungIn = true;
    // The chest keeps its lung sprite; only its picture becomes the new lung.
    helping::chnageImages(side.sickLung.get(), side.plan->newImage);
    tempLungsMove(side);
}

// While the new lung slides to its drop point, the chest's own sprite, which lungsMoveOut sent
// below, goes back to lungAt hidden. At 0.55 s, just after the slide, lungsReplace swaps the two.
void AirPumpScreenLungs::tempLungsMove(Side& side) {
    setTouchEnabled(false);
    moveToPatientPoint(side.newLung.get(), side.plan->newLungDrop);
    side.sickLung->setVisible(false);
    side.sickLung->setPosition(pointOf(openChest.get(), side.plan->lungAt));
    // The scheduled step takes no argument, so the plan holds a wrapper for its side that passes
    // the right Side on.
    scheduleOnce(side.plan->replaceStep, 0.55);
}

void AirPumpScreenLungs::lungsReplaceLeft() { lungsReplace(left); }
void AirPumpScreenLungs::lungsReplaceRight() { lungsReplace(right); }

void AirPumpScreenLungs::lungsReplace(Side& side) {
    side.newLung->setVisible(false);
    side.sickLung->setVisible(true);
    setTouchEnabled(true);
}

void AirPumpScreenLungs::trayMoveOut() {
    tray->setVisible(false);
    moveToPatientPoint(tray.get(), {-0.8f, -0.3f});
}

void AirPumpScreenLungs::MoveOutPipes() {
    // Only the timer is stopped; a squeeze under way plays on and ends with the bellows at full
    // height.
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

// ---------------------------------------------------------------------------------------------
// Stage 4: blood from the bag into each lung until it is healthy

void AirPumpScreenLungs::takeBloodInjection(Vec2 p) {
    boxMenu->setTouchEnabled(false);
    placeArrows(0.9f);
    takeToolButton(BloodBagSlot);
    createHeldTool("blood-injection-Lungs.png", kInjectionTag, {0.96f, 0.95f}, p);
    heldItem->setPosition(injectionPointFor(p));
    bloodBagMoveIn();
}

void AirPumpScreenLungs::dragBloodInjection(Vec2 p) {
    heldItem->setPosition(injectionPointFor(p));
    for (Side* side : {&left, &right}) {
        if (!side->bloodGiven &&
            helping::childToChildCollision(heldItem.get(), needle.get(), openChest.get(), chestLung(*side).get())) {
            boxMenu->setTouchEnabled(false);
            // Has to be set before suckBlood, whose call of touchesEndFunction must already count
            // this lung to finish the stage.
            side->bloodGiven = true;
            suckBlood(*side);
        }
    }
}

void AirPumpScreenLungs::bloodBagMoveIn() { moveToPatientPoint(bloodBag.get(), {0.35f, 0.15f}); }

void AirPumpScreenLungs::suckBlood(Side& side) {
    setTouchEnabled(false);
    touchesEndFunction();  // the second lung finishes the stage here
    helping::chnageImages(heldItem.get(), "blood-injection-2-Lungs.png");
    helping::playSounds("syringe.mp3");
    // The old picture fades out as the healthy one fades in, both over 1.5 s, while the bag's
    // level sinks to a fifth of its height. The change step at 2.6 s comes 1.1 s after that and
    // refills the bag, so the next lung starts from a full level too.
    chestLung(side)->runAction(engine::fadeOut(1.5));
    side.healthyLung->runAction(engine::fadeIn(1.5));
    bloodLevel->runAction(engine::scaleTo(1.5, bloodLevel->scaleX(), 0.2f * bloodLevel->scaleY()));
    scheduleOnce(side.plan->changeStep, 2.6);
}

void AirPumpScreenLungs::changeLeft() { change(left); }
void AirPumpScreenLungs::changeRight() { change(right); }

void AirPumpScreenLungs::change(Side& side) {
    // The tag check leaves any other item in the hand alone. The injection is hidden and let go,
    // not taken off its parent.
    if (heldItem && heldItem->tag() == kInjectionTag) {
        heldItem->setVisible(false);
        heldItem.reset();
    }
    // chestLung returns a reference, so this assignment makes the healthy sprite the one that
    // later calls get for this side.
    chestLung(side) = side.healthyLung;  // it breathes from now on
    bloodLevel->setScale(bloodLevelScale);
    setTouchEnabled(true);
}

void AirPumpScreenLungs::moveOutBlood() { moveToPatientPoint(bloodBag.get(), {0.8f, 0.15f}); }

// ---------------------------------------------------------------------------------------------
// Stage 5: the stapler closes the chest; five pins along the cut

void AirPumpScreenLungs::closeChest() {
    setTouchEnabled(false);
    // The arrow hangs on the patient and not on the open chest, so it keeps its width while the
    // chest is squeezed shut.
    chestArrow = addSprite(patient.get(), kArrowImage, pointOf(patient.get(), {0.4f, 0.6f}));
    chestArrow->setScaleX(-1.f);
    openChest->runAction(engine::scaleTo(kStepMove, 0.f, openChest->scaleY()));
    chestClosed = true;
    scheduleOnce(&GameplayScreen::enableMainTouch, 0.6);
}

// k must be 0 to 4, as it indexes pins and pinPlaced directly. The pin's sprite already exists and
// only changes its picture. Pin 0 is the one the arrow points at, so placing it hides the arrow.
void AirPumpScreenLungs::placePin(int k) {
    pinPlaced[static_cast<std::size_t>(k)] = true;
    helping::playSounds("pinPlacement.mp3");
    helping::chnageImages(pins[static_cast<std::size_t>(k)].get(), "pin-Lungs.png");
    if (k == 0 && chestArrow) chestArrow->setVisible(false);
}

}  // namespace game
