#pragma once
// The one design of the three result screens: the cured patient on the title's background and
// a next-patient button that squashes and stretches for ever. Each result screen names its
// differences in a Variant and builds itself through this class.
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace game {

class FinalScreenDesign {
public:
    struct Variant {
        const char* buttonImage;
        /// Positions given in design units (otherwise in reference units).
        bool designPoints;
        /// Sends "hideAdmob" and writes "is_bottom" before the layout.
        bool hidesAdvert;
        /// Sends "showCharBoast" 2.2 s after initialisation.
        bool showsBoast;
        /// Fade of the back key to the patient selection, seconds.
        float backFade;
    };

    struct Nodes {
        engine::RefPtr<engine::Sprite> background, character;
        engine::RefPtr<engine::MenuItem> nextPatient;
    };

    FinalScreenDesign() = delete;

    /// Everything of the initialisation up to the rating step: messages, layout, back key,
    /// the endless jelly. The button calls `onNext`.
    static Nodes build(engine::Layer& screen, const Variant& variant,
                       engine::MenuItem::Handler onNext);
    /// The one-shot step 2.2 s after initialisation.
    static void showRating(const Variant& variant);
    /// The next-patient button: a new patient selection through a 1.0 s fade.
    static void nextPatient();
    /// The back key: a new patient selection through the variant's fade.
    static void back(const Variant& variant);
};

}  // namespace game
