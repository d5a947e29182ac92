/*
 * Plays the last treatment of the stomach as three toolbox tasks followed by a chain of timed
 * steps. A dragged tool arrives in toolMoved(), and a finished task leads to
 * CheckScreenComplete(), which starts the chain once all three are done. From
 * closeStomachAnimation() on, one step schedules the next, except after SyrupHint(), where the
 * chain waits for the spoon to be dragged onto the hint. heldTool and hint serve both halves:
 * first a tool and its arrow, later the spoon and the circle over the mouth.
 */
#include "game/screens/stomach/StomachClose.h"

#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "game/helpers/helping.h"
#include "game/layout/Utils.h"
#include "game/screens/frame/Places.h"
#include "game/screens/laser/TreatmentSprites.h"
#include "game/screens/stomach/StomachLayout.h"

namespace game {

namespace {

// The upper right corner of the tool, 95% across and 99% up. The vacuum and the camera make
// contact there, while the cotton, having no probe, uses its own box.
constexpr engine::Vec2 kTip{0.95f, 0.99f};

// Each: its button {image, tag, z, slot}, the tag and image of the tool in the hand, the design
// point of its hint and its probe.
std::vector<StomachToolScreen::Tool> closingTools() {
    // The column reads, from the box down: vacuum, cotton, camera.
    return {
        {{"button_051-Stomach.png", 1, 2, 2}, 1, "cotton-Stomach.png", {384.f, 358.4f}},
        {{"button_061-Stomach.png", 2, 1, 1}, 2, "vaccum-Stomach.png", {345.6f, 358.4f}, kTip},
        {{"button_071-Stomach.png", 3, 1, 3}, 3, "lazer_camera-Stomach.png", {345.6f, 358.4f}, kTip},
    };
}

FrameConfig frameConfig() {
    FrameConfig c = StomachLayout::frame("FinalScreenStomach", 4.2f, true);
    c.callAdDelay = 4.0f;
    c.fireworksZ = 100;
    // The cotton's fireworks only show their particles.
    c.fireworksChime = false;
    return c;
}

}  // namespace

// The order of the list must match ToolIndex, since refuses(), toolMoved() and finishTool() know a
// tool by its position there.
StomachClose::StomachClose() : StomachToolScreen(frameConfig(), closingTools()) {}

void StomachClose::CreateScreen() {
    addBackground(this, "bg-3.png");
    const engine::Vec2 faceAt{0.495f, 0.61f};
    faceSprite = StomachLayout::addPatient(
        this, characterImage("gp2-character-%d.png"),
        {"gp3-smile-Stomach.png", "gp3-normal-Stomach.png", "gp3-sad-Stomach.png", 0.7f, faceAt, false, true});
    stomach = place(this, "stomach-Stomach.png", {w(0.51f), h(0.243f)});
    // The camera's hidden target on the stomach.
    cameraTarget = place(this, "black_container-Stomach.png", designPoint(368.64f, 245.76f));
    cameraTarget->setScale(0.8f * helping::getDeviceScale(cameraTarget.get()));
    cameraTarget->setVisible(false);

    cottonDirt = place(this, "dirt_5-Stomach.png", {w(0.53f), h(0.28f)});
    // The vacuum's patch is there from the start, almost invisible.
    vacuumPatch = place(this, "dirt_6-Stomach.png", {w(0.51f), h(0.25f)});
    vacuumPatch->setOpacity(5);

    spoon = place(this, "spoon-Stomach.png", designPoint(384.f, 153.6f), 8);
    spoon->setVisible(false);
    medicine = TreatmentSprites::addAt(spoon.get(), "dawa-Stomach.png", {0.18f, 0.85f});
    // With the anchor on the top edge, the scaling in MedDrinkAnimation() draws the medicine up to
    // that edge instead of into its middle.
    medicine->setAnchorPoint({0.5f, 1.f});

    bottle = place(this, "medicine-Stomach.png", {w(0.5f), h(-0.2f)});
    bottle->setVisible(false);

    createToolbox();
}

bool StomachClose::refuses(std::size_t i) const {
    // Once the close-up exists the camera is not given out again.
    return isDone(i) || (i == camera && germView.exists());
}

void StomachClose::pressed(engine::Vec2 p) {
    // The spoon is taken from the bottle only, shown or not.
    if (helping::ifContainPoint(bottle.get(), p)) heldTool = spoon;
    if (!germView.exists()) return;
    const StomachGermView::TapResult hit = germView.tap(p);
    if (hit.burst) schedule(&StomachClose::RemovePop, 0.1);
    // One germ reports a hit without a burst, so the check for the last germ must not hang on the
    // burst.
    if (hit.hit) CheckAllInsects();
}

bool StomachClose::moving(const engine::Touch& touch) {
    cottonWiped.moved(touch);
    return true;
}

bool StomachClose::movedOwn(engine::Vec2 p) {
    if (heldTool != spoon) return false;
    spoon->setPosition(p);
    if (!hint || !helping::ifColllide(hint.get(), spoon.get())) return false;
    // Touch goes off at the first contact so that the drink is scheduled once. The spoon then
    // snaps to 0.03 of the height below the circle in both cases: 0.66 against 0.69, or 0.63
    // against 0.66.
    setTouchEnabled(false);
    spoon->setPosition(w(0.65f), characterNumber == 1 ? h(0.66f) : h(0.63f));
    removeHint();
    scheduleOnce(&StomachClose::MedDrinkAnimation, 0.3);
    SadGestures();
    return false;
}

bool StomachClose::toolMoved(std::size_t i, engine::Vec2 p) {
    if (i == cotton) return cottonMoved(p);
    // The vacuum and the camera are held below and left of the finger, at work while their probe
    // is on the hidden patch or the camera's target.
    heldTool->setPosition(p.x - Utils::getWidth(25.f), p.y - Utils::getHeight(200.f));
    engine::Sprite* target = i == vacuum ? vacuumPatch.get() : cameraTarget.get();
    if (!helping::childCollision(heldTool.get(), toolMarker.get(), target)) return false;
    if (i == vacuum) {
        if (!germView.isOpen()) FadeOutAnimation();
        return true;
    }
    // The close-up must be built before ThirdScreenAnimation() slides it in. Touch is off for the
    // 0.5 s between, as another drag ending here would build it again.
    CreateInsectsScrenn();
    setTouchEnabled(false);
    scheduleOnce(&StomachClose::ThirdScreenAnimation, 0.5);
    return true;
}

bool StomachClose::cottonMoved(engine::Vec2 p) {
    helping::playSounds("Cleaning.mp3");
    const RubbedDirt::Rub rub =
        cottonWiped.rub(cottonDirt.get(), helping::ifColllide(heldTool.get(), cottonDirt.get()));
    if (rub == RubbedDirt::Rub::Gone) {
        FireWorks(p);
        cottonDirt->setVisible(false);
        finishTool(cotton);
        EventComp(heldTool.get());
        // If this was the last task, the stomach starts to close 0.3 s from here, the flung cotton
        // is removed at 0.5 s and SyrupAnimation() begins at 1.0 s.
        CheckScreenComplete();
    }
    return rub != RubbedDirt::Rub::NoContact;
}

bool StomachClose::lifting() {
    // Lifting the finger cuts the cotton's wiping sound.
    engine::Director::instance().audio().pauseAllEffects();
    if (toolboxOpen) return true;
    if (heldTool) heldTool->setVisible(false);
    return false;
}

void StomachClose::released() {
    // A spoon let go of leaves the patient's mouth for the bottle again.
    if (heldTool == spoon) spoon->setVisible(false);
}

// Fades the patch in, not out, over 1.5 s while the vacuum works. vacuumStarted keeps further
// drags from restarting it, and RemoveVaccum() follows when the patch is fully visible.
void StomachClose::FadeOutAnimation() {
    if (vacuumStarted) return;
    vacuumPatch->setOpacity(0);
    vacuumPatch->runAction(engine::fadeIn(1.5));
    vacuumStarted = true;
    scheduleOnce(&StomachClose::RemoveVaccum, 1.5);
}

void StomachClose::RemoveVaccum() {
    EventComp(heldTool.get());
    // The patch outlasts the tool: 3.3 s from here it starts a fade of 3 s. If the vacuum was the
    // last task, closeStomachAnimation() has hidden the patch by then and the fade runs unseen.
    scheduleOnce(&StomachClose::RemoveVaccumDirt, 3.3);
    finishTool(vacuum);
    CheckScreenComplete();
}

void StomachClose::RemoveVaccumDirt() {
    vacuumPatch->setOpacity(255);
    vacuumPatch->runAction(engine::fadeOut(3.0));
}

void StomachClose::EventComp(engine::Sprite* tool) {
    // A refused fling has not turned touch off, so there is nothing to undo. Otherwise the fling
    // takes 0.4 s and RemoveImageTomove() gives touch back at 0.5 s. It has to run before
    // makeImageNull(), which drops the pointer it needs to take the tool off the screen.
    if (!flingTool(tool, 20.f, 3.4f)) return;
    scheduleOnce(&StomachClose::RemoveImageTomove, 0.5);
    scheduleOnce(&StomachClose::makeImageNull, 0.5);
}

void StomachClose::RemoveImageTomove() {
    removeHint();
    removeHeldTool();
    setTouchEnabled(true);
}

void StomachClose::makeImageNull() { heldTool.reset(); }

void StomachClose::CheckScreenComplete() {
    if (allDone()) scheduleOnce(&StomachClose::closeStomachAnimation, 0.3);
}

void StomachClose::closeStomachAnimation() {
    const float s = stomach->scaleX();
    const float sy = stomach->scaleY();
    stomach->runAction(engine::sequence({engine::scaleTo(0.2, 1.1f * s, sy), engine::scaleTo(0.3, 0.f, sy)}));
    cottonDirt->setVisible(false);
    vacuumPatch->setVisible(false);
    scheduleOnce(&StomachClose::SyrupAnimation, 0.7);
}

void StomachClose::SyrupAnimation() {
    removeHeldTool();
    spoon->setVisible(true);
    setTouchEnabled(false);
    bottle->setVisible(true);
    bottle->runAction(engine::moveTo(0.3, {w(0.5f), h(0.2f)}));
    scheduleOnce(&GameplayScreen::enableMainTouch, 0.3);
    scheduleOnce(&StomachClose::SyrupHint, 0.3);
}

void StomachClose::SyrupHint() {
    // From now on the hint is the red circle over the patient's mouth.
    hint = place(this, "red_circle-Stomach.png", {w(0.5f), characterNumber == 1 ? h(0.69f) : h(0.66f)});
    hint->runAction(engine::repeatForever(engine::rotateBy(10.5, 360.f)));
}

void StomachClose::MedDrinkAnimation() {
    medicine->runAction(engine::scaleTo(0.7, 0.f));
    scheduleOnce(&StomachClose::RemoveMed, 0.6);
}

void StomachClose::RemoveMed() {
    removeHeldTool();
    setTouchEnabled(false);
    // The bottle hops up by 0.05 of the height and drops out below; the next button starts as
    // these 0.6 s end.
    bottle->runAction(engine::sequence({
        engine::moveTo(0.3, {w(0.5f), h(0.25f)}),
        engine::moveTo(0.3, {w(0.5f), h(-0.2f)}),
    }));
    scheduleOnce(&GameplayScreen::NextBtnAnimation, 0.6);
}

void StomachClose::CreateInsectsScrenn() {
    germView.build(this, winSize);
    schedule(&StomachClose::ChangeInsectsImages, 0.2);
}

void StomachClose::ThirdScreenAnimation() {
    if (germView.isOpen()) return;
    germView.slide(true);
    // The delay equals the length of the slide, two moves of 0.1 s.
    scheduleOnce(&GameplayScreen::enableMainTouch, 0.2);
    if (heldTool) heldTool->setVisible(false);
    heldTool.reset();
}

void StomachClose::ChangeInsectsImages() { germView.advanceFrame(); }

void StomachClose::RemovePop() { germView.fadePop(); }

void StomachClose::CheckAllInsects() {
    if (germView.allHit()) scheduleOnce(&StomachClose::moveBackThirdScreen, 0.2);
}

void StomachClose::moveBackThirdScreen() {
    germView.slide(false);
    removeHeldTool();
    heldTool.reset();
    setDone(camera);
    // The camera counts as done at once, but the stomach may close only after the close-up has
    // taken its 0.2 s to slide away.
    scheduleOnce(&StomachClose::CheckScreenComplete, 0.2);
    removeHint();
    finishTool(camera);
    RemoveInsects();
}

void StomachClose::RemoveInsects() { germView.hideGerms(); }

}  // namespace game
