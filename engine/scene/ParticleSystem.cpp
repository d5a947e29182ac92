/*
 * Loads a particle description from a plist dictionary and simulates the particles it describes.
 * create() reads the file into config_, and only a successful load sets loaded_, without which
 * update() does nothing. Each update() ages and moves the living particles, drops the expired ones
 * and then emits new ones through emitOne(), which fixes a particle's start values and per-second
 * changes from config_ and the node's transform at that moment. draw() paints what particles_
 * holds as textured squares and changes nothing.
 */
#include "engine/scene/ParticleSystem.h"

#include <SDL_rwops.h>
#include <SDL_stdinc.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "engine/assets/AssetLocator.h"
#include "engine/assets/TextureCache.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

using Values = std::map<std::string, std::string>;

// A leading number is enough, so "12px" gives 12; a missing key, text without a number, an
// infinity or a NaN gives the fallback.
float number(const Values& v, const std::string& key, float fallback) {
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    char* end = nullptr;
    const float f = std::strtof(it->second.c_str(), &end);
    return end != it->second.c_str() && std::isfinite(f) ? f : fallback;
}

Color colour(const Values& v, const std::string& prefix, Color fallback) {
    return {number(v, prefix + "Red", fallback.r), number(v, prefix + "Green", fallback.g),
            number(v, prefix + "Blue", fallback.b), number(v, prefix + "Alpha", fallback.a)};
}

Color clamped(Color c) {
    return {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f), std::clamp(c.a, 0.f, 1.f)};
}

}  // namespace

bool ParticleConfig::load(const std::string& path, ParticleConfig& out) {
    // Read through SDL, which on Android finds the file among the app's packed assets.
    std::size_t size = 0;
    void* bytes = SDL_LoadFile(path.c_str(), &size);
    if (!bytes) return false;
    pugi::xml_document doc;
    // load_buffer() works on its own copy, so the bytes can be freed before the document is read.
    const bool parsed = doc.load_buffer(bytes, size);
    SDL_free(bytes);
    if (!parsed) return false;
    const pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) return false;
    // <key>name</key> followed by its value: <real>, <integer>, <string>, <true/> or <false/>.
    Values v;
    // Each key takes the node right after it as its value. A repeated key keeps its last value,
    // and a key with nothing after it ends the loop.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node value = key.next_sibling();
        if (!value) break;
        const std::string type = value.name();
        // Booleans become "1" or "0" so that number() can read them, as it does for blendAdditive.
        if (type == "true" || type == "false") v[key.text().get()] = type == "true" ? "1" : "0";
        else v[key.text().get()] = value.text().get();
    }
    if (v.empty()) return false;

    // Filled separately from `out`, which stays untouched on each failing return above.
    ParticleConfig c;
    c.maxParticles = std::max(0, static_cast<int>(number(v, "maxParticles", static_cast<float>(c.maxParticles))));
    c.duration = number(v, "duration", c.duration);
    c.lifespan = std::max(0.f, number(v, "particleLifespan", c.lifespan));
    c.lifespanVariance = number(v, "particleLifespanVariance", 0.f);
    // Without a rate of its own, the file gets one that replaces the full population once per
    // lifespan: 100 particles living 2 s make 50 a second. A zero lifespan would divide by zero,
    // so it gives rate 0.
    c.emissionRate = number(v, "emissionRate", c.lifespan > 0.f ? static_cast<float>(c.maxParticles) / c.lifespan : 0.f);
    c.angle = number(v, "angle", c.angle);
    c.angleVariance = number(v, "angleVariance", 0.f);
    c.speed = number(v, "speed", c.speed);
    c.speedVariance = number(v, "speedVariance", 0.f);
    c.gravity = {number(v, "gravityx", 0.f), number(v, "gravityy", 0.f)};
    c.sourcePositionVariance = {number(v, "sourcePositionVariancex", 0.f), number(v, "sourcePositionVariancey", 0.f)};
    c.startSize = number(v, "startParticleSize", c.startSize);
    c.startSizeVariance = number(v, "startParticleSizeVariance", 0.f);
    c.finishSize = number(v, "finishParticleSize", c.finishSize);
    c.finishSizeVariance = number(v, "finishParticleSizeVariance", 0.f);
    c.rotationStart = number(v, "rotationStart", 0.f);
    c.rotationStartVariance = number(v, "rotationStartVariance", 0.f);
    c.rotationEnd = number(v, "rotationEnd", 0.f);
    c.rotationEndVariance = number(v, "rotationEndVariance", 0.f);
    c.startColor = colour(v, "startColor", c.startColor);
    c.startColorVariance = colour(v, "startColorVariance", {0, 0, 0, 0});
    c.finishColor = colour(v, "finishColor", c.finishColor);
    c.finishColorVariance = colour(v, "finishColorVariance", {0, 0, 0, 0});
    c.additive = number(v, "blendAdditive", 0.f) != 0.f;
    if (auto it = v.find("textureFileName"); it != v.end()) c.textureFileName = it->second;
    out = std::move(c);
    return true;
}

