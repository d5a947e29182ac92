#pragma once
// The renderer on SDL2: SDL_RenderGeometry draws any affine transform exactly. Works on a
// window's renderer or, headless, on an offscreen software surface.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/render/BandedBlends.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareBlend.h"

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
    /// Threads the software renderer blends a frame with (one on any other renderer).
    [[nodiscard]] int blendThreads() const { return blends_ ? blends_->threads() : 1; }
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
    /// for a few frames; null before (it is then sampled with the nearest pixel as it is drawn).
    SDL_Surface* scaledCopy(Upload& upload, const Texture& image, const SDL_Rect& source, int width, int height,
                            bool mirrored);
    SDL_Surface* makeScaledCopy(const Texture& image, const SDL_Rect& source, int width, int height, bool mirrored);
    /// The surface the software renderer draws into, if it has one.
    SDL_Surface* frameSurface();
    /// The software renderer's frame, to draw into ourselves once what SDL has queued is drawn;
    /// no pixels when it cannot be had.
    FrameView frameView();
    /// An upright quad on the software renderer: the image's part (or its copy at that size)
    /// blended by our own blender onto `target` on screen.
    void drawUpright(const FrameView& frame, const Quad& quad, const SDL_Rect& source, const PixelRect& target,
                     bool mirrored, SDL_Color colour);
    /// A rotated quad on the software renderer: the image's part sampled (nearest pixel) over
    /// the quad's box on screen, then blended upright. `a` and `b` run along the part's rows and
    /// down its columns, on screen (y down), around `centre`.
    void drawRotated(const FrameView& frame, const Quad& quad, const SDL_Rect& source, Vec2 centre, Vec2 a, Vec2 b,
                     SDL_Color colour);
    /// Blends the quads held for the bands into the frame: before SDL draws or reads it, and
    /// before a source they read is freed.
    void finishBlends();
    /// The software renderer's bands of threads, started with it.
    void startBlends();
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
    // SDL's software renderer: images keep their pixels, and quads are drawn into the frame's
    // pixels by our own blender wherever frameView() has them (the offscreen surface, a
    // window's surface).
    bool software_ = false;
    // On the software renderer quads are blended into the frame by our own blender, cut to
    // this (window pixels, y down; the whole frame when nothing clips).
    PixelRect clip_ = kWholeFrame;
    // Rotated quads' boxes on screen, sampled before they are blended, one after another until
    // the held quads are drawn: grows to what the frames hold.
    std::vector<std::uint32_t> rotatedPixels_;
    std::size_t rotatedUsed_ = 0;
    std::unique_ptr<BandedBlends> blends_;  // on the software renderer
    std::vector<RefPtr<Texture>> wanted_;   // images skipped this frame until they are decoded
    std::uint32_t frame_ = 0;
    std::uint64_t texturesMade_ = 0;
};

}  // namespace engine
