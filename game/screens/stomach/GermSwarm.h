#pragma once
// The animated germs of the stomach and the burst that pops them: each germ cycles through the
// three frames of its image family, and the biting ones carry spinning teeth; a popped germ is
// marked and the burst shows where it was. The germ-removal screen and the camera's close-up
// both keep their germs in one of these.
//
// The burst's opacity counter is carried over from pop to pop: a new pop does not reset it, so
// a quick second burst may fade out at once.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"

namespace game {

class GermSwarm {
public:
    /// Where one germ of a swarm sits (in its screen's own units) and whether it bites.
    struct Place {
        const char* family;
        float x, y;
        bool teeth;
    };

    /// The three image families; a frame's file is the family, the frame number and
    /// "-Stomach.png" ("second-germ_2-Stomach.png").
    static constexpr const char* biter = "germ_";
    static constexpr const char* blob = "second-germ_";
    static constexpr const char* worm = "third-germ_";

    /// Adds a germ on frame 1 of its family to `parent` at `position` and z; a biter's teeth
    /// spin on it for ever. Returns the germ; germ n is the n-th added, from 1,
    /// and has tag n.
    engine::Sprite* add(engine::Node* parent, const std::string& family, engine::Vec2 position, int z, bool teeth);
    /// Creates the burst at `parkedAt` in `parent` (z given), the germs' parent; `fitWindow`
    /// applies the sprite adaptation before the burst's grown size is taken from the device scale.
    void createBurst(engine::Node* parent, int z, engine::Vec2 parkedAt, bool fitWindow);

    /// The next animation frame (1, 2, 3, 1, ...) for every germ, hidden ones too.
    void advanceFrame();
    void hideAll();

    /// Germ n is popped: marked, and unless `quiet` the burst shows at it, growing from nothing
    /// in 0.1 s.
    void pop(std::size_t n, bool quiet = false);
    /// One fade step of the burst (every 0.1 s): the counter drops by 15; once it would go below
    /// 0 it starts again at 255 and the burst hides. The germ it showed at last hides and is
    /// returned (none before the first burst).
    engine::Sprite* fadeBurst();
    [[nodiscard]] bool popped(std::size_t n) const { return germs_.at(n - 1).popped; }
    [[nodiscard]] bool allPopped() const;

    /// Germ n, from 1.
    [[nodiscard]] engine::Sprite* germ(std::size_t n) const { return germs_.at(n - 1).sprite.get(); }
    [[nodiscard]] std::size_t size() const { return germs_.size(); }

private:
    struct Germ {
        engine::RefPtr<engine::Sprite> sprite;
        std::string framePattern;  // the family's file name with the frame as %d
        bool popped = false;
    };

    std::vector<Germ> germs_;
    int frame_ = 0;
    engine::RefPtr<engine::Sprite> burst_, burstAt_;
    int burstOpacity_ = 255;
    float burstScale_ = 1.f;
};

}  // namespace game
