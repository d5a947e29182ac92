#pragma once
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

/// One finger. Locations are in window coordinates (origin lower left, y up).
struct Touch {
    int id = 0;
    /// Counts the touches in the order they began: an id is used again by a later touch.
    unsigned serial = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
    /// The length of the path from previousLocation to location: the straight line for a
    /// single move; a move that stands for several merged in one frame carries the distance they
    /// covered together (a finger rubbing to and fro goes further than the straight line
    /// between where it was and where it is).
    float travelled = 0.f;
};

using TouchSet = std::vector<const Touch*>;

}  // namespace engine
