/*
 * Runs four cleaning tools over the stomach, each with its own kind of dirt. toolMoved() passes a
 * drag to the held tool's method, which tests for contact with its spots and records progress;
 * timers then finish the tool, fling it away and check whether all the tasks are done. toolInUse
 * blocks the tool buttons during a drag or a tool's closing steps, and touch is switched off while
 * the injection or the parked dropper is at work.
 */
#include "game/screens/stomach/OperationScreen.h"

#include "engine/actions/Action.h"
#include "game/helpers/helping.h"
#include "game/layout/Utils.h"
#include "game/screens/frame/Places.h"
#include "game/screens/frame/Syringe.h"
#include "game/screens/stomach/StomachLayout.h"

namespace game {

namespace {

constexpr engine::Vec2 kTip{0.99f, 0.99f};

// Each: its button {image, tag, z, slot}, the tag and image of the tool in the hand, the design
// point of its hint, its probe, whether it is the syringe, and its spray.
std::vector<StomachToolScreen::Tool> operationTools() {
    // The column reads, from the box down: shower, injection, vacuum, dropper.
    return {
        {{"button_011-Stomach.png", 1, 2, 2}, 1, "injection_1-Stomach.png", {345.6f, 430.08f}, {}, true},
        {{"button_021-Stomach.png", 2, 1, 1},
         3,
         "water_machine-Stomach.png",
         {506.88f, 450.56f},
         kTip,
         false,
         "shuiguan_water.plist"},
        {{"button_031-Stomach.png", 3, 1, 3}, 2, "inner_shower-Stomach.png", {476.16f, 256.f}, kTip},
        {{"button_041-Stomach.png", 4, 1, 4}, 4, "dropper_2-Stomach.png", {476.16f, 153.6f}},
    };
}

// CreateScreen() walks the sprite arrays and indexes these tables with the same number, so table
// and sprite array must stay equally long.
constexpr std::array<engine::Vec2, 4> kVacuumSpots{
    {{422.4f, 153.6f}, {384.f, 307.2f}, {268.8f, 348.16f}, {253.44f, 256.f}}};
constexpr std::array<engine::Vec2, 4> kDropperSpots{
    {{384.f, 200.704f}, {307.2f, 153.6f}, {345.6f, 307.2f}, {360.96f, 153.6f}}};

FrameConfig frameConfig() {
    FrameConfig c = StomachLayout::frame("StomachClose", 3.2f, false);
    c.smileInterval = 10.2f;
    c.callAdDelay = 5.0f;
    return c;
}

}  // namespace

OperationScreen::OperationScreen() : StomachToolScreen(frameConfig(), operationTools()) {}

void OperationScreen::CreateScreen() {
    faceSprite = StomachLayout::addOpenedPatient(this, characterImage("gp2-character-%d.png"),
                                                 characterImage("gp2-sad-%d.png"), {0.49f, 0.61f}, false);
    stomach = place(this, "stomach-Stomach.png", {w(0.51f), h(0.24f)}, 0);

    for (std::size_t i = 0; i < vacuumSpots.size(); ++i) {
        vacuumSpots[i] = place(this, "dirt_3-Stomach.png", designPoint(kVacuumSpots[i].x, kVacuumSpots[i].y), 5);
        // The vacuum's spots turn slowly, two each way.
        vacuumSpots[i]->runAction(engine::repeatForever(engine::rotateBy(4.4, i < 2 ? 360.f : -360.f)));
    }
    showerSpot = place(this, "dirt_2-Stomach.png", {w(0.49f), h(0.22f)}, 0);
    injectionSpot = place(this, "dirt_1-Stomach.png", designPoint(314.88f, 337.92f), 0);
    for (std::size_t i = 0; i < dropperSpots.size(); ++i) {
        // The first spot lies only about 4 design points from the dirt_5 picture placed below at z
        // 0; z 12 keeps it on top of that and of the vacuum's spots at z 5.
        dropperSpots[i] =
            place(this, "dirt_4-Stomach.png", designPoint(kDropperSpots[i].x, kDropperSpots[i].y), i == 0 ? 12 : 0);
    }
    // No field keeps this sprite, so none of the tools' contact tests reach it.
    place(this, "dirt_5-Stomach.png", designPoint(384.f, 204.8f), 0);

    createToolbox();

    dropperOnSpot.create(this,
                         {.normal = "dropper_2-Stomach.png",
                          .selected = "dropper_3-Stomach.png",
                          .drop = "drop-Stomach.png",
                          .dropLift = 20.f,
                          .fallShare = 0.f},
                         [this] { DropperClick(); });
}

bool OperationScreen::refuses(std::size_t i) const {
    // The dropper is judged by the spots it has reached, not by isDone(): the fourth contact fills
    // the set, while finishTool() waits until DropperClick() has ended the squeezing.
    return toolInUse || (i == dropper ? dropperReached.all() : isDone(i));
}

bool OperationScreen::moving(const engine::Touch& touch) {
    showerWashed.moved(touch);
    // Lifts the tool above all the dirt, whose highest z is 12.
    heldTool->setLocalZOrder(100);
    return true;
}

bool OperationScreen::toolMoved(std::size_t i, engine::Vec2 p) {
    toolInUse = true;
    switch (i) {
        case vacuum: return vacuumMoved(p);
        case dropper: return dropperMoved();
        case shower: return showerMoved();
        default: return injectionMoved();
    }
}

bool OperationScreen::vacuumMoved(engine::Vec2 p) {
    // The task ends on the first move after the fourth spot is gone.
    if (vacuumCleared.all()) {
        scheduleOnce(&OperationScreen::RemoveShowerImage, 0.2);
        scheduleOnce(&OperationScreen::CheckScreenComplete, 0.2);
        finishTool(vacuum);
        return false;
    }
    // The vacuum is held below and left of the finger.
    heldTool->setPosition(p.x - Utils::getWidth(100.f), p.y - Utils::getHeight(300.f));
    bool atWork = false;
    for (std::size_t i = 0; i < vacuumSpots.size(); ++i) {
        // Contact is tested with the tool's marker, not its whole picture. A spot counts as
        // cleared at the first touch, before its 0.1 s shrink ends, and one move can clear
        // several.
        if (!helping::childCollision(heldTool.get(), toolMarker.get(), vacuumSpots[i].get())) continue;
        atWork = true;
        vacuumSpots[i]->runAction(engine::scaleTo(0.1, 0.f));
        vacuumCleared.set(i);
        helping::playSounds("Sucking-pump.wav");
    }
    return atWork;
}

bool OperationScreen::dropperMoved() {
    bool atWork = false;
    for (std::size_t i = 0; i < dropperSpots.size(); ++i) {
        if (!helping::ifColllide(heldTool.get(), dropperSpots[i].get())) continue;
        atWork = true;
        SetDropperPosotion(dropperSpots[i].get());
        dropperReached.set(i);
    }
    return atWork;
}

bool OperationScreen::showerMoved() {
    helping::playSounds("Clean-Cuts.mp3");
    const bool contact = helping::childCollision(heldTool.get(), toolMarker.get(), showerSpot.get());
    // Moves that only wear the dirt down return false; the task is marked done once, on the rub
    // that reports it gone.
    if (showerWashed.rub(showerSpot.get(), contact) != RubbedDirt::Rub::Gone) return false;
    showerSpot->setVisible(false);
    setDone(shower);
    scheduleOnce(&OperationScreen::RemoveShower, 0.1);
    return true;
}

bool OperationScreen::injectionMoved() {
    if (!helping::childCollision(heldTool.get(), toolMarker.get(), injectionSpot.get())) return false;
    // Touch stays off for the whole injection. Counted from here, the animation starts at 0.1 s,
    // the dirt shrinks from 0.3 to 1.5 s, the syringe is flung at 1.7 s, and RemoveImageTomove()
    // turns touch on again at 2.2 s.
    setTouchEnabled(false);
    const engine::Vec2 spot = injectionSpot->position();
    heldTool->setPosition(spot.x, 0.8f * spot.y);
    scheduleOnce(&OperationScreen::InjectionAnimation, 0.1);
    SadGestures();
    return true;
}

void OperationScreen::released() {
    // The tool stays the one in hand: its button gives a fresh one, the progress stays.
    toolInUse = false;
}

void OperationScreen::InjectionAnimation() {
    scheduleOnce(&OperationScreen::InjectionDirt, 0.2);
    setDone(injection);
    scheduleOnce(&OperationScreen::RemoveInjection, 1.6);
    Syringe::inject(heldTool.get());
    disableTool(injection);
}

void OperationScreen::InjectionDirt() { injectionSpot->runAction(engine::scaleTo(1.2, 0.f)); }

void OperationScreen::RemoveInjection() {
    EventComp(heldTool.get());
    finishTool(injection);
    toolInUse = false;
    CheckScreenComplete();
}

void OperationScreen::RemoveShower() {
    finishTool(shower);
    EventComp(heldTool.get());
    // EventComp() needs the held tool, so it comes first. It returns early when the fling is
    // refused, and this reset then still empties the hand.
    heldTool.reset();
    toolInUse = false;
    CheckScreenComplete();
}

// Called by vacuumMoved()'s timer, so the tool it flings is the vacuum.
void OperationScreen::RemoveShowerImage() { EventComp(heldTool.get()); }

void OperationScreen::SetDropperPosotion(engine::Sprite* spot) {
    // Only the dropper's button over the spot reacts until the spot is done.
    setTouchEnabled(false);
    const engine::Rect box = spot->boundingBox();
    dropperOnSpot.parkOver(spot,
                           {spot->position().x + box.size.width * 0.5f, spot->position().y + Utils::getHeight(50.f)});
    // The dropper in the hand is only hidden while the parked one stands in for it; DropperClick()
    // removes it.
    if (heldTool) heldTool->setVisible(false);
}

void OperationScreen::DropperClick() {
    // While squeeze() returns true the tap ends here and touch stays off; the cleanup below runs
    // once it returns false.
    if (dropperOnSpot.squeeze(this, {w(0.5f), h(-0.2f)})) return;
    removeHint();
    removeHeldTool();
    heldTool.reset();
    setTouchEnabled(true);
    // With fewer than four spots reached the tool stays unfinished, and its button gives a new
    // dropper for the next spot.
    if (dropperReached.all()) finishTool(dropper);
    toolInUse = false;
    CheckScreenComplete();
}

void OperationScreen::EventComp(engine::Sprite* tool) {
    if (!flingTool(tool, 10.f, 6.4f)) return;
    // Remembered before the hand is emptied, because RemoveImageTomove() still has to take the
    // sprite off the screen 0.5 s later.
    flungTool = tool;
    scheduleOnce(&OperationScreen::RemoveImageTomove, 0.5);
    toolInUse = false;
    heldTool.reset();
}

void OperationScreen::RemoveImageTomove() {
    removeHint();
    if (flungTool) flungTool->removeFromParent();
    setTouchEnabled(true);
}

void OperationScreen::CheckScreenComplete() {
    // Called at the end of each tool's work, in whatever order the tools are used; only the call
    // that finds all four done goes on.
    if (!allDone()) return;
    SmileGestures();
    scheduleOnce(&GameplayScreen::NextBtnAnimation, 0.5);
}

}  // namespace game
