// The steps of the kidney treatment's tools: the vacuum with its germ view, the injection, the
// blood transfusion and the stapler.
#include <algorithm>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "game/helpers/helping.h"
#include "game/layout/Utils.h"
#include "game/screens/laser/InsectBlood.h"
#include "game/screens/laser/InsectBloodParts.h"
#include "game/screens/laser/TreatmentSprites.h"

namespace game {

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;
using TS = TreatmentSprites;
using namespace kidney;

// --- vacuum and germ view --------------------------------------------------------------------

void InsectBlood::createGermScreen() {
    // Both rings go, also that of the kidney still waiting; it is shown again when the vacuum is
    // next taken.
    for (auto& ring : vacuumRings) ring->setVisible(false);
    germView = Sprite::create("stomach_inner_screen.png");
    Utils::makeFullSize(germView.get());
    germView->setPosition(w(0.5f), h(0.5f));
    addChild(germView, HeldTool::z, kGermViewTag);
    TS::addGerms(germView.get(), kViewGerms, kFirstGermTag, viewGerms);
    germViewOpen = true;
    // The flags and popCount describe the same eight germs and must be reset together, or the
    // second kidney's view would close at the wrong pop.
    germAlive.fill(true);
    setTouchEnabled(true);
    popCount = 0;
    germFrames = GermFrameCycle{0, true};
    schedule(&InsectBlood::ChangeInsectsImages, 0.2);
}

void InsectBlood::popGerms(Vec2 p) {
    // Overlapping germs pop together; the eighth germ is the last one tried.
    for (int k = 0; k < 8; ++k) {
        if (!germAlive[k] || !helping::childContainsPoint(germView.get(), viewGerms[k].get(), p)) continue;
        // Clearing the flag first keeps a germ from being counted twice, which popCount depends
        // on.
        germAlive[k] = false;
        createBurstIamnge(viewGerms[k].get());
        if (k == 7) return;
    }
}

void InsectBlood::ChangeInsectsImages() { TS::showGermFrame(viewGerms, kViewGerms, germFrames.next()); }

void InsectBlood::createBurstIamnge(Sprite* germ) {
    helping::playSounds("bugKilled1.mp3");
    ++popCount;
    auto burst = Sprite::create("germs_pop.png");
    burst->setPosition(germ->position());
    germView->addChild(burst, HeldTool::z);
    germ->setVisible(false);
    burst->runAction(engine::sequence(
        {engine::delayTime(0.5), engine::callFuncN([this](engine::Node* n) { removeBurstImage(n); })}));
    // The eighth pop brings the count from 7 to 8 and starts the closing timer; earlier pops leave
    // it at 7 or less. The 0.9 seconds outlast the last burst's 0.5.
    if (popCount > 7) scheduleOnce(&InsectBlood::removeGermsBG, 0.9);
}

void InsectBlood::removeBurstImage(engine::Node* burst) { burst->setVisible(false); }

// It undoes what opening the view changed: the wriggling stops, the toolbox answers again and the
// vacuum may be taken for the other kidney. The wriggle timer is stopped before the view leaves
// the scene.
void InsectBlood::removeGermsBG() {
    unschedule(&InsectBlood::ChangeInsectsImages);
    germViewOpen = false;
    if (germView) germView->removeFromParent();
    boxMenu->setEnabled(true);
    vacuumBusy = false;
    if (heldTool && heldTool->tag() == kVacuumTool) heldTool->setVisible(false);
    unpause(tools[0]);
    column.hideEmptySlot();
    // The lookup can come back empty, so the button is tested before it is shown.
    if (auto* camera = button(kCameraButton)) camera->setVisible(true);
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
    // The height is kept, so the syringe leaves in a level line to the right.
    injection->runAction(engine::moveTo(1.5, {w(2.f), injection->position().y}));
}

void InsectBlood::createinjectionAgain() {
    // Whichever pimple was treated, the reward bursts at the first one.
    FireWorks(helping::getPositionInParent(body.get(), pimples[0].get()));
    unpause(tools[1]);
    setTouchEnabled(true);
    column.hideEmptySlot();
    if (auto* b = button(kInjectionButton)) b->setVisible(true);
    // The flags were set when the needle met each pimple. After the first one they read {true,
    // false} and the tool just returns to its button; after the second the stage is reached and
    // the button gets its final state.
    if (all(pimpleInjected)) {
        finish(KidneyStage::Injected);
        toolDone(kInjectionButton, false);
    }
}

// --- blood transfusion -----------------------------------------------------------------------

void InsectBlood::bloodBagMoveIn() { bloodBag->runAction(engine::moveTo(0.5, bagPoint(0.35f))); }

void InsectBlood::suckBlood(Sprite* kidney, Sprite* marker) {
    setTouchEnabled(false);
    marker->setVisible(false);
    helping::chnageImages(heldTool.get(), "blood-injection-2.png");
    kidney->runAction(engine::fadeOut(1.5));
    marker->runAction(engine::fadeIn(1.5));
    // Only the height shrinks, to 0.2 of its present value. It must be back at full scale before
    // the next kidney, which transfused() sees to.
    bloodLevel->runAction(engine::scaleTo(1.5, bloodLevel->scaleX(), 0.2f * bloodLevel->scaleY()));
    // The 2.6 seconds leave a pause of 1.1 after the fades and the sinking level, before the
    // reward and the return of touch.
    scheduleOnce(kidney == kidneys[0].get() ? &InsectBlood::changeLeft : &InsectBlood::changeRight, 2.6);
}

void InsectBlood::changeLeft() { transfused(0); }

void InsectBlood::changeRight() { transfused(1); }

// Closes one kidney's turn: the used tool leaves the hand, the level is refilled for the next
// kidney and touch returns. k only chooses the ring where the reward bursts, as the kidney's flag
// is already set.
void InsectBlood::transfused(int k) {
    if (heldTool && heldTool->tag() == kBloodTool) {
        heldTool->setVisible(false);
        heldTool = nullptr;
    }
    FireWorks(helping::getPositionInParent(body.get(), bloodRings[k].get()));
    bloodLevel->setScale(bloodLevelScale);
    setTouchEnabled(true);
    column.hideEmptySlot();
    if (auto* b = button(kBloodButton)) b->setVisible(true);
    if (all(kidneyTransfused)) {
        toolDone(kBloodButton, false);
        finish(KidneyStage::Transfused);
        moveOutBlood();
    }
}

void InsectBlood::moveOutBlood() { bloodBag->runAction(engine::moveTo(0.5, bagPoint(0.8f))); }

// --- stapler ---------------------------------------------------------------------------------

void InsectBlood::closeChest() {
    auto arrow = TS::addAt(character.get(), "indication_arrow-Lungs.png", {0.4f, 0.6f});
    arrow->setScaleX(-1.f);
    // Touch stays off until the timer below, 0.1 seconds after the body has finished closing, so
    // presses can't land in the middle of the movement.
    setTouchEnabled(false);
    // The body closes sideways and uncovers the chest cut and the pin marks.
    body->runAction(engine::scaleTo(0.5, 0.f, body->scaleY()));
    reach(KidneyStage::Closing);
    scheduleOnce(&GameplayScreen::enableMainTouch, 0.6);
}

}  // namespace game
