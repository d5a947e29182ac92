#pragma once
// One button of a toolbox column, as GameplayScreen::slideOutTools lays it out, and the column
// that comes out of the toolbox.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"

namespace game {

struct ToolButton {
    std::string image;  // the button sprite
    int tag = 0;        // layer child tag the screen finds it by
    int z = 0;
    int slot = 1;       // 1 is right below the toolbox button
    bool done = false;  // shows its tick when the column opens
};

/// The buttons made by one opening (in the order asked for; each has its tick as the child
/// with tag ToolColumn::tickTag) and the new empty-slot sprite, hidden at the toolbox button.
struct ToolColumn {
    static constexpr int tickTag = 20;
    std::vector<engine::RefPtr<engine::Sprite>> buttons;
    engine::RefPtr<engine::Sprite> emptySlot;
};

}  // namespace game
