/*
 * Opens a patient with a laser and treats what lies inside, with layout, timings and the fourth
 * tool set by a variant. Dragging the laser to the chest ring starts a timed cut, three presses
 * then open the body, and the water machine, the dropper and either tweezers or an injection do
 * their work. Tool rows call the take and move handlers; contact usually switches touch off until
 * a timer or click step ends the work. Each tool's end marks its stage and calls
 * CheckScreenComplete(), which goes on once the stages of all rows are reached. trayBusy makes the
 * tools after the laser refuse meanwhile.
 */
#include "game/screens/laser/LaserScreen.h"

#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "game/helpers/helping.h"
#include "game/layout/Utils.h"
#include "game/screens/frame/Syringe.h"
#include "game/screens/laser/TreatmentSprites.h"

namespace game {

namespace {

// The fourth tool's button, found by this tag among the layer's children.
constexpr int kFourthButton = ToolColumn::buttonTags[FourthToolId];

// Each table is read by the index of its infection or arrow. The arrows are found again only
// through these tags, as no pointer to them is kept.
constexpr int kRingTags[4] = {688, 699, 610, 611};
constexpr int kArrowTags[2] = {234, 123};
// Children found by their tags: the water machine's jet and the germ on the tray.
enum PartTag : int { kJetTag = 100, kTrayGermTag = 98 };

// The germs' images change as they wriggle; these tags let the runner's scripts find them.
enum GermTag : int { kCharacterTag = 70, kBodyTag = 71, kFirstGermTag = 81 };

constexpr engine::Vec2 kInfectionsAt[4] = {{0.5f, 0.6f}, {0.75f, 0.68f}, {0.3f, 0.75f}, {0.3f, 0.35f}};
constexpr engine::Vec2 kPimplesAt[2] = {{0.3f, 0.5f}, {0.83f, 0.75f}};
// Each arrow stands a little right of and above the pimple with its index: {0.3, 0.5} gives {0.4,
// 0.6}. The tweezers' arrows use the same two spots.
constexpr engine::Vec2 kArrowsAt[2] = {{0.4f, 0.6f}, {0.92f, 0.82f}};

}  // namespace

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;
using TS = TreatmentSprites;

// The base class is built first, so it reads v.frame before v is moved into variant.
// addToolSteps() needs the variant and therefore runs last.
LaserScreen::LaserScreen(LaserVariant v) : GameplayScreen(v.frame), variant(std::move(v)) { addToolSteps(); }

// The variant supplies the rows as data and the handlers are attached here by tool index. The
// finishing stage and the tweezers flag are copied into the handlers, so they don't depend on the
// locals of this method.
void LaserScreen::addToolSteps() {
    tools.assign(variant.tools.begin(), variant.tools.end());
    for (std::size_t t = 0; t < tools.size(); ++t) {
        // A tool whose work is done, or a press while the tray moves, only wobbles the button.
        if (t != LaserTool) tools[t].refuses = [this, done = tools[t].completes] { return trayBusy || has(done); };
        // While the tray is out (a germ on its way to it) a lifted finger leaves the tool in view.
        tools[t].staysInView = [this] { return germTray.out(); };
    }
    tools[LaserTool].take = [this](Vec2) { addLaserExtras(); };
    tools[LaserTool].move = [this](Vec2 p) { return moveLaser(p); };
    tools[WaterTool].take = [this](Vec2) { addWaterExtras(); };
    tools[WaterTool].move = [this](Vec2 p) { return moveWater(p); };
    tools[DropperTool].take = [this](Vec2) { addDropperExtras(); };
    tools[DropperTool].move = [this](Vec2 p) { return moveDropper(p); };
    const bool tweezers = fourthIsTweezers();
    tools[FourthToolId].take = [this, tweezers](Vec2) { tweezers ? addTweezersExtras() : addInjectionExtras(); };
    tools[FourthToolId].move = [this, tweezers](Vec2 p) { return tweezers ? moveTweezers(p) : moveInjection(p); };
}

// --- layout ----------------------------------------------------------------------------------

void LaserScreen::CreateScreen() {
    createPatient();
    createCut();
    createBody();
    createMenus();
    if (fourthIsTweezers()) germTray.build(body.get(), this, winSize, kFirstGermTag, kTrayGermTag);
    createInfectionRings();
    createTapHint();

    organBaseScale = lungs->scale();
    // The open width must be saved before the body is folded to 0, as OpenStomach() springs back
    // to it.
    bodyBaseScaleX = body->scaleX();
    body->setScaleX(0.f);
    // The timer runs from the start, so the germs are already wriggling when the body opens.
    if (fourthIsTweezers()) schedule(&LaserScreen::ChangeInsectsImages, 0.2);
}

void LaserScreen::createPatient() {
    const auto& v = variant;
    addBackground(this, image("gameplay-two-floor"));

    const Vec2 patientAt = referencePoint(kPatientSpot);
    for (const char* name : {"gameplay-two-bed", "gameplay-2-shadow"}) place(this, image(name), patientAt);

    if (v.logsCharacter) engine::logf("N : %d", characterNumber);
    character = place(this, characterImage("gp2-character-%d.png"), patientAt);
    character->setTag(kCharacterTag);
    faceSprite = character;

    // Face overlays and templates: set up as the patient's art expects, never shown (the
    // reactions swap the character's own image).
    if (!v.closedEyesOverlay.empty()) place(this, characterImage(v.closedEyesOverlay), patientAt)->setVisible(false);
    if (!v.sadOverlayOnCharacter) place(this, characterImage(v.sadOverlay), patientAt)->setVisible(false);
    auto laughTemplate = Sprite::create(v.laughTemplate);
    // The two templates are used for their position only: the smile copies it, and so does the sad
    // overlay when the variant puts it on the character.
    laughTemplate->setPosition(pointOf(character.get(), {0.505f, 0.715f}));
    auto smileTemplate = Sprite::create(v.smileTemplate);
    smileTemplate->setPosition(laughTemplate->position());
    smileTemplate->setVisible(false);
    if (v.sadOverlayOnCharacter) place(character.get(), v.sadOverlay, laughTemplate->position())->setVisible(false);
}

void LaserScreen::createCut() {
    cut = TS::addAt(character.get(), image("lazer-cut"), {0.52f, 0.55f});
    // With the anchor at the top edge the cut grows downwards as its rows are uncovered, following
    // the laser.
    cut->setAnchorPoint({0.5f, 1.f});
    cut->setVisible(false);
    // Full height and width are stored while the cut is whole: the height tells maskHalfImage()
    // when to stop, the width is what each pulse in widenCut() returns to.
    cutHeight = cut->boundingBox().size.height;
    cutBaseScaleX = cut->scaleX();

    chestRing =
        TS::addTurningRing(character.get(), image("indication-ring"), pointOf(character.get(), {0.52f, 0.55f}), 0.6f);
}

void LaserScreen::createBody() {
    body = TS::addAt(character.get(), image("bpdy"), {0.5f, 0.32f});
    body->setTag(kBodyTag);
    lungs = TS::addAt(body.get(), image("lungs"), {0.51f, 0.62f});
    heart = TS::addAt(body.get(), image("heart2"), {0.51f, 0.66f});
    TS::addAt(body.get(), image("vains"), {0.5f, 0.83f});
    dirt = TS::addAt(body.get(), image("dirt-1"), {0.5f, 0.5f});
    for (int k = 0; k < 4; ++k)
        infections[k] = TS::addAt(body.get(), image("eye-droper-infections-2"), kInfectionsAt[k]);
    for (int k = 0; k < 2; ++k) pimples[k] = TS::addAt(body.get(), image("injection-pimple-1"), kPimplesAt[k]);
}

void LaserScreen::createMenus() {
    createBoxMenu(image("close_box"), referencePoint(variant.toolboxAt), image("forward"));
    Dropper::Look look{.normal = image("droper"), .selected = image("droper-2"), .drop = image("drop")};
    look.dropLift = 10.f;
    look.fallShare = 0.2f;
    dropper.create(this, look, [this] { DropperClick(); });
}

void LaserScreen::createInfectionRings() {
    for (int k = 0; k < 4; ++k) {
        // Ring and infection are both children of the body, so the position can be taken over
        // without conversion.
        infectionRings[k] = TS::addTurningRing(body.get(), image("indication-ring"), infections[k]->position());
        infectionRings[k]->setTag(kRingTags[k]);
    }
}

// A sliding hint waits beyond the right edge until the cut is fully uncovered. The other kind is
// already in place on the patient, hidden until the laser leaves.
void LaserScreen::createTapHint() {
    if (variant.tapHint == TapHint::SlidesIn) {
        tapHint = place(this, "lungs_hint.png", {w(1.72f), h(0.4f)});
    } else {
        tapHint = place(character.get(), "lungs_hint.png", pointOf(character.get(), {0.5f, 0.4f}));
        tapHint->setVisible(false);
    }
}

// The laser's button gets its tick at the stage the variant names, and only if reach() answers
// true for it.
void LaserScreen::reachStage(Stage stage) {
    if (reach(stage) && variant.laserTickAt == stage) toolDone(ToolColumn::buttonTags[LaserTool], false);
}

// --- touches ---------------------------------------------------------------------------------

void LaserScreen::pressed(Vec2 /*p*/) {
    // Presses widen the cut only between the laser's arrival and the opening of the body. Touch is
    // off while the laser works, so they start to count once it has left.
    if (has(LaserStage::LaserPlaced) && !has(LaserStage::BodyOpened)) widenCut();
}

bool LaserScreen::moving(const engine::Touch& touch) {
    if (variant.hold == ToolHold::WhileToolboxOpen && !toolboxOpen) return false;
    // The washing needs the finger's movement as well as the contact, so it is recorded here for
    // the rub() call in moveWater().
    dirtWashed.moved(touch);
    return true;
}

// The row is recognised by its address, so the caller must pass the element of tools itself; a
// copy of the laser's row would not be seen as the laser.
bool LaserScreen::drags(const ToolRow& row) const {
    // The laser works only until it is placed; a loose hold moves the other tools any time.
    return available(row) || (variant.hold == ToolHold::Loose && &row != &tools[LaserTool]);
}

// A loose hold returns before the sounds are stopped, so there the effects play on after the
// finger lifts.
bool LaserScreen::lifting() {
    if (variant.hold == ToolHold::Loose) return true;
    // The shower loops only while the water machine is held.
    engine::Director::instance().audio().stopAllEffects();
    return toolboxOpen;
}

// The clearing at the top applies to both kinds of hold, the rest only to the loose one. Tweezers
// let go before all germs are taken are hidden and offered again on their button. Once all are
// taken, letting go of any held tool puts the tray away.
void LaserScreen::released() {
    trayBusy = false;
    removeArrows();
    hideInfectionRings();
    if (variant.hold == ToolHold::WhileToolboxOpen) return;
    if (germTray.out()) {
        // A germ hangs on the tweezers: they stay in view over the empty slot.
        if (auto* b = column.button(kFourthButton)) b->setVisible(false);
        if (column.emptySlot) column.emptySlot->setVisible(true);
    }
    if (!heldTool) return;
    const bool tweezers = heldTool->tag() == tools[FourthToolId].heldTag;
    if (tweezers) germTray.putDown();
    if (tweezers && !germTray.allTaken()) {
        unpause(tools[FourthToolId]);  // put down, the tweezers can be taken again
        heldTool->setVisible(false);
        column.showButton(kFourthButton);
    } else if (fourthIsTweezers() && germTray.allTaken()) {
        germTray.hide();
    }
}

void LaserScreen::removeArrows() {
    for (int tag : kArrowTags) body->removeChildByTag(tag);
}

void LaserScreen::hideInfectionRings() {
    for (auto& ring : infectionRings) ring->setVisible(false);
}

// Each tool calls this at the end of its work, so the tools may finish in any order. The first row
// whose stage is missing stops it; with none missing, the hand is emptied, touch goes off for good
// and the next button follows after 0.3 seconds.
void LaserScreen::CheckScreenComplete() {
    for (const ToolRow& row : tools) {
        if (!has(row.completes)) return;
    }
    heldTool = nullptr;
    setTouchEnabled(false);
    scheduleOnce(&GameplayScreen::NextBtnAnimation, 0.3);
}

// --- the laser and the cut -------------------------------------------------------------------

void LaserScreen::addLaserExtras() {
    chestRing->setVisible(true);
    // The laser gets its own pointer because the timed steps that follow move it without going
    // through heldTool.
    laser = heldTool;
    laserBeam = TS::addAt(laser.get(), image("beam"), {1.f, 1.f}, -1);
    laserBeam->setVisible(false);
}

// It answers false even on contact. The contact itself starts the timed cut and switches touch
// off, so the drag can't start it a second time.
bool LaserScreen::moveLaser(Vec2 /*p*/) {
    if (!helping::childToChildCollision(character.get(), chestRing.get(), heldTool.get(), toolMarker.get())) {
        return false;
    }
    reachStage(LaserStage::LaserPlaced);
    moveLaserToPostion();
    return false;
}

// The laser shifts left and down by 15 percent of its box, so 30 and 15 for a box of 200 by 100.
// That takes 0.2 seconds and the cut starts at 0.3, when the laser stands still.
void LaserScreen::moveLaserToPostion() {
    setTouchEnabled(false);
    const auto box = laser->boundingBox().size;
    laser->runAction(engine::moveTo(0.2, laser->position() + Vec2{-0.15f * box.width, -0.15f * box.height}));
    scheduleOnce(&LaserScreen::openBody, 0.3);
}

void LaserScreen::openBody() {
    moveLaserBeamCut();
    // From here update() runs every frame until maskHalfImage() has uncovered the whole cut and
    // stops it.
    scheduleUpdate();
}

void LaserScreen::moveLaserBeamCut() {
    laserBeam->setVisible(true);
    chestRing->setVisible(false);
    const float bottom = character->position().y - 0.68f * character->boundingBox().size.height;
    laser->runAction(engine::moveTo(1.5, {laser->position().x, bottom}));
    // The way down takes 1.5 seconds, so the beam goes out just after the laser has reached the
    // bottom.
    scheduleOnce(&LaserScreen::moveLaserOut, 1.6);
}

void LaserScreen::update(float /*dt*/) {
    cut->setVisible(true);
    maskHalfImage(cut.get());
}

// The height grows by 5 until it is no longer below cutHeight, and the next call ends the work.
// For a height of 12 the calls show 5, 10 and 15 rows, and the fourth brings in the hint and stops
// the updates. It counts frames, not seconds, so its length follows the frame rate while the
// laser's moves do not.
void LaserScreen::maskHalfImage(Sprite* cutSprite) {
    // The cut is uncovered five rows a frame as the laser goes down.
    if (static_cast<float>(revealHeight) < cutHeight) {
        revealHeight += 5;
        cutSprite->setTextureRect({0.f, 1.f, cutSprite->boundingBox().size.width, static_cast<float>(revealHeight)});
        return;
    }
    if (variant.tapHint == TapHint::SlidesIn) moveInTapHint();
    revealHeight = 0;
    unscheduleUpdate();
}

void LaserScreen::moveLaserOut() {
    laserBeam->setVisible(false);
    if (variant.tapHint == TapHint::OnPatient) tapHint->setVisible(true);
    laser->runAction(engine::moveTo(1.5, {w(-1.5f), laser->position().y}));
    // The laser needs 1.5 seconds to leave, so the first press on the cut is possible only when it
    // is out of the way.
    scheduleOnce(&GameplayScreen::enableMainTouch, 1.8);
    reachStage(LaserStage::LaserLeft);
}

void LaserScreen::moveInTapHint() { tapHint->runAction(engine::moveTo(0.6, {w(0.5f), tapHint->position().y})); }

// It runs a move to where the hint already stands: the hint stays.
void LaserScreen::moveOutTapHint() { tapHint->runAction(engine::moveTo(0.6, tapHint->position())); }

void LaserScreen::widenCut() {
    const float sy = cut->scaleY();
    cut->runAction(
        engine::sequence({engine::scaleTo(0.1, 1.8f * cutBaseScaleX, sy), engine::scaleTo(0.1, cutBaseScaleX, sy)}));
    // The cut pulses on every press, but only the third goes on to open the body. Reaching
    // BodyOpened then makes pressed() ignore further presses, so the count doesn't run past 3.
    if (++tapCount != 3) return;
    reachStage(LaserStage::BodyOpened);
    if (variant.tapHint == TapHint::SlidesIn) {
        moveOutTapHint();
    } else {
        tapHint->setVisible(false);
    }
    scheduleOnce(&LaserScreen::OpenStomach, variant.openDelay);
}

// The cut gives way to the body, which unfolds from no width with a small bounce in 0.7 seconds.
// With a base scale of 0.8 it goes to 0.88, back to 0.72 and rests at 0.8. The height stays as it
// is.
void LaserScreen::OpenStomach() {
    if (variant.tapHint == TapHint::SlidesIn) tapHint->setVisible(false);
    cut->setVisible(false);
    body->setScaleX(0.f);
    const float sy = body->scaleY();
    const float b = bodyBaseScaleX;
    body->runAction(engine::sequence(
        {engine::scaleTo(0.3, 1.1f * b, sy), engine::scaleTo(0.2, 0.9f * b, sy), engine::scaleTo(0.2, b, sy)}));
}

// --- water machine ---------------------------------------------------------------------------

void LaserScreen::addWaterExtras() {
    auto jet = engine::ParticleSystem::create("shuiguan_water.plist");
    jet->setScaleX(-1.f);
    jet->setPosition(pointOf(heldTool.get(), {0.35f, 0.9f}));
    jet->setTag(kJetTag);
    heldTool->addChild(jet, -1);
}

// The marker's contact and the recorded finger movement together decide how far the dirt is rubbed
// off. The answer is true for any contact, also for the rub that finishes the job.
bool LaserScreen::moveWater(Vec2 p) {
    const bool contact = helping::childToChildCollision(heldTool.get(), toolMarker.get(), body.get(), dirt.get());
    const RubbedDirt::Rub rub = dirtWashed.rub(dirt.get(), contact);
    if (rub == RubbedDirt::Rub::Gone) washAway(p);
    return rub != RubbedDirt::Rub::NoContact;
}

void LaserScreen::washAway(Vec2 p) {
    // The stage must be complete before CheckScreenComplete() below, or the last tool's work would
    // not be counted.
    complete(LaserStage::Washed, true);
    FireWorks(p);
    dirt->setVisible(false);
    dirt->setPosition(w(0.5f), h(-0.5f));
    CheckScreenComplete();
}

// --- dropper ---------------------------------------------------------------------------------

void LaserScreen::addDropperExtras() {
    for (int k = 0; k < 4; ++k) {
        if (!infectionDone[k]) infectionRings[k]->setVisible(true);
    }
}

// The flags are set on contact, so InfectionsReached comes before the last infection is treated.
// InfectionsCleared follows only after the last squeeze in DropperClick(). Contact is tested with
// the whole tool here, not with its marker.
bool LaserScreen::moveDropper(Vec2 /*p*/) {
    bool atWork = false;
    for (int k = 0; k < 4; ++k) {
        if (!helping::childCollision(body.get(), infections[k].get(), heldTool.get())) continue;
        atWork = true;
        SetDropperPosotion(infections[k].get());
        infectionRings[k]->setVisible(false);
        infectionDone[k] = true;
    }
    if (allOf(infectionDone)) reachStage(LaserStage::InfectionsReached);
    return atWork;
}

// The dragged tool is hidden and the dropper that answers to clicks takes its place, a little
// right of and above the infection. Touch stays off until DropperClick() has finished with it.
void LaserScreen::SetDropperPosotion(Sprite* infection) {
    setTouchEnabled(false);
    heldTool->setVisible(false);
    const Vec2 q = helping::getPositionInParent(body.get(), infection);
    dropper.parkOver(infection, {q.x + Utils::getWidth(45.f), q.y + Utils::getHeight(150.f)});
}

void LaserScreen::DropperClick() {
    if (dropper.squeeze(this, {w(0.5f), h(-0.2f)})) return;
    // The fourth squeeze takes the infection away and gives the toolbox back.
    hideInfectionRings();
    if (heldTool) heldTool->removeFromParent();
    heldTool = nullptr;
    // Touch must come back before CheckScreenComplete(), which switches it off again if this was
    // the last tool.
    setTouchEnabled(true);
    if (allOf(infectionDone)) complete(LaserStage::InfectionsCleared, true);
    CheckScreenComplete();
    trayBusy = false;
    column.putBack();
}

// --- kidney tweezers and tray ----------------------------------------------------------------

void LaserScreen::ChangeInsectsImages() { germTray.wriggle(); }

void LaserScreen::addArrows(const std::string& image, bool first, bool second, bool pulse) {
    const bool wanted[2] = {first, second};
    for (int k = 0; k < 2; ++k) {
        if (!wanted[k]) continue;
        auto arrow = TS::addAt(body.get(), image, kArrowsAt[k]);
        arrow->setTag(kArrowTags[k]);
        if (pulse) TS::pulseForever(arrow.get());
    }
}

void LaserScreen::addTweezersExtras() { addArrows("indication_arrow.png", true, true, true); }

bool LaserScreen::moveTweezers(Vec2 /*p*/) {
    // These two copies keep the tool and its tip alive and at hand, because CheckScreenComplete()
    // below may clear heldTool.
    const RefPtr<Sprite> tweezers = heldTool;
    const RefPtr<Sprite> tip = toolMarker;
    if (germTray.allTaken()) {
        // The stage doubles as a guard: the handler runs on every move, but the tray's last exit
        // is scheduled only once.
        if (has(LaserStage::GermsOnTray)) return false;
        scheduleOnce(&LaserScreen::MoveBackTray, 0.5);
        complete(LaserStage::GermsOnTray, false);
        CheckScreenComplete();
    }
    // The tray's state is read before and after the pick, so trayBusy is set only by the move that
    // calls the tray in.
    const bool trayWasOut = germTray.out();
    const GermTray::Pick pick = germTray.pick(tweezers.get(), tip.get());
    if (!trayWasOut && germTray.out()) trayBusy = true;  // it comes in for the germ
    if (pick == GermTray::Pick::Busy) return false;
    if (germTray.overSlot(tweezers.get())) {
        ClipOnTray();
        setTouchEnabled(false);
    }
    return false;
}

void LaserScreen::MoveBackTray() {
    if (germTray.slideOut()) trayBusy = false;
}

// The germ is laid down at once, the tray starts to leave after 0.1 seconds and touch returns
// after 0.5, so the tweezers can't be moved while it sets off.
void LaserScreen::ClipOnTray() {
    germTray.layDown(heldTool.get());
    scheduleOnce(&LaserScreen::MoveBackTray, 0.1);
    scheduleOnce(&LaserScreen::setTrue, 0.5);
}

void LaserScreen::setTrue() { setTouchEnabled(true); }

// --- lungs injection -------------------------------------------------------------------------

void LaserScreen::addInjectionExtras() {
    // pimpleActive names the pimple injected last. Before the first injection both arrows show;
    // after pimple 0 it is {true, false}, so only the arrow at pimple 1 appears.
    addArrows("indication_arrow_pimples-Lungs.png", !pimpleActive[0], !pimpleActive[1], true);
}

bool LaserScreen::moveInjection(Vec2 /*p*/) {
    bool atWork = false;
    for (int k = 0; k < 2; ++k) {
        if (!helping::childToChildCollision(body.get(), pimples[k].get(), heldTool.get(), toolMarker.get())) continue;
        injectPimple(k, k == 0 ? 0.5f : 0.7f);
        atWork = true;
    }
    // This stage means both pimples have been touched by the needle. PimplesHealed comes later,
    // from RemoveInjection().
    if (allOf(pimpleDone)) reachStage(LaserStage::PimplesInjected);
    return atWork;
}

void LaserScreen::injectPimple(int k, float yFactor) {
    // Exactly one pimple is active at a time, and InjectionDirt() shrinks that one.
    pimpleActive = {k == 0, k == 1};
    setTouchEnabled(false);
    // The syringe settles on the pimple.
    const Vec2 at = pimples[k]->position();
    // The pimple's place is in the body's coordinates and is converted to world coordinates for
    // the tool. The factor lowers the syringe: with 0.5 a pimple at height 200 puts it at 100,
    // with 0.7 at 140.
    heldTool->setPosition(body->convertToWorldSpace({at.x, yFactor * at.y}));
    scheduleOnce(&LaserScreen::InjectionAnimation, 0.1);
    SadGestures();
    body->removeChildByTag(kArrowTags[k]);
    pimpleDone[k] = true;
}

// Counted from the contact, this starts at 0.1 seconds, the pimple shrinks from 0.3 to 1.5 and the
// syringe is taken away at 1.7. RemoveInjection() must stay behind the end of the shrinking.
void LaserScreen::InjectionAnimation() {
    scheduleOnce(&LaserScreen::InjectionDirt, 0.2);
    scheduleOnce(&LaserScreen::RemoveInjection, 1.6);
    Syringe::inject(heldTool.get());
}

void LaserScreen::InjectionDirt() {
    for (int k = 0; k < 2; ++k) {
        if (pimpleActive[k]) pimples[k]->runAction(engine::scaleTo(1.2, 0.f));
    }
}

void LaserScreen::RemoveInjection() {
    if (heldTool) EventComp(heldTool.get());
    if (allOf(pimpleDone)) complete(LaserStage::PimplesHealed, true);
    trayBusy = false;
    // As with the dropper, touch is switched on before the check, so that a finished screen can
    // leave it off.
    setTouchEnabled(true);
    CheckScreenComplete();
}

void LaserScreen::EventComp(engine::Node* tool) {
    column.putBack();
    // Thrown off the left edge; it stays the held tool and comes back under the next drag.
    tool->runAction(engine::moveTo(0.1, {-7.4f * tool->position().x, tool->position().y}));
    removeArrows();
    trayBusy = false;
}

}  // namespace game
