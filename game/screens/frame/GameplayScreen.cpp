/*
 * Turns a screen's config and tool rows into behaviour: initialisation builds the layout and
 * starts the timers, and touches then drive the tools. A press goes through the screen's veto, the
 * rows' buttons and the screen's own targets; a move finds the row again by the tag of the sprite
 * in the hand. Stages decide which rows give a tool and which buttons are ticked. The held tool,
 * the column and the box menu are shared by nearly all of these steps, so their order matters.
 */
#include "game/screens/frame/GameplayScreen.h"

#include <algorithm>
#include <functional>

#include "engine/actions/Action.h"
#include "engine/bridge/HostBridge.h"
#include "engine/director/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/settings/SettingsStore.h"
#include "game/app/ScreenRegistry.h"
#include "game/app/SettingsKeys.h"
#include "game/helpers/helping.h"
#include "game/layout/Utils.h"
#include "game/screens/frame/Places.h"
#include "game/screens/frame/Syringe.h"

namespace game {

using engine::Director;
using engine::Vec2;

GameplayScreen::GameplayScreen(FrameConfig config) : config_(std::move(config)) {}

// The window size and character number come before CreateScreen() because w(), h() and
// characterImage() read them. The config's touch setting comes after it and so overrides a switch
// made by the layout.
bool GameplayScreen::init() {
    auto& director = Director::instance();
    winSize = director.winSize();
    if (!config_.initMessage.empty()) director.bridge().sendMessage(config_.initMessage);
    if (config_.writesIsBottom) director.settings().setBool(keys::isBottom, true);
    characterNumber = director.settings().getInt(keys::characerSelect);

    CreateScreen();

    setTouchEnabled(config_.touchAtStart);
    setBackKeyEnabled(true);
    // This timer is not stopped at the first opening; BtnBriefcaseClick() clears
    // wobbleBeforeFirstOpen and the later ticks do nothing.
    if (config_.toolboxWobble) schedule(&GameplayScreen::boxAnimation1, 1.3);
    if (config_.blinkInterval > 0) schedule(&GameplayScreen::CloseEyeAnimation, config_.blinkInterval);
    if (config_.smileInterval > 0) schedule(&GameplayScreen::SmileGestures, config_.smileInterval);
    if (config_.sadInterval > 0) schedule(&GameplayScreen::SadGestures, config_.sadInterval);
    if (config_.heartInterval > 0) schedule(&GameplayScreen::HeartAnimation, config_.heartInterval);
    if (config_.breathingInterval > 0) schedule(&GameplayScreen::LungsAnimation, config_.breathingInterval);
    if (config_.callAdDelay > 0) scheduleOnce(&GameplayScreen::callAd, config_.callAdDelay);
    if (config_.interstitialLoadDelay > 0) {
        scheduleOnce(&GameplayScreen::interstitialLoad, config_.interstitialLoadDelay);
    }
    return true;
}

const std::string& GameplayScreen::characterImage(const std::string& pattern) const {
    return helping::numberedImage(pattern, characterNumber);
}

// --- leaving -------------------------------------------------------------------------------

void GameplayScreen::onBackKey() {
    ScreenRegistry::goTo("SelectionScreen", engine::Transition::fade(config_.backFade));
}

void GameplayScreen::btnNextClick() {
    auto& bridge = Director::instance().bridge();
    const bool message = !config_.nextMessage.empty();
    if (message && config_.nextMessageBeforeJelly) bridge.sendMessage(config_.nextMessage);
    if (nextButton) helping::createJellyAnimationOnce(nextButton.get());
    if (message && !config_.nextMessageBeforeJelly) bridge.sendMessage(config_.nextMessage);
    ScreenRegistry::goTo(config_.nextScreen, engine::Transition::fade(0.8f));
}

// Slides the button in from below the window, where addNextButton() put it: with a height of 1000
// it climbs from y -200 to 200.
void GameplayScreen::NextBtnAnimation() {
    if (!nextButton) return;
    nextButton->setVisible(true);
    nextButton->runAction(engine::moveTo(0.3, {w(0.5f), h(0.2f)}));
}

// --- rewards and switches ------------------------------------------------------------------

void GameplayScreen::FireWorks(Vec2 point) {
    auto particles = engine::ParticleSystem::create("pastelfirework.plist");
    particles->setPosition(point);
    addChild(particles, config_.fireworksZ);
    // Turning the chime off also skips clearToolBusy(), so such a screen has to clear its busy
    // flag elsewhere.
    if (config_.fireworksChime) {
        clearToolBusy();
        helping::playSounds("chime.mp3");
    }
}

void GameplayScreen::boxAnimation1() {
    if (wobbleBeforeFirstOpen && toolboxButton) helping::createJellyAnimationOnce(toolboxButton.get());
}

void GameplayScreen::boxAnimation() {
    if (wobbleAfterClose && toolboxButton) helping::createJellyAnimationOnce(toolboxButton.get());
}

void GameplayScreen::boxTouchTrue() {
    if (boxMenu) toolboxAnswers();
}

void GameplayScreen::enableMainTouch() { setTouchEnabled(true); }

// --- the face --------------------------------------------------------------------------------

void GameplayScreen::CloseEyeAnimation() {
    // A blink that falls while the layer runs an action is dropped; the repeating timer brings the
    // next one.
    if (layerBusy()) return;
    closeEyes(true);
    scheduleOnce(&GameplayScreen::EyeOpenAnimation, 0.2);
}

// Has no busy check: eyes closed just before an action started on the layer still have to open.
void GameplayScreen::EyeOpenAnimation() { closeEyes(false); }

// The image face has no memory of what it showed before: opening sets the normal image even if the
// sad one was up. The overlay face leaves its sad overlay untouched.
void GameplayScreen::closeEyes(bool closed) {
    if (config_.face == FaceKind::Overlay) {
        if (closedEyesOverlay) closedEyesOverlay->setVisible(closed);
    } else if (faceSprite) {
        helping::chnageImages(faceSprite.get(), characterImage(closed ? config_.closedEyesImage : config_.normalImage));
    }
}

void GameplayScreen::showFace(Face face) {
    // reactionsShowFace holds back only the normal face; a sad reaction still changes the sprite.
    if (face == Face::Normal && !config_.reactionsShowFace) return;
    if (config_.face == FaceKind::Image) {
        if (!faceSprite) return;
        const auto& image = face == Face::Sad ? config_.sadImage : config_.normalImage;
        helping::chnageImages(faceSprite.get(), characterImage(image));
        return;
    }
    if (sadOverlay) sadOverlay->setVisible(face == Face::Sad);
    if (face == Face::Sad && config_.sadHidesFaceOverlay && faceOverlay) faceOverlay->setVisible(false);
}

void GameplayScreen::SadGestures() { react(Face::Sad, 5.3); }

void GameplayScreen::SmileGestures() { react(Face::Normal, 7.3); }

void GameplayScreen::react(Face face, double normalAfter) {
    // Drops the return to normal of the reaction before, so the new one gets its full time. With a
    // smile at 0 s and a sad face at 5 s, the old timer would end the sadness at 7.3 s; the new
    // one ends it at 10.3 s.
    unschedule(&GameplayScreen::NormalGestures);
    if (layerBusy()) return;
    showFace(face);
    // Repeating instead of one-shot, so a NormalGestures() that finds the layer busy gets another
    // try; it unschedules itself once it gets through.
    schedule(&GameplayScreen::NormalGestures, normalAfter);
}

void GameplayScreen::NormalGestures() {
    if (layerBusy()) return;  // tried again after the interval
    showFace(Face::Normal);
    unschedule(&GameplayScreen::NormalGestures);
    if (config_.normalSqueezesFaceOverlay) FaceAnimation(faceOverlay.get());
}

void GameplayScreen::FaceAnimation(engine::Node* sprite) {
    // A squeeze started during another would measure its 0.8 from an already shrunken scale. The
    // way back ends at faceScale, not at the scale found here, so the layout has to set faceScale
    // to the sprite's resting scale.
    if (!sprite || sprite->numberOfRunningActions() > 0) return;
    sprite->runAction(
        engine::sequence({engine::scaleTo(0.2, scaled(sprite->scale(), 0.8)), engine::scaleTo(0.2, faceScale)}));
}

// --- idle organs -----------------------------------------------------------------------------

void GameplayScreen::HeartAnimation() {
    if (!heart) return;
    if (config_.heartBeat == HeartBeat::Pulse) {
        // Rest is read at the start of each beat, which lasts 0.4 s. A shorter interval would take
        // a half-grown scale for rest and the heart would creep larger.
        const float rest = heart->scale();
        heart->runAction(engine::sequence({engine::scaleTo(0.2, scaled(rest, 1.2)), engine::scaleTo(0.2, rest)}));
        return;
    }
    // The beat is sized from the lungs as they are now, so it is larger while they breathe in.
    const float big = scaled(lungs ? lungs->scale() : organBaseScale, 1.05);
    // With the lungs resting at 1 the peak is 1.05; at the top of a breath, 1.09, it is about
    // 1.14. Each half ends at organBaseScale, so the heart does not drift.
    heart->runAction(engine::sequence({engine::scaleTo(0.1, big), engine::scaleTo(0.1, organBaseScale),
                                       engine::scaleTo(0.1, big), engine::scaleTo(0.1, organBaseScale)}));
}

void GameplayScreen::LungsAnimation() {
    if (!lungs) return;
    // Both lungs get the target worked out from the first one, so they swell to the same scale. A
    // breath takes 4.2 s; starting another sooner would add 9 percent to a scale still raised.
    const float breath = scaled(lungs->scale(), 1.09);
    for (auto* lung : {lungs.get(), rightLung.get()}) {
        if (!lung) continue;
        lung->runAction(engine::sequence({engine::scaleTo(2.1, breath), engine::scaleTo(2.1, organBaseScale)}));
    }
}

// --- layout helpers --------------------------------------------------------------------------

void GameplayScreen::createBoxMenu(const std::string& toolboxImage, Vec2 toolboxAt, const std::string& nextImage) {
    toolboxButton =
        Utils::makeButton(toolboxImage, toolboxImage, toolboxAt, [this](engine::MenuItem*) { toolboxTapped(); });
    boxMenu = engine::Menu::create();
    boxMenu->addChild(toolboxButton, 3, 99);
    addNextButton(nextImage);
}

void GameplayScreen::createNextMenu(const std::string& nextImage) {
    boxMenu = engine::Menu::create();
    addNextButton(nextImage);
}

// Also puts boxMenu on the layer, so it runs once per menu, after boxMenu has been created.
void GameplayScreen::addNextButton(const std::string& image) {
    nextButton = Utils::makeButton(image, image, {w(0.5f), h(-0.2f)}, [this](engine::MenuItem*) { btnNextClick(); });
    boxMenu->addChild(nextButton);
    addChild(boxMenu, 26, 99);
}

void GameplayScreen::toolboxTapped() {
    // touchUnlocked_ limits this to the first tap, so later taps do not undo a touch switch made
    // by closing the box or by the screen.
    if (config_.firstToolboxTapEnablesTouch && !touchUnlocked_) {
        setTouchEnabled(true);
        touchUnlocked_ = true;
    }
    BtnBriefcaseClick();
}

engine::RefPtr<engine::Sprite> GameplayScreen::place(engine::Node* parent, const std::string& image, Vec2 at, int z) {
    return Utils::addSprite(parent, image, at, Utils::makeMultiResolution, z);
}

engine::RefPtr<engine::Sprite> GameplayScreen::addBackground(engine::Node* layer, const std::string& image) {
    const engine::Size win = Director::instance().winSize();
    return Utils::addSprite(layer, image, {0.5f * win.width, 0.5f * win.height}, Utils::makeFullSize);
}

void GameplayScreen::setToolboxImage(const std::string& image) {
    if (!toolboxButton) return;
    toolboxButton->setNormalImage(image);
    toolboxButton->setSelectedImage(image);
}

// --- the tool in the hand --------------------------------------------------------------------

bool GameplayScreen::available(const ToolRow& row) const {
    // Pausing goes by button tag, so rows that share a button are paused and released together.
    const bool paused = std::find(pausedTags_.begin(), pausedTags_.end(), row.button.tag) != pausedTags_.end();
    // The row's own ready() is asked last, only when the stages and the pause already allow the
    // tool.
    return has(row.from) && has(row.needs) && !has(row.until) && !paused && (!row.ready || row.ready());
}

engine::Sprite* GameplayScreen::buttonAt(int tag, Vec2 p) const {
    auto* b = column.button(tag);
    return b && helping::ifContainPoint(b, p) ? b : nullptr;
}

const ToolRow* GameplayScreen::heldRow() const {
    if (!heldTool) return nullptr;
    for (const ToolRow& row : tools) {
        // A heldTag of 0 matches nothing, which leaves that tool to the screen's movedOwn(). The
        // first match wins, so rows with different moves need different held tags.
        if (row.heldTag != 0 && row.heldTag == heldTool->tag()) return &row;
    }
    return nullptr;
}

// Pausing, the loop sound, the toolbox wait and the wobble come before the row is asked whether it
// refuses, so they also happen on a refused press.
bool GameplayScreen::takeTool(const ToolRow& row, Vec2 p) {
    if (row.pausedWhileHeld) pausedTags_.push_back(row.button.tag);
    if (!row.heldLoop.empty()) helping::playSounds(row.heldLoop, true);
    auto* button = column.button(row.button.tag);
    if (row.toolboxWaits) toolboxWaits();
    if (row.jelly) helping::createJellyAnimationOnce(button);
    const bool refused = row.refuses && row.refuses();
    // A refusing row may still give up its button to the empty slot; the refusal then only keeps
    // the tool out of the hand.
    if (!refused || row.leavesWhenRefused) column.takeFrom(button);
    if (refused) return false;
    if (!row.held.empty()) {
        // heldTool still refers to the last tool after a lift has hidden it, which is how it can
        // be removed here. hold() alone would only drop the reference and leave the sprite on the
        // layer.
        if (row.removesLastTool && heldTool) heldTool->removeFromParent();
        hold(row.held, row.heldTag, p, row.heldZ);
        // Cleared so that the new tool's contact is not judged by a marker belonging to the old
        // one.
        toolMarker = nullptr;
        hang(row.hang, p);
    }
    // The frame's parts come before or after the row's own, as the row says.
    const auto addRowMarker = [&](bool beforeTake) {
        if (row.marker && row.marker->beforeTake == beforeTake && heldTool) {
            toolMarker = addMarker(heldTool.get(), *row.marker);
        }
    };
    // Each later step may replace toolMarker: the syringe's part first, then a marker set before
    // take, then take itself, then a marker set after it. The last one written decides the
    // contact.
    if (row.syringe && heldTool) toolMarker = Syringe::fill(heldTool.get(), *row.syringe);
    addRowMarker(true);
    if (row.take) row.take(p);
    addRowMarker(false);
    return true;
}

engine::RefPtr<engine::Sprite> GameplayScreen::addMarker(engine::Node* tool, const ContactMarker& m) {
    auto marker = engine::Sprite::create(m.image);
    if (m.scaling == ContactMarker::Scaling::Window) Utils::makeMultiResolution(marker.get());
    if (m.scaling == ContactMarker::Scaling::Device) marker->setScale(helping::getDeviceScale(marker.get()));
    // Multiplies the scale chosen above instead of replacing it: a fitted 0.5 with a row scale of
    // 2 gives 1.
    marker->setScale(marker->scale() * m.scale);
    const Vec2 at = pointOf(tool, m.at);
    // The lift is a share of the marker's unscaled height, in the tool's coordinates: 0.5 of a
    // 40-high image raises it by 20. As a child, the marker then follows the tool.
    marker->setPosition(at.x, at.y + m.lift * marker->contentSize().height);
    // Either way the player sees nothing, but a see-through marker keeps its visible flag on.
    if (m.seeThrough) {
        marker->setOpacity(0);
    } else {
        marker->setVisible(false);
    }
    tool->addChild(marker);
    return marker;
}

void GameplayScreen::hold(const std::string& image, int tag, Vec2 p, int z) {
    heldTool = Utils::addSprite(this, image, p, Utils::makeMultiResolution, z);
    heldTool->setTag(tag);
}

// The thing keeps its own tag, which must differ from the rows' held tags; otherwise heldRow()
// would treat it as a row's tool.
void GameplayScreen::holdOwn(const engine::RefPtr<engine::Sprite>& thing) {
    heldTool = thing;
    toolboxWaits();
}

void GameplayScreen::hang(const std::optional<Vec2>& at, Vec2 p) {
    if (!heldTool) return;
    const Vec2 share = at.value_or(Vec2{});
    const auto box = heldTool->boundingBox().size;
    // The offset is a share of the tool's box: at {0.5, -0.25}, a box of 100 by 200 touched at
    // (300, 400) is placed at (350, 350).
    heldTool->setPosition(p.x + share.x * box.width, p.y + share.y * box.height);
}

// Does not stop at the first tool taken: later rows are still tried, with stages and pauses as the
// take left them, so row order matters. True also means that no button was hit.
bool GameplayScreen::takeToolAt(Vec2 p) {
    for (const ToolRow& row : tools) {
        if (available(row) && buttonAt(row.button.tag, p) && !takeTool(row, p)) return false;
    }
    return true;
}

// --- touches ---------------------------------------------------------------------------------

void GameplayScreen::onTouchesBegan(const engine::TouchSet& touches) {
    if (touches.empty() || (config_.toolbox.pressNeedsOpenBox && !toolboxOpen)) return;
    const Vec2 p = touches.front()->location;
    // pressed() also runs when this same press has just taken a tool, so it can find the new tool
    // already in the hand.
    if (pressFirst(p) && takeToolAt(p)) pressed(p);
}

void GameplayScreen::onTouchesMoved(const engine::TouchSet& touches) {
    if (touches.empty() || !heldTool || !moving(*touches.front())) return;
    const Vec2 p = touches.front()->location;
    const ToolRow* row = heldRow();
    if (!row) {
        if (movedOwn(p)) toolboxWaits();
        return;
    }
    if (!drags(*row)) return;
    // The tool is moved before its row hears of it, so a contact test in move() sees the new
    // position.
    hang(row->dragHang, p);
    if (row->move && row->move(p)) toolboxWaits();
}

void GameplayScreen::onTouchesEnded(const engine::TouchSet&) {
    // A false here also leaves the box menu as it is, so a screen that returns it has to call
    // toolboxAnswers() itself if the toolbox was waiting.
    if (!lifting()) return;
    toolboxAnswers();
    if (toolboxOpen) {
        column.showButtons();
        if (config_.toolbox.liftHidesEmptySlot) column.hideEmptySlot();
    }
    // A thing the screen put into the hand itself (a pipe, the spoon) is the screen's to tidy.
    const ToolRow* row = heldRow();
    if (row && !(row->staysInView && row->staysInView())) heldTool->setVisible(false);
    released();
}

// Needs boxMenu, which createBoxMenu() and createNextMenu() set; it has to exist before a tool is
// taken or a finger lifted.
void GameplayScreen::toolboxWaits() { boxMenu->setTouchEnabled(false); }

void GameplayScreen::toolboxAnswers() { boxMenu->setTouchEnabled(true); }

void GameplayScreen::unpause(const ToolRow& row) { std::erase(pausedTags_, row.button.tag); }

void GameplayScreen::unpauseAll() { pausedTags_.clear(); }

std::vector<ToolButton> GameplayScreen::toolButtons() const {
    std::vector<ToolButton> buttons;
    for (const ToolRow& row : tools) {
        buttons.push_back(row.button);
        buttons.back().done = has(row.completes);
    }
    // The buttons are made top down.
    std::ranges::stable_sort(buttons, std::less{}, &ToolButton::slot);
    return buttons;
}

// --- toolbox ---------------------------------------------------------------------------------

void GameplayScreen::BtnBriefcaseClick() {
    const ToolboxConfig& box = config_.toolbox;
    // Nothing has changed yet at this point, so without an open image the button's tap leaves
    // column, flags and touch alone.
    if (box.openImage.empty()) return;
    if (!toolboxOpen) {
        toolboxOpen = true;
        wobbleAfterClose = false;
        wobbleBeforeFirstOpen = false;
        setToolboxImage(box.openImage);
        slideOutTools();
        if (box.openingEnablesTouch) setTouchEnabled(true);
        return;
    }
    // The wobble timer outlives the next opening; wobbleAfterClose silences it while the column is
    // open.
    schedule(&GameplayScreen::boxAnimation, 1.0);
    wobbleAfterClose = true;
    if (box.closingHidesEmptySlot) column.hideEmptySlot();
    if (box.closingDisablesTouch) setTouchEnabled(false);
    toolboxOpen = false;
    setToolboxImage(box.closedImage);
    slideInTools();
    // Has to follow slideInTools(), which walks the same list. The buttons stay children of the
    // layer until their slide ends.
    if (box.closingForgetsButtons) column.buttons.clear();
}

void GameplayScreen::slideOutTools() {
    const std::vector<ToolButton> tools = toolButtons();
    column = ToolColumn{};
    const Vec2 box = toolboxButton ? toolboxButton->position() : Vec2{};
    float slotHeight = 0.f;
    for (const auto& tool : tools) {
        auto button = Utils::addSprite(this, tool.image, box, Utils::makeMultiResolution, tool.z);
        button->setTag(tool.tag);
        auto tick = engine::Sprite::create(config_.toolbox.tickImage);
        const auto size = button->contentSize();
        tick->setPosition(0.5f * size.width, 0.65f * size.height);
        tick->setVisible(tool.done);
        button->addChild(tick, 20, ToolColumn::tickTag);
        // The first button sets the spacing for the whole column, so its unscaled height counts
        // for the others too. With a height of 100 and a scale of 0.5, slot 2 lies 100 below the
        // toolbox button.
        if (column.buttons.empty()) slotHeight = size.height;
        const float drop = static_cast<float>(tool.slot) * slotHeight * button->scale();
        button->runAction(engine::moveTo(0.2, {box.x, box.y - drop}));
        column.buttons.push_back(button);
    }
    column.emptySlot = place(this, config_.toolbox.emptySlotImage, box);
    column.emptySlot->setVisible(false);
}

void GameplayScreen::toolDone(int buttonTag, bool pop) {
    column.showTick(buttonTag, pop);
    // A finger lifted within the half second normally switches the menu on earlier, through
    // onTouchesEnded(); the second switch then changes nothing.
    scheduleOnce(&GameplayScreen::boxTouchTrue, 0.5);
}

// Reaching a stage twice gives neither a second tick nor a second timer. A stage that no row
// completes is still reached, but schedules no toolbox answer.
bool GameplayScreen::complete(Stage stage, bool pop) {
    if (!reach(stage)) return false;
    for (const ToolRow& row : tools) {
        if (row.completes == stage) toolDone(row.button.tag, pop);
    }
    return true;
}

void GameplayScreen::slideInTools() {
    const Vec2 box = toolboxButton ? toolboxButton->position() : Vec2{};
    for (const auto& button : column.buttons) {
        // A button already taken off its parent has nothing to slide back from or be removed from.
        if (!button->parent()) continue;
        button->runAction(engine::sequence({engine::moveTo(0.2, box), engine::removeSelf()}));
    }
}

}  // namespace game
