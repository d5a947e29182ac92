#pragma once
// One button of a toolbox column, as GameplayScreen::slideOutTools lays it out.
#include <string>

namespace game {

struct ToolButton {
    std::string image;  // the button sprite
    int tag = 0;        // layer child tag the screen finds it by
    int z = 0;
    int slot = 1;       // 1 is right below the toolbox button
    bool done = false;  // shows its tick when the column opens
};

}  // namespace game
