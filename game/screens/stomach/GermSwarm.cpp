/*
 * Holds the germs in a list beside their file name patterns and shares one burst sprite among
 * them. The owner adds the germs, calls createBurst() before the first pop that is not quiet, and
 * then drives advanceFrame() and fadeBurst() from its own timers. pop() only marks a germ and
 * starts the burst; the germ itself disappears at the next fadeBurst().
 */
#include "game/screens/stomach/GermSwarm.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "game/helpers/helping.h"
#include "game/layout/Utils.h"
#include "game/screens/frame/Places.h"
#include "game/screens/laser/TreatmentSprites.h"

namespace game {

engine::Sprite* GermSwarm::add(engine::Node* parent, const std::string& family, engine::Vec2 position, int z,
                               bool teeth) {
    const std::string pattern = family + "%d-Stomach.png";
    auto sprite = engine::Sprite::create(helping::numberedImage(pattern, 1));
    sprite->setPosition(position);
    // Germ n carries tag n, so the runner and the tests can name it whatever frame it shows.
    parent->addChild(sprite, z, static_cast<int>(germs_.size()) + 1);
    if (teeth) {
        auto teethSprite = TreatmentSprites::addAt(sprite.get(), "teeth-Stomach.png", {0.5f, 0.45f});
        teethSprite->runAction(engine::repeatForever(engine::rotateBy(0.5, 360.f)));
    }
    germs_.push_back({sprite, pattern});
    return sprite.get();
}

void GermSwarm::createBurst(engine::Node* parent, int z, engine::Vec2 parkedAt, bool fitWindow) {
    burst_ = engine::Sprite::create("germs_pop-Stomach.png");
    if (fitWindow) Utils::makeMultiResolution(burst_.get());
    burst_->setPosition(parkedAt);
    parent->addChild(burst_, z);
    burstScale_ = helping::getDeviceScale(burst_.get());
}

void GermSwarm::advanceFrame() {
    // The counter starts at 0, so the first call shows frame 1 again, which add() already set; the
    // picture first changes on the second call.
    frame_ = frame_ >= 3 ? 1 : frame_ + 1;
    for (const Germ& g : germs_) helping::chnageImages(g.sprite.get(), helping::numberedImage(g.framePattern, frame_));
}

void GermSwarm::hideAll() {
    for (const Germ& g : germs_) g.sprite->setVisible(false);
}

void GermSwarm::pop(std::size_t n, bool quiet) {
    // Numbers start at 1; 0 or a number past the end makes at() throw.
    germs_.at(n - 1).popped = true;
    if (quiet) return;
    burst_->setVisible(true);
    burstAt_ = germ(n);
    burst_->setPosition(burstAt_->position());
    burst_->setScale(0.f);
    burst_->runAction(engine::scaleTo(0.1, burstScale_));
}

engine::Sprite* GermSwarm::fadeBurst() {
    // From 255, seventeen steps reach 0 and the eighteenth gives -15, which hides the burst and
    // restores 255 for the next one.
    burstOpacity_ -= 15;
    if (burstOpacity_ < 0) {
        burstOpacity_ = 255;
        burst_->setVisible(false);
    }
    burst_->setOpacity(burstOpacity_ & 0xFF);
    if (burstAt_) burstAt_->setVisible(false);
    return burstAt_.get();
}

bool GermSwarm::allPopped() const {
    // Also true for a swarm with no germs.
    return std::all_of(germs_.begin(), germs_.end(), [](const Germ& g) { return g.popped; });
}

}  // namespace game
