/*
 * Builds a syringe out of child sprites of the tool in the hand and animates its injection. fill()
 * adds the needle, plunger and liquid; inject() later finds the plunger by its tag, so nothing is
 * kept here between the two calls. probe() only describes a marker, which addMarker() turns into a
 * sprite.
 */
#include "game/screens/frame/Syringe.h"

#include "engine/actions/Action.h"
#include "game/helpers/helping.h"
#include "game/screens/frame/GameplayScreen.h"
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
    auto needle = GameplayScreen::addMarker(tool, probe("black_container" + suffix + ".png", {0.5f, 0.99f}));
    // The negative z values draw both parts behind the tool, the liquid rearmost.
    addPart(tool, "injection_back1" + suffix + ".png", 0.2f, -1)->setTag(kPlungerTag);
    addPart(tool, "liquid" + suffix + ".png", 0.3f, -2);
    return needle.get();
}

ContactMarker Syringe::probe(const std::string& image, engine::Vec2 at) {
    return {.image = image, .at = at, .scale = 0.5f, .scaling = ContactMarker::Scaling::Device, .beforeTake = true};
}

void Syringe::inject(engine::Sprite* tool) {
    // A null tool, or one without a plunger, still gets the sound. A plunger 80 high goes down by
    // 40.
    if (engine::Node* plunger = tool ? tool->getChildByTag(kPlungerTag) : nullptr) {
        plunger->runAction(engine::moveBy(1.0, {0.f, -plunger->contentSize().height * 0.5f}));
    }
    helping::playSounds("syringe.mp3");
}

}  // namespace game
