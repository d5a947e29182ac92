#pragma once
// One frame of a screen, written down as the textures and rectangles it draws, and replayed
// in raw SDL: the baselines the game's own drawing is measured against.
#include <SDL.h>

#include <vector>

#include "engine/assets/Texture.h"
#include "engine/render/Renderer.h"

namespace bench {

/// A renderer that keeps what a frame draws (holding the images, so they outlive the scene).
class FrameRecorder : public engine::Renderer {
public:
    struct Quad {
        engine::RefPtr<engine::Texture> texture;
        SDL_Rect source;
        SDL_FRect target;  // SDL's space: y down
        double angle;      // degrees, clockwise
        bool mirrored;
        SDL_Color colour;
        bool additive;
    };
    [[nodiscard]] engine::Size size() const override { return {720, 1280}; }
    void beginFrame(engine::Color) override { quads.clear(); }
    void drawTexture(const engine::Texture& texture, const engine::Rect& source, engine::Size quadSize,
                     const engine::AffineTransform& toWorld, float opacity, engine::Color tint, bool additive) override;
    void fillWindow(engine::Color) override {}
    void setClip(std::optional<engine::Rect>) override {}
    void endFrame() override {}
    bool saveScreenshot(const std::filesystem::path&) override { return false; }

    std::vector<Quad> quads;
};

/// Raw SDL drawing of a recorded frame on a software renderer of its own: either the images
/// as they are, scaled as they are drawn, or copies pre-scaled once to their size on screen.
class RawReplay {
public:
    enum class Mode { ScaledPerFrame, PreScaled };
    RawReplay(SDL_Renderer* renderer, const std::vector<FrameRecorder::Quad>& quads, Mode mode);
    ~RawReplay();
    RawReplay(const RawReplay&) = delete;
    RawReplay& operator=(const RawReplay&) = delete;
    void drawFrame();

private:
    struct Item {
        SDL_Texture* texture;
        SDL_Rect source;
        SDL_FRect target;
        double angle;
        bool mirrored;
        SDL_Color colour;
    };
    SDL_Renderer* renderer_;
    std::vector<Item> items_;
};

}  // namespace bench
