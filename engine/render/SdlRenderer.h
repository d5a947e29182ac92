#pragma once
// The renderer on SDL2: SDL_RenderGeometry draws any affine transform exactly. Works on a
// window's renderer or, headless, on an offscreen software surface.
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Color;
struct SDL_Texture;

namespace engine {

class SdlRenderer : public Renderer {
public:
    /// For a window (accelerated when available, else software); with `vsync` showing a frame
    /// waits for the display.
    static std::unique_ptr<SdlRenderer> forWindow(SDL_Window* window, bool vsync = false);
    /// Offscreen, for the headless runner and tests.
    static std::unique_ptr<SdlRenderer> offscreen(Size size);
    /// Offscreen through one of SDL's render drivers (e.g. "opengles2", the phone's), drawing
    /// into a texture of a hidden window: screenshots of what that driver draws.
    static std::unique_ptr<SdlRenderer> offscreenOnDriver(Size size, const std::string& driver);
    ~SdlRenderer() override;

    [[nodiscard]] Size size() const override;
    void beginFrame(Color clear) override;
    void drawTexture(const Texture& texture, const Rect& source, Size quadSize,
                     const AffineTransform& toWorld, float opacity, Color tint,
                     bool additive) override;
    void fillWindow(Color color) override;
    void setClip(std::optional<Rect> windowRect) override;
    void endFrame() override;
    bool saveScreenshot(const std::filesystem::path& file) override;

    /// Off: endFrame leaves the window's frame unshown, so that more can be drawn over it
    /// before present().
    void setPresentAtEndFrame(bool on) { presentAtEndFrame_ = on; }
    /// Shows the window's frame.
    void present();
    /// The GPU lost its textures (SDL's render device reset): each image uploads again.
    void forgetUploads() { alive_ = std::make_shared<bool>(true); }

private:
    SdlRenderer() = default;
    bool drawAsRotatedRect(SDL_Texture* texture, const Rect& source, Size quadSize, const AffineTransform& toWorld,
                           SDL_Color colour, bool wholeSource);
    struct Upload;
    /// The renderer's texture for an image, made on first use.
    SDL_Texture* textureFor(const Texture& texture);
    /// Window coordinates (y up) to the renderer's (y down).
    [[nodiscard]] float flipY(float y) const { return size_.height - y; }
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* offscreen_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Window* hiddenWindow_ = nullptr;  // owned: offscreenOnDriver's
    Size size_;
    bool presentAtEndFrame_ = true;
};

}  // namespace engine
