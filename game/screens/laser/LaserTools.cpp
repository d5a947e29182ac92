// The steps of the laser screen's tools: the laser and its cut, the water machine, the dropper,
// the kidney's tweezers with the tray and the lungs' injection.
#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/scene/ParticleSystem.h"
#include "game/helpers/helping.h"
#include "game/layout/Utils.h"
#include "game/screens/laser/LaserScreen.h"
#include "game/screens/laser/LaserScreenParts.h"
#include "game/screens/laser/TreatmentSprites.h"

namespace game {

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;
using TS = TreatmentSprites;
using namespace laser;

// --- the laser and the cut -------------------------------------------------------------------

void LaserScreen::pickUpLaser(Vec2 p) {
    auto* laserButton = button(kLaserButton);
    // The toolbox stops taking touches as soon as the laser is in the hand, so no other tool can
    // be picked during the timed steps of the cut.
    boxMenu->setTouchEnabled(false);
    chestRing->setVisible(true);
    helping::createJellyAnimationOnce(laserButton);
    column.takeFrom(laserButton);

    laser = HeldTool::hold(this, variant.tools[LaserTool].held, heldTag(LaserTool), p);
    laser->setPosition(TS::offsetByBox(laser.get(), p, -0.25f, -0.28f));
    heldTool = laser;
    // The beam is a child of the laser, so it travels with it without moves of its own; it stays
    // hidden until the cut starts.
    laserBeam = TS::addAt(laser.get(), variant.beam, {1.f, 1.f}, -1);
    laserBeam->setVisible(false);
    // The tip decides the contact, not the finger; it is there but never seen.
    toolMarker = Sprite::create(kTipMarker);
    toolMarker->setScale(toolMarker->scale() * 0.2f);
    toolMarker->setOpacity(0);
    toolMarker->setPosition(pointOf(laser.get(), {0.95f, 0.99f}));
    laser->addChild(toolMarker);
}

// Runs on a drag until the marker at the laser's tip meets the chest ring. From then on timers
// carry the laser, and the finger has no more part in the cut.
void LaserScreen::moveLaser(Vec2 p) {
    heldTool->setPosition(TS::offsetByBox(heldTool.get(), p, -0.25f, -0.28f));
    if (!helping::childToChildCollision(character.get(), chestRing.get(), heldTool.get(), toolMarker.get())) {
        return;
    }
    reach(LaserStage::LaserPlaced);
    moveLaserToPostion();
}

// Touches go off first, or a further drag would pull the laser out of its scripted path and start
// the cut again. They come back through the timer set in moveLaserOut: 0.3 s to openBody, 1.6 s
// more to moveLaserOut and 1.8 s more to enableMainTouch, about 3.7 s after contact.
void LaserScreen::moveLaserToPostion() {
    setTouchEnabled(false);
    laser->runAction(engine::moveTo(0.2, TS::offsetByBox(laser.get(), laser->position(), -0.15f, -0.15f)));
    // The 0.3 s wait outlasts the 0.2 s move, so the settling move is over before moveLaserBeamCut
    // starts another move on the same sprite.
    scheduleOnce(&LaserScreen::openBody, 0.3);
}

// Starts the laser's way down and the per-frame update together, so the cut appears while the beam
// passes over it.
void LaserScreen::openBody() {
    moveLaserBeamCut();
    scheduleUpdate();
}

void LaserScreen::moveLaserBeamCut() {
    laserBeam->setVisible(true);
    chestRing->setVisible(false);
    // The end of the cut is measured from the patient, not the screen: with the character at y 500
    // and 600 high, the laser stops at 500 - 408 = 92.
    const float bottom = character->position().y - 0.68f * character->boundingBox().size.height;
    laser->runAction(engine::moveTo(1.5, {laser->position().x, bottom}));
    scheduleOnce(&LaserScreen::moveLaserOut, 1.6);
}

// The reveal counts frames and ignores dt. At 60 frames a second it grows by 300 units a second,
// so a cut 450 high would take 1.5 s, the same as the laser's move; another frame rate changes the
// reveal but not the laser.
void LaserScreen::update(float dt) {
    (void)dt;
    cut->setVisible(true);
    maskHalfImage(cut.get());
}

void LaserScreen::maskHalfImage(Sprite* cutSprite) {
    // Each frame shows 5 units more until the height is reached, and the last step may overshoot
    // by less than 5: for a cutHeight of 452 the heights run 5, 10 and so on to 455, and the next
    // frame ends the reveal.
    if (static_cast<float>(revealHeight) < cutHeight) {
        revealHeight += 5;
        cutSprite->setTextureRect(
            {0.f, 1.f, cutSprite->boundingBox().size.width, static_cast<float>(revealHeight)});
        return;
    }
    // This variant's hint waits for the complete cut; the one on the patient is shown in
    // moveLaserOut instead.
    if (variant.tapHint == TapHint::SlidesIn) moveInTapHint();
    revealHeight = 0;
    // Without this the next frame would find revealHeight at 0 and uncover the cut all over again.
    unscheduleUpdate();
}

void LaserScreen::moveLaserOut() {
    laserBeam->setVisible(false);
    if (variant.tapHint == TapHint::OnPatient) tapHint->setVisible(true);
    laser->runAction(engine::moveTo(1.5, {w(-1.5f), laser->position().y}));
    // The wait is longer than the 1.5 s exit, so touches return only after the laser has finished
    // moving. The stage below is reached at once, while the laser is still on its way.
    scheduleOnce(&GameplayScreen::enableMainTouch, 1.8);
    reach(LaserStage::LaserLeft);
}

void LaserScreen::moveInTapHint() { tapHint->runAction(engine::moveTo(0.6, {w(0.5f), tapHint->position().y})); }

void LaserScreen::moveOutTapHint() { tapHint->runAction(engine::moveTo(0.6, tapHint->position())); }

// One tap on the cut: it springs wider and back within 0.2 s. The target widths come from
// cutBaseScaleX and not from the current scale, so quick taps that overlap cannot make the cut
// grow step by step.
void LaserScreen::widenCut() {
    const float sy = cut->scaleY();
    cut->runAction(engine::sequence({engine::scaleTo(0.1, 1.8f * cutBaseScaleX, sy),
                                     engine::scaleTo(0.1, cutBaseScaleX, sy)}));
    // The test is for exactly 3, so the opening is scheduled once; a fourth tap would only make
    // the cut spring again.
    if (++tapCount != 3) return;
    reach(LaserStage::BodyOpened);
    if (variant.tapHint == TapHint::SlidesIn) {
        moveOutTapHint();
    } else {
        tapHint->setVisible(false);
    }
    scheduleOnce(&LaserScreen::OpenStomach, variant.openDelay);
}

void LaserScreen::OpenStomach() {
    if (variant.tapHint == TapHint::SlidesIn) tapHint->setVisible(false);
    cut->setVisible(false);
    // The body unfolds sideways from zero width, a little too wide, a little too narrow, then at
    // its own width. With bodyBaseScaleX 0.8 the steps are 0.88, 0.72 and 0.8, in 0.7 s
    // altogether. The height is passed along unchanged because scaleTo takes both axes.
    body->setScaleX(0.f);
    const float sy = body->scaleY();
    const float b = bodyBaseScaleX;
    body->runAction(engine::sequence({engine::scaleTo(0.3, 1.1f * b, sy), engine::scaleTo(0.2, 0.9f * b, sy),
                                      engine::scaleTo(0.2, b, sy)}));
}

// --- water machine ---------------------------------------------------------------------------

void LaserScreen::addWaterExtras() {
    auto jet = engine::ParticleSystem::create("shuiguan_water.plist");
    jet->setScaleX(-1.f);
    jet->setPosition(pointOf(heldTool.get(), {0.35f, 0.9f}));
    jet->setTag(kJetTag);
    heldTool->addChild(jet, -1);
    // moveWater tests this marker against the dirt, so the jet's end and not the finger decides
    // where washing happens.
    toolMarker = TS::addMarker(heldTool.get(), variant.waterMarker, {0.4f, 0.92f}, 0.5f);
}

void LaserScreen::moveWater(Vec2 p) {
    heldTool->setPosition(p);
    const bool contact = helping::childToChildCollision(heldTool.get(), toolMarker.get(), body.get(), dirt.get());
    // The stroke counter is told about moves without contact too, so this call has to stay ahead
    // of the early return.
    const int strokes = washStrokes.strokes(contact);
    if (!contact) return;
    boxMenu->setTouchEnabled(false);
    // Each stroke in contact washes one step: 256 wash the dirt away.
    for (int i = 0; i < strokes; ++i) {
        const int c = dirtCounter;
        dirtCounter = c - 1;
        // The stroke that finds the counter at 0 finishes the washing. With the counter at 1 and
        // two strokes due, the first lowers it to 0 and the second lowers it to -1 and calls
        // washAway. The return then skips the opacity line, where -1 & 0xFF would be 255, full
        // opacity.
        if (c >= -4 && c <= 0) {
            washAway(p);
            return;
        }
    }
    dirt->setOpacity(dirtCounter & 0xFF);
}

void LaserScreen::washAway(Vec2 p) {
    reach(LaserStage::Washed);
    FireWorks(p);
    dirt->setVisible(false);
    // Hiding a sprite leaves its box where it was, so the dirt is also moved away from the water's
    // reach.
    dirt->setPosition(w(0.5f), h(-0.5f));
    waterDone = true;
    toolDone(kWaterButton, true);
    CheckScreenComplete();
}

// --- dropper ---------------------------------------------------------------------------------

void LaserScreen::addDropperExtras() {
    for (int k = 0; k < 4; ++k) {
        // Infections already reached keep their rings hidden when the dropper is picked up again.
        if (!infectionDone[k]) infectionRings[k]->setVisible(true);
    }
}

// Contact with an infection swaps the dragged dropper for dropperItem, and DropperClick carries on
// from there with dropTarget. infectionDone is set here, at contact, before a single drop has
// fallen.
void LaserScreen::moveDropper(Vec2 p) {
    heldTool->setPosition(p);
    for (int k = 0; k < 4; ++k) {
        if (!helping::childCollision(body.get(), infections[k].get(), heldTool.get())) continue;
        boxMenu->setTouchEnabled(false);
        dropTarget = infections[k];
        SetDropperPosotion(infections[k].get());
        infectionRings[k]->setVisible(false);
        infectionDone[k] = true;
    }
    if (std::all_of(infectionDone.begin(), infectionDone.end(), [](bool d) { return d; })) {
        // This stage means that the last infection has been touched. The tool itself counts as
        // done only in DropperClick, after that infection's fourth tap.
        reach(LaserStage::InfectionsReached);
    }
}

void LaserScreen::SetDropperPosotion(Sprite* infection) {
    // Dragging stops while the drops are given; the fourth tap in DropperClick turns touches on
    // again.
    setTouchEnabled(false);
    dropperItem->setVisible(true);
    heldTool->setVisible(false);
    const Vec2 q = helping::getPositionInParent(body.get(), infection);
    dropperItem->setPosition(q.x + Utils::getWidth(45.f), q.y + Utils::getHeight(150.f));
}

// The first three taps each let a drop fall and fade the infection; the fourth clears it and
// resets the counters for the next one.
void LaserScreen::DropperClick() {
    ++dropCount;
    if (dropCount < 4) {
        helping::playSounds("dropper.mp3");
        auto drop = Sprite::create(variant.drop);
        Utils::makeMultiResolution(drop.get());
        drop->setTag(kDropTag);
        addChild(drop);
        const Vec2 at = dropperItem->position();
        const auto box = dropperItem->boundingBox().size;
        drop->setPosition(at.x - 0.5f * box.width + Utils::getWidth(20.f),
                          at.y - 0.5f * box.height + Utils::getHeight(10.f));
        const float fallTo = dropTarget->position().y - 0.2f * dropTarget->boundingBox().size.height;
        drop->runAction(engine::sequence({engine::moveTo(0.1, {drop->position().x, fallTo}),
                                          engine::callFuncN([this](engine::Node* n) { hideDropWater(n); })}));
        infectionOpacity -= 85;
        // From 255 the three drops count down to 170, 85 and 0. The 0 is not applied, so the
        // infection stays faintly visible at 85 until the fourth tap hides it.
        if (infectionOpacity >= 1) dropTarget->setOpacity(infectionOpacity & 0xFF);
        return;
    }

    // The fourth tap takes the infection away and gives the toolbox back.
    hideInfectionRings();
    dropTarget->setVisible(false);
    dropTarget->setPosition(w(0.5f), h(-0.2f));
    dropperItem->setVisible(false);
    // The held dropper is removed for good, so the next infection needs a new one from the column.
    // That is why the opacity and drop count are reset below.
    if (heldTool) heldTool->removeFromParent();
    heldTool = nullptr;
    setTouchEnabled(true);
    infectionOpacity = 255;
    dropCount = 0;
    if (std::all_of(infectionDone.begin(), infectionDone.end(), [](bool d) { return d; })) {
        dropperDone = true;
        toolDone(kDropperButton, true);
    }
    CheckScreenComplete();
    trayBusy = false;
    column.putBack();
}

void LaserScreen::hideDropWater(engine::Node* drop) { drop->setVisible(false); }

// --- kidney tweezers and tray ----------------------------------------------------------------

void LaserScreen::ChangeInsectsImages() {
    TS::showGermFrame(germs, kGerms, germFrames.next());
}

// The arrows are children of the body and carry the tag of their place, so injectPimple can remove
// just the one at the pimple it treats.
void LaserScreen::addArrows(const std::string& image, bool first, bool second, bool pulse) {
    const bool wanted[2] = {first, second};
    for (int k = 0; k < 2; ++k) {
        if (!wanted[k]) continue;
        auto arrow = TS::addAt(body.get(), image, kArrowsAt[k]);
        arrow->setTag(kArrowTags[k]);
        if (pulse) TS::pulseForever(arrow.get());
    }
}

void LaserScreen::addTweezersExtras() {
    toolMarker = TS::addMarker(heldTool.get(), kTipMarker, {0.99f, 0.2f}, 0.5f, true);
    addArrows("indication_arrow.png", true, true, true);
}

void LaserScreen::moveTweezers(Vec2 p) {
    // These references keep both sprites alive to the end of the move, even if a call on the way
    // lets go of the members.
    const RefPtr<Sprite> tweezers = heldTool;
    const RefPtr<Sprite> tip = toolMarker;
    tweezers->setPosition(p);
    if (germsTaken == 6) {
        // With the flag set, later moves end here, so the completion below runs once.
        if (fourthToolDone) return;
        scheduleOnce(&LaserScreen::MoveBackTray, 0.5);
        toolDone(kFourthButton, false);
        reach(LaserStage::GermsOnTray);
        fourthToolDone = true;
        CheckScreenComplete();
    }
    for (int k = 0; k < 6; ++k) {
        if (!helping::childToChildCollision(body.get(), germs[k].get(), tweezers.get(), tip.get())) continue;
        if (germHeld) return;  // one germ at a time
        // Germs three places apart share an image: index 4 gives 4 % 3 + 1 = 2, the same as index
        // 1.
        helping::chnageImages(tweezers.get(), helping::numberedImage("teewzer-%d.png", k % 3 + 1));
        germs[k]->setVisible(false);
        germHeld = true;
        MoveTray();
        // Moved far off as well as hidden, so the tip cannot meet the same germ again and count it
        // twice.
        germs[k]->setPosition(w(1.f), h(-1.9f));
        heldGerm[k] = true;
        ++germsTaken;
    }
    if (helping::childCollision(tray.get(), traySlot.get(), tweezers.get())) {
        ClipOnTray();
        setTouchEnabled(false);
    }
}

// Brings the tray in empty when a germ is picked. The trayOut guard keeps the slide from
// restarting while the tray is already there.
void LaserScreen::MoveTray() {
    if (trayOut) return;
    trayOut = true;
    trayBusy = true;
    tray->runAction(engine::sequence({engine::moveTo(0.1, {w(0.68f), h(0.2f)}), engine::moveTo(0.1, {w(0.7f), h(0.2f)})}));
    trayGerm->setVisible(false);
}

void LaserScreen::MoveBackTray() {
    // Two timers lead here, from moveTweezers and from ClipOnTray; whichever fires second finds
    // the tray gone and does nothing.
    if (!trayOut) return;
    tray->runAction(engine::sequence({engine::moveTo(0.1, {w(0.68f), h(0.2f)}), engine::moveTo(0.1, {w(1.7f), h(0.2f)})}));
    trayOut = false;
    trayBusy = false;
}

void LaserScreen::ClipOnTray() {
    if (heldTool) helping::chnageImages(heldTool.get(), "teewzer.png");
    for (int family = 0; family < 3; ++family) {
        // Either germ of a family selects its picture: with heldGerm[4] set, family 0 fails,
        // family 1 matches through 1 + 3, and the tray shows image 1 of "sgerm_%d.png".
        if (heldGerm[family] || heldGerm[family + 3]) {
            helping::chnageImages(trayGerm.get(), helping::numberedImage(kGerms[family].family, 1));
            break;
        }
    }
    trayGerm->setVisible(true);
    heldGerm.fill(false);
    germHeld = false;
    scheduleOnce(&LaserScreen::MoveBackTray, 0.1);
    // The tray starts to leave after 0.1 s and slides for 0.2 s, so touches return at 0.5 s, when
    // it is already out of the way.
    scheduleOnce(&LaserScreen::setTrue, 0.5);
}

void LaserScreen::setTrue() { setTouchEnabled(true); }

// --- lungs injection -------------------------------------------------------------------------

void LaserScreen::addInjectionExtras() {
    auto needle = Sprite::create("black_container-Lungs.png");
    Utils::makeMultiResolution(needle.get());
    needle->setScale(0.5f * helping::getDeviceScale(needle.get()));
    heldTool->addChild(needle);
    needle->setVisible(false);
    needle->setPosition(pointOf(heldTool.get(), {0.5f, 0.99f}));
    toolMarker = needle;
    auto plunger = TS::addAt(heldTool.get(), "injection_back1-Lungs.png", {0.5f, 0.2f});
    // The liquid at -2 lies behind the plunger at -1, and both lie behind the syringe itself.
    // InjectionAnimation finds the plunger by its tag.
    plunger->setLocalZOrder(-1);
    plunger->setTag(kPlungerTag);
    TS::addAt(heldTool.get(), "liquid-Lungs.png", {0.5f, 0.3f})->setLocalZOrder(-2);
    // pimpleActive marks the pimple injected last: after the first one it is {true, false}, and
    // only the second arrow is added.
    addArrows("indication_arrow-Lungs.png", !pimpleActive[0], !pimpleActive[1], true);
}

void LaserScreen::moveInjection(Vec2 p) {
    heldTool->setPosition(p);
    if (helping::childToChildCollision(body.get(), pimples[0].get(), heldTool.get(), toolMarker.get())) {
        injectPimple(0, 0.5f);
    }
    if (helping::childToChildCollision(body.get(), pimples[1].get(), heldTool.get(), toolMarker.get())) {
        injectPimple(1, 0.7f);
    }
    if (pimpleDone[0] && pimpleDone[1]) reach(LaserStage::PimplesInjected);
}

// Starts one injection, which then runs on timers: the plunger moves after 0.1 s, the pimple
// shrinks from 0.3 s to 1.5 s, and RemoveInjection follows at 1.7 s. Touches are off for that
// whole time.
void LaserScreen::injectPimple(int k, float yFactor) {
    boxMenu->setTouchEnabled(false);
    // Exactly one entry is true, because InjectionDirt reads it later to know which pimple to
    // shrink.
    pimpleActive = {k == 0, k == 1};
    setTouchEnabled(false);
    // The syringe settles on the pimple.
    const Vec2 at = pimples[k]->position();
    // The pimple's place is in the body's coordinates, so it is converted before the syringe takes
    // it. yFactor puts the syringe lower, so that its tip and not its middle meets the pimple: at
    // y 200 a factor of 0.5 gives 100.
    heldTool->setPosition(body->convertToWorldSpace({at.x, yFactor * at.y}));
    scheduleOnce(&LaserScreen::InjectionAnimation, 0.1);
    SadGestures();
    body->removeChildByTag(kArrowTags[k]);
    pimpleDone[k] = true;
}

void LaserScreen::InjectionAnimation() {
    scheduleOnce(&LaserScreen::InjectionDirt, 0.2);
    if (heldTool) {
        if (auto* plunger = heldTool->getChildByTag(kPlungerTag)) {
            const Vec2 at = plunger->position();
            // The plunger sinks by half its own height in 1 s, which ends before RemoveInjection
            // takes the syringe away.
            plunger->runAction(engine::moveTo(1.0, {at.x, at.y - 0.5f * plunger->contentSize().height}));
        }
    }
    scheduleOnce(&LaserScreen::RemoveInjection, 1.6);
    helping::playSounds("syringe.mp3");
}

void LaserScreen::InjectionDirt() {
    for (int k = 0; k < 2; ++k) {
        if (pimpleActive[k]) pimples[k]->runAction(engine::scaleTo(1.2, 0.f));
    }
}

void LaserScreen::RemoveInjection() {
    if (heldTool) EventComp(heldTool.get());
    // The tool is done only when both pimples are; after the first one touches simply return for
    // the second.
    if (pimpleDone[0] && pimpleDone[1]) {
        toolDone(kFourthButton, true);
        fourthToolDone = true;
    }
    trayBusy = false;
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
