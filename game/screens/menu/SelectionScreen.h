#pragma once
// The waiting room between patients: picks the next patient and surgery at random, lets the
// patient jump in, ticks the wall clock and pulses the surgery's pop-up. The pop-up or the
// patient opens the surgery's examination; the back key returns to the title.
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/app/StaticConstructors.h"

namespace game {

class SelectionScreen : public engine::Layer, public StaticConstructors<SelectionScreen> {
public:
    using StaticConstructors<SelectionScreen>::create;

    void clockRotation();
    void scaleOutAnimation();
    void characterAnimation();
    void touchTrue();
    void popupEnable();
    void popupAnimation1();
    void popupAnimation2();
    void eyeBlinkAnimation1();
    void eyeBlinkAnimation2();
    void callAd();
    void surgerySelection();

    void onTouchesBegan(const engine::TouchSet& touches) override;
    void onBackKey() override;

private:
    friend class StaticConstructors<SelectionScreen>;
    SelectionScreen() = default;
    bool init();
    /// The next surgery: any after the title, otherwise never the previous one.
    void chooseSurgery();
    void createPopup();
    void openExamination();

    engine::Size win_;
    int surgery_ = 0;  // 1 stomach, 2 lungs, 3 kidney
    float popupBaseScale_ = 0.f;
    bool firstPulse_ = true;
    engine::RefPtr<engine::Sprite> character_, eyesClosed_, needle_;
    engine::RefPtr<engine::MenuItem> popup_;
};

}  // namespace game
