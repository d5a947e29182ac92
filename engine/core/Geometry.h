/*
 * Holds the geometry and colour values passed around by copy; they own nothing and check nothing.
 * A rectangle stores its origin and size, and its far edges and centre are worked out from them at
 * each call, so changing either field moves them all. The containment and overlap tests build on
 * those edges.
 */
#pragma once
// Plain value types for positions, sizes, rectangles and colours. Window and node coordinates are
// pixels with the origin at the lower left and y up.
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares the floats exactly, without a tolerance, as do the other types here; results of
    // arithmetic that should be equal may differ in the last bits.
    constexpr bool operator==(const Vec2&) const = default;
    [[nodiscard]] float length() const { return std::sqrt(x * x + y * y); }
    [[nodiscard]] float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

// The size is not normalised: with a negative width maxX() lies below minX(), and containsPoint()
// is then false for all points.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    [[nodiscard]] constexpr float minX() const { return origin.x; }
    [[nodiscard]] constexpr float maxX() const { return origin.x + size.width; }
    [[nodiscard]] constexpr float minY() const { return origin.y; }
    [[nodiscard]] constexpr float maxY() const { return origin.y + size.height; }
    // For an origin of 10 and a width of 4 this is 10 + 2 = 12.
    [[nodiscard]] constexpr float midX() const { return origin.x + size.width * 0.5f; }
    [[nodiscard]] constexpr float midY() const { return origin.y + size.height * 0.5f; }
    [[nodiscard]] constexpr Vec2 center() const { return {midX(), midY()}; }

    /// Edges count as inside.
    [[nodiscard]] constexpr bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    /// Rectangles that only touch at an edge or a corner intersect.
    [[nodiscard]] constexpr bool intersectsRect(const Rect& o) const {
        // Negates the four ways of lying apart. A box ending at x = 10 and one starting at x = 10
        // are not apart, since 10 < 10 is false.
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
};

/// Colour with components in 0..1.
struct Color {
    // A default colour has all four components at 1, opaque white.
    float r = 1.f;
    float g = 1.f;
    float b = 1.f;
    float a = 1.f;
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine
