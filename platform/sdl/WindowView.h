#pragma once
// The game draws at the size it launched with into a canvas of that size; the window shows the
// canvas scaled to fit, with black bars, so that resizing the window or going full screen (on
// the desktop), or a phone's surface that changes size after launch (split screen, a foldable,
// an inset change), changes nothing in the game (its screens lay themselves out once). Mouse
// and finger points are mapped back from the window to the canvas.
#include <filesystem>
#include <memory>

#include "engine/core/Geometry.h"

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

class WindowView {
public:
    /// For a window whose renderer is made; nothing when it has none.
    static std::unique_ptr<WindowView> create(SDL_Window* window, engine::Size gameSize);
    ~WindowView();
    WindowView(const WindowView&) = delete;
    WindowView& operator=(const WindowView&) = delete;

    /// Before the game draws its frame: into the canvas.
    void beginGameFrame();
    /// The SDL renderer, drawing into the game's frame (game pixels, origin upper left) from the
    /// game's frame until showInWindow.
    [[nodiscard]] SDL_Renderer* canvas() const { return sdl_; }
    /// The frame at the game's size, with what was drawn over it (between the game's frame
    /// and showInWindow).
    bool saveScreenshot(engine::SdlRenderer& renderer, const std::filesystem::path& file);
    /// The canvas, scaled into the window with black bars, ready to be shown.
    void showInWindow();

    /// A window point (the mouse's, origin upper left) as a point of the game's picture
    /// (origin upper left); outside the picture when it lies on a bar.
    [[nodiscard]] engine::Vec2 toGame(engine::Vec2 windowPoint) const;

    void toggleFullScreen();

private:
    WindowView() = default;
    /// The canvas, made on first need; false when the window cannot scale.
    bool makeCanvas();
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Texture* canvasTexture_ = nullptr;
    engine::Size gameSize_;
    engine::Size windowPixels_;
    bool drawingToCanvas_ = false;
    bool canScale_ = false;
};

}  // namespace platform
