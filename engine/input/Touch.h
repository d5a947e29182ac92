#pragma once
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

/// One finger. Locations are in window coordinates (origin lower left, y up).
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

using TouchSet = std::vector<const Touch*>;

}  // namespace engine
