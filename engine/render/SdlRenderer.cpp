#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/Log.h"
#include "engine/core/SmallObjectPool.h"
#include "engine/render/SmoothScale.h"

namespace engine {

namespace {
// Frames in a row a size is drawn at before it gets its scaled copy.
constexpr std::uint32_t kSteadyFrames = 8;
}  // namespace

// The SDL texture made from an image for this renderer. SDL frees a renderer's textures with
// it, so an upload that outlives its renderer must not free its texture again.
//
// On the software renderer an upload also keeps copies of the image scaled to the sizes it is
// drawn at, so that drawing only blends: a size drawn in every frame for a few frames gets a
// smooth copy; sizes that keep changing (a scale animation) are sampled as they are drawn, since
// a copy made for each would cost more than it saves.
struct SdlRenderer::Upload : Texture::Upload {
    // Made when an image is first drawn, which may be in the middle of play.
    static void* operator new(std::size_t size) {
        static_assert(sizeof(Upload) <= 256, "an upload must fit the small-object pool");
        return pool::allocate(size);
    }
    static void operator delete(void* block, std::size_t size) noexcept { pool::deallocate(block, size); }

    struct Scaled {
        SDL_Rect source{};
        int width = 0, height = 0;
        bool mirrored = false;
        // Frame numbers: 32 bits keep an upload small enough for the pool (two years of frames).
        std::uint32_t firstFrame = 0;  // of the frames in a row it was drawn in
        std::uint32_t lastFrame = 0;
        SDL_Surface* copy = nullptr;  // null while the size is only a candidate
        [[nodiscard]] bool is(const SDL_Rect& src, int w, int h, bool m) const {
            return source.x == src.x && source.y == src.y && source.w == src.w && source.h == src.h && width == w &&
                   height == h && mirrored == m;
        }
    };
    SDL_Texture* texture = nullptr;
    bool opaque = false;  // every pixel fully opaque (a background): drawn without blending
    // Drawn at more new sizes in one frame than it has places for (a particle's image): no
    // copy is made until that has stopped for a few frames, since each would soon make way.
    // Frames are kept by their low 16 bits, in what the flag leaves of the upload's 256 bytes.
    bool manySizes = false;
    std::uint8_t newSizesInFrame = 0;
    std::uint16_t newSizesFrame = 0;
    std::uint16_t manySizesFrame = 0;
    std::array<Scaled, 4> scaled{};
    void noteNewSize(std::uint32_t frame) {
        const auto now = static_cast<std::uint16_t>(frame);
        if (newSizesFrame != now) newSizesFrame = now, newSizesInFrame = 0;
        if (newSizesInFrame < 255 && ++newSizesInFrame > scaled.size()) manySizes = true, manySizesFrame = now;
    }
    [[nodiscard]] bool drawnAtManySizes(std::uint32_t frame) {
        if (manySizes &&
            static_cast<std::uint16_t>(static_cast<std::uint16_t>(frame) - manySizesFrame) >= kSteadyFrames)
            manySizes = false;
        return manySizes;
    }
    // The part under a texture rectangle that reaches outside the image, its edge repeated.
    // The software renderer draws it from its pixels; a GPU (or a skewed quad) from a texture
    // made for that one draw.
    SDL_Rect clampedSource{};
    SDL_Surface* clampedPixels = nullptr;
    std::weak_ptr<bool> rendererAlive;
    void destroy(SDL_Texture*& t) const {
        if (t && !rendererAlive.expired()) SDL_DestroyTexture(t);
        t = nullptr;
    }
    static void free(SDL_Surface*& copy) {
        if (copy) SDL_FreeSurface(copy);
        copy = nullptr;
    }
    ~Upload() override {
        for (auto& s : scaled) free(s.copy);
        if (clampedPixels) SDL_FreeSurface(clampedPixels);
        destroy(texture);
    }
};

namespace {

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Whether every pixel of an RGBA image is fully opaque.
bool isOpaque(SDL_Surface* image) {
    if (!image || image->format->format != SDL_PIXELFORMAT_RGBA32) return false;
    for (int y = 0; y < image->h; ++y) {
        const auto* row = static_cast<const Uint8*>(image->pixels) + static_cast<std::ptrdiff_t>(y) * image->pitch;
        for (int x = 0; x < image->w; ++x) {
            if (row[x * 4 + 3] != 255) return false;
        }
    }
    return true;
}

// How our own blender draws a quad of that SDL blending and colour.
BlendStyle blendStyleFor(int blend, SDL_Color c) {
    const Blending blending = blend == SDL_BLENDMODE_ADD    ? Blending::add
                              : blend == SDL_BLENDMODE_NONE ? Blending::none
                                                            : Blending::blend;
    return BlendStyle{c.r, c.g, c.b, c.a, blending};
}

PixelView viewOf(SDL_Surface* pixels, const SDL_Rect& part) {
    return PixelView{static_cast<const std::uint8_t*>(pixels->pixels), pixels->pitch, part.x, part.y, part.w, part.h};
}

Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// The part of an image under `source`, with pixels outside the image repeating its edge.
SDL_Surface* clampedCopy(SDL_Surface* image, const Rect& source) {
    const int w = std::max(1, static_cast<int>(std::lround(source.size.width)));
    const int h = std::max(1, static_cast<int>(std::lround(source.size.height)));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    SDL_LockSurface(image);
    SDL_LockSurface(out);
    const int x0 = static_cast<int>(std::lround(source.origin.x));
    const int y0 = static_cast<int>(std::lround(source.origin.y));
    for (int y = 0; y < h; ++y) {
        const int sy = std::clamp(y0 + y, 0, image->h - 1);
        const auto* srcRow = static_cast<const Uint32*>(image->pixels) + sy * (image->pitch / 4);
        auto* dstRow = static_cast<Uint32*>(out->pixels) + y * (out->pitch / 4);
        for (int x = 0; x < w; ++x) dstRow[x] = srcRow[std::clamp(x0 + x, 0, image->w - 1)];
    }
    SDL_UnlockSurface(out);
    SDL_UnlockSurface(image);
    return out;
}

SDL_Renderer* makeWindowRenderer(SDL_Window* window, bool vsync) {
    const Uint32 paced = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* made = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | paced);
    if (!made) made = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | paced);
    if (!made) warnf("cannot draw into the window: %s", SDL_GetError());
    return made;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::forWindow(SDL_Window* window, bool vsync) {
    if (!window) return nullptr;
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->window_ = window;
    r->vsync_ = vsync;
    if (!r->adoptWindowRenderer(makeWindowRenderer(window, vsync))) return nullptr;
    return r;
}

bool SdlRenderer::adoptWindowRenderer(SDL_Renderer* made) {
    renderer_ = made;
    if (!renderer_) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    size_ = {static_cast<float>(w), static_cast<float>(h)};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    software_ = isSoftware(renderer_);
    startBlends();
    return true;
}

void SdlRenderer::startBlends() {
    if (software_ && !blends_) blends_ = std::make_unique<BandedBlends>(blendThreadsForThisMachine());
}

void SdlRenderer::finishBlends() {
    if (blends_) blends_->finish();
    rotatedUsed_ = 0;
}

bool SdlRenderer::remakeForWindow() {
    if (!window_) return false;
    // The old renderer's textures go with it: uploads and scaled copies leave theirs alone.
    finishBlends();
    forgetUploads();
    wanted_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    return adoptWindowRenderer(makeWindowRenderer(window_, vsync_));
}

std::unique_ptr<SdlRenderer> SdlRenderer::offscreen(Size size) {
    const int w = std::max(1, static_cast<int>(std::lround(size.width)));
    const int h = std::max(1, static_cast<int>(std::lround(size.height)));
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (r->offscreen_) r->renderer_ = SDL_CreateSoftwareRenderer(r->offscreen_);
    if (!r->renderer_) {
        warnf("cannot make an offscreen renderer: %s", SDL_GetError());
        return nullptr;
    }
    r->size_ = {static_cast<float>(w), static_cast<float>(h)};
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    r->software_ = true;
    r->startBlends();
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::offscreenOnDriver(Size size, const std::string& driver) {
    const int w = std::max(1, static_cast<int>(std::lround(size.width)));
    const int h = std::max(1, static_cast<int>(std::lround(size.height)));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        warnf("cannot draw with %s: %s", driver.c_str(), SDL_GetError());
        return nullptr;
    }
    int index = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && driver == info.name) index = i;
    }
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    if (index >= 0) r->hiddenWindow_ = SDL_CreateWindow("offscreen", 0, 0, w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (r->hiddenWindow_) r->renderer_ = SDL_CreateRenderer(r->hiddenWindow_, index, SDL_RENDERER_TARGETTEXTURE);
    SDL_Texture* target = r->renderer_
                              ? SDL_CreateTexture(r->renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h)
                              : nullptr;
    if (!target || SDL_SetRenderTarget(r->renderer_, target) != 0) {
        warnf("cannot draw with %s: %s", driver.c_str(), index < 0 ? "no such render driver" : SDL_GetError());
        if (!r->hiddenWindow_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    r->size_ = {static_cast<float>(w), static_cast<float>(h)};
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    r->software_ = isSoftware(r->renderer_);
    r->startBlends();
    return r;
}

SdlRenderer::~SdlRenderer() {
    // No blending thread may draw into the frame freed below.
    if (blends_) blends_->drop();
    alive_.reset();  // uploads still held by textures leave their SDL textures alone now
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (offscreen_) SDL_FreeSurface(offscreen_);
    if (hiddenWindow_) {
        SDL_DestroyWindow(hiddenWindow_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

Size SdlRenderer::size() const { return size_; }

void SdlRenderer::beginFrame(Color clear) {
    if (window_) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        size_ = {static_cast<float>(w), static_cast<float>(h)};
    }
    ++frame_;
    wanted_.clear();
    // The clear covers the whole frame: quads still held for it need not be drawn.
    if (blends_) blends_->drop();
    rotatedUsed_ = 0;
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = kWholeFrame;
    // On the software renderer the clear is shared out with the frame's quads: it is SDL's
    // (every pixel set to the colour as the frame's format maps it, the clip left aside).
    if (const FrameView frame = software_ ? frameView() : FrameView{}; frame.pixels) {
        const Uint32 pixel =
            SDL_MapRGBA(frameSurface()->format, toByte(clear.r), toByte(clear.g), toByte(clear.b), toByte(clear.a));
        return blends_->fill(frame, pixel);
    }
    SDL_SetRenderDrawColor(renderer_, toByte(clear.r), toByte(clear.g), toByte(clear.b), toByte(clear.a));
    SDL_RenderClear(renderer_);
}

SdlRenderer::Upload* SdlRenderer::uploadFor(const Texture& texture) {
    // A renderer made at a dead one's address must not take over its uploads.
    if (auto* u = static_cast<Upload*>(texture.upload(this)); u && u->rendererAlive.lock() == alive_) return u;
    if (!texture.hasPixels()) {
        wanted_.emplace_back(const_cast<Texture*>(&texture));
        return nullptr;
    }
    auto u = std::make_unique<Upload>();
    u->texture = SDL_CreateTextureFromSurface(renderer_, texture.surface());
    u->opaque = isOpaque(texture.surface());
    ++texturesMade_;
    u->rendererAlive = alive_;
    Upload* made = u.get();
    // Uploads live with the image; setUpload is not const because the image caches it.
    auto& image = const_cast<Texture&>(texture);
    image.setUpload(this, std::move(u));
    // A GPU holds the pixels now; the software renderer scales its copies from them.
    if (!software_) image.dropPixels();
    return made;
}

SDL_Surface* SdlRenderer::scaledCopy(Upload& upload, const Texture& image, const SDL_Rect& source, int width,
                                     int height, bool mirrored) {
    // A new size takes the place of the oldest candidate, so the copies already made stay: a
    // button that wobbles and comes back to rest finds its copy still there.
    Upload::Scaled* oldestCandidate = nullptr;
    for (auto& s : upload.scaled) {
        if (s.is(source, width, height, mirrored)) {
            if (s.lastFrame + 1 < frame_) s.firstFrame = frame_;  // not drawn for a while: count again
            s.lastFrame = frame_;
            if (!s.copy && frame_ - s.firstFrame >= kSteadyFrames && !upload.drawnAtManySizes(frame_)) {
                s.copy = makeScaledCopy(image, source, width, height, mirrored);
            }
            return s.copy;
        }
        if (!s.copy && (!oldestCandidate || s.lastFrame < oldestCandidate->lastFrame)) oldestCandidate = &s;
    }
    // A new size: only a candidate until it has been drawn in every frame for a few frames.
    upload.noteNewSize(frame_);
    Upload::Scaled* place = oldestCandidate;
    if (!place) {
        // Every place holds a copy: the one drawn longest ago makes way.
        place = &*std::min_element(upload.scaled.begin(), upload.scaled.end(),
                                   [](const auto& a, const auto& b) { return a.lastFrame < b.lastFrame; });
        finishBlends();  // a held quad may be drawn from it
        Upload::free(place->copy);
    }
    *place = Upload::Scaled{source, width, height, mirrored, frame_, frame_, nullptr};
    return nullptr;
}

SDL_Surface* SdlRenderer::makeScaledCopy(const Texture& image, const SDL_Rect& source, int width, int height,
                                         bool mirrored) {
    SDL_Surface* pixels = image.surface();
    if (!pixels) return nullptr;
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    ++texturesMade_;
    if (!copy) return nullptr;
    SDL_LockSurface(pixels);
    smoothScale(viewOf(pixels, source), static_cast<std::uint8_t*>(copy->pixels), copy->pitch, width, height, mirrored);
    SDL_UnlockSurface(pixels);
    return copy;
}

SDL_Surface* SdlRenderer::frameSurface() {
    return offscreen_ ? offscreen_ : window_ ? SDL_GetWindowSurface(window_) : nullptr;
}

FrameView SdlRenderer::frameView() {
    SDL_Surface* frame = frameSurface();
    if (!frame || SDL_MUSTLOCK(frame)) return {};
    const Uint32 format = frame->format->format;
    const bool redFirst = format == SDL_PIXELFORMAT_RGBA32 || format == SDL_PIXELFORMAT_XBGR8888;
    const bool blueFirst = format == SDL_PIXELFORMAT_BGRA32 || format == SDL_PIXELFORMAT_XRGB8888;
    if (!redFirst && !blueFirst) return {};
    // What SDL has queued (the clear, the fade's black, a skewed quad) lies under what follows.
    SDL_RenderFlush(renderer_);
    return FrameView{static_cast<std::uint8_t*>(frame->pixels), frame->pitch, frame->w, frame->h, blueFirst};
}

void SdlRenderer::drawUpright(const FrameView& frame, const Quad& quad, const SDL_Rect& source, const PixelRect& target,
                              bool mirrored, SDL_Color colour) {
    SDL_Surface* copy = nullptr;
    if (quad.upload && (target.width != source.w || target.height != source.h || mirrored))
        copy = scaledCopy(*quad.upload, *quad.image, source, target.width, target.height, mirrored);
    // Without a copy the part is sampled with the nearest pixel as it is blended.
    const PixelView view = copy ? viewOf(copy, SDL_Rect{0, 0, copy->w, copy->h}) : viewOf(quad.pixels, source);
    blends_->blend(frame, clip_, view, target, mirrored && !copy, blendStyleFor(quad.blend, colour));
}

void SdlRenderer::drawRotated(const FrameView& frame, const Quad& quad, const SDL_Rect& source, Vec2 centre, Vec2 a,
                              Vec2 b, SDL_Color colour) {
    // The quad's box on screen, cut to the window.
    const float halfW = 0.5f * (std::fabs(a.x) + std::fabs(b.x)), halfH = 0.5f * (std::fabs(a.y) + std::fabs(b.y));
    const int x0 = std::max(0, static_cast<int>(std::floor(centre.x - halfW)));
    const int y0 = std::max(0, static_cast<int>(std::floor(centre.y - halfH)));
    const int x1 = std::min(static_cast<int>(size_.width), static_cast<int>(std::ceil(centre.x + halfW)));
    const int y1 = std::min(static_cast<int>(size_.height), static_cast<int>(std::ceil(centre.y + halfH)));
    if (x1 <= x0 || y1 <= y0) return;  // off the window
    const int width = x1 - x0, height = y1 - y0;
    const auto needed = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (rotatedPixels_.size() - rotatedUsed_ < needed) {
        // Held quads are drawn from the boxes so far; the room grows only with none held.
        const bool full = rotatedUsed_ > 0;
        finishBlends();
        if (rotatedPixels_.size() < needed || full) {
            rotatedPixels_.resize(std::max(needed, 2 * rotatedPixels_.size()));
            ++texturesMade_;  // memory of its own, like a new copy
        }
    }
    // A screen point d from the centre is at (d.a / |a|^2, d.b / |b|^2) of the part, from its middle.
    const float su = static_cast<float>(source.w) / (a.x * a.x + a.y * a.y);
    const float sv = static_cast<float>(source.h) / (b.x * b.x + b.y * b.y);
    const float dx = static_cast<float>(x0) + 0.5f - centre.x, dy = static_cast<float>(y0) + 0.5f - centre.y;
    const AffineSampling map{(dx * a.x + dy * a.y) * su + 0.5f * static_cast<float>(source.w),
                             (dx * b.x + dy * b.y) * sv + 0.5f * static_cast<float>(source.h),
                             a.x * su,
                             b.x * sv,
                             a.y * su,
                             b.y * sv};
    auto* box = reinterpret_cast<std::uint8_t*>(rotatedPixels_.data() + rotatedUsed_);
    rotatedUsed_ += needed;
    nearestAffine(viewOf(quad.pixels, source), box, width * 4, width, height, map);
    // Outside the quad the box is clear: blended, never copied over what is behind it.
    const int blend = quad.blend == SDL_BLENDMODE_NONE ? SDL_BLENDMODE_BLEND : quad.blend;
    blends_->blend(frame, clip_, PixelView{box, width * 4, 0, 0, width, height}, PixelRect{x0, y0, width, height},
                   false, blendStyleFor(blend, colour));
    if (!blends_->holdsAny()) rotatedUsed_ = 0;  // blended already: the room is free again
}

void SdlRenderer::drawTexture(const Texture& texture, const Rect& source, Size quadSize, const AffineTransform& toWorld,
                              float opacity, Color tint, bool additive) {
    if (!renderer_ || texture.width() <= 0 || texture.height() <= 0) return;
    if (source.size.width <= 0.f || source.size.height <= 0.f) return;
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    const bool inside = source.minX() >= 0.f && source.minY() >= 0.f && source.maxX() <= tw && source.maxY() <= th;

    SDL_Texture* sdlTexture = nullptr;
    Upload* upload = nullptr;
    SDL_Texture* temporary = nullptr;  // a clamped part's, for this draw
    SDL_Surface* clampedPixels = nullptr;
    float u0 = 0.f, v0 = 0.f, u1 = 1.f, v1 = 1.f;
    if (inside) {
        upload = uploadFor(texture);
        sdlTexture = upload ? upload->texture : nullptr;
        u0 = source.minX() / tw;
        u1 = source.maxX() / tw;
        v0 = source.minY() / th;
        v1 = source.maxY() / th;
    } else if (!texture.hasPixels()) {
        wanted_.emplace_back(const_cast<Texture*>(&texture));
    } else if (Upload* owner = uploadFor(texture)) {
        // Kept while the same rectangle is drawn, e.g. by a sprite whose image was swapped for
        // a smaller one.
        const SDL_Rect wanted{
            static_cast<int>(std::lround(source.minX())), static_cast<int>(std::lround(source.minY())),
            static_cast<int>(std::lround(source.size.width)), static_cast<int>(std::lround(source.size.height))};
        const SDL_Rect& had = owner->clampedSource;
        if (!owner->clampedPixels || had.x != wanted.x || had.y != wanted.y || had.w != wanted.w || had.h != wanted.h) {
            finishBlends();  // a held quad may be drawn from it
            if (owner->clampedPixels) SDL_FreeSurface(owner->clampedPixels);
            owner->clampedPixels = clampedCopy(texture.surface(), source);
            owner->clampedSource = wanted;
            ++texturesMade_;
        }
        clampedPixels = owner->clampedPixels;
        if (clampedPixels && !software_)
            temporary = sdlTexture = SDL_CreateTextureFromSurface(renderer_, clampedPixels);
    }
    if (!sdlTexture && !clampedPixels) return;
    const SDL_Color colour{toByte(tint.r), toByte(tint.g), toByte(tint.b), toByte(tint.a * opacity)};
    // An opaque image shown at full opacity covers what is behind it: no blending needed.
    const bool covers = upload && upload->opaque && colour.a == 255;
    const SDL_BlendMode blend = additive ? SDL_BLENDMODE_ADD : covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (sdlTexture) SDL_SetTextureBlendMode(sdlTexture, blend);

    // The software renderer keeps every image's pixels; a GPU's are gone once uploaded.
    SDL_Surface* pixels = !software_ ? nullptr : upload ? texture.surface() : clampedPixels;
    const Quad quad{upload ? &texture : nullptr, upload, sdlTexture, pixels, blend};
    auto dropTemporary = [&] {
        if (!temporary) return;
        SDL_RenderFlush(renderer_);
        SDL_DestroyTexture(temporary);
    };
    if (drawAsRotatedRect(quad, source, quadSize, toWorld, colour)) return dropTemporary();
    if (!sdlTexture) {
        // A skewed quad from the clamped part on the software renderer.
        temporary = sdlTexture = SDL_CreateTextureFromSurface(renderer_, clampedPixels);
        ++texturesMade_;
        if (!sdlTexture) return;
        SDL_SetTextureBlendMode(sdlTexture, blend);
    }
    auto vertex = [&](float x, float y, float u, float v) {
        const Vec2 p = toWorld.apply(Vec2{x, y});
        return SDL_Vertex{SDL_FPoint{p.x, flipY(p.y)}, colour, SDL_FPoint{u, v}};
    };
    // The quad's top edge (y = height, up) shows the image's top row.
    const float w = quadSize.width, h = quadSize.height;
    const SDL_Vertex vertices[4] = {vertex(0.f, 0.f, u0, v1), vertex(w, 0.f, u1, v1), vertex(w, h, u1, v0),
                                    vertex(0.f, h, u0, v0)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    finishBlends();  // under the skewed quad
    SDL_RenderGeometry(renderer_, sdlTexture, vertices, 4, indices, 6);
    dropTemporary();
}

// Quads that are only scaled, mirrored and rotated (nearly all of them) are drawn as rotated
// rectangles: SDL's software rasteriser copies those exactly, while its textured triangles
// smear pixels along the diagonal of large quads. Skewed quads fall back to triangles.
bool SdlRenderer::drawAsRotatedRect(const Quad& quad, const Rect& source, Size quadSize, const AffineTransform& toWorld,
                                    SDL_Color colour) {
    const Vec2 p0 = toWorld.apply(Vec2{0.f, 0.f});
    const Vec2 p1 = toWorld.apply(Vec2{quadSize.width, 0.f});
    const Vec2 p3 = toWorld.apply(Vec2{0.f, quadSize.height});
    // In SDL's space (y down): a runs along the image's rows, b down its columns.
    const Vec2 a{p1.x - p0.x, -(p1.y - p0.y)};
    const Vec2 b{-(p3.x - p0.x), p3.y - p0.y};
    const float la = a.length(), lb = b.length();
    if (la < 1e-4f || lb < 1e-4f) return true;  // a zero scale draws nothing
    const float dot = (a.x * b.x + a.y * b.y) / (la * lb);
    if (std::fabs(dot) > 1e-3f) return false;
    bool mirrored = a.x * b.y - a.y * b.x < 0.f;
    const Vec2 xAxis = mirrored ? Vec2{-a.x, -a.y} : a;
    double angle = std::atan2(static_cast<double>(xAxis.y), static_cast<double>(xAxis.x)) * 180.0 / M_PI;
    if (std::fabs(angle) < 1e-4) angle = 0.0;  // upright: SDL copies it without rotating
    const Vec2 centreWorld = toWorld.apply(Vec2{quadSize.width * 0.5f, quadSize.height * 0.5f});
    const SDL_FPoint centre{centreWorld.x, flipY(centreWorld.y)};
    SDL_FRect dst{centre.x - la * 0.5f, centre.y - lb * 0.5f, la, lb};
    SDL_Rect src{0, 0, 0, 0};
    SDL_Texture* texture = quad.texture;
    if (quad.image || !texture) {
        src = {static_cast<int>(std::lround(source.minX())), static_cast<int>(std::lround(source.minY())),
               static_cast<int>(std::lround(source.size.width)), static_cast<int>(std::lround(source.size.height))};
        if (!quad.image) src = {0, 0, quad.pixels->w, quad.pixels->h};
    } else {
        SDL_QueryTexture(texture, nullptr, nullptr, &src.w, &src.h);
    }
    if (src.w <= 0 || src.h <= 0) return true;
    // The software renderer blends into the frame itself: SDL's blitter blends tinted and faded
    // quads one pixel at a time, and its rotation makes new surfaces for each quad in every frame.
    const int width = static_cast<int>(std::lround(la)), height = static_cast<int>(std::lround(lb));
    const FrameView frame = software_ && quad.pixels ? frameView() : FrameView{};
    if (frame.pixels) {
        if (angle != 0.0) {
            drawRotated(frame, quad, src, Vec2{centre.x, centre.y}, a, b, colour);
        } else if (width > 0 && height > 0) {
            // Whole pixels: a particle 31.9 px wide from a 32 px image is blended at its own size.
            const PixelRect target{static_cast<int>(std::floor(centre.x - static_cast<float>(width) * 0.5f + 0.5f)),
                                   static_cast<int>(std::floor(centre.y - static_cast<float>(height) * 0.5f + 0.5f)),
                                   width, height};
            drawUpright(frame, quad, src, target, mirrored, colour);
        }
        return true;
    }
    if (!texture) return false;
    finishBlends();  // under what SDL draws
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, colour.a);
    if (angle == 0.0 && !mirrored) {
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
    } else {
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr,
                          mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

void SdlRenderer::fillWindow(Color color) {
    if (!renderer_) return;
    finishBlends();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a));
    SDL_RenderFillRect(renderer_, nullptr);
}

void SdlRenderer::setClip(std::optional<Rect> windowRect) {
    if (!renderer_) return;
    if (!windowRect) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        clip_ = kWholeFrame;
        return;
    }
    const SDL_Rect r{static_cast<int>(std::lround(windowRect->minX())),
                     static_cast<int>(std::lround(flipY(windowRect->maxY()))),
                     std::max(0, static_cast<int>(std::lround(windowRect->size.width))),
                     std::max(0, static_cast<int>(std::lround(windowRect->size.height)))};
    if (r.w == 0 || r.h == 0) {
        // SDL treats an empty clip as none; clip to a single pixel outside the window instead.
        const SDL_Rect nothing{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &nothing);
        clip_ = {nothing.x, nothing.y, nothing.w, nothing.h};
        return;
    }
    SDL_RenderSetClipRect(renderer_, &r);
    clip_ = {r.x, r.y, r.w, r.h};
}

bool SdlRenderer::decodeWantedImages() {
    // Only a decode that worked is worth drawing the frame again for.
    bool decoded = false;
    for (const auto& t : wanted_) decoded = t->surface() != nullptr || decoded;
    texturesMade_ += wanted_.size();
    wanted_.clear();
    return decoded;
}

void SdlRenderer::endFrame() {
    if (!renderer_) return;
    finishBlends();
    if (window_ && presentAtEndFrame_) SDL_RenderPresent(renderer_);
    else SDL_RenderFlush(renderer_);
}

void SdlRenderer::present() {
    finishBlends();
    if (renderer_ && window_) SDL_RenderPresent(renderer_);
}

bool SdlRenderer::saveScreenshot(const std::filesystem::path& file) {
    if (!renderer_) return false;
    finishBlends();
    SDL_RenderFlush(renderer_);
    const int w = static_cast<int>(size_.width), h = static_cast<int>(size_.height);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return false;
    bool ok = false;
    if (offscreen_) {
        SDL_SetSurfaceBlendMode(offscreen_, SDL_BLENDMODE_NONE);
        ok = SDL_BlitSurface(offscreen_, nullptr, shot, nullptr) == 0;
    } else {
        ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    }
    // The screenshot is opaque, like the screen.
    if (ok) {
        SDL_LockSurface(shot);
        for (int y = 0; y < h; ++y) {
            auto* row = static_cast<Uint8*>(shot->pixels) + y * shot->pitch;
            for (int x = 0; x < w; ++x) row[x * 4 + 3] = 255;
        }
        SDL_UnlockSurface(shot);
        ok = IMG_SavePNG(shot, file.c_str()) == 0;
    }
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
