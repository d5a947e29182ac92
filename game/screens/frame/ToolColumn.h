#pragma once
// The toolbox column and the tool in the hand, as every gameplay screen with a toolbox has
// them. GameplayScreen::slideOutTools lays the buttons out; the column then knows its buttons
// by tag, gives a tool out of a button (the empty slot takes the button's place), puts the
// buttons back and shows their ticks. A screen says which tools it has; taking and putting
// back is the same everywhere.
#include <array>
#include <climits>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace game {

/// One button of a toolbox column.
struct ToolButton {
    std::string image;  // the button sprite
    int tag = 0;        // layer child tag the screen finds it by
    int z = 0;
    int slot = 1;       // 1 is right below the toolbox button
    bool done = false;  // shows its tick when the column opens
};

/// The buttons made by one opening (in the order asked for; each has its tick as the child
/// with tag tickTag) and the empty-slot sprite, hidden at the toolbox button until a tool is
/// taken.
class ToolColumn {
public:
    static constexpr int tickTag = 20;
    /// The layer tags of the four toolbox buttons, first to fourth in the column.
    static constexpr std::array<int, 4> buttonTags{111, 222, 333, 444};

    std::vector<engine::RefPtr<engine::Sprite>> buttons;
    engine::RefPtr<engine::Sprite> emptySlot;

    /// The button with this tag; nullptr when the column has none (closed box).
    [[nodiscard]] engine::Sprite* button(int tag) const;
    /// A tool leaves its button: the button hides and the empty slot shows in its place.
    void takeFrom(engine::Sprite* button) const;
    /// Every button shows again (the slot stays as it is)...
    void showButtons() const;
    /// ...or the one with this tag (over the slot, while the finger that took it is still down).
    void showButton(int tag) const;
    void hideEmptySlot() const;
    /// The column as it was before a tool was taken: every button shown, the slot hidden...
    void putBack() const;
    /// ...or one tool back in its button: that button shown, the slot hidden.
    void putBack(int tag) const;
    /// The button's tick shows; with `pop` it pops as a tick that just appeared: to 0.9 of
    /// its scale in 0.2 s and back in 0.2 s.
    void showTick(int tag, bool pop) const;
};

/// The tool in the hand, drawn above everything else on its screen.
struct HeldTool {
    static constexpr int z = INT_MAX;
};

}  // namespace game
