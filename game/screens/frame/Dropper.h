#pragma once
// The dropper parked over a spot it treats: it becomes a button of its own that the player
// squeezes. Each of three squeezes lets a drop fall onto the spot and fades the spot by a
// third; the fourth takes the spot away and the dropper with it. The laser screens and the
// stomach operation park theirs over their infections and spots.
#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace game {

class Dropper {
public:
    struct Look {
        /// The button's images and the drop's.
        std::string normal, selected, drop;
        /// The drop starts this far (design units) above the button's bottom edge...
        float dropLift = 0.f;
        /// ...and falls to the spot's point, this share of the spot's height lower.
        float fallShare = 0.f;
    };

    /// The button, hidden, in a menu of its own at z 26 on `layer`; each press calls `pressed`.
    void create(engine::Node* layer, Look look, std::function<void()> pressed);
    /// The dropper waits at `at` over `spot` for its squeezes.
    void parkOver(engine::Sprite* spot, engine::Vec2 at);
    /// A squeeze: a drop falls onto the spot and the spot fades, true. The fourth takes the
    /// spot off to `away`, hides the button and is ready for the next spot, false.
    bool squeeze(engine::Node* layer, engine::Vec2 away);

private:
    static constexpr int kDropTag = 10;
    Look look_;
    engine::RefPtr<engine::Menu> menu_;
    engine::RefPtr<engine::MenuItem> button_;
    engine::RefPtr<engine::Sprite> spot_;
    int squeezes_ = 0;
    int spotOpacity_ = 255;
};

}  // namespace game
