#pragma once
// The kidney treatment's tags, tool rows and germs, shared by its two source files (the screen
// with its layout and touches, and the steps of its tools).
#include <algorithm>

#include "engine/core/Geometry.h"
#include "game/screens/frame/ToolColumn.h"
#include "game/screens/laser/TreatmentSprites.h"

namespace game::kidney {

inline constexpr int kCameraButton = ToolColumn::buttonTags[0];
inline constexpr int kInjectionButton = ToolColumn::buttonTags[3];
inline constexpr int kBloodButton = ToolColumn::buttonTags[1];
inline constexpr int kStaplerButton = ToolColumn::buttonTags[2];

inline constexpr int kVacuumTool = 1;
inline constexpr int kInjectionTool = 2;
inline constexpr int kBloodTool = 3;

// The three treatment tools (InsectBlood::KidneyToolId): the button that gives each, the tool
// in the hand hanging under the finger by shares of its box, and its contact marker.
struct KidneyToolRow {
    int button;
    const char* held;
    int heldTag;
    engine::Vec2 hang;
    engine::Vec2 markerAt;      // share of the tool's content
    float markerLift;   // and this share of the marker's own height higher
    float markerScale;
};
inline constexpr KidneyToolRow kKidneyTools[3] = {
    // The vacuum's nozzle sits just above its top right corner.
    {kCameraButton, "vaccum.png", kVacuumTool, {-0.25f, -0.28f}, {0.92f, 0.98f}, 0.3f, 0.5f},
    {kInjectionButton, "injection_1.png", kInjectionTool, {-0.25f, -0.42f}, {0.48f, 0.05f}, 0.f, 0.2f},
    {kBloodButton, "blood-injection.png", kBloodTool, {-0.25f, -0.28f}, {0.93f, 0.9f}, 0.f, 0.3f},
};

inline constexpr int kVacuumRingTag = 688;

inline constexpr const char* kMarkerImage = "black_container.png";

// The view's germs change their images as they wriggle; these tags let the runner's scripts
// find them.
inline constexpr int kGermViewTag = 30;
inline constexpr int kFirstGermTag = 31;

// The germ view's eight germs.
inline constexpr GermSpot kViewGerms[8] = {
    {"1germ_%d.png", {0.2f, 0.2f}},  {"1germ_%d.png", {0.2f, 0.5f}},   {"2germ_%d.png", {0.4f, 0.65f}},
    {"2germ_%d.png", {0.5f, 0.75f}}, {"2germ_%d.png", {0.7f, 0.35f}},  {"3germ_%d.png", {0.65f, 0.45f}},
    {"3germ_%d.png", {0.85f, 0.15f}}, {"3germ_%d.png", {0.62f, 0.7f}},
};

inline bool all(const auto& flags) {
    return std::all_of(flags.begin(), flags.end(), [](bool f) { return f; });
}

}  // namespace game::kidney
