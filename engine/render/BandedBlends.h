#pragma once
// The software renderer's quads blended on several cores: the quads of a frame are held, then
// the frame is cut into bands of rows and each band is drawn by one thread, running the whole
// list of held quads cut to its band. Every pixel sees the same quads in the same order as
// when each is blended at once on one thread, so the frame comes out the same to the bit.
// The threads are started once; holding and drawing quads calls no heap.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "engine/render/SoftwareBlend.h"

namespace engine {

class BandedBlends {
public:
    /// `threads` 1 blends each quad at once on the caller's thread (as without bands). Held
    /// quads that cover fewer than `pixelsWorthSharing` pixels in all are drawn by the caller
    /// alone: waking the other threads would cost more.
    explicit BandedBlends(int threads, std::int64_t pixelsWorthSharing = kPixelsWorthSharing);
    ~BandedBlends();
    BandedBlends(const BandedBlends&) = delete;
    BandedBlends& operator=(const BandedBlends&) = delete;

    /// blendOnto, now or (with several threads) when the held quads are drawn. The frame's and
    /// the source's pixels must stay as they are until then.
    void blend(const FrameView& frame, const PixelRect& clip, const PixelView& source, const PixelRect& target,
               bool mirrored, const BlendStyle& style);
    /// Sets every pixel of the frame to `pixel` (four bytes as the frame holds them), now or
    /// with the held quads: the frame's clear.
    void fill(const FrameView& frame, std::uint32_t pixel);
    /// Draws the held quads, in the order they came: before anything else reads or draws on
    /// the frame, or frees a source.
    void finish();
    /// Forgets the held quads undrawn (the frame they were for is cleared).
    void drop() { held_ = 0; }
    [[nodiscard]] bool holdsAny() const { return held_ > 0; }
    [[nodiscard]] int threads() const { return 1 + static_cast<int>(workers_.size()); }

    /// A background at 720 x 1280 and a little more; a handful of drops are drawn at once.
    static constexpr std::int64_t kPixelsWorthSharing = 1 << 15;
    /// Quads held at most: a full list is drawn, and holding starts again.
    static constexpr int kMostHeld = 4096;

private:
    struct Quad {
        FrameView frame;
        PixelRect clip;  // cut to the frame and the target: what the quad can touch
        PixelView source;
        PixelRect target;
        bool mirrored;
        BlendStyle style;
        bool isFill;  // sets the clip's rows to fillWith instead
        std::uint32_t fillWith;
    };
    void hold(const Quad& quad);
    /// The quad's part in rows [top, bottom).
    static void draw(const Quad& quad, int top, int bottom);
    /// Draws the held quads cut to band after band until none is left to take.
    void drawBands();
    void work();
    /// Wakes the other threads to look for a list.
    void wake();

    std::vector<Quad> quads_;  // kMostHeld places, made once
    int held_ = 0;
    std::int64_t heldPixels_ = 0;
    std::int64_t pixelsWorthSharing_;
    // The rows the held quads touch, [bandTop_, bandBottom_), shared out into bands.
    int bandTop_ = 0, bandBottom_ = 0;
    std::uint32_t list_ = 0;               // numbers the lists drawn in bands
    std::atomic<std::uint64_t> claim_{0};  // the list, its bands and the next band to take
    std::atomic<int> bandsDone_{0};
    // Counts up for each list the workers are woken for, and once more when they stop.
    std::atomic<int> round_{0};
    std::atomic<bool> stopping_{false};
    bool lastShared_ = false;  // the last list drawn was shared out
    bool wokenEarly_ = false;  // the threads were woken as this list began
    std::vector<std::thread> workers_;
};

/// Threads the software renderer blends with: the cores this process may run on, at most four
/// (one where it may run on one core only).
int blendThreadsForThisMachine();

}  // namespace engine
