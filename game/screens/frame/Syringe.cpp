#include "game/screens/frame/Syringe.h"

#include "engine/actions/Action.h"
#include "game/helpers/helping.h"

namespace game {

namespace {

constexpr int kPlungerTag = 1;

engine::Sprite* addPart(engine::Sprite* tool, const std::string& image, float heightShare, int z) {
    auto part = engine::Sprite::create(image);
    const engine::Size size = tool->contentSize();
    part->setPosition(size.width * 0.5f, size.height * heightShare);
    tool->addChild(part, z);
    return part.get();
}

}  // namespace

engine::Sprite* Syringe::fill(engine::Sprite* tool, const std::string& suffix) {
    engine::Sprite* needle = addPart(tool, "black_container" + suffix + ".png", 0.99f, 0);
    needle->setVisible(false);
    needle->setScale(0.5f * helping::getDeviceScale(needle));
    addPart(tool, "injection_back1" + suffix + ".png", 0.2f, -1)->setTag(kPlungerTag);
    addPart(tool, "liquid" + suffix + ".png", 0.3f, -2);
    return needle;
}

void Syringe::inject(engine::Sprite* tool) {
    if (engine::Node* plunger = tool ? tool->getChildByTag(kPlungerTag) : nullptr) {
        plunger->runAction(engine::moveBy(1.0, {0.f, -plunger->contentSize().height * 0.5f}));
    }
    helping::playSounds("syringe.mp3");
}

}  // namespace game
