/*
 * Moves germs from the opened body to a sliding tray. build() comes first, as the other steps use
 * the sprites it makes. pick() hangs a germ on the tweezers and brings the tray in, layDown()
 * shows that germ on the tray and frees the tweezers, and slideOut() sends the tray away. hanging_
 * links these steps: it is the germ's index in both germs_ and kGerms, or -1.
 */
#include "game/screens/laser/GermTray.h"

#include "engine/actions/Action.h"
#include "game/helpers/helping.h"
#include "game/screens/frame/GameplayScreen.h"
#include "game/screens/laser/TreatmentSprites.h"

namespace game {

namespace {

// The six germs on the kidney's body. Germs 1 and 4, 2 and 5, 3 and 6 share a family (and the
// tweezers' image while they carry one).
constexpr GermSpot kGerms[GermTray::kGermCount] = {
    {"fgerm_%d.png", {0.5f, 0.5f}},   {"sgerm_%d.png", {0.56f, 0.45f}}, {"tgerm_%d.png", {0.35f, 0.47f}},
    {"fgerm_%d.png", {0.55f, 0.75f}}, {"sgerm_%d.png", {0.25f, 0.65f}}, {"tgerm_%d.png", {0.65f, 0.35f}},
};

}  // namespace

void GermTray::build(engine::Node* body, engine::Node* layer, engine::Size window, int firstGermTag, int trayGermTag) {
    body_ = body;
    window_ = window;
    TreatmentSprites::addGerms(body, kGerms, firstGermTag, germs_);
    tray_ = GameplayScreen::place(layer, "gre.png", {1.7f * window.width, 0.2f * window.height});
    tray_->setScale(tray_->scale() * 0.6f);
    // The slot and the germ laid on it share their place on the tray.
    slot_ = TreatmentSprites::addAt(tray_.get(), "black_container.png", {0.35f, 0.5f});
    slot_->setScale(slot_->scale() * 0.8f);
    slot_->setVisible(false);
    trayGerm_ = TreatmentSprites::addAt(tray_.get(), "fgerm_1.png", {0.35f, 0.5f});
    trayGerm_->setTag(trayGermTag);
    trayGerm_->setVisible(false);
}

// One cycle drives all the germs, so they wriggle in step; starting at 1 and falling, it gives 1,
// 2, 3, 3, 2, 1, 1.
void GermTray::wriggle() { TreatmentSprites::showGermFrame(germs_, kGerms, frames_.next()); }

// Germs are tested in index order and the loop goes on after a pick, so a tip over two free germs
// takes the lower index and returns Busy.
GermTray::Pick GermTray::pick(engine::Sprite* tweezers, engine::Node* tip) {
    Pick result = Pick::None;
    for (int k = 0; k < kGermCount; ++k) {
        if (!helping::childToChildCollision(body_, germs_[k].get(), tweezers, tip)) continue;
        if (hanging_ >= 0) return Pick::Busy;  // one germ at a time
        // Index 4 gives 4 % 3 + 1 = 2, the same image as index 1.
        helping::chnageImages(tweezers, helping::numberedImage("teewzer-%d.png", k % 3 + 1));
        germs_[k]->setVisible(false);
        hanging_ = k;
        result = Pick::Picked;
        slideIn();
        // Moved far off as well as hidden, so that its box no longer lies where the tip may touch
        // it again.
        germs_[k]->setPosition(window_.width, -1.9f * window_.height);
        // Counted when picked, so allTaken() already holds while the last germ still hangs.
        ++taken_;
    }
    return result;
}

bool GermTray::overSlot(engine::Sprite* tweezers) const {
    return helping::childCollision(tray_.get(), slot_.get(), tweezers);
}

void GermTray::layDown(engine::Sprite* tweezers) {
    if (tweezers) helping::chnageImages(tweezers, "teewzer.png");
    // Needs hanging_ before it is cleared below; with no germ hanging, the tray germ keeps its
    // last image.
    if (hanging_ >= 0) helping::chnageImages(trayGerm_.get(), helping::numberedImage(kGerms[hanging_].family, 1));
    trayGerm_->setVisible(true);
    hanging_ = -1;
}

void GermTray::slideTo(float widthShare) {
    // Each way, it passes 0.68 of the window's width first.
    const float y = 0.2f * window_.height;
    // Coming in, the tray overshoots to 0.68 and settles at 0.7; going out, it first dips left to
    // 0.68, then leaves for 1.7.
    tray_->runAction(engine::sequence(
        {engine::moveTo(0.1, {0.68f * window_.width, y}), engine::moveTo(0.1, {widthShare * window_.width, y})}));
}

void GermTray::slideIn() {
    if (out_) return;
    out_ = true;
    slideTo(0.7f);
    // Clears the germ laid down earlier; a tray that is still out returns above and goes on
    // showing it.
    trayGerm_->setVisible(false);
}

bool GermTray::slideOut() {
    if (!out_) return false;
    slideTo(1.7f);
    out_ = false;
    return true;
}

}  // namespace game
