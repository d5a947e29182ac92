#pragma once
// The renderer on SDL2: SDL_RenderGeometry draws any affine transform exactly. Works on a
// window's renderer or, headless, on an offscreen software surface.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Color;
struct SDL_Rect;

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
    void drawTexture(const Texture& texture, const Rect& source, Size quadSize, const AffineTransform& toWorld,
                     float opacity, Color tint, bool additive) override;
    void fillWindow(Color color) override;
    void setClip(std::optional<Rect> windowRect) override;
    bool decodeWantedImages() override;
    void endFrame() override;
    bool saveScreenshot(const std::filesystem::path& file) override;

    /// Off: endFrame leaves the window's frame unshown, so that more can be drawn over it
    /// before present().
    void setPresentAtEndFrame(bool on) { presentAtEndFrame_ = on; }
    /// Shows the window's frame.
    void present();
    /// Textures made and images decoded so far: the draws that need memory of their own (an
    /// image first drawn, a copy at a new size), which the allocation checks tell apart.
    [[nodiscard]] std::uint64_t texturesMade() const { return texturesMade_; }
    /// The GPU lost its textures (SDL's render device reset): each image uploads again.
    void forgetUploads() { alive_ = std::make_shared<bool>(true); }
    /// Makes the window's SDL renderer again, for a window whose GL context SDL has made anew
    /// (a phone's lost context): the old renderer keeps making its dead context current and
    /// draws nothing. Everything made with the old one is forgotten and each image uploads
    /// again. False (and nothing to draw with) when no renderer can be made.
    bool remakeForWindow();

private:
    SdlRenderer() = default;
    /// Takes `made`, a renderer of window_, as the one to draw with.
    bool adoptWindowRenderer(SDL_Renderer* made);
    struct Upload;
    /// What a quad draws: an image and its upload, or (both null) a temporary texture.
    struct Quad {
        const Texture* image;
        Upload* upload;
        SDL_Texture* texture;  // null: drawn from its pixels on the software renderer
        SDL_Surface* pixels;   // what the software renderer scales and turns it from
        int blend;             // SDL_BlendMode
    };
    bool drawAsRotatedRect(const Quad& quad, const Rect& source, Size quadSize, const AffineTransform& toWorld,
                           SDL_Color colour);
    /// The renderer's upload of an image, made on first use.
    Upload* uploadFor(const Texture& texture);
    /// The image's part scaled to width x height, once that size has been drawn in every frame
    /// for a few frames; null before (the blitter then scales it as it draws).
    SDL_Texture* scaledCopy(Upload& upload, const Texture& image, const SDL_Rect& source, int width, int height,
                            bool mirrored);
    /// The image's part scaled to width x height for this one quad, with the nearest pixel (as
    /// SDL's own blitter scales), into the renderer's scratch texture: for sizes that keep changing.
    SDL_Texture* movingCopy(SDL_Surface* pixels, const SDL_Rect& source, int width, int height, bool mirrored,
                            int scratchKind);
    SDL_Texture* makeScaledTexture(const Texture& image, const SDL_Rect& source, int width, int height, bool mirrored);
    /// The scratch texture of that kind (scratchKindFor), at least width x height, locked at its
    /// top left part of that size: null when it cannot be had.
    SDL_Texture* lockScratch(int kind, int width, int height, void** pixels, int* pitch);
    /// A rotated quad on the software renderer: the image's part sampled (nearest pixel) into
    /// the scratch texture over the quad's box on screen, then blended upright. `a` and `b`
    /// run along the part's rows and down its columns, on screen (y down), around `centre`.
    bool drawRotatedFromScratch(SDL_Surface* pixels, const SDL_Rect& source, Vec2 centre, Vec2 a, Vec2 b, int blend,
                                SDL_Color colour);
    /// Window coordinates (y up) to the renderer's (y down).
    [[nodiscard]] float flipY(float y) const { return size_.height - y; }
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* offscreen_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Window* hiddenWindow_ = nullptr;  // owned: offscreenOnDriver's
    Size size_;
    bool presentAtEndFrame_ = true;
    bool vsync_ = false;
    bool software_ = false;
    // Scratch textures for quads drawn from pixels made for that one quad, one for each blend
    // mode and for whether the quad is tinted and whether it is translucent: SDL's software
    // blitter allocates when a texture's blending changes from one draw to the next. Each grows
    // to the largest quad drawn from it.
    struct Scratch {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    std::array<Scratch, 12> scratch_{};
    std::vector<RefPtr<Texture>> wanted_;  // images skipped this frame until they are decoded
    std::uint32_t frame_ = 0;
    std::uint64_t texturesMade_ = 0;
};

}  // namespace engine
