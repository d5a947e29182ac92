#pragma once
// The title screen: the patient slides in, the logo and the buttons drop into place, the eyes
// blink; Play calls the first patient, the back key ends the app.
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/app/StaticConstructors.h"

namespace game {

class Splash : public engine::Layer, public StaticConstructors<Splash> {
public:
    using StaticConstructors<Splash>::create;

    void playClicked();
    void moreClicked();
    void rateUsClicked();
    void privacyPolicyClicked();

    void char1Animation();
    void logoAnimation();
    void playAnimation();
    void moreAnimation();
    void rateusAnimation();
    void eyesClosed1Char1();
    void eyesClosed1Char2();
    void playButtonScaling();
    void callAd();

    void onBackKey() override;

private:
    friend class StaticConstructors<Splash>;
    Splash() = default;
    bool init();
    void createLayout();
    /// A button's drop from below: a long move, a short overshoot down, a settle up.
    void dropButton(engine::Node* button, float y1, float y2, float y3);

    engine::Size win_;
    engine::RefPtr<engine::Sprite> character_, eyesClosed_, logo_;
    engine::RefPtr<engine::MenuItem> play_, more_, rateUs_;
};

}  // namespace game
