#include "game/screens/frame/Syringe.h"

#include "engine/actions/Action.h"
#include "game/helpers/helping.h"
#include "game/screens/frame/Places.h"

namespace game {

namespace {

constexpr int kPlungerTag = 1;

engine::Sprite* addPart(engine::Sprite* tool, const std::string& image, float heightShare, int z) {
    auto part = engine::Sprite::create(image);
    part->setPosition(pointOf(tool, {0.5f, heightShare}));
    tool->addChild(part, z);
    return part.get();
}

}  // namespace

engine::Sprite* Syringe::fill(engine::Sprite* tool, const std::string& suffix) {
    engine::Sprite* needle = addProbe(tool, "black_container" + suffix + ".png", {0.5f, 0.99f});
    addPart(tool, "injection_back1" + suffix + ".png", 0.2f, -1)->setTag(kPlungerTag);
    addPart(tool, "liquid" + suffix + ".png", 0.3f, -2);
    return needle;
}

engine::Sprite* Syringe::addProbe(engine::Sprite* tool, const std::string& image, engine::Vec2 at) {
    auto probe = engine::Sprite::create(image);
    probe->setVisible(false);
    probe->setScale(0.5f * helping::getDeviceScale(probe.get()));
    probe->setPosition(pointOf(tool, at));
    tool->addChild(probe);
    return probe.get();
}

void Syringe::inject(engine::Sprite* tool) {
    if (engine::Node* plunger = tool ? tool->getChildByTag(kPlungerTag) : nullptr) {
        plunger->runAction(engine::moveBy(1.0, {0.f, -plunger->contentSize().height * 0.5f}));
    }
    helping::playSounds("syringe.mp3");
}

}  // namespace game
