#pragma once
// The laser screen's tags, images and places, shared by its two source files (the screen with
// its stages and touches, and the steps of its tools).
#include "engine/core/Geometry.h"
#include "engine/input/Touch.h"
#include "game/screens/frame/ToolColumn.h"
#include "game/screens/laser/LaserVariant.h"
#include "game/screens/laser/TreatmentSprites.h"

namespace game::laser {

// Tool buttons, found by these tags among the layer's children.
inline constexpr int kLaserButton = ToolColumn::buttonTags[LaserTool];
inline constexpr int kWaterButton = ToolColumn::buttonTags[WaterTool];
inline constexpr int kDropperButton = ToolColumn::buttonTags[DropperTool];
inline constexpr int kFourthButton = ToolColumn::buttonTags[FourthToolId];

// Tools in the hand are tagged 1 to 4.
inline constexpr int heldTag(LaserToolId tool) { return tool + 1; }

inline constexpr int kRingTags[4] = {688, 699, 610, 611};
inline constexpr int kArrowTags[2] = {234, 123};
inline constexpr int kDropTag = 10;
inline constexpr int kJetTag = 100;
inline constexpr int kTrayGermTag = 98;
inline constexpr int kPlungerTag = 1;

inline constexpr const char* kTipMarker = "black_container.png";

// The germs' images change as they wriggle; these tags let the runner's scripts find them.
inline constexpr int kCharacterTag = 70;
inline constexpr int kBodyTag = 71;
inline constexpr int kFirstGermTag = 81;

// The six germs on the kidney's body. Germs 1 and 4, 2 and 5, 3 and 6 share a family (and the
// tweezers' image while they carry one).
inline constexpr GermSpot kGerms[6] = {
    {"fgerm_%d.png", {0.5f, 0.5f}},  {"sgerm_%d.png", {0.56f, 0.45f}}, {"tgerm_%d.png", {0.35f, 0.47f}},
    {"fgerm_%d.png", {0.55f, 0.75f}}, {"sgerm_%d.png", {0.25f, 0.65f}}, {"tgerm_%d.png", {0.65f, 0.35f}},
};
inline constexpr engine::Vec2 kInfectionsAt[4] = {{0.5f, 0.6f}, {0.75f, 0.68f}, {0.3f, 0.75f}, {0.3f, 0.35f}};
inline constexpr engine::Vec2 kPimplesAt[2] = {{0.3f, 0.5f}, {0.83f, 0.75f}};
inline constexpr engine::Vec2 kArrowsAt[2] = {{0.4f, 0.6f}, {0.92f, 0.82f}};

inline engine::Vec2 touchPoint(const engine::TouchSet& touches) { return touches.front()->location; }

}  // namespace game::laser
