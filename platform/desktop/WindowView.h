#pragma once
// The game draws at the size it launched with into a canvas of that size; the window shows the
// canvas scaled to fit, with black bars, so that resizing the window or going full screen
// changes nothing in the game (its screens lay themselves out once). Mouse points are mapped
// back from the window to the canvas.
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {
class SdlRenderer;
}

namespace platform {

/// Where a picture of `picture` size lands, as large as fits and centred, in an `area`: the
/// letterbox (in the area's units, origin upper left).
engine::Rect fitInside(engine::Size area, engine::Size picture);

class WindowView : public engine::Renderer {
public:
    /// Nothing when the window cannot be drawn into.
    static std::unique_ptr<WindowView> create(SDL_Window* window, engine::Size gameSize);
    ~WindowView() override;

    // The game's frame goes into the canvas; endFrame leaves it there for the overlays.
    [[nodiscard]] engine::Size size() const override { return gameSize_; }
    void beginFrame(engine::Color clear) override;
    void drawTexture(const engine::Texture& texture, const engine::Rect& source, engine::Size quadSize,
                     const engine::AffineTransform& toWorld, float opacity, engine::Color tint,
                     bool additive) override;
    void fillWindow(engine::Color color) override;
    void setClip(std::optional<engine::Rect> windowRect) override;
    void endFrame() override;
    /// The canvas at the game's size: the game's picture and what was drawn over it.
    bool saveScreenshot(const std::filesystem::path& file) override;

    /// The SDL renderer, drawing into the canvas (canvas pixels, origin upper left) between
    /// endFrame and present.
    [[nodiscard]] SDL_Renderer* canvas() const { return sdl_; }
    /// The canvas, scaled into the window with black bars.
    void present();

    /// A window point (the mouse's, origin upper left) as a point of the game's picture
    /// (origin upper left); outside the picture when it lies on a bar.
    [[nodiscard]] engine::Vec2 toGame(engine::Vec2 windowPoint) const;

    void toggleFullScreen();

private:
    WindowView() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Texture* canvasTexture_ = nullptr;
    std::unique_ptr<engine::SdlRenderer> inner_;
    engine::Size gameSize_;
};

}  // namespace platform