ParticleSystem::ParticleSystem() = default;

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& fileName) {
    RefPtr<ParticleSystem> ps(new ParticleSystem());
    ps->fileName_ = fileName;
    auto& director = Director::instance();
    const auto path = director.assets().find(fileName);
    if (!path || !ParticleConfig::load(path->string(), ps->config_)) {
        director.assets().reportMissing(fileName);
        return ps;
    }
    ps->loaded_ = true;
    if (!ps->config_.textureFileName.empty()) ps->texture_ = director.textureCache().load(ps->config_.textureFileName);
    // update() never lets the count pass maxParticles, so the list does not reallocate during
    // play.
    ps->particles_.reserve(static_cast<std::size_t>(ps->config_.maxParticles));
    ps->scheduleUpdate();
    return ps;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    if (loaded_) scheduleUpdate();  // again after a removal with cleanup; a no-op otherwise
}

// Tells whether emission goes on, not whether particles are left: those emitted last outlive the
// duration.
bool ParticleSystem::isActive() const { return loaded_ && (config_.duration < 0.f || elapsed_ < config_.duration); }

float ParticleSystem::spread() {
    // 0 maps to -1 and 4294967295 to 1, so both ends can occur.
    return static_cast<float>(Director::instance().random().next32() / 4294967295.0 * 2.0 - 1.0);
}

