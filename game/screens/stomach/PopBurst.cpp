/*
 * Shows one reusable burst sprite over a popped germ and fades it in steps that the owner's timer
 * drives.
 */
#include "game/screens/stomach/PopBurst.h"

#include "engine/actions/Action.h"
#include "game/helpers/helping.h"
#include "game/layout/Utils.h"

namespace game {

void PopBurst::create(engine::Node* parent, int z, engine::Vec2 parkedAt, bool fitWindow) {
    burst_ = engine::Sprite::create("germs_pop-Stomach.png");
    if (fitWindow) Utils::makeMultiResolution(burst_.get());
    burst_->setPosition(parkedAt);
    parent->addChild(burst_, z);
    popScale_ = helping::getDeviceScale(burst_.get());
}

void PopBurst::pop(engine::Sprite* germ) {
    burst_->setVisible(true);
    popped_ = germ;
    burst_->setPosition(germ->position());
    burst_->setScale(0.f);
    burst_->runAction(engine::scaleTo(0.1, popScale_));
}

// From 255 the counter reaches 0 after 17 steps; the 18th gives -15, which hides the burst and
// puts 255 back before it is used as an opacity.
void PopBurst::fade() {
    opacity_ -= 15;
    if (opacity_ < 0) {
        opacity_ = 255;
        burst_->setVisible(false);
    }
    burst_->setOpacity(opacity_ & 0xFF);
    if (popped_) popped_->setVisible(false);
}

}  // namespace game
