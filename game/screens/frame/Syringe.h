#pragma once
// The syringe of the stomach operation and the lungs' laser screen: the tool in the hand gets a
// hidden needle at its tip (the needle decides its contact), the plunger behind it and the
// liquid inside; as it injects, the plunger goes down half its height in a second.
#include <string>

#include "engine/core/Geometry.h"
#include "engine/scene/Sprite.h"
#include "game/screens/frame/ToolRow.h"

namespace game {

struct Syringe {
    /// Fills the syringe in the hand; the part images (black_container, injection_back1 and
    /// liquid) take `suffix` before ".png". Returns the needle.
    static engine::Sprite* fill(engine::Sprite* tool, const std::string& suffix);
    /// A hidden probe of `image` at `at` (shares of the tool's size), at half the device scale,
    /// that decides the contact of the tool's working tip, added before the row's `take`: the
    /// needle is one, the stomach's vacuum, shower and camera carry one too.
    static ContactMarker probe(const std::string& image, engine::Vec2 at);
    /// The plunger of the syringe goes down, with the syringe's sound.
    static void inject(engine::Sprite* tool);
};

}  // namespace game
