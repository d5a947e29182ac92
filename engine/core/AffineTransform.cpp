/*
 * Builds, combines and inverts 2D transforms and applies them to points and boxes. Each operation
 * returns a new value and leaves its operands alone. The box version of apply sends the corners
 * through the point version.
 */
#include "engine/core/AffineTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

AffineTransform AffineTransform::translation(float x, float y) { return {1.f, 0.f, 0.f, 1.f, x, y}; }

AffineTransform AffineTransform::scale(float sx, float sy) { return {sx, 0.f, 0.f, sy, 0.f, 0.f}; }

AffineTransform AffineTransform::rotationClockwise(float degrees) {
    const double r = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const auto c = static_cast<float>(std::cos(r));
    const auto s = static_cast<float>(std::sin(r));
    // Clockwise with y up: (1, 0) turns towards (0, -1).
    return {c, -s, s, c, 0.f, 0.f};
}

Vec2 AffineTransform::apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

Rect AffineTransform::apply(const Rect& r) const {
    const Vec2 corners[4] = {apply(Vec2{r.minX(), r.minY()}), apply(Vec2{r.maxX(), r.minY()}),
                             apply(Vec2{r.minX(), r.maxY()}), apply(Vec2{r.maxX(), r.maxY()})};
    // Starting from a real corner keeps the origin out of the box unless it belongs there. A 2 by
    // 1 box at (0, 0) turned 90 degrees clockwise becomes x 0..1, y -2..0.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Order matters: scaling by 2 and then moving by 3 gives tx = 3, the other way round tx = 6.
AffineTransform AffineTransform::then(const AffineTransform& o) const {
    return {o.a * a + o.c * b, o.b * a + o.d * b,          o.a * c + o.c * d,
            o.b * c + o.d * d, o.a * tx + o.c * ty + o.tx, o.b * tx + o.d * ty + o.ty};
}

AffineTransform AffineTransform::inverted() const {
    const float det = a * d - b * c;
    // An overflowed or NaN determinant is treated like a singular one.
    if (det == 0.f || !std::isfinite(det)) return {0.f, 0.f, 0.f, 0.f, 0.f, 0.f};
    const float inv = 1.f / det;
    const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
    // The translation is undone after the inverse scaling: scale 2 with tx = 6 gives scale 0.5
    // with tx = -3.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace engine
