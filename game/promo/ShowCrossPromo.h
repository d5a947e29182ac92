#pragma once
// The promotion pop-up: the picked app's picture, name and promotion text on a panel that rises
// from below the window, with OK (hands the app's store link to the host and reports the click
// to the promotion server) and not now (the panel dips and flies out at the top). It can be
// added over any screen; with nothing to show it removes itself at once. While it is up it
// takes every touch and the back key (not now): nothing reaches the screen under it.
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/net/HttpTransport.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/promo/PromoApp.h"
#include "game/app/StaticConstructors.h"

namespace game {

class ShowCrossPromo : public engine::Layer, public StaticConstructors<ShowCrossPromo> {
public:
    using StaticConstructors<ShowCrossPromo>::create;

    /// Reads the picked app and builds the layout, or removes the pop-up when there is nothing
    /// to show (no name of 4 characters or more, or no readable picture file).
    void createScreen();
    void animateScreenFromTop();
    void animateScreentoDown();
    void okButtonClick();
    void notNowButtonClick();
    void hitToServer(const std::string& url);
    void onHttpRequestCompleted(engine::Node* node, const engine::HttpResponse* response);
    void removeSceneFromParent();

    void onBackKey() override { notNowButtonClick(); }
    void onEnter() override;
    void onExit() override;
    [[nodiscard]] bool hasSomethingToShow() const { return panel_ != nullptr; }

    [[nodiscard]] const char* typeName() const override { return "ShowCrossPromo"; }

private:
    friend class StaticConstructors<ShowCrossPromo>;
    ShowCrossPromo() = default;
    bool init();

    engine::Size win_;
    promo::PromoPick pick_;  // as stored when the pop-up was made
    engine::RefPtr<engine::Sprite> backdrop_, panel_, picture_;
    engine::RefPtr<engine::Label> title_, promo_;
    engine::RefPtr<engine::Menu> menu_, touchCatcher_;
    engine::RefPtr<engine::MenuItem> ok_, notNow_;
    std::vector<engine::RefPtr<engine::Layer>> heldBackKeys_;  // whose back key the pop-up switched off
    bool answered_ = false;                                    // a button has acted: neither acts again
};

}  // namespace game
