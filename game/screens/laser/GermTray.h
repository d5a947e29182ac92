#pragma once
// The kidney laser screen's tweezers work: six germs wriggle on the opened body, the tweezers
// pick one at a time, the tray slides in while a germ hangs on them and takes the germ on its
// slot. The tray owns the germs, the tray sprites and the count; the screen moves the tweezers
// and keeps the timers.
#include <array>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/screens/laser/GermFrameCycle.h"

namespace game {

class GermTray {
public:
    static constexpr int kGermCount = 6;

    /// The germs on `body` (tagged from `firstGermTag`) and the tray parked right of the
    /// window on `layer`, with its hidden slot and the germ it shows once one is laid down.
    void build(engine::Node* body, engine::Node* layer, engine::Size window, int firstGermTag, int trayGermTag);
    /// The germs' next wriggle frame.
    void wriggle();

    /// What a tweezers move did among the germs.
    enum class Pick {
        None,    // no germ under the tip
        Picked,  // a germ hangs on the tweezers now (the tray comes in)
        Busy,    // a germ under the tip while one already hangs: the move does nothing more
    };
    /// The tweezers' tip over the germs: each germ it touches is picked, while none hangs yet.
    Pick pick(engine::Sprite* tweezers, engine::Node* tip);
    /// The tweezers over the tray's slot.
    [[nodiscard]] bool overSlot(engine::Sprite* tweezers) const;
    /// The hanging germ goes onto the tray; the tweezers show empty.
    void layDown(engine::Sprite* tweezers);

    /// The tray slides back out (false when it is not out).
    bool slideOut();
    /// The tweezers are put down: the tray counts as gone.
    void putDown() { out_ = false; }
    void hide() { tray_->setVisible(false); }

    [[nodiscard]] bool out() const { return out_; }
    [[nodiscard]] bool allTaken() const { return taken_ == kGermCount; }

private:
    /// The tray slides in for a germ (unless it is out already).
    void slideIn();
    /// The tray slides to this share of the window's width.
    void slideTo(float widthShare);

    engine::Node* body_ = nullptr;
    engine::Size window_;
    std::array<engine::RefPtr<engine::Sprite>, kGermCount> germs_;
    GermFrameCycle frames_{1, false};
    int taken_ = 0;
    /// The germ on the tweezers, one at a time (-1: none).
    int hanging_ = -1;
    bool out_ = false;
    engine::RefPtr<engine::Sprite> tray_, slot_, trayGerm_;
};

}  // namespace game
