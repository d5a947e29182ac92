/*
 * Works through one spot at a time: the button is made once and kept hidden, parking shows it over
 * a spot, and squeeze() counts the presses until it returns false. create() has to run first, as
 * the other two use its button without a check.
 */
#include "game/screens/frame/Dropper.h"

#include <utility>

#include "engine/actions/Action.h"
#include "game/helpers/helping.h"
#include "game/layout/Utils.h"

namespace game {

void Dropper::create(engine::Node* layer, Look look, std::function<void()> pressed) {
    look_ = std::move(look);
    button_ = Utils::makeButton(look_.normal, look_.selected, {},
                                [pressed = std::move(pressed)](engine::MenuItem*) { pressed(); });
    button_->setVisible(false);
    menu_ = engine::Menu::create({button_});
    layer->addChild(menu_, 26);
}

// Leaves the squeeze count and the opacity as they are; the fourth squeeze is what resets them for
// the next spot.
void Dropper::parkOver(engine::Sprite* spot, engine::Vec2 at) {
    spot_ = spot;
    button_->setPosition(at);
    button_->setVisible(true);
}

bool Dropper::squeeze(engine::Node* layer, engine::Vec2 away) {
    if (++squeezes_ <= 3) {
        helping::playSounds("dropper.mp3");
        const engine::Vec2 at = button_->position();
        const auto box = button_->boundingBox().size;
        const engine::Vec2 start{at.x - 0.5f * box.width + Utils::getWidth(20.f),
                                 at.y - 0.5f * box.height + Utils::getHeight(look_.dropLift)};
        auto drop = Utils::addSprite(layer, look_.drop, start, Utils::makeMultiResolution);
        drop->setTag(kDropTag);
        // Without a spot the drop stays at its starting height. For a spot at y 400 that is 100
        // high, a fallShare of 0.2 gives 380.
        const float fallTo = spot_ ? spot_->position().y - look_.fallShare * spot_->boundingBox().size.height : start.y;
        drop->runAction(engine::sequence({engine::moveTo(0.1, {start.x, fallTo}),
                                          engine::callFuncN([](engine::Node* n) { n->setVisible(false); })}));
        // The spot shows 170, then 85, and stays at 85 after the third squeeze.
        spotOpacity_ -= 85;
        if (spotOpacity_ > 0 && spot_) spot_->setOpacity(spotOpacity_);
        return true;
    }
    if (spot_) {
        spot_->setVisible(false);
        spot_->setPosition(away);
    }
    button_->setVisible(false);
    squeezes_ = 0;
    spotOpacity_ = 255;
    return false;
}

}  // namespace game
