/*
 * Builds the camera's close-up and turns taps on it into germ hits. The inner screen hangs on the
 * backdrop, and the germs and their burst on the inner screen, so slide() moves them all by moving
 * the backdrop. build() has to come first, since the other steps use the sprites and the window
 * size it stores. tap() pops the germs and reports back; its caller runs the fade timer and asks
 * whether all are hit.
 */
#include "game/screens/stomach/StomachGermView.h"

#include <array>

#include "engine/actions/Action.h"
#include "game/helpers/helping.h"
#include "game/layout/Utils.h"
#include "game/screens/frame/Places.h"
#include "game/screens/laser/TreatmentSprites.h"

namespace game {

namespace {

// Fractions of the inner screen.
constexpr std::array<GermSwarm::Place, StomachGermView::germCount> kGerms{{
    {GermSwarm::biter, 0.5f, 0.5f, true},
    {GermSwarm::biter, 0.4f, 0.4f, true},
    {GermSwarm::biter, 0.73f, 0.35f, true},
    {GermSwarm::blob, 0.75f, 0.21f, false},
    {GermSwarm::blob, 0.12f, 0.15f, false},
    {GermSwarm::blob, 0.67f, 0.554f, false},
    {GermSwarm::worm, 0.71f, 0.68f, false},
    {GermSwarm::worm, 0.45f, 0.76f, false},
    {GermSwarm::worm, 0.5f, 0.76f, false},
    {GermSwarm::blob, 0.65f, 0.7f, false},
    {GermSwarm::biter, 0.85f, 0.6f, true},
    {GermSwarm::biter, 0.25f, 0.26f, true},
    {GermSwarm::biter, 0.65f, 0.25f, true},
    {GermSwarm::blob, 0.45f, 0.65f, false},
    {GermSwarm::worm, 0.35f, 0.5f, false},
    {GermSwarm::blob, 0.65f, 0.853f, false},
    {GermSwarm::worm, 0.85f, 0.7f, false},
    {GermSwarm::worm, 0.72f, 0.87f, false},
}};

// Germ 16 only hides; 6, 7 and 18 hide at once under their burst.
constexpr std::size_t kQuietGerm = 16;
// Germs are counted from 1 in the order of kGerms, so germ 18 is the last row; reordering the
// table changes which germs behave this way.
bool hidesAtOnce(std::size_t n) { return n == 6 || n == 7 || n == 18; }

}  // namespace

void StomachGermView::build(engine::Node* layer, engine::Size window) {
    window_ = window;
    // The close-up waits off the screen to the right until it slides in.
    backdrop_ = Utils::addSprite(layer, "trsnsparent_bg-Stomach.png", {1.5f * window.width, 0.5f * window.height},
                                 Utils::makeFullSize, 40);
    backdrop_->setTag(backdropTag);

    inner_ = TreatmentSprites::addAt(backdrop_.get(), "stomach_inner_screen-Stomach.png", {0.48f, 0.5f}, 50);
    inner_->setTag(innerTag);

    for (const GermSwarm::Place& g : kGerms)
        germs_.add(inner_.get(), g.family, pointOf(inner_.get(), {g.x, g.y}), 0, g.teeth);
    germs_.createBurst(inner_.get(), 15, parked(), false);
}

void StomachGermView::slide(bool in) {
    // In a window 1000 wide the backdrop goes from 1500 to 480 and back to 500; on leaving it goes
    // from 500 to 480 and then 1500. open_ changes at once, 0.2 s before the slide ends.
    backdrop_->runAction(engine::sequence({
        engine::moveTo(0.1, {0.48f * window_.width, 0.5f * window_.height}),
        engine::moveTo(0.1, {(in ? 0.5f : 1.5f) * window_.width, 0.5f * window_.height}),
    }));
    open_ = in;
}

StomachGermView::TapResult StomachGermView::tap(engine::Vec2 p) {
    TapResult result;
    for (std::size_t n = 1; n <= germs_.size(); ++n) {
        engine::Sprite* germ = germs_.germ(n);
        if (!helping::childContainsPoint(inner_.get(), germ, p)) continue;
        result.hit = true;
        germs_.pop(n, n == kQuietGerm);
        // When a tap hits this germ alone, hit is true and burst stays false.
        if (n == kQuietGerm) {
            germ->setVisible(false);
            continue;
        }
        result.burst = true;
        if (hidesAtOnce(n)) germ->setVisible(false);
    }
    return result;
}

void StomachGermView::fadePop() {
    if (engine::Sprite* germ = germs_.fadeBurst()) germ->setPosition(parked());
}

}  // namespace game
