/*
 * Turns a screen's list of tools into the rows, buttons and hints the frame works with, so that
 * the screen itself supplies refuses() and toolMoved(). A tool is known throughout by its index i
 * in that list. Its progress is held as two stages, done at i + 1 and disabled at i + 5.
 * holdTool() runs when a tool is taken, and finishTool() reaches both stages when its task ends.
 */
#include "game/screens/stomach/StomachToolScreen.h"

#include "engine/actions/Action.h"
#include "engine/scene/ParticleSystem.h"
#include "game/helpers/helping.h"
#include "game/layout/Utils.h"
#include "game/screens/frame/Places.h"
#include "game/screens/frame/Syringe.h"

namespace game {

namespace {

FrameConfig withToolbox(FrameConfig c) {
    c.toolbox = {.closedImage = "close_box-Stomach.png",
                 .openImage = "open_box-Stomach.png",
                 .tickImage = "tick-Stomach.png",
                 .emptySlotImage = "empty-button.png"};
    return c;
}

/// The hint arrow of the tool given out by a toolbox button: each tool has its own
/// ("button_011-Stomach.png" shows "indication_arrow_011-Stomach.png"), drawn so that its tip
/// is where that tool works, since every arrow sits at its tool's own point.
std::string hintArrowImage(const std::string& buttonImage) {
    static const std::string button = "button_";
    if (buttonImage.rfind(button, 0) != 0) return "indication_arrow-Stomach.png";
    return "indication_arrow_" + buttonImage.substr(button.size());
}

/// The probe a tool carries at this share of itself, if any.
std::optional<ContactMarker> probe(std::optional<engine::Vec2> at) {
    if (!at) return std::nullopt;
    return Syringe::probe("black_container-Stomach.png", *at);
}

}  // namespace

StomachToolScreen::StomachToolScreen(FrameConfig config, std::vector<Tool> tools)
    : GameplayScreen(withToolbox(std::move(config))), tools_(std::move(tools)) {
    // The bare name tools is the parameter here, already moved from, so the base's list needs its
    // class name and the data is read from tools_. Four tools use stages 1 to 4 for done and 5 to
    // 8 for disabled; a fifth would be done at 5, the stage that disables the first. The callbacks
    // point to this screen and reach its overrides only when they are run.
    for (std::size_t i = 0; i < tools_.size(); ++i) {
        GameplayScreen::tools.push_back(
            {.button = tools_[i].button,
             .held = tools_[i].held,
             .heldTag = tools_[i].heldTag,
             .removesLastTool = true,
             .marker = probe(tools_[i].probe),
             .syringe = tools_[i].syringe ? std::optional<std::string>("-Stomach") : std::nullopt,
             .until = doneStage(i) + kMaxTools,
             .completes = doneStage(i),
             .jelly = false,
             .refuses = [this, i] { return refuses(i); },
             .leavesWhenRefused = true,
             .take = [this, i](engine::Vec2) { holdTool(i); },
             .move = [this, i](engine::Vec2 p) { return toolMoved(i, p); }});
    }
}

void StomachToolScreen::createToolbox() {
    createBoxMenu("close_box-Stomach.png", {Utils::getWidth(99.84f), Utils::getHeight(901.12f)},
                  "btn-next_button-Stomach.png");
    nextButton->setVisible(false);
}

std::vector<ToolButton> StomachToolScreen::toolButtons() const {
    // The buttons are made in the order of the tools, whatever their slots.
    std::vector<ToolButton> buttons;
    for (std::size_t i = 0; i < tools_.size(); ++i) {
        buttons.push_back(tools_[i].button);
        buttons.back().done = isDone(i);
    }
    return buttons;
}

void StomachToolScreen::holdTool(std::size_t i) {
    removeHint();
    const Tool& t = tools_.at(i);
    if (t.spray) {
        auto spray = engine::ParticleSystem::create(t.spray);
        // heldTool must already be the new tool. The spray is its child, drawn behind it at z -1,
        // and leaves the screen with it.
        spray->setPosition(pointOf(heldTool.get(), {0.9f, 0.94f}));
        heldTool->addChild(spray, -1, 100);
    }
    hint = place(this, hintArrowImage(t.button.image), designPoint(t.hintAt.x, t.hintAt.y));
    const float s = hint->scale();
    hint->runAction(engine::repeatForever(engine::sequence({engine::scaleTo(0.5, s * 0.9f), engine::scaleTo(0.5, s)})));
}

void StomachToolScreen::finishTool(std::size_t i) {
    setDone(i);
    disableTool(i);
    column.showButton(tools_.at(i).button.tag);
    toolDone(tools_.at(i).button.tag, true);
}

bool StomachToolScreen::allDone() const {
    for (std::size_t i = 0; i < tools_.size(); ++i) {
        if (!isDone(i)) return false;
    }
    return true;
}

bool StomachToolScreen::flingTool(engine::Sprite* tool, float pullBack, float reach) {
    // A tool still in motion is refused, so a second call cannot start another fling. After true
    // the caller has to turn touch back on. reach multiplies x: a tool at 300 with reach 3.4 ends
    // at 1020.
    if (!tool || tool->numberOfRunningActions() > 0) return false;
    setTouchEnabled(false);
    const engine::Vec2 at = tool->position();
    tool->runAction(engine::sequence({
        engine::moveTo(0.2, {at.x - Utils::getWidth(pullBack), at.y}),
        engine::moveTo(0.2, {reach * at.x, at.y}),
    }));
    SmileGestures();
    helping::playSounds("sfx_swooshing.mp3");
    return true;
}

void StomachToolScreen::removeHint() {
    // The pointer stays set afterwards, so a hint that is not null need not be on the screen.
    if (hint) hint->removeFromParent();
}

void StomachToolScreen::removeHeldTool() {
    if (heldTool) heldTool->removeFromParent();
}

}  // namespace game
