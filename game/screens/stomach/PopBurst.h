#pragma once
// The burst that shows where a germ was popped. Its opacity counter is carried over from pop
// to pop: a new pop does not reset it, so a quick second burst may fade out at once.
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"

namespace game {

class PopBurst {
public:
    /// Creates the burst at `parkedAt` in `parent` (z given); `fitWindow` applies the sprite
    /// adaptation before the burst's grown size is taken from the device scale.
    void create(engine::Node* parent, int z, engine::Vec2 parkedAt, bool fitWindow);

    /// Shows the burst at the germ (a sibling of the burst), growing from nothing in 0.1 s,
    /// and remembers the germ for fade().
    void pop(engine::Sprite* germ);
    /// One fade step (every 0.1 s): the counter drops by 15; once it would go below 0 it
    /// starts again at 255 and the burst hides. The popped germ hides.
    void fade();

    void resetOpacity() { opacity_ = 255; }
    [[nodiscard]] engine::Sprite* popped() const { return popped_.get(); }
    [[nodiscard]] engine::Sprite* sprite() const { return burst_.get(); }
    [[nodiscard]] int opacityCounter() const { return opacity_; }

private:
    engine::RefPtr<engine::Sprite> burst_;
    engine::RefPtr<engine::Sprite> popped_;
    int opacity_ = 255;
    float popScale_ = 1.f;
};

}  // namespace game
