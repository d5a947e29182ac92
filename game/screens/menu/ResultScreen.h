#pragma once
// The one design of the three result screens: the cured patient on the title's background and
// a next-patient button that squashes and stretches for ever; the button and the back key call
// the next patient. Each result screen is a row of the screen registry naming its differences
// in a Variant.
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/app/StaticConstructors.h"

namespace game {

class ResultScreen : public engine::Layer, public StaticConstructors<ResultScreen> {
public:
    /// A row names only what differs from the defaults: reference points, the advert left as it
    /// is, no boast, a 0.8 s fade on the back key.
    struct Variant {
        const char* buttonImage;
        /// Positions given in design units (otherwise in reference units).
        bool designPoints = false;
        /// Sends "hideAdmob" and writes "is_bottom" before the layout.
        bool hidesAdvert = false;
        /// Sends "showCharBoast" 2.2 s after initialisation.
        bool showsBoast = false;
        /// Fade of the back key to the patient selection, seconds.
        float backFade = 0.8f;
    };

    /// create(variant) and scene(variant): the variant must outlive the screen (the screen
    /// registry's rows do).
    using StaticConstructors<ResultScreen>::create;

    /// The next-patient button: a new patient selection through a 1.0 s fade.
    void btnTarbelClick();
    /// 2.2 s after initialisation: asks for the boast, or stays silent.
    void ShowRating();
    /// A new patient selection through the variant's fade.
    void onBackKey() override;

private:
    friend class StaticConstructors<ResultScreen>;
    explicit ResultScreen(const Variant& variant) : variant_(variant) {}
    bool init();
    [[nodiscard]] engine::Vec2 layoutPoint(float x, float y) const;

    const Variant& variant_;
    engine::RefPtr<engine::MenuItem> nextPatient_;
};

}  // namespace game
