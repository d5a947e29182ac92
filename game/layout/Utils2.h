#pragma once
// The same adaptation as Utils, used for a few sprites of the title and patient selection
// screens: every operation gives exactly Utils's result, so it is Utils's own.
#include "game/layout/Utils.h"

namespace game {

class Utils2 : public Utils {
public:
    Utils2() = delete;
};

}  // namespace game