// The calls to spread() consume the shared random sequence in a fixed order; moving or adding one
// changes every value drawn after it.
void ParticleSystem::emitOne() {
    const AffineTransform toWorld = nodeToWorldTransform();
    // The emitter's scale, rotation and mirroring apply to where and how particles fly.
    auto linear = [&toWorld](Vec2 v) { return Vec2{toWorld.a * v.x + toWorld.c * v.y, toWorld.b * v.x + toWorld.d * v.y}; };
    // One length factor for sizes, from the area the transform gives a unit square: scales of 2
    // and 8 make 4. The absolute value keeps a mirrored node, whose determinant is negative, from
    // failing in the square root.
    const float worldScale = std::sqrt(std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c));

    Particle p;
    p.life = config_.lifespan + config_.lifespanVariance * spread();
    // A variance larger than the lifespan can bring the life to zero or below. Such a particle is
    // skipped, which also keeps the divisions by p.life below valid.
    if (p.life <= 0.f) return;
    const Vec2 offset{config_.sourcePositionVariance.x * spread(), config_.sourcePositionVariance.y * spread()};
    p.worldPosition = toWorld.apply(offset);
    const double angle = (config_.angle + config_.angleVariance * spread()) * std::numbers::pi / 180.0;
    const float speed = config_.speed + config_.speedVariance * spread();
    p.velocity = linear({static_cast<float>(std::cos(angle)) * speed, static_cast<float>(std::sin(angle)) * speed});
    p.gravity = linear(config_.gravity);
    // Both sizes are held at zero or more before the change is derived: from 10 to 4 over 2 s
    // gives a sizeDelta of -3 a second.
    p.size = std::max(0.f, config_.startSize + config_.startSizeVariance * spread()) * worldScale;
    const float endSize = std::max(0.f, config_.finishSize + config_.finishSizeVariance * spread()) * worldScale;
    p.sizeDelta = (endSize - p.size) / p.life;
    p.rotation = config_.rotationStart + config_.rotationStartVariance * spread();
    const float endRotation = config_.rotationEnd + config_.rotationEndVariance * spread();
    p.rotationDelta = (endRotation - p.rotation) / p.life;
    auto varied = [](Color base, Color var) {
        return clamped({base.r + var.r * spread(), base.g + var.g * spread(), base.b + var.b * spread(),
                        base.a + var.a * spread()});
    };
    // Start and end are each clamped before the difference is taken, so the fade runs between two
    // valid colours.
    p.color = varied(config_.startColor, config_.startColorVariance);
    const Color end = varied(config_.finishColor, config_.finishColorVariance);
    p.colorDelta = {(end.r - p.color.r) / p.life, (end.g - p.color.g) / p.life, (end.b - p.color.b) / p.life,
                    (end.a - p.color.a) / p.life};
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (!loaded_) return;
    // Runs before emission, so a new particle is first drawn at its start values and ages from the
    // next update.
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity already counts in this step: from rest, a
        // gravity of 100 over 0.1 s gives speed 10 and a move of 1.
        p.velocity += p.gravity * dt;
        p.worldPosition += p.velocity * dt;
        p.size = std::max(0.f, p.size + p.sizeDelta * dt);
        p.rotation += p.rotationDelta * dt;
        p.color = clamped({p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt,
                           p.color.b + p.colorDelta.b * dt, p.color.a + p.colorDelta.a * dt});
    }
    // The slack keeps a particle from living one frame more when its summed age falls just short
    // of its life. Removal comes before emission, so freed places can be filled in the same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life - 1e-4f; });

    // Emission for the part of this step that lies within the emission's duration.
    const float emitting = config_.duration < 0.f ? dt : std::clamp(config_.duration - elapsed_, 0.f, dt);
    // Advanced only after the emitting time is taken from the old value; the other way round, the
    // last part of the duration would be lost.
    elapsed_ += dt;
    // Fractions carry over between frames: 60 a second over 0.01 s adds 0.6, so the first step
    // emits nothing and the second reaches 1.2, emits one and keeps 0.2.
    emitCarry_ += config_.emissionRate * emitting;
    // A little slack so 60 a second for 0.5 s makes 30, not 29 and a rounding error.
    while (emitCarry_ >= 1.f - 1e-4f) {
        emitCarry_ -= 1.f;
        // At the limit the due particle is dropped, not postponed, since its share of the carry is
        // already spent. No burst follows when places come free.
        if (static_cast<int>(particles_.size()) < config_.maxParticles) emitOne();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& toWorld) {
    (void)toWorld;  // particles live in window coordinates already
    if (!texture_) return;
    const Rect source({0.f, 0.f}, texture_->size());
    const float alpha = static_cast<float>(opacity()) / 255.f;
    for (const auto& p : particles_) {
        if (p.size <= 0.f) continue;
        // The square is centred on the origin before it turns, so it spins about its own middle,
        // and only then moves to its position.
        const AffineTransform t = AffineTransform::translation(-p.size * 0.5f, -p.size * 0.5f)
                                      .then(AffineTransform::rotationClockwise(p.rotation))
                                      .then(AffineTransform::translation(p.worldPosition.x, p.worldPosition.y));
        // The particle's alpha goes in with the node's opacity, so the tint itself carries alpha
        // 1.
        renderer.drawTexture(*texture_, source, {p.size, p.size}, t, alpha * p.color.a,
                             {p.color.r, p.color.g, p.color.b, 1.f}, config_.additive);
    }
}

}  // namespace engine
