#pragma once
// Places the gameplay screens share: points of the two layouts the art was drawn for (Utils.h),
// points of a node's own content, where the patient lies in the surgeries and where the
// stapler's pins go.
#include <array>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"
#include "game/layout/Utils.h"

namespace game {

/// A fraction of a node's content size, in the node's own coordinates.
[[nodiscard]] engine::Vec2 pointOf(const engine::Node* node, engine::Vec2 fraction);

/// Where the patient lies on the laser, kidney treatment and air-pump screens (reference layout).
inline constexpr engine::Vec2 kPatientSpot{368.64f, 481.28f};

/// The stapler's five pins close the chest top down the patient's middle: their heights as
/// shares of the patient's size, at kPinColumnX of its width.
inline constexpr std::array<float, 5> kPinHeights{0.54f, 0.48f, 0.38f, 0.3f, 0.2f};
inline constexpr float kPinColumnX = 0.51f;

}  // namespace game
