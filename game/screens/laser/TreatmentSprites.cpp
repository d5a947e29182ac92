/*
 * Builds the pieces that several treatment screens have in common: a frame configuration filled
 * with shared defaults, and small sprite helpers for placed children, indication rings, arrows and
 * germs. Nothing is stored here; the caller owns the results. The germ functions work on two
 * parallel spans, where entry k of one belongs to entry k of the other, so addGerms must have
 * filled the sprites before showGermFrame changes their images.
 */
#include "game/screens/laser/TreatmentSprites.h"

#include "engine/actions/Action.h"
#include "game/helpers/helping.h"

namespace game {

// The suffix goes in front of the extension: an empty one gives "close_box.png", "-Lungs" gives
// "close_box-Lungs.png". The result is returned by value, so a caller can still change single
// fields afterwards.
FrameConfig treatmentFrame(const std::string& suffix, bool closingHidesEmptySlot) {
    FrameConfig c;
    c.touchAtStart = false;
    c.backFade = 0.8f;
    c.blinkInterval = 4.2f;
    c.heartInterval = 2.5f;
    c.breathingInterval = 5.5f;
    c.toolboxWobble = true;
    c.toolbox = {.closedImage = "close_box" + suffix + ".png",
                 .openImage = "open_box" + suffix + ".png",
                 .tickImage = "tick" + suffix + ".png",
                 .emptySlotImage = "empty-button" + suffix + ".png",
                 .openingEnablesTouch = true,
                 .closingDisablesTouch = true,
                 .closingHidesEmptySlot = closingHidesEmptySlot,
                 .closingForgetsButtons = true};
    c.fireworksChime = true;
    c.heartBeat = HeartBeat::DoubleBeat;
    return c;
}

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

RefPtr<Sprite> TreatmentSprites::addAt(engine::Node* parent, const std::string& image, Vec2 fraction, int z) {
    auto sprite = Sprite::create(image);
    sprite->setPosition(pointOf(parent, fraction));
    parent->addChild(sprite, z);
    return sprite;
}

RefPtr<Sprite> TreatmentSprites::addTurningRing(engine::Node* parent, const std::string& image, Vec2 position,
                                                float scaleFactor) {
    auto ring = Sprite::create(image);
    // Multiplies the scale the sprite already has instead of replacing it, so a factor of 1 leaves
    // the ring's size alone.
    ring->setScale(ring->scale() * scaleFactor);
    ring->setPosition(position);
    ring->setVisible(false);
    parent->addChild(ring);
    ring->runAction(engine::repeatForever(engine::rotateBy(10.0, 360.f)));
    return ring;
}

void TreatmentSprites::addGerms(engine::Node* parent, std::span<const GermSpot> spots, int firstTag,
                                std::span<RefPtr<Sprite>> germs) {
    // Stops at the shorter span: with six spots and room for four sprites, the last two spots get
    // no germ.
    for (std::size_t k = 0; k < spots.size() && k < germs.size(); ++k) {
        germs[k] = addAt(parent, helping::numberedImage(spots[k].family, 1), spots[k].at);
        germs[k]->setTag(firstTag + static_cast<int>(k));
    }
}

void TreatmentSprites::showGermFrame(std::span<const RefPtr<Sprite>> germs, std::span<const GermSpot> spots,
                                     int frame) {
    for (std::size_t k = 0; k < spots.size() && k < germs.size(); ++k) {
        helping::chnageImages(germs[k].get(), helping::numberedImage(spots[k].family, frame));
    }
}

void TreatmentSprites::pulseForever(engine::Node* node) {
    // Taken once, at the call, so the node needs its final scale by then. Both steps aim at fixed
    // values (1.0 to 0.9 and back to 1.0), so repeating them adds up no drift.
    const float s = node->scale();
    node->runAction(engine::repeatForever(
        engine::sequence({engine::scaleTo(0.2, static_cast<float>(s * 0.9)), engine::scaleTo(0.2, s)})));
}

}  // namespace game
