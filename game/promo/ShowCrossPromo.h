#pragma once
// The promotion pop-up: the picked app's picture, name and promotion text on a panel that rises
// from below the window, with OK (hands the app's store link to the host and reports the click
// to the promotion server) and not now (the panel dips and flies out at the top). It can be
// added over any screen; with nothing to show it removes itself at once.
#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/net/HttpTransport.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace game {

class ShowCrossPromo : public engine::Layer {
public:
    static engine::RefPtr<ShowCrossPromo> create();
    static engine::RefPtr<engine::Scene> scene();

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

    /// Over the title screen in the window: the back key acts as not now.
    void setBackKeyActsAsNotNow(bool on) { setBackKeyEnabled(on); }
    void onBackKey() override { notNowButtonClick(); }
    /// Called once when the pop-up leaves its parent (OK, not now, or nothing to show).
    void setOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }
    [[nodiscard]] bool hasSomethingToShow() const { return panel_ != nullptr; }

    [[nodiscard]] const char* typeName() const override { return "ShowCrossPromo"; }

private:
    ShowCrossPromo() = default;
    bool init();
    void closed();

    engine::Size win_;
    std::string appName_, appUrl_, imageUrl_, promoText_, imageFile_;
    engine::RefPtr<engine::Sprite> backdrop_, panel_, picture_;
    engine::RefPtr<engine::Label> title_, promo_;
    engine::RefPtr<engine::Menu> menu_;
    engine::RefPtr<engine::MenuItem> ok_, notNow_;
    std::function<void()> onClosed_;
};

}  // namespace game
