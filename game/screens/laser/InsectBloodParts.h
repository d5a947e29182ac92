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

inline constexpr int kVacuumRingTag = 688;

inline constexpr const char* kMarkerImage = "black_container.png";

// The view's germs change their images as they wriggle; these tags let the runner's scripts
// find them.
inline constexpr int kGermViewTag = 30;
inline constexpr int kFirstGermTag = 31;

// The germ view's eight germs.
inline constexpr GermSpot kViewGerms[8] = {
    {"1germ_%d.png", {0.2f, 0.2f}},   {"1germ_%d.png", {0.2f, 0.5f}},  {"2germ_%d.png", {0.4f, 0.65f}},
    {"2germ_%d.png", {0.5f, 0.75f}},  {"2germ_%d.png", {0.7f, 0.35f}}, {"3germ_%d.png", {0.65f, 0.45f}},
    {"3germ_%d.png", {0.85f, 0.15f}}, {"3germ_%d.png", {0.62f, 0.7f}},
};

inline bool all(const auto& flags) {
    return std::all_of(flags.begin(), flags.end(), [](bool f) { return f; });
}

}  // namespace game::kidney
