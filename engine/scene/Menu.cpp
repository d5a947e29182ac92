/*
 * Holds menu items and finds which of them lies under a touch, without activating or selecting it.
 */
#include "engine/scene/Menu.h"

#include "engine/director/Director.h"

namespace engine {

RefPtr<Menu> Menu::create() { return RefPtr<Menu>(new Menu()); }

RefPtr<Menu> Menu::create(const std::vector<RefPtr<MenuItem>>& items) {
    auto menu = create();
    for (const auto& item : items) menu->addChild(item);
    return menu;
}

Menu::Menu() { setContentSize(Director::instance().winSize()); }

MenuItem* Menu::itemForTouch(Vec2 windowPoint) const {
    if (!touchEnabled_ || !enabled_) return nullptr;
    // Visibility is not passed down to children, so the menu and each ancestor must be checked.
    for (const Node* n = this; n; n = n->parent()) {
        if (!n->isVisible()) return nullptr;
    }
    // Topmost first: reverse drawing order.
    const auto order = childrenInDrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        // Items skipped here do not block the touch; one beneath them can still take it.
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->worldBoundingBox().containsPoint(windowPoint)) return item;
    }
    return nullptr;
}

}  // namespace engine
