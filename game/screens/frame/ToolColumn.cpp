#include "game/screens/frame/ToolColumn.h"

#include "engine/actions/Action.h"
#include "game/layout/Utils.h"

namespace game {

engine::Sprite* ToolColumn::button(int tag) const {
    for (const auto& b : buttons) {
        if (b->tag() == tag) return b.get();
    }
    return nullptr;
}

engine::Node* ToolColumn::tick(int tag) const {
    auto* b = button(tag);
    return b ? b->getChildByTag(tickTag) : nullptr;
}

void ToolColumn::takeFrom(engine::Sprite* b) const {
    b->setVisible(false);
    if (!emptySlot) return;
    emptySlot->setPosition(b->position());
    emptySlot->setVisible(true);
}

void ToolColumn::showButtons() const {
    for (const auto& b : buttons) b->setVisible(true);
}

void ToolColumn::hideEmptySlot() const {
    if (emptySlot) emptySlot->setVisible(false);
}

void ToolColumn::putBack() const {
    showButtons();
    hideEmptySlot();
}

void ToolColumn::showTick(int tag, bool pop) const {
    auto* t = tick(tag);
    if (!t) return;
    t->setVisible(true);
    if (pop) popTick(t);
}

void popTick(engine::Node* tick) {
    if (!tick) return;
    const float rest = tick->scale();
    tick->runAction(
        engine::sequence({engine::scaleTo(0.2, static_cast<float>(rest * 0.9)), engine::scaleTo(0.2, rest)}));
}

engine::RefPtr<engine::Sprite> HeldTool::hold(engine::Node* layer, const std::string& image, int tag,
                                              engine::Vec2 position, int z) {
    auto tool = engine::Sprite::create(image);
    tool->setTag(tag);
    Utils::makeMultiResolution(tool.get());
    layer->addChild(tool, z);
    tool->setPosition(position);
    tool->setVisible(true);
    return tool;
}

}  // namespace game
