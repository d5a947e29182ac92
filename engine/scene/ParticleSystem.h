#pragma once
// Particles loaded from a plist-style particle file (see docs/particles.md for the keys).
// A system emits from its creation, its particles live in world space (they do not follow the
// emitter once emitted), and it stays until its scene ends.
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/scene/Node.h"

namespace pugi {
class xml_document;
}

namespace engine {

struct ParticleConfig {
    int maxParticles = 100;
    float duration = -1.f;  // seconds of emission, -1 forever
    float emissionRate = 0.f;
    float lifespan = 1.f, lifespanVariance = 0.f;
    float angle = 90.f, angleVariance = 0.f;  // degrees, counter-clockwise from +x
    float speed = 100.f, speedVariance = 0.f;
    Vec2 gravity;
    Vec2 sourcePositionVariance;
    float startSize = 10.f, startSizeVariance = 0.f;
    float finishSize = 10.f, finishSizeVariance = 0.f;
    float rotationStart = 0.f, rotationStartVariance = 0.f;
    float rotationEnd = 0.f, rotationEndVariance = 0.f;
    Color startColor, startColorVariance{0, 0, 0, 0};
    Color finishColor, finishColorVariance{0, 0, 0, 0};
    bool additive = false;
    std::string textureFileName;

    /// Parses a particle file; false when it cannot be read or is not a particle dictionary.
    /// Numbers out of their range are brought into it, each with a warning naming the file.
    static bool load(const std::string& path, ParticleConfig& out);
    /// The same from the file's bytes; `name` names it in warnings.
    static bool parse(const void* data, std::size_t size, const std::string& name, ParticleConfig& out);

private:
    static bool read(const pugi::xml_document& doc, const std::string& name, ParticleConfig& out);
};

class ParticleSystem : public Node {
public:
    /// A missing or unreadable file is logged and traced once and gives an empty node.
    static RefPtr<ParticleSystem> create(const std::string& fileName);

    [[nodiscard]] int particleCount() const { return static_cast<int>(particles_.size()); }
    [[nodiscard]] bool isActive() const;
    [[nodiscard]] const std::string& fileName() const { return fileName_; }

    void update(float dt) override;
    void onEnter() override;
    [[nodiscard]] const char* typeName() const override { return "ParticleSystem"; }
    [[nodiscard]] std::string imageName() const override { return fileName_; }
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;

protected:
    ParticleSystem();

private:
    struct Particle {
        Vec2 worldPosition, velocity, gravity;
        float life = 0.f, age = 0.f;
        float size = 0.f, sizeDelta = 0.f;
        float rotation = 0.f, rotationDelta = 0.f;
        Color color, colorDelta;
    };
    void emitOne();
    /// A uniformly distributed number in [-1, 1] from the game's random source.
    static float spread();
    ParticleConfig config_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    std::string fileName_;
    float elapsed_ = 0.f;
    float emitCarry_ = 0.f;
    bool loaded_ = false;
};

}  // namespace engine
