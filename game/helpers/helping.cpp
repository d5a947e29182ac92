/*
 * Gives the screens their shared contact tests, random draws, image names, jelly animations,
 * device scale and sound playback. The contact tests compare upright boxes, and those for a child
 * first take its position through getPositionInParent. Randomness, window size, settings and audio
 * come from the Director at each call; the one thing kept between calls is the list of composed
 * image names.
 */
#include "game/helpers/helping.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>

#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/settings/SettingsStore.h"
#include "game/app/SettingsKeys.h"
#include "game/layout/Utils.h"

namespace game {

namespace {

// A box of the child's size whose origin is the child's world position (it extends right and
// up from the anchor position; the contact tests of the tools rely on that).
engine::Rect childBox(engine::Node* parent, engine::Node* child) {
    // Just the position goes through the parent; the size is used as boundingBox gives it.
    return {helping::getPositionInParent(parent, child), child->boundingBox().size};
}

// Squash wide, then stretch tall, around the scale the node has now.
engine::ActionPtr jellySequence(engine::Node* node, double stepSeconds) {
    // The targets are absolute, fixed when the sequence is built: from scale 1 it goes to 1.05 x
    // 0.9, then to 0.9 x 1.05, and does not end on the starting scale.
    const float sx = node->scaleX();
    const float sy = node->scaleY();
    return engine::sequence({
        engine::scaleTo(stepSeconds, static_cast<float>(sx * 1.05), static_cast<float>(sy * 0.9)),
        engine::scaleTo(stepSeconds, static_cast<float>(sx * 0.9), static_cast<float>(sy * 1.05)),
    });
}

}  // namespace

bool helping::ifContainPoint(engine::Node* node, engine::Vec2 point) {
    return node->boundingBox().containsPoint(point);
}

bool helping::ifColllide(engine::Node* a, engine::Node* b) { return a->boundingBox().intersectsRect(b->boundingBox()); }

bool helping::childContainsPoint(engine::Node* parent, engine::Node* child, engine::Vec2 point) {
    // A 40 x 20 child at world (100, 50) is hit from 80 to 120 across and 40 to 60 up; childBox
    // would give 100 to 140 and 50 to 70.
    const engine::Vec2 p = getPositionInParent(parent, child);
    const engine::Size s = child->boundingBox().size;
    const engine::Rect box(p.x - s.width * 0.5f, p.y - s.height * 0.5f, s.width, s.height);
    return box.containsPoint(point);
}

bool helping::childCollision(engine::Node* parent, engine::Node* child, engine::Node* other) {
    // The other node's box is not converted, so it has to be in window coordinates already.
    return childBox(parent, child).intersectsRect(other->boundingBox());
}

bool helping::childToChildCollision(engine::Node* parentA, engine::Node* childA, engine::Node* parentB,
                                    engine::Node* childB) {
    return childBox(parentA, childA).intersectsRect(childBox(parentB, childB));
}

engine::Vec2 helping::getPositionInParent(engine::Node* parent, engine::Node* child) {
    return parent->convertToWorldSpace(child->position());
}

float helping::distanceBetweenTwoPoints(engine::Vec2 a, engine::Vec2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float squared = dx * dx + dy * dy;
    return static_cast<float>(std::sqrt(static_cast<double>(squared)));
}

int helping::randomInt(int low, int high) {
    const std::uint32_t r = engine::Director::instance().random().next32();
    // Unsigned arithmetic lets a negative low wrap without signed overflow: for -2 to 3 the span
    // is 6, and a draw of 10 gives -2 + 4 = 2. The span must not come to 0, as it does for high =
    // low - 1 or the whole int range, because the remainder is then undefined. A number is drawn
    // even when low equals high.
    const std::uint32_t span = static_cast<std::uint32_t>(high) - static_cast<std::uint32_t>(low) + 1u;
    return static_cast<int>(static_cast<std::uint32_t>(low) + r % span);
}

void helping::chnageImages(engine::Sprite* sprite, const std::string& imageName) { sprite->setImage(imageName); }

const std::string& helping::numberedImage(std::string_view pattern, int number) {
    struct Name {
        std::string pattern;
        int number;
        std::string name;
    };
    // A few dozen names in all (germ frames, the patient's faces): a list is quick enough, and a
    // deque keeps the names handed out where they are.
    static std::deque<Name> names;
    // The list is shared and has no lock, so calls must come from one thread. Entries are not
    // removed, which keeps the returned references valid.
    for (const Name& n : names) {
        if (n.number == number && n.pattern == pattern) return n.name;
    }
    // A string_view need not end in a zero, so the pattern is copied before it serves as a format.
    // It must hold a single int conversion.
    std::string patternText(pattern);
    std::string name = engine::strprintf(patternText.c_str(), number);
    names.push_back({std::move(patternText), number, std::move(name)});
    return names.back().name;
}

void helping::createJellyAnimation(engine::Node* node) {
    // Fixed targets keep the repeats from drifting: each round returns to the same two scales
    // instead of building on the last.
    node->runAction(engine::repeatForever(jellySequence(node, 0.5)));
}

void helping::createJellyAnimationOnce(engine::Node* node) {
    // A tap during an animation or a move is ignored.
    if (node->numberOfRunningActions() > 0) return;
    // Read before the squash starts, because the last step has to bring the node back here;
    // jellySequence alone would leave it at 0.9 x 1.05 of its scale.
    const float sx = node->scaleX();
    const float sy = node->scaleY();
    node->runAction(engine::sequence({jellySequence(node, 0.1), engine::scaleTo(0.1, sx, sy)}));
}

float helping::getDeviceScale(engine::Node* sprite) {
    const engine::Size win = engine::Director::instance().winSize();
    const float w = win.width;
    const float h = win.height;
    const auto either = [w, h](float v) { return w == v || h == v; };
    // The order of the tests matters: a window with a 1024 side gets 1 even if its other side
    // matches a later case.
    if (either(1024.f)) return 1.0f;
    if (either(1536.f)) return std::min(w / 768.f, h / 1024.f);
    if (either(960.f) || either(480.f) || either(1136.f)) {
        // An 1136 side counts as 960, the width being looked at first. So 640 x 1136 gives max(640
        // / 768, 960 / 1024) = 0.9375.
        const float wr = w == 1136.f ? 960.f : w;
        const float hr = (w != 1136.f && h == 1136.f) ? 960.f : h;
        return std::max(wr / 768.f, hr / 1024.f);
    }
    // The box size cancels out, leaving window width / 728 across, about 1.48 on a 1080-wide
    // window. An axis of size 0 is skipped to avoid dividing by zero. The result is the horizontal
    // scale alone, though both axes may have changed.
    const engine::Size box = sprite->boundingBox().size;
    if (box.width != 0.f) sprite->setScaleX(Utils::getWidth(box.width) / box.width);
    if (box.height != 0.f) sprite->setScaleY(Utils::getHeight(box.height) / box.height);
    return sprite->scaleX();
}

void helping::playSounds(const std::string& file, bool loop) {
    auto& director = engine::Director::instance();
    // The setting is read at each call, so switching it off silences later effects but does not
    // stop one already playing.
    if (director.settings().getBool(keys::sound)) director.audio().playEffect(file, loop);
}

void helping::playBackGroundSounds() {
    engine::Director::instance().audio().playBackgroundMusic("background_music.mp3", true);
}

}  // namespace game
