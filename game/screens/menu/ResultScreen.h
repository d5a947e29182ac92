#pragma once
// The one design of the three result screens: the cured patient on the title's background and
// a next-patient button that squashes and stretches for ever; the button and the back key call
// the next patient. Each result screen is a row of the screen registry naming its differences
// in a Variant.
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace game {

class ResultScreen : public engine::Layer {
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

    /// A new scene holding a new result screen of this variant (the variant must outlive it:
    /// the screen registry's rows do).
    static engine::RefPtr<engine::Scene> scene(const Variant& variant);

    /// The next-patient button: a new patient selection through a 1.0 s fade.
    void btnTarbelClick();
    /// 2.2 s after initialisation: asks for the boast, or stays silent.
    void ShowRating();
    /// A new patient selection through the variant's fade.
    void onBackKey() override;

private:
    explicit ResultScreen(const Variant& variant) : variant_(variant) {}
    bool init();
    [[nodiscard]] engine::Vec2 layoutPoint(float x, float y) const;

    const Variant& variant_;
    engine::RefPtr<engine::Sprite> background_, character_;
    engine::RefPtr<engine::MenuItem> nextPatient_;
};

}  // namespace game
