#pragma once
// A script TARGET: a window point "X Y", or a selector "@image:NAME[#K]" / "@tag:T1/T2/...",
// optionally followed by an offset "+DX,DY".
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace platform {

struct Selector {
    enum class Kind { Point, Image, TagPath };
    Kind kind = Kind::Point;
    engine::Vec2 point;     // Point
    std::string image;      // Image
    int nth = 1;            // Image: the K-th match
    std::vector<int> tags;  // TagPath
    engine::Vec2 offset;

    [[nodiscard]] bool isPoint() const { return kind == Kind::Point; }
    /// Nothing (and a reason in `error`) when the text is not a target.
    static std::optional<Selector> parse(const std::string& text, std::string* error);
};

}  // namespace platform
