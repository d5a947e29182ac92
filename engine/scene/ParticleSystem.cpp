/*
 * Reads particle settings from a property-list XML file and runs an emitter with them: create()
 * loads the settings and schedules update(), which moves the living particles and then emits new
 * ones, and draw() puts one textured square on screen for each. Particles are stored in window
 * coordinates, so once emitted they no longer follow the node. If the settings cannot be loaded,
 * the node still exists but neither emits nor draws.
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
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

using Values = std::map<std::string, std::string>;

// What a particle file may say. A number outside its range, or one that is no number at all,
// is a typo in an art recipe: it is brought into range (a non-number takes the default) with a
// warning, so a bad file still gives fireworks and never a frozen game.
struct Range {
    // Both ends are allowed values, and low must not exceed high, as std::clamp requires.
    double low, high;
};
constexpr double kMaxCount = 10000;    // particles alive at once, or emitted a second
constexpr double kMaxSeconds = 3600;   // duration and lifespans
constexpr double kMaxPixels = 100000;  // speeds, accelerations, offsets
constexpr double kMaxSize = 4096;      // a particle's side
constexpr double kMaxDegrees = 36000;  // angles and turns

// Looks up settings by key and turns them into numbers within range. It keeps references only, so
// the map and the file name must outlive it.
class Reader {
public:
    Reader(const Values& values, const std::string& file) : values_(values), file_(file) {}

    float number(const std::string& key, float fallback, Range range) const {
        auto it = values_.find(key);
        // A missing key is normal and gives the fallback without a warning or a range check.
        if (it == values_.end()) return fallback;
        const std::string& text = it->second;
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        // NaN has to be caught here, because it compares false with both limits and would pass
        // through the clamp. Infinity needs no such case: it is clamped to the nearer limit.
        if (end == text.c_str() || std::isnan(v)) {
            warnf("particle file %s: %s %s is not a number, using %g", file_.c_str(), key.c_str(), text.c_str(),
                  fallback);
            return fallback;
        }
        // For a count limited to 0 to 10000, "-5" becomes 0 and "20000" becomes 10000, each with a
        // warning.
        const double inRange = std::clamp(v, range.low, range.high);
        if (inRange != v)
            warnf("particle file %s: %s %s is out of range [%g, %g], using %g", file_.c_str(), key.c_str(),
                  text.c_str(), range.low, range.high, inRange);
        return static_cast<float>(inRange);
    }

    Color colour(const std::string& prefix, Color fallback, Range range) const {
        // The channel name is appended to the prefix, so "startColor" reads startColorRed,
        // startColorGreen, startColorBlue and startColorAlpha. Each channel falls back on its own.
        return {number(prefix + "Red", fallback.r, range), number(prefix + "Green", fallback.g, range),
                number(prefix + "Blue", fallback.b, range), number(prefix + "Alpha", fallback.a, range)};
    }

private:
    const Values& values_;
    const std::string& file_;
};

Color clamped(Color c) {
    return {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f), std::clamp(c.a, 0.f, 1.f)};
}

}  // namespace

bool ParticleConfig::load(const std::string& path, ParticleConfig& out) {
    // Read through SDL, which on Android finds the file among the app's packed assets.
    std::size_t size = 0;
    void* bytes = SDL_LoadFile(path.c_str(), &size);
    if (!bytes) return false;
    const bool parsed = parse(bytes, size, path, out);
    // The buffer belongs to this function and is freed whether or not parsing worked; the settings
    // hold their own copies of the text.
    SDL_free(bytes);
    return parsed;
}

bool ParticleConfig::parse(const void* data, std::size_t size, const std::string& name, ParticleConfig& out) {
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return false;
    return read(doc, name, out);
}

bool ParticleConfig::read(const pugi::xml_document& doc, const std::string& name, ParticleConfig& out) {
    const pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) return false;
    // <key>name</key> followed by its value: <real>, <integer>, <string>, <true/> or <false/>.
    Values v;
    // Stepping from key to key passes over the values between them. A key that occurs twice keeps
    // its last value, and a final key without a value ends the loop.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node value = key.next_sibling();
        if (!value) break;
        const std::string type = value.name();
        // Flags are stored as "1" or "0" so that number() can read them like any other setting.
        if (type == "true" || type == "false") v[key.text().get()] = type == "true" ? "1" : "0";
        else v[key.text().get()] = value.text().get();
    }
    if (v.empty()) return false;

    const Reader r(v, name);
    const Range count{0, kMaxCount}, seconds{0, kMaxSeconds}, spread{-kMaxSeconds, kMaxSeconds};
    const Range pixels{-kMaxPixels, kMaxPixels}, size{0, kMaxSize}, sizeSpread{-kMaxSize, kMaxSize};
    const Range degrees{-kMaxDegrees, kMaxDegrees}, unit{0, 1}, unitSpread{-1, 1};
    ParticleConfig c;
    c.maxParticles = static_cast<int>(r.number("maxParticles", static_cast<float>(c.maxParticles), count));
    // Negative means emission without end, which is why this range starts at -1 and not at 0.
    c.duration = r.number("duration", c.duration, {-1, kMaxSeconds});
    c.lifespan = r.number("particleLifespan", c.lifespan, seconds);
    // Variances may be negative: they are multiplied by a factor from -1 to 1, so the sign does
    // not change the spread.
    c.lifespanVariance = r.number("particleLifespanVariance", 0.f, spread);
    // The default rate keeps the system about full: 200 particles living 2 s need 100 a second. It
    // depends on maxParticles and lifespan, so both are read first, and a zero lifespan gives rate
    // 0 instead of a division by zero.
    const float fill = c.lifespan > 0.f
                           ? std::min(static_cast<float>(kMaxCount), static_cast<float>(c.maxParticles) / c.lifespan)
                           : 0.f;
    c.emissionRate = r.number("emissionRate", fill, count);
    c.angle = r.number("angle", c.angle, degrees);
    c.angleVariance = r.number("angleVariance", 0.f, degrees);
    c.speed = r.number("speed", c.speed, pixels);
    c.speedVariance = r.number("speedVariance", 0.f, pixels);
    c.gravity = {r.number("gravityx", 0.f, pixels), r.number("gravityy", 0.f, pixels)};
    c.sourcePositionVariance = {r.number("sourcePositionVariancex", 0.f, pixels),
                                r.number("sourcePositionVariancey", 0.f, pixels)};
    c.startSize = r.number("startParticleSize", c.startSize, size);
    c.startSizeVariance = r.number("startParticleSizeVariance", 0.f, sizeSpread);
    c.finishSize = r.number("finishParticleSize", c.finishSize, size);
    c.finishSizeVariance = r.number("finishParticleSizeVariance", 0.f, sizeSpread);
    c.rotationStart = r.number("rotationStart", 0.f, degrees);
    c.rotationStartVariance = r.number("rotationStartVariance", 0.f, degrees);
    c.rotationEnd = r.number("rotationEnd", 0.f, degrees);
    c.rotationEndVariance = r.number("rotationEndVariance", 0.f, degrees);
    c.startColor = r.colour("startColor", c.startColor, unit);
    c.startColorVariance = r.colour("startColorVariance", {0, 0, 0, 0}, unitSpread);
    c.finishColor = r.colour("finishColor", c.finishColor, unit);
    c.finishColorVariance = r.colour("finishColorVariance", {0, 0, 0, 0}, unitSpread);
    c.additive = r.number("blendAdditive", 0.f, unit) != 0.f;
    if (auto it = v.find("textureFileName"); it != v.end()) c.textureFileName = it->second;
    // Written only once everything has been read, so a failed load leaves the caller's settings as
    // they were.
    out = std::move(c);
    return true;
}

ParticleSystem::ParticleSystem() = default;

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& fileName) {
    RefPtr<ParticleSystem> ps(new ParticleSystem());
    ps->fileName_ = fileName;
    auto& director = Director::instance();
    const auto path = director.assets().find(fileName);
    // The missing-file report covers both a name that was not found and a file that could not be
    // read or parsed. The caller gets a node either way.
    if (!path || !ParticleConfig::load(path->string(), ps->config_)) {
        director.assets().reportMissing(fileName);
        return ps;
    }
    ps->loaded_ = true;
    if (!ps->config_.textureFileName.empty()) ps->texture_ = director.textureCache().load(ps->config_.textureFileName);
    // update() emits only below maxParticles, so the list does not have to grow past this
    // reservation.
    ps->particles_.reserve(static_cast<std::size_t>(ps->config_.maxParticles));
    ps->scheduleUpdate();
    return ps;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    if (loaded_) scheduleUpdate();  // again after a removal with cleanup; a no-op otherwise
}

// Tells whether emission is still going on, not whether particles are left: the last ones outlive
// it by up to their lifespan. A duration of 0 is never active.
bool ParticleSystem::isActive() const { return loaded_ && (config_.duration < 0.f || elapsed_ < config_.duration); }

float ParticleSystem::spread() {
    // Maps a random draw to -1 to 1, both ends included: 0 gives -1 and 4294967295 gives 1.
    return static_cast<float>(Director::instance().random().next32() / 4294967295.0 * 2.0 - 1.0);
}

// Creates one particle from the settings and the node's present transform. Every rate of change is
// worked out here once, so update() only has to add. The braced lists evaluate from left to right,
// which keeps the random draws in a fixed order; reordering them changes the effect a given random
// sequence produces.
void ParticleSystem::emitOne() {
    const AffineTransform toWorld = nodeToWorldTransform();
    // The emitter's scale, rotation and mirroring apply to where and how particles fly.
    auto linear = [&toWorld](Vec2 v) {
        // Leaves out tx and ty, since velocities and accelerations are directions and must not
        // shift with the emitter's place.
        return Vec2{toWorld.a * v.x + toWorld.c * v.y, toWorld.b * v.x + toWorld.d * v.y};
    };
    // One factor for square particles, taken from the change in area: scales of 2 and 8 give the
    // root of 16, which is 4. Mirroring makes the determinant negative, hence the absolute value.
    const float worldScale = std::sqrt(std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c));

    Particle p;
    p.life = config_.lifespan + config_.lifespanVariance * spread();
    // A variance larger than the lifespan can bring the life to zero or below. Such a particle is
    // dropped, which also protects the divisions by life further down.
    if (p.life <= 0.f) return;
    const Vec2 offset{config_.sourcePositionVariance.x * spread(), config_.sourcePositionVariance.y * spread()};
    p.worldPosition = toWorld.apply(offset);
    const double angle = (config_.angle + config_.angleVariance * spread()) * std::numbers::pi / 180.0;
    const float speed = config_.speed + config_.speedVariance * spread();
    p.velocity = linear({static_cast<float>(std::cos(angle)) * speed, static_cast<float>(std::sin(angle)) * speed});
    p.gravity = linear(config_.gravity);
    p.size = std::max(0.f, config_.startSize + config_.startSizeVariance * spread()) * worldScale;
    const float endSize = std::max(0.f, config_.finishSize + config_.finishSizeVariance * spread()) * worldScale;
    // Change per second: from 10 to 4 over a life of 2 s is -3.
    p.sizeDelta = (endSize - p.size) / p.life;
    p.rotation = config_.rotationStart + config_.rotationStartVariance * spread();
    const float endRotation = config_.rotationEnd + config_.rotationEndVariance * spread();
    p.rotationDelta = (endRotation - p.rotation) / p.life;
    auto varied = [](Color base, Color var) {
        // Each channel gets its own draw, so variance shifts the hue as well as the brightness.
        // Clamping both end colours before the slope is taken keeps the fade spread over the whole
        // life.
        return clamped({base.r + var.r * spread(), base.g + var.g * spread(), base.b + var.b * spread(),
                        base.a + var.a * spread()});
    };
    p.color = varied(config_.startColor, config_.startColorVariance);
    const Color end = varied(config_.finishColor, config_.finishColorVariance);
    p.colorDelta = {(end.r - p.color.r) / p.life, (end.g - p.color.g) / p.life, (end.b - p.color.b) / p.life,
                    (end.a - p.color.a) / p.life};
    particles_.push_back(p);
}

// Moves and removes the old particles before emitting, so a new one is first drawn at its starting
// place and a slot freed in this step can be filled at once.
void ParticleSystem::update(float dt) {
    if (!loaded_) return;
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity already acts on the distance covered in
        // this step.
        p.velocity += p.gravity * dt;
        p.worldPosition += p.velocity * dt;
        p.size = std::max(0.f, p.size + p.sizeDelta * dt);
        p.rotation += p.rotationDelta * dt;
        p.color = clamped({p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt,
                           p.color.b + p.colorDelta.b * dt, p.color.a + p.colorDelta.a * dt});
    }
    // The slack takes up rounding in the summed steps; without it a particle could last one frame
    // longer than its life.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life - 1e-4f; });

    // Emission for the part of this step that lies within the emission's duration.
    const float emitting = config_.duration < 0.f ? dt : std::clamp(config_.duration - elapsed_, 0.f, dt);
    // Advanced only now, because the line above needs the time at which this step began.
    elapsed_ += dt;
    // No more can be due in one step than the system holds, so a long step (or a high rate)
    // costs at most one fill.
    emitCarry_ = std::min(emitCarry_ + config_.emissionRate * emitting, static_cast<float>(config_.maxParticles) + 1.f);
    // A little slack so 60 a second for 0.5 s makes 30, not 29 and a rounding error.
    while (emitCarry_ >= 1.f - 1e-4f) {
        // Paid even when the system is full, so missed particles are not made up for later. The
        // fraction carries over: at 90 a second and 60 frames a second, 1.5 is due, one is emitted
        // and 0.5 waits for the next frame.
        emitCarry_ -= 1.f;
        if (static_cast<int>(particles_.size()) < config_.maxParticles) emitOne();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& toWorld) {
    (void)toWorld;  // particles live in window coordinates already
    if (!texture_) return;
    const Rect source({0.f, 0.f}, texture_->size());
    // Read at each draw, so fading the node also fades particles already in flight.
    const float alpha = static_cast<float>(opacity()) / 255.f;
    for (const auto& p : particles_) {
        if (p.size <= 0.f) continue;
        // The square is centred on the origin before it turns, so it spins about its middle and
        // not its corner; only then is it moved into place. A size of 8 shifts it by -4 both ways.
        const AffineTransform t = AffineTransform::translation(-p.size * 0.5f, -p.size * 0.5f)
                                      .then(AffineTransform::rotationClockwise(p.rotation))
                                      .then(AffineTransform::translation(p.worldPosition.x, p.worldPosition.y));
        // The particle's alpha is folded into the opacity argument and the tint's own alpha stays
        // 1, so it is not applied twice.
        renderer.drawTexture(*texture_, source, {p.size, p.size}, t, alpha * p.color.a,
                             {p.color.r, p.color.g, p.color.b, 1.f}, config_.additive);
    }
}

}  // namespace engine
