/*
 * Finds a column's buttons by tag and switches what shows as a tool leaves and returns. One empty
 * slot serves the whole column, so it stands where the last tool was taken. A tag that no button
 * has changes no button or tick.
 */
#include "game/screens/frame/ToolColumn.h"

#include "engine/actions/Action.h"

namespace game {

engine::Sprite* ToolColumn::button(int tag) const {
    for (const auto& b : buttons) {
        if (b->tag() == tag) return b.get();
    }
    return nullptr;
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

void ToolColumn::showButton(int tag) const {
    if (auto* b = button(tag)) b->setVisible(true);
}

void ToolColumn::hideEmptySlot() const {
    if (emptySlot) emptySlot->setVisible(false);
}

void ToolColumn::putBack() const {
    showButtons();
    hideEmptySlot();
}

// Other hidden buttons stay hidden, unlike with putBack() without a tag.
void ToolColumn::putBack(int tag) const {
    showButton(tag);
    hideEmptySlot();
}

void ToolColumn::showTick(int tag, bool pop) const {
    auto* b = button(tag);
    auto* tick = b ? b->getChildByTag(tickTag) : nullptr;
    if (!tick) return;
    tick->setVisible(true);
    if (!pop) return;
    // Read before the action starts, so that the pop ends at the scale it began with: 0.5 shrinks
    // to 0.45 and returns to 0.5.
    const float rest = tick->scale();
    tick->runAction(
        engine::sequence({engine::scaleTo(0.2, static_cast<float>(rest * 0.9)), engine::scaleTo(0.2, rest)}));
}

}  // namespace game
