#pragma once
// Sprite pieces the laser screens, the kidney treatment, the air pump and the examinations share:
// children placed by fractions of their parent's content, the turning indication rings and the
// pulsing arrows.
#include <algorithm>
#include <span>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/screens/frame/FrameConfig.h"
#include "game/screens/frame/Places.h"

namespace game {

/// One wriggling germ: its image family ("fgerm_%d.png", the frame in %d) and its place as a
/// share of its parent's content.
struct GermSpot {
    const char* family;
    engine::Vec2 at;
};

/// What the laser screens, the kidney treatment and the air pump tell the frame alike: touch waits for the
/// toolbox, whose opening and closing switch it; a blink every 4.2 s, the double heartbeat
/// every 2.5 s and breathing every 5.5 s; a 0.8 s fade on the back key; this toolbox's images.
[[nodiscard]] FrameConfig treatmentFrame(const std::string& suffix, bool closingHidesEmptySlot);

/// Every target of a tool is done (the kidneys, pimples, infections, pins).
[[nodiscard]] bool allOf(const auto& done) {
    return std::all_of(done.begin(), done.end(), [](bool d) { return d; });
}

class TreatmentSprites {
public:
    TreatmentSprites() = delete;

    /// A new sprite added to `parent` at a fraction of the parent's content.
    static engine::RefPtr<engine::Sprite> addAt(engine::Node* parent, const std::string& image, engine::Vec2 fraction,
                                                int z = 0);
    /// A hidden indication ring, its scale times `scaleFactor`, turning once every 10 s for ever.
    static engine::RefPtr<engine::Sprite> addTurningRing(engine::Node* parent, const std::string& image,
                                                         engine::Vec2 position, float scaleFactor = 1.f);
    /// The germs of `spots` on `parent`, each showing its family's first frame, tagged from
    /// `firstTag` on (their images change as they wriggle; the tags let scripts find them).
    static void addGerms(engine::Node* parent, std::span<const GermSpot> spots, int firstTag,
                         std::span<engine::RefPtr<engine::Sprite>> germs);
    /// Every germ shows this frame of its family, hidden and taken ones too.
    static void showGermFrame(std::span<const engine::RefPtr<engine::Sprite>> germs, std::span<const GermSpot> spots,
                              int frame);
    /// An indication arrow pulsing to 0.9 of its scale and back, 0.2 s each way, for ever.
    static void pulseForever(engine::Node* node);
};

}  // namespace game
