#pragma once
// The promotion over the title screen, when the launch asks for it (the desktop window with a
// promotion server): the feed is fetched once a launch, as the host layer would ask for it, and
// the pop-up shows over the title once an app has been picked. While it shows, the title's
// buttons and back key rest, and the back key is the pop-up's not now.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Node.h"

namespace game {

class TitlePromotion : public engine::Node {
public:
    /// Adds the promotion to the title screen when this launch wants it; otherwise nothing.
    static void attachTo(engine::Layer* title);

private:
    explicit TitlePromotion(engine::Layer* title) : title_(title) {}
    void fetch();
    void showWhenPicked();
    void show();
    void restTitle();
    void wakeTitle();

    engine::Layer* title_;  // the parent
    std::vector<engine::RefPtr<engine::Menu>> restingMenus_;
    bool titleBackKey_ = false, titleTouch_ = false;
};

}  // namespace game
