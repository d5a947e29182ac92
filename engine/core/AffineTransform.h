#pragma once
// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
#include "engine/core/Geometry.h"

namespace engine {

struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y);
    static AffineTransform scale(float sx, float sy);
    /// Clockwise on screen (y up), in degrees.
    static AffineTransform rotationClockwise(float degrees);

    [[nodiscard]] Vec2 apply(Vec2 p) const;
    /// Axis-aligned box around the four transformed corners.
    [[nodiscard]] Rect apply(const Rect& r) const;
    /// First this, then other: result(p) == other.apply(this->apply(p)).
    [[nodiscard]] AffineTransform then(const AffineTransform& other) const;
    /// The inverse; a singular transform (zero scale) inverts to a transform that maps
    /// everything to the origin instead of producing NaN.
    [[nodiscard]] AffineTransform inverted() const;
};

}  // namespace engine
