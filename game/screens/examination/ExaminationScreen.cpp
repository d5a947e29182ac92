/*
 * Runs an examination in which four tools are used one at a time, each finished tool handing the
 * turn to the next. The constructor fills a table of callbacks: a press leads to took, a drag to
 * moved, and once a tool reaches its target a chain of timed steps plays its machine or display.
 * Each chain ends in EventComp, which flies things off, and finishTool, which records the stage.
 * Two flags per tool steer this: turn marks whose turn it is, and free is false while the tool is
 * in the hand. What differs between the standing patient and the bed is left to the staging object
 * and the variant.
 */
#include "game/screens/examination/ExaminationScreen.h"

#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "game/helpers/helping.h"
#include "game/layout/Utils.h"
#include "game/screens/examination/ExaminationStaging.h"
#include "game/screens/frame/Places.h"
#include "game/screens/laser/TreatmentSprites.h"

namespace game {

using engine::Vec2;

namespace {

// A finished tool swings this far left (reference units) before it flies off.
constexpr float kSwingBack = 10.f;
// The floor zooms by this much on the patient's middle (reference layout).
constexpr double kZoom = 1.3;
constexpr Vec2 kZoomCentre{362.496f, 409.6f};

// The toolbox wears the examination's images.
FrameConfig withToolbox(FrameConfig c, const ExaminationVariant& v) {
    c.toolbox.closedImage = "close_box" + v.suffix + ".png";
    c.toolbox.openImage = "open_box" + v.suffix + ".png";
    c.toolbox.tickImage = "tick" + v.suffix + ".png";
    c.toolbox.emptySlotImage = v.emptySlotImage;
    // The empty slot stays where the tool left it until the tool's work is done.
    c.toolbox.liftHidesEmptySlot = false;
    return c;
}

}  // namespace

// The base class is initialised before the members, so withToolbox still reads variant_ before it
// is moved into variant. The body must use variant, as variant_ is empty of its contents by then.
ExaminationScreen::ExaminationScreen(FrameConfig config, ExaminationVariant variant_)
    : GameplayScreen(withToolbox(std::move(config), variant_)),
      variant(std::move(variant_)),
      staging(Staging::of(*this)) {
    // The bed's buttons wobble as they are pressed; the standing patient's give way even to a
    // refused press. Only the tool whose turn it is answers a press.
    for (Tool t : {Stethoscope, Thermometer, HeartReader, Cuff}) {
        // The Tool value is the index into kTools, the button tags, turn and free alike, so their
        // orders must stay the same.
        const auto i = static_cast<std::size_t>(t);
        tools.push_back({
            .button = {image(kTools[i].button), variant.buttonTags[i], t == Stethoscope ? 2 : 1, t + 1},
            .held = image(kTools[i].held),
            .heldTag = kTools[i].heldTag,
            // On the bed the stethoscope listens where its marker is.
            .marker = variant.onBed && t == Stethoscope ? std::optional{contactMarker()} : std::nullopt,
            .ready = [this, t] { return turn[t] && free[t]; },
            .completes = doneStage(t),
            .jelly = variant.onBed,
            .refuses =
                [this, t] {
                    // Marks the tool as in the hand before the staging is asked. The cuff is left
                    // out here and marked in took instead.
                    if (t != Cuff) free[t] = false;
                    return !staging->take(t);
                },
            .leavesWhenRefused = !variant.onBed,
            .take = [this, t](Vec2 p) { took(t, p); },
            .move = [this, t](Vec2 p) { return moved(t, p); },
        });
    }
}

ExaminationScreen::~ExaminationScreen() = default;

float ExaminationScreen::probeHang() { return Utils::getWidth(150); }

// Both moves take 0.2 s, so the whole path lasts 0.4 s; the 0.5 s delay in EventComp relies on
// that.
engine::ActionPtr ExaminationScreen::twoMoves(Vec2 first, Vec2 second) {
    return engine::sequence({engine::moveTo(0.2, first), engine::moveTo(0.2, second)});
}

ContactMarker ExaminationScreen::contactMarker() const {
    return {.image = image("black_container"), .at = {0.9f, 0.9f}, .scale = 0.5f};
}

// Takes the name without its ending: with the suffix "-Stomach", "nip" becomes "nip-Stomach.png".
std::string ExaminationScreen::image(const std::string& base) const { return base + variant.suffix + ".png"; }

// The machines and the thermometer display share one height, so callers give only x; the layout
// decides which of the two coordinate helpers turns it into a point.
Vec2 ExaminationScreen::rowPoint(float x) const {
    return variant.onBed ? referencePoint(x, MachineRow::y) : designPoint(x, MachineRow::y);
}

// --- layout pieces ---------------------------------------------------------------------------

void ExaminationScreen::createMachines(int stethoscopeMachineZ) {
    const Vec2 parked = rowPoint(MachineRow::parkedX);
    stethoscopeMachine = place(this, image("stethoscope_machine"), parked, stethoscopeMachineZ);
    heart = TreatmentSprites::addAt(stethoscopeMachine.get(), image("heart"), {0.48f, 0.63f});
    heart->setScale(scale() * 0.5f);

    heartReaderMachine = place(this, image("ecg_machine"), parked);
    wave1 = TreatmentSprites::addAt(heartReaderMachine.get(), image("ecg_wave1"), {0.48f, 0.5f});
    wave2 = TreatmentSprites::addAt(heartReaderMachine.get(), image("ecg_wave2"), {0.48f, 0.5f});
    for (auto* wave : {wave1.get(), wave2.get()}) wave->setScaleX(scaled(wave->scaleX(), 0.95));
    // The two waves lie on the same spot, and ChangeLines and ChangeLines2 show one or the other.
    wave2->setVisible(false);
}

// Builds the pump hidden; moved shows it once the cuff is in place. The z order goes to the menu,
// since that is the node added to the parent. The position is left to the layout that calls this.
void ExaminationScreen::createPump(engine::Node* parent, int z) {
    pump = engine::MenuItem::create(image("bpcheck_pipe1"), image("bpcheck_pipe2"),
                                    [this](engine::MenuItem*) { RotateBpNib(); });
    pump->setVisible(false);
    pumpNib = TreatmentSprites::addAt(pump.get(), image("nip"), {0.82f, 0.857f});
    auto pumpMenu = engine::Menu::create();
    pumpMenu->addChild(pump);
    parent->addChild(pumpMenu, z);
}

void ExaminationScreen::CreateScreen() { staging->buildLayout(); }

// --- touches ---------------------------------------------------------------------------------

void ExaminationScreen::took(Tool tool, Vec2 p) {
    // Comes first because the lines below hang sprites on heldTool.
    staging->hold(tool, p);
    if (tool == Cuff) {
        TreatmentSprites::addAt(heldTool.get(), image("nip"), {0.82f, 0.855f});
        free[Cuff] = false;
    }
    if (tool == Thermometer) {
        hint =
            TreatmentSprites::addAt(faceOverlay.get(), image(kTools[tool].hint), {0.5f, 0.5f}, staging->redCircleZ());
        // The thermometer's hint is a red circle that spins on the face itself, so it skips
        // placeHint, which serves the other tools.
        hint->runAction(engine::repeatForever(engine::rotateBy(variant.redCircleTurn, 360.f)));
        redCirclePoint = hint->position();
        return;
    }
    hint = engine::Sprite::create(image(kTools[tool].hint));
    staging->placeHint(tool);
}

// The hint pointer is kept in both cases, so a non-null hint does not mean that one is on show.
void ExaminationScreen::putAwayHint() {
    if (!hint) return;
    if (variant.removesOldHints) {
        hint->removeFromParent();
    } else {
        hint->setVisible(false);
    }
}

// Returns true only on the move that brings the tool to its target. A tool marked free is not in
// the hand, and its moves are ignored.
bool ExaminationScreen::moved(Tool tool, Vec2 p) {
    if (free[tool]) return false;
    dragGuard = true;
    // The probe hangs to the left of the finger; the finger itself must reach the target.
    if (tool == HeartReader) heldTool->setPosition(p.x - probeHang(), p.y);
    // The thermometer's target is the red circle on the face, on the bed as standing.
    const bool reached = tool == Thermometer
                             ? hint && helping::childCollision(faceOverlay.get(), hint.get(), heldTool.get())
                             : (tool != HeartReader || hint) && staging->reached(tool, p);
    if (!reached) return false;
    // Input goes off while the tool works in its place (the cuff stays where it is).
    setTouchEnabled(false);
    if (tool != Cuff) heldTool->setPosition(staging->place(tool));
    switch (tool) {
        case Stethoscope: scheduleOnce(&ExaminationScreen::MoveStethescopeMachine, 0.2); break;
        case HeartReader: scheduleOnce(&ExaminationScreen::MoveRadioMachine, 0.2); break;
        case Thermometer:
            // The thermometer in the mouth is a picture of its own size, shown whole.
            heldTool->setImage(image("therma2"));
            if (const auto& texture = heldTool->texture()) heldTool->setTextureRect({{0.f, 0.f}, texture->size()});
            hint->setVisible(false);
            schedule(&ExaminationScreen::ThermometerSprites, 0.3);
            SadGestures();
            // Returns early to skip hintReached, as this hint has just been hidden.
            return true;
        case Cuff:
            // With both flags down the cuff's button stays silent while the pump is worked.
            // finishTool follows only after the presses counted in RotateBpNib.
            free[Cuff] = turn[Cuff] = false;
            heldTool->setVisible(false);
            pump->setVisible(true);
            pump->setScale(scaled(pump->scale(), variant.pumpGrowth));
            break;
    }
    if (hint) staging->hintReached();
    return true;
}

// Letting go makes the held tool free again, so its button answers the next press. The tool is
// recognised by its tag; with nothing held, only the drag guard and the staging are reset.
void ExaminationScreen::released() {
    if (heldTool) {
        for (std::size_t t = 0; t < kTools.size(); ++t) {
            if (heldTool->tag() == kTools[t].heldTag) free[t] = true;
        }
        if (heldTool->tag() == kTools[Thermometer].heldTag && hint) hint->setVisible(false);
    }
    dragGuard = false;
    staging->release();
}

// --- leaving tools ---------------------------------------------------------------------------

void ExaminationScreen::EventComp(engine::Node* node) {
    // A null node or one still moving is left alone, so callers may pass an empty heldTool and a
    // second call cannot restart a flight.
    if (!node || node->numberOfRunningActions() > 0) return;
    setTouchEnabled(false);
    const Vec2 at = node->position();
    FireWorks(at);
    // A tool that has left is not seen again, also where its way out ends still inside the
    // window (a tool in the patient's mouth starts near the left and leaves by a share of x).
    node->runAction(engine::sequence(
        {twoMoves({at.x - Utils::getWidth(kSwingBack), at.y}, {scaled(at.x, variant.exitFactor), at.y}),
         engine::callFuncN([](engine::Node* gone) { gone->setVisible(false); })}));
    // Fires just after the 0.4 s flight. It removes whatever heldTool is by then, not the node
    // given here, so a caller that clears heldTool first keeps its sprite on the layer and only
    // gets input back.
    scheduleOnce(&ExaminationScreen::RemoveImageTomove, 0.5);
    helping::playSounds("sfx_swooshing.mp3");
    SmileGestures();
}

void ExaminationScreen::RemoveImageTomove() {
    if (heldTool) {
        heldTool->removeFromParent();
        heldTool = nullptr;
    }
    setTouchEnabled(true);
}

void ExaminationScreen::finishTool(Tool tool) {
    reach(doneStage(tool));
    const auto slot = static_cast<std::size_t>(tool);
    if (slot < column.buttons.size()) {
        column.buttons[slot]->setVisible(true);
        toolDone(column.buttons[slot]->tag(), true);
    }
    if (stages.hasAll({doneStage(Stethoscope), doneStage(Thermometer), doneStage(HeartReader), doneStage(Cuff)})) {
        heldTool = nullptr;
        setTouchEnabled(false);
        scheduleOnce(&GameplayScreen::NextBtnAnimation, 0.3);
    }
    dragGuard = false;
    free[tool] = turn[tool] = false;
    // The cuff is the last tool and has no next slot to open.
    if (tool != Cuff) free[slot + 1] = turn[slot + 1] = true;
    staging->finished(tool);
}

// --- thermometer -----------------------------------------------------------------------------

void ExaminationScreen::ThermometerSprites() {
    // The pictures run from 1 to 4, and each wrap back to 1 counts as a round. At 0.3 s a picture
    // a full round takes 1.2 s, and after the third wrap the finish is scheduled instead of a new
    // picture.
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
    EventComp(heldTool.get());
    FireWorks(thermometerDisplay->position());
    // Forgotten before RemoveImageTomove runs, the flown-off thermometer stays outside the window.
    heldTool = nullptr;
    FireWorks(redCirclePoint);
    finishTool(Thermometer);
    engine::Director::instance().audio().pauseAllEffects();
}

// --- cuff ------------------------------------------------------------------------------------

void ExaminationScreen::RotateBpNib() {
    // A press counts only while the nib stands still.
    if (pumpNib->numberOfRunningActions() > 0) return;
    ++pumpPresses;
    // Moves the turning point near the nib's lower end, so it swings round that point and not its
    // middle.
    pumpNib->setAnchorPoint({0.5f, 0.2f});
    pumpNib->runAction(engine::rotateBy(0.5, 360.f));
    // The fourth counted press ends the pumping. The 0.7 s delay lets the half-second turn finish
    // before the pump flies off.
    if (pumpPresses > 3) {
        setTouchEnabled(true);
        scheduleOnce(&ExaminationScreen::RemoveBpItem, 0.7);
    }
}

void ExaminationScreen::RemoveBpItem() {
    EventComp(pump.get());
    finishTool(Cuff);
    heldTool = nullptr;  // the hidden cuff stays on the layer
}

// --- stethoscope -----------------------------------------------------------------------------

void ExaminationScreen::MoveStethescopeMachine() {
    // In variants that show the machine once, a repeated use after the stage is done does not
    // bring it back.
    if (variant.stethoscopeMachineOnce && has(doneStage(Stethoscope))) return;
    stethoscopeMachine->runAction(twoMoves(rowPoint(staging->stethoscopeMachineVia()), rowPoint(MachineRow::workX)));
    schedule(&GameplayScreen::HeartAnimation, 0.7);
    // The heartbeat, the 0.7 s heart timer and the machine all run until this step ends them
    // together, 5.5 s from now.
    scheduleOnce(&ExaminationScreen::MoveBackStethescopeMachine, 5.5);
    helping::playSounds("heartBeat.mp3");
}

void ExaminationScreen::MoveBackStethescopeMachine() {
    stethoscopeMachine->runAction(twoMoves(rowPoint(MachineRow::swingBackX), rowPoint(MachineRow::goneX)));
    unschedule(&GameplayScreen::HeartAnimation);
    // heldTool has to be still set here, as both the flight and the later removal work on it.
    EventComp(heldTool.get());
    finishTool(Stethoscope);
    engine::Director::instance().audio().pauseAllEffects();  // ends the heartbeat
}

// --- heart reader ----------------------------------------------------------------------------

void ExaminationScreen::MoveRadioMachine() {
    heartReaderMachine->runAction(twoMoves(rowPoint(MachineRow::comeByX), rowPoint(MachineRow::workX)));
    // Each second wave2 shows for 0.5 s and then wave1 returns, so the lines swap every half
    // second until MoveBackRadioMachine.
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
    staging->heartReaderMachineLeaves();
    EventComp(heldTool.get());
    // ChangeLines2 is not unscheduled, so a swap under way still ends with wave1 on show.
    unschedule(&ExaminationScreen::ChangeLines);
    finishTool(HeartReader);
    SmileGestures();
}

// --- zoom ------------------------------------------------------------------------------------

void ExaminationScreen::ScaleCharacter() {
    // Needs the floor, which only the bed layout creates. zoomed is set as the zoom starts, so a
    // second call does nothing. The target is worked out from the rest scale, so zooms never add
    // up: a rest scale of 0.5 gives 0.65.
    if (zoomed || floor->numberOfRunningActions() > 0) return;
    floor->runAction(engine::spawn({engine::scaleTo(0.5, scaled(restScaleX, kZoom), scaled(restScaleY, kZoom)),
                                    engine::moveTo(0.5, referencePoint(kZoomCentre))}));
    zoomed = true;
}

void ExaminationScreen::ScaleCharacterBack() {
    // A zoom-out asked for while the floor still moves is dropped.
    if (floor->numberOfRunningActions() > 0) return;
    floor->runAction(
        engine::spawn({engine::scaleTo(0.5, restScaleX, restScaleY), engine::moveTo(0.5, {w(0.5f), h(0.5f)})}));
    // zoomed stays true until 0.52 s, just after the half-second move, so no new zoom can start
    // before the floor is back at its exact rest scale.
    scheduleOnce(&ExaminationScreen::SetCharScaleBack, 0.52);
}

void ExaminationScreen::SetCharScaleBack() {
    floor->setScale(restScaleX, restScaleY);
    zoomed = false;
}

}  // namespace game
