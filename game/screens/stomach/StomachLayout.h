#pragma once
// Layout pieces the three stomach screens share: the patient lying on the table with the face
// overlays laid out against a smile template (set up, never shown: the face reactions swap the
// patient's image), and the frame values the three screens have in common.
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/screens/frame/FrameConfig.h"

namespace game {

class StomachLayout {
public:
    StomachLayout() = delete;

    /// The never-shown face overlays of a screen.
    struct Overlays {
        std::string smileTemplate;
        std::string normal;
        std::string sad;
        float scale;           // of the template; the overlays get scale x scale
        engine::Vec2 at;       // fractions of the patient's size
        bool normalOnPatient;  // the normal overlay is added to the patient (else not added)
        bool sadOnPatient;     // the sad overlay is the patient's child (else the layer's)
    };
    /// The patient at the window's middle, stretched 1.1 times in height, with its overlays.
    static engine::RefPtr<engine::Sprite> addPatient(engine::Node* layer, const std::string& image,
                                                     const Overlays& overlays);
    /// The germ removal's and the operation's patient, opened up, on their background; `at` and
    /// `normalOnPatient` as in Overlays.
    static engine::RefPtr<engine::Sprite> addOpenedPatient(engine::Node* layer, const std::string& image,
                                                           const std::string& sadImage, engine::Vec2 at,
                                                           bool normalOnPatient);

    /// Entry, exit, face and blink of the stomach screens; `hidesAd`: the next button sends
    /// "hideAdmob" before its jelly. Each screen adds its own timers.
    [[nodiscard]] static FrameConfig frame(const std::string& nextScreen, float blinkInterval, bool hidesAd);
};

}  // namespace game
