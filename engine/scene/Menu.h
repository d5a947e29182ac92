#pragma once
// A menu of items, placed at (0, 0) with the window's size, anchor (0, 0). It claims touches
// that begin on its items (see TouchDispatcher). Two switches must both be on for it to react:
// its touch switch and its enabled switch.
#include <vector>

#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"

namespace engine {

class Menu : public Node {
public:
    static RefPtr<Menu> create();
    static RefPtr<Menu> create(const std::vector<RefPtr<MenuItem>>& items);

    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }

    /// The item that would claim a touch at this window point, or nullptr.
    [[nodiscard]] MenuItem* itemForTouch(Vec2 windowPoint) const;

    [[nodiscard]] const char* typeName() const override { return "Menu"; }

protected:
    Menu();

private:
    bool touchEnabled_ = true;
    bool enabled_ = true;
};

}  // namespace engine
