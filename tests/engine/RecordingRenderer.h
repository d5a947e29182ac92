#pragma once
// A renderer that writes down what it is asked to draw, for checking draw order and arguments.
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/render/Renderer.h"

namespace engine::test {

class RecordingRenderer : public Renderer {
public:
    struct Draw {
        std::string key;
        Rect source;
        Size quad;
        AffineTransform toWorld;
        float opacity;
        Color tint;
        bool additive;
        /// The image drawn (valid while its owner keeps it), for tests that look at its pixels.
        const Texture* texture = nullptr;
    };
    [[nodiscard]] Size size() const override { return {720, 1280}; }
    void beginFrame(Color) override { draws.clear(); }
    void drawTexture(const Texture& texture, const Rect& source, Size quad, const AffineTransform& toWorld,
                     float opacity, Color tint, bool additive) override {
        draws.push_back({texture.key(), source, quad, toWorld, opacity, tint, additive, &texture});
    }
    void fillWindow(Color c) override { fills.push_back(c); }
    void setClip(std::optional<Rect> r) override { clips.push_back(r); }
    void endFrame() override {}
    bool saveScreenshot(const std::filesystem::path&) override { return false; }

    [[nodiscard]] std::vector<std::string> keys() const {
        std::vector<std::string> out;
        for (const auto& d : draws) out.push_back(d.key);
        return out;
    }

    std::vector<Draw> draws;
    std::vector<Color> fills;
    std::vector<std::optional<Rect>> clips;
};

}  // namespace engine::test
