/*
 * Runs a kidney operation as a chain of tool drags, timers and stages. The constructor describes
 * the tools as rows, with handlers that run when a tool is taken or moved. A move handler that
 * finds contact marks the kidney or pimple done at once, switches touch off and starts actions and
 * timers, and a later step switches touch on again. Whether a tool's stage is reached is judged
 * from those flags by finish(), called both when the finger lifts and from timer steps. The three
 * treatments may be done in any order, and together they open the stapler, after which presses
 * place the pins.
 */
#include "game/screens/laser/InsectBlood.h"

#include <optional>
#include <utility>

#include "engine/actions/Action.h"
#include "game/helpers/helping.h"
#include "game/layout/Utils.h"
#include "game/screens/laser/TreatmentSprites.h"

namespace game {

namespace {

// The tool buttons, found by these tags among the layer's children, and the tools in the hand.
constexpr int kCameraButton = ToolColumn::buttonTags[0];
// The tag array is not in the order of the tools: the injection is tools[1] but owns
// buttonTags[3], and the blood bag is tools[2] but owns buttonTags[1]. Use these names for a
// button, not the row's index.
constexpr int kInjectionButton = ToolColumn::buttonTags[3];
constexpr int kBloodButton = ToolColumn::buttonTags[1];
constexpr int kStaplerButton = ToolColumn::buttonTags[2];

// released() reads these tags off the held sprite to tell which tool was let go. It uses 0 for an
// empty hand, so no tool may take that value.
enum HeldTag : int { kVacuumTool = 1, kInjectionTool = 2, kBloodTool = 3 };
constexpr int kVacuumRingTag = 688;

constexpr const char* kMarkerImage = "black_container.png";

// The view's germs change their images as they wriggle; these tags let the runner's scripts
// find them.
enum GermViewTag : int { kGermViewTag = 30, kFirstGermTag = 31 };

// The germ view's eight germs.
constexpr GermSpot kViewGerms[8] = {
    {"1germ_%d.png", {0.2f, 0.2f}},   {"1germ_%d.png", {0.2f, 0.5f}},  {"2germ_%d.png", {0.4f, 0.65f}},
    {"2germ_%d.png", {0.5f, 0.75f}},  {"2germ_%d.png", {0.7f, 0.35f}}, {"3germ_%d.png", {0.65f, 0.45f}},
    {"3germ_%d.png", {0.85f, 0.15f}}, {"3germ_%d.png", {0.62f, 0.7f}},
};

}  // namespace

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;
using TS = TreatmentSprites;

// The rows must stay in the order vacuum, injection, blood bag, stapler, because the handlers
// below are attached by index and the timer steps unpause tools[0] and tools[1]. The stapler has
// no held image or move handler: its whole work starts when it is taken.
InsectBlood::InsectBlood() : GameplayScreen(makeFrameConfig()) {
    using S = KidneyStage;
    // The vacuum, injection and blood bag go to the kidneys one at a time and wait in their
    // buttons until their work is done; then the stapler closes the body.
    // A treatment tool hangs under the finger, waits in its button while in the hand and goes
    // out of play once its stage is reached.
    // Each has its own contact marker: where it touches the kidney or pimple.
    const auto treatment = [](ToolButton button, const char* held, int tag, Vec2 hang, std::optional<Vec2> dragHang,
                              ContactMarker marker, Stage done) {
        return ToolRow{.button = std::move(button),
                       .held = held,
                       .heldTag = tag,
                       .hang = hang,
                       .dragHang = dragHang,
                       .marker = std::move(marker),
                       .until = done,
                       .pausedWhileHeld = true,
                       .completes = done};
    };
    tools = {
        treatment({"camra.png", kCameraButton, 2, 1}, "vaccum.png", kVacuumTool, {-0.25f, -0.28f}, Vec2{-0.25f, -0.42f},
                  {.image = kMarkerImage, .at = {0.92f, 0.98f}, .lift = 0.3f, .scale = 0.5f}, S::Vacuumed),
        treatment({"injection.png", kInjectionButton, 1, 2}, "injection_1.png", kInjectionTool, {-0.25f, -0.42f},
                  std::nullopt, {.image = kMarkerImage, .at = {0.48f, 0.05f}, .scale = 0.2f}, S::Injected),
        treatment({"blood-bag.png", kBloodButton, 1, 3}, "blood-injection.png", kBloodTool, {-0.25f, -0.28f},
                  Vec2{-0.32f, 0.05f}, {.image = kMarkerImage, .at = {0.93f, 0.9f}, .scale = 0.3f}, S::Transfused),
        // The stapler's tick shows only at the very end, never when the toolbox opens.
        {.button = {"stappler.png", kStaplerButton, 1, 4},
         .from = S::Treated,
         .until = S::Closing,
         .toolboxWaits = false,
         .take = [this](Vec2) { closeChest(); }},
    };
    // Taking a tool again for the second kidney shows just the ring that is left: with
    // kidneyVacuumed at {true, false} only ring 1 appears.
    tools[0].take = [this](Vec2) { showRings(vacuumRings, kidneyVacuumed); };
    tools[0].move = [this](Vec2) { return moveVacuum(); };
    tools[1].move = [this](Vec2) { return moveInjection(); };
    // The bag slides in beside the patient each time its tool is taken, and moves out again only
    // when both kidneys have their blood.
    tools[2].take = [this](Vec2) {
        showRings(bloodRings, kidneyTransfused);
        bloodBagMoveIn();
    };
    tools[2].move = [this](Vec2) { return moveBloodTool(); };
}

// It only switches rings on. Rings of finished kidneys stay hidden because the move and release
// steps hid them before.
void InsectBlood::showRings(const std::array<RefPtr<Sprite>, 2>& rings, const std::array<bool, 2>& done) {
    for (int k = 0; k < 2; ++k) {
        if (!done[k]) rings[k]->setVisible(true);
    }
}

// The tool's own stage is reached before the three are checked together, so the last treatment
// counts itself. Say Vacuumed and Injected are reached and done is {true, true} for the blood bag:
// Transfused is reached, the check passes and Treated follows, which is the stapler row's starting
// stage. With {true, false} nothing changes and the answer is false.
bool InsectBlood::finish(const std::array<bool, 2>& done, Stage stage) {
    if (!allOf(done)) return false;
    reach(stage);
    if (stages.hasAll({KidneyStage::Vacuumed, KidneyStage::Injected, KidneyStage::Transfused})) {
        reach(KidneyStage::Treated);
    }
    return true;
}

// It is static because the constructor calls it to build the base class, before any member of this
// class exists.
FrameConfig InsectBlood::makeFrameConfig() {
    FrameConfig c = treatmentFrame("", false);
    c.nextScreen = "FinalScreen";
    c.sadInterval = 7.2f;
    c.firstToolboxTapEnablesTouch = true;
    c.callAdDelay = 5.0f;
    c.useOrgansFace();
    // The germ view and the pins answer with the toolbox closed.
    c.toolbox.pressNeedsOpenBox = false;
    // The fireworks burst above everything, the germ view included.
    c.fireworksZ = HeldTool::z;
    return c;
}

// --- layout ----------------------------------------------------------------------------------

void InsectBlood::CreateScreen() {
    // The order matters: the body hangs on the character, and the rings, pimples and blood bag are
    // placed by measuring the body or the character.
    createPatient();
    createBody();
    createBoxMenu("close_box.png", referencePoint(99.84f, 839.68f), "forward.png");
    // The vacuum's rings, the pimples, the blood bag and its rings, in this order on the body.
    for (int k = 0; k < 2; ++k)
        vacuumRings[k] = TS::addTurningRing(body.get(), "indication-ring.png", kidneyRingAt(k), 0.7f);
    // Both rings carry the same tag, so it marks the kind of ring and not the kidney. The code
    // here tells the kidneys apart by array index, 0 for left and 1 for right.
    for (auto& ring : vacuumRings) ring->setTag(kVacuumRingTag);
    pimples[0] = TS::addAt(body.get(), "gameplay-3-injection-pimple-1.png", {0.3f, 0.27f});
    pimples[1] = TS::addAt(body.get(), "gameplay-3-injection-pimple-2.png", {0.7f, 0.27f});
    createBloodBag();
    for (int k = 0; k < 2; ++k) bloodRings[k] = TS::addTurningRing(body.get(), "indication-ring.png", kidneyRingAt(k));

    organBaseScale = lungs->scale();
}

void InsectBlood::createPatient() {
    addBackground(this, "bg-3.png");

    const Vec2 patientAt = referencePoint(kPatientSpot);
    for (const char* image : {"gameplay-two-bed.png", "gameplay-3-shadow.png"}) place(this, image, patientAt);
    character = place(this, characterImage("gp3-character-%d.png"), patientAt);
    faceSprite = character;

    // Overlays the patient's art expects; the face reactions swap the character's own image.
    auto laughTemplate = Sprite::create("gp3-laugh.png");
    // This sprite is not added to the scene. It only lends its position to the sad overlay placed
    // below.
    laughTemplate->setPosition(pointOf(character.get(), {0.505f, 0.77f}));
    TS::addAt(character.get(), "gp3-simle.png", {0.505f, 0.77f})->setVisible(false);
    place(this, characterImage("gp3-sad-%d.png"), laughTemplate->position())->setVisible(false);
    place(this, characterImage("gp3-eye-close-%d.png"), pointOf(character.get(), {0.506f, 0.86f}))->setVisible(false);
    auto cut = TS::addAt(character.get(), "lazer-cut.png", {0.52f, 0.55f});
    cut->setAnchorPoint({0.5f, 1.f});
    cut->setVisible(false);
}

void InsectBlood::createBody() {
    // The chest cut and the pin marks lie under the body until the stapler closes it.
    TS::addAt(character.get(), "chestCut.png", {0.51f, 0.38f});
    // The loop runs over the height table and writes pinMarks unchecked, so the table may hold at
    // most five heights. placePins() uses all five marks, so it may not hold fewer either.
    for (std::size_t k = 0; k < kPinHeights.size(); ++k) {
        pinMarks[k] = TS::addAt(character.get(), "pin-hint.png", {kPinColumnX, kPinHeights[k]});
    }

    body = TS::addAt(character.get(), "body.png", {0.51f, 0.38f});
    lungs = TS::addAt(body.get(), "gamplay-3-lungs.png", {0.51f, 0.62f});
    heart = TS::addAt(body.get(), "gp-3heart.png", {0.51f, 0.63f});
    TS::addAt(body.get(), "heart-2.png", {0.5f, 0.8f});
    // Each red kidney lies under its kidney and shows as the kidney fades out.
    TS::addAt(body.get(), "gameplay-3-kidney-red-left.png", {0.3f, 0.2f});
    TS::addAt(body.get(), "gameplay-3-kidney-red-rite.png", {0.7f, 0.2f});
    // The image numbers run against the index: kidneys[0] is the left one and uses kidney-2.png.
    // suckBlood() relies on index 0 being the left kidney.
    kidneys[0] = TS::addAt(body.get(), "kidney-2.png", {0.3f, 0.2f});
    kidneys[1] = TS::addAt(body.get(), "kidney-1.png", {0.7f, 0.2f});
}

Vec2 InsectBlood::kidneyRingAt(int k) const {
    // Both rings stand at the left ring's height.
    const Vec2 left = pointOf(body.get(), {0.3f, 0.16f});
    // The height of 0 given for the right ring is dropped, as only x is taken from that point.
    return k == 0 ? left : Vec2{pointOf(body.get(), {0.7f, 0.f}).x, left.y};
}

void InsectBlood::createBloodBag() {
    bloodBag = place(this, "blood-beg-1.png", bagPoint(0.8f));
    bloodLevel = TS::addAt(bloodBag.get(), "blood-beg-2.png", {0.44f, 0.2f}, -1);
    // Anchored at its bottom edge, the blood sinks from the top when its height is scaled down.
    bloodLevel->setAnchorPoint({0.5f, 0.f});
    // The full scale is kept because each transfusion shrinks the level from its present height.
    // Without the reset in transfused() the second one would start at 0.2 and end at 0.04 of the
    // full height.
    bloodLevelScale = bloodLevel->scale();
}

// The share is counted sideways from the character's position. With x at 400 and a box 300 wide,
// 0.8 gives 640, where the bag waits, and 0.35 gives 505, where it stands while its tool is used.
Vec2 InsectBlood::bagPoint(float widthShare) const {
    const Vec2 c = character->position();
    const auto box = character->boundingBox().size;
    return {c.x + widthShare * box.width, c.y + 0.15f * box.height};
}

// --- touches ---------------------------------------------------------------------------------

bool InsectBlood::pressFirst(Vec2 p) {
    if (!germViewOpen) return true;
    popGerms(p);
    return false;
}

void InsectBlood::pressed(Vec2 p) {
    if (has(KidneyStage::Closing)) placePins(p);
}

// Pins may be placed in any order, and a press that lies on two marks fills both. A flag is never
// cleared, so a placed pin stays; released() looks for the full set when the finger lifts.
void InsectBlood::placePins(Vec2 p) {
    for (int k = 0; k < 5; ++k) {
        if (!helping::childContainsPoint(character.get(), pinMarks[k].get(), p)) continue;
        helping::playSounds("pinPlacement.mp3");
        pinPlaced[k] = true;
        helping::chnageImages(pinMarks[k].get(), "pin.png");
    }
}

// A target counts as done from the moment of contact, before its animation has run, so it can't be
// started twice. If the marker touches both, the lower index wins: with {false, false} the answer
// is 0, with {true, false} it is 1.
int InsectBlood::reachTarget(const std::array<RefPtr<Sprite>, 2>& targets, std::array<bool, 2>& done) {
    for (int k = 0; k < 2; ++k) {
        if (done[k] ||
            !helping::childToChildCollision(body.get(), targets[k].get(), heldTool.get(), toolMarker.get())) {
            continue;
        }
        done[k] = true;
        // Whoever starts work on the returned target must see that touch comes back:
        // createGermScreen(), createinjectionAgain() and transfused() do this for the three tools.
        setTouchEnabled(false);
        return k;
    }
    return -1;
}

bool InsectBlood::moveVacuum() {
    const int k = reachTarget(vacuumRings, kidneyVacuumed);
    if (k < 0) return false;
    vacuumRings[k]->setVisible(false);
    // The toolbox stays locked as long as the germ view covers the screen; removeGermsBG() frees
    // it.
    boxMenu->setEnabled(false);
    createGermScreen();
    return true;
}

bool InsectBlood::moveInjection() {
    const int k = reachTarget(pimples, pimpleInjected);
    if (k >= 0) injectionWork(heldTool.get(), pimples[k].get());
    return k >= 0;
}

bool InsectBlood::moveBloodTool() {
    const int k = reachTarget(bloodRings, kidneyTransfused);
    if (k < 0) return false;
    for (auto& ring : bloodRings) ring->setVisible(false);
    suckBlood(kidneys[k].get(), toolMarker.get());
    return true;
}

// The held tool's tag decides which flags are looked at. The vacuum reaches its stage only here,
// since removeGermsBG() hides the tool but leaves it in the hand. The other two tools also test
// for their end in their last timer step, so whichever comes first can finish them.
void InsectBlood::released() {
    const int tag = heldTool ? heldTool->tag() : 0;
    if (tag == kVacuumTool) {
        for (auto& ring : vacuumRings) ring->setVisible(false);
        if (finish(kidneyVacuumed, KidneyStage::Vacuumed)) toolDone(kCameraButton, false);
    }
    if (tag == kInjectionTool && finish(pimpleInjected, KidneyStage::Injected)) toolDone(kInjectionButton, false);
    if (tag == kBloodTool) {
        for (auto& ring : bloodRings) ring->setVisible(false);
        if (finish(kidneyTransfused, KidneyStage::Transfused)) moveOutBlood();
    }
    // The pins belong to no held tool, so this is tested on each lift whatever the tag. It ends
    // the stapler's work and offers the way to the next screen.
    if (allOf(pinPlaced)) {
        column.putBack(kStaplerButton);
        toolDone(kStaplerButton, false);
        nextButton->setVisible(true);
        NextBtnAnimation();
    }
    // A closed box leaves its empty slot in view until the finger is lifted.
    if (!toolboxOpen) column.hideEmptySlot();
    unpauseAll();
}

// --- vacuum and germ view --------------------------------------------------------------------

void InsectBlood::createGermScreen() {
    for (auto& ring : vacuumRings) ring->setVisible(false);
    germView = Sprite::create("stomach_inner_screen.png");
    Utils::makeFullSize(germView.get());
    germView->setPosition(w(0.5f), h(0.5f));
    addChild(germView, HeldTool::z, kGermViewTag);
    TS::addGerms(germView.get(), kViewGerms, kFirstGermTag, viewGerms);
    germViewOpen = true;
    // The view is built anew for each kidney, so the flags of the first round must be cleared
    // before the second.
    germPopped.fill(false);
    // reachTarget() switched touch off, but the germs need presses. With germViewOpen already set,
    // drags() holds the vacuum still, so the finger can pop germs without pulling the tool along.
    setTouchEnabled(true);
    germFrames = GermFrameCycle{0, true};
    schedule(&InsectBlood::ChangeInsectsImages, 0.2);
}

void InsectBlood::popGerms(Vec2 p) {
    // Overlapping germs pop together; the eighth germ is the last one tried.
    for (int k = 0; k < 8; ++k) {
        if (germPopped[k] || !helping::childContainsPoint(germView.get(), viewGerms[k].get(), p)) continue;
        // The flag must be set before the burst is made, because createBurstIamnge() checks all
        // eight flags to see whether this was the last germ.
        germPopped[k] = true;
        createBurstIamnge(viewGerms[k].get());
        if (k == 7) return;
    }
}

void InsectBlood::ChangeInsectsImages() { TS::showGermFrame(viewGerms, kViewGerms, germFrames.next()); }

void InsectBlood::createBurstIamnge(Sprite* germ) {
    helping::playSounds("bugKilled1.mp3");
    auto burst = Sprite::create("germs_pop.png");
    burst->setPosition(germ->position());
    germView->addChild(burst, HeldTool::z);
    germ->setVisible(false);
    burst->runAction(engine::sequence(
        {engine::delayTime(0.5), engine::callFuncN([this](engine::Node* n) { removeBurstImage(n); })}));
    // The last burst is hidden after 0.5 seconds, so closing the view after 0.9 leaves time to see
    // it.
    if (allOf(germPopped)) scheduleOnce(&InsectBlood::removeGermsBG, 0.9);
}

// The burst is only hidden. It stays a child of the germ view and leaves the scene with it.
void InsectBlood::removeBurstImage(engine::Node* burst) { burst->setVisible(false); }

void InsectBlood::removeGermsBG() {
    unschedule(&InsectBlood::ChangeInsectsImages);
    germViewOpen = false;
    if (germView) germView->removeFromParent();
    boxMenu->setEnabled(true);
    // The tool is hidden but remains the held one, so that released() still finds the vacuum's tag
    // and can reach its stage.
    if (heldTool && heldTool->tag() == kVacuumTool) heldTool->setVisible(false);
    // The vacuum's row is paused while the tool is held, so it is put back into play here for the
    // second kidney.
    unpause(tools[0]);
    column.putBack(kCameraButton);
    // Whichever kidney was treated, the reward bursts at the left one.
    FireWorks(helping::getPositionInParent(body.get(), vacuumRings[0].get()));
}

// --- injection -------------------------------------------------------------------------------

void InsectBlood::injectionWork(Sprite* injection, Sprite* pimple) {
    helping::playSounds("syringe.mp3");
    scheduleOnce(&InsectBlood::createinjectionAgain, 2.0);
    pimple->runAction(engine::scaleTo(1.0, 0.f));
    helping::chnageImages(injection, "injection_2.png");
    injection->runAction(engine::sequence(
        {engine::delayTime(0.15), engine::callFuncN([this](engine::Node* n) { injectionAgainChange(n); })}));
}

void InsectBlood::injectionAgainChange(engine::Node* injection) {
    helping::chnageImages(static_cast<Sprite*>(injection), "injection_3.png");
    injection->runAction(engine::sequence(
        {engine::delayTime(0.3), engine::callFuncN([this](engine::Node* n) { moveAwayinjection(n); })}));
}

void InsectBlood::moveAwayinjection(engine::Node* injection) {
    injection->runAction(engine::moveTo(1.5, {w(2.f), injection->position().y}));
}

void InsectBlood::createinjectionAgain() {
    // Whichever pimple was treated, the reward bursts at the first one.
    FireWorks(helping::getPositionInParent(body.get(), pimples[0].get()));
    unpause(tools[1]);
    // Touch has been off since the needle met the pimple, and this is what ends the pause.
    setTouchEnabled(true);
    column.putBack(kInjectionButton);
    if (finish(pimpleInjected, KidneyStage::Injected)) toolDone(kInjectionButton, false);
}

// --- blood transfusion -----------------------------------------------------------------------

void InsectBlood::bloodBagMoveIn() { bloodBag->runAction(engine::moveTo(0.5, bagPoint(0.35f))); }

// The kidney fades out over the red one beneath it while the bag's level drops to a fifth of its
// height; the width stays. Both take 1.5 seconds, so the step at 2.6 finds them finished.
void InsectBlood::suckBlood(Sprite* kidney, Sprite* marker) {
    setTouchEnabled(false);
    marker->setVisible(false);
    helping::chnageImages(heldTool.get(), "blood-injection-2.png");
    kidney->runAction(engine::fadeOut(1.5));
    marker->runAction(engine::fadeIn(1.5));
    bloodLevel->runAction(engine::scaleTo(1.5, bloodLevel->scaleX(), 0.2f * bloodLevel->scaleY()));
    // The timer's step takes no argument, so the side is chosen here by comparing the kidney with
    // the left one, and the two small methods below pass it on as 0 or 1.
    scheduleOnce(kidney == kidneys[0].get() ? &InsectBlood::changeLeft : &InsectBlood::changeRight, 2.6);
}

void InsectBlood::changeLeft() { transfused(0); }

void InsectBlood::changeRight() { transfused(1); }

void InsectBlood::transfused(int k) {
    if (heldTool && heldTool->tag() == kBloodTool) {
        heldTool->setVisible(false);
        // With the hand empty, a finger lifted after this reads tag 0 in released() and skips the
        // blood bag's branch.
        heldTool = nullptr;
    }
    FireWorks(helping::getPositionInParent(body.get(), bloodRings[k].get()));
    bloodLevel->setScale(bloodLevelScale);
    setTouchEnabled(true);
    column.putBack(kBloodButton);
    // After the first kidney the bag stays beside the patient with its level full again; after the
    // second it slides away.
    if (finish(kidneyTransfused, KidneyStage::Transfused)) {
        toolDone(kBloodButton, false);
        moveOutBlood();
    }
}

void InsectBlood::moveOutBlood() { bloodBag->runAction(engine::moveTo(0.5, bagPoint(0.8f))); }

// --- stapler ---------------------------------------------------------------------------------

void InsectBlood::closeChest() {
    auto arrow = TS::addAt(character.get(), "indication_arrow-Lungs.png", {0.4f, 0.6f});
    arrow->setScaleX(-1.f);
    setTouchEnabled(false);
    // The body closes sideways and uncovers the chest cut and the pin marks.
    body->runAction(engine::scaleTo(0.5, 0.f, body->scaleY()));
    reach(KidneyStage::Closing);
    scheduleOnce(&GameplayScreen::enableMainTouch, 0.6);
}

}  // namespace game
