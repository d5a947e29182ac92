#pragma once
// How tests print the engine's value types, in failure messages and in the names ctest lists for
// parameterised cases: "640x1136" for a size, "(368.64, 481.28)" for a point, "(0, 0) 64x32" for
// a rectangle. gtest finds these by argument-dependent lookup, so they live in the types' own
// namespace.
#include <ostream>

#include "engine/core/Geometry.h"

namespace engine {

inline void PrintTo(const Size& s, std::ostream* os) { *os << s.width << "x" << s.height; }
inline void PrintTo(const Vec2& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const Rect& r, std::ostream* os) {
    PrintTo(r.origin, os);
    *os << " ";
    PrintTo(r.size, os);
}

}  // namespace engine
