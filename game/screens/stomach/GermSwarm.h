#pragma once
// The animated germs of the stomach: each germ cycles through the three frames of its image
// family, and the biting ones carry spinning teeth. The germ-removal screen and the camera's
// close-up both keep their germs in one of these.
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

    /// The next animation frame (1, 2, 3, 1, ...) for every germ, hidden ones too.
    void advanceFrame();
    void hideAll();

    /// Germ n, from 1.
    [[nodiscard]] engine::Sprite* germ(std::size_t n) const { return germs_.at(n - 1).sprite.get(); }
    [[nodiscard]] std::size_t size() const { return germs_.size(); }

private:
    struct Germ {
        engine::RefPtr<engine::Sprite> sprite;
        std::string framePattern;  // the family's file name with the frame as %d
    };
    [[nodiscard]] static std::string framePattern(const std::string& family);

    std::vector<Germ> germs_;
    int frame_ = 0;
};

}  // namespace game
