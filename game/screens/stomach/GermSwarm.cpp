#include "game/screens/stomach/GermSwarm.h"

#include "engine/actions/Action.h"
#include "game/helpers/helping.h"

namespace game {

std::string GermSwarm::framePattern(const std::string& family) { return family + "%d-Stomach.png"; }

engine::Sprite* GermSwarm::add(engine::Node* parent, const std::string& family, engine::Vec2 position, int z,
                               bool teeth) {
    const std::string pattern = framePattern(family);
    auto sprite = engine::Sprite::create(helping::numberedImage(pattern, 1));
    sprite->setPosition(position);
    // Germ n carries tag n, so the runner and the tests can name it whatever frame it shows.
    parent->addChild(sprite, z, static_cast<int>(germs_.size()) + 1);
    if (teeth) {
        auto teethSprite = engine::Sprite::create("teeth-Stomach.png");
        const engine::Size size = sprite->contentSize();
        teethSprite->setPosition(size.width * 0.5f, size.height * 0.45f);
        sprite->addChild(teethSprite);
        teethSprite->runAction(engine::repeatForever(engine::rotateBy(0.5, 360.f)));
    }
    germs_.push_back({sprite, pattern});
    return sprite.get();
}

void GermSwarm::advanceFrame() {
    frame_ = frame_ >= 3 ? 1 : frame_ + 1;
    for (const Germ& g : germs_) helping::chnageImages(g.sprite.get(), helping::numberedImage(g.framePattern, frame_));
}

void GermSwarm::hideAll() {
    for (const Germ& g : germs_) g.sprite->setVisible(false);
}

}  // namespace game
