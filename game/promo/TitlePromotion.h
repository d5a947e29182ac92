#pragma once
// The promotion over the title screen, when the launch asks for it (the desktop window with a
// promotion server): the feed is fetched once a launch, as the host layer would ask for it, and
// the pop-up shows over the title once an app has been picked.
#include "engine/scene/Layer.h"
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

    engine::Layer* title_;  // the parent
};

}  // namespace game
