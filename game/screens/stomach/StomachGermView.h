#pragma once
// The camera's close-up of the stomach's inside: a backdrop that slides in from the right with
// the inner screen and its eighteen germs. One tap hits every germ under the finger; the burst
// follows the last one hit and takes it away.
#include <cstddef>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/screens/stomach/GermSwarm.h"

namespace game {

class StomachGermView {
public:
    static constexpr std::size_t germCount = 18;
    /// Tags of the backdrop (a layer child) and of the inner screen (its child); germ n of the
    /// inner screen has tag n.
    static constexpr int backdropTag = 40;
    static constexpr int innerTag = 50;

    /// Builds the close-up right of the window, on `layer` at z 40.
    void build(engine::Node* layer, engine::Size window);
    [[nodiscard]] bool exists() const { return backdrop_ != nullptr; }
    [[nodiscard]] bool isOpen() const { return open_; }

    /// The backdrop's short run-up and slide into the window, or out again.
    void slide(bool in);

    struct TapResult {
        bool hit = false;    // at least one germ was hit
        bool burst = false;  // the burst was started (the fade timer must run)
    };
    /// Hits every germ under the window point p (hit germs included).
    TapResult tap(engine::Vec2 p);
    [[nodiscard]] bool allHit() const { return germs_.allPopped(); }

    void advanceFrame() { germs_.advanceFrame(); }
    /// One fade step of the burst; the popped germ is hidden and put away below the view.
    void fadePop();
    void hideGerms() { germs_.hideAll(); }

private:
    [[nodiscard]] engine::Vec2 parked() const { return {0.5f * window_.width, -0.2f * window_.height}; }

    engine::RefPtr<engine::Sprite> backdrop_, inner_;
    GermSwarm germs_;
    engine::Size window_;
    bool open_ = false;
};

}  // namespace game
