#pragma once
// The software renderer's quads blended on several cores: the frame is cut into bands of rows,
// and each band runs the whole list of the frame's quads, in the order they came, cut to its
// rows. Every pixel sees the same quads in the same order as when each is blended at once on
// one thread, so the frame comes out the same to the bit. A band is drawn by one thread at a
// time, whichever takes it, from where it was left: the other threads draw the quads held so
// far while the drawing thread gets the next ones ready. The threads are started once;
// holding and drawing quads calls no heap.
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "engine/render/SoftwareBlend.h"

namespace engine {

class BandedBlends {
public:
    /// `threads` 1 blends each quad at once on the caller's thread (as without bands). The other
    /// threads are woken as a list begins when the last one covered `pixelsWorthSharing` pixels
    /// or more; otherwise the caller draws the list alone when it is finished.
    explicit BandedBlends(int threads, std::int64_t pixelsWorthSharing = kPixelsWorthSharing);
    ~BandedBlends();
    BandedBlends(const BandedBlends&) = delete;
    BandedBlends& operator=(const BandedBlends&) = delete;

    /// blendOnto, at once or (with several threads) before finish() returns. The frame's and the
    /// source's pixels must stay as they are until then.
    void blend(const FrameView& frame, const PixelRect& clip, const PixelView& source, const PixelRect& target,
               bool mirrored, const BlendStyle& style);
    /// Sets every pixel of the frame to `pixel` (four bytes as the frame holds them), the same
    /// way: the frame's clear.
    void fill(const FrameView& frame, std::uint32_t pixel);
    /// Draws what is left of the held quads: before anything else reads or draws on the frame,
    /// or frees a source.
    void finish();
    /// Leaves the held quads not drawn yet undrawn (the frame they were for is cleared); once it
    /// returns no thread touches the frame.
    void drop();
    [[nodiscard]] bool holdsAny() const { return held_ > 0; }
    [[nodiscard]] int threads() const { return 1 + static_cast<int>(workers_.size()); }

    /// A background at 720 x 1280 and a little more; a handful of drops are drawn at once.
    static constexpr std::int64_t kPixelsWorthSharing = 1 << 15;
    /// Quads held at most: a full list is finished, and holding starts again.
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
    struct Band {
        std::atomic<bool> taken{false};       // a thread draws it
        std::atomic<std::uint64_t> drawn{0};  // the list and how many of its quads it has drawn
    };
    void hold(const Quad& quad);
    /// The quad's part in rows [top, bottom).
    static void draw(const Quad& quad, int top, int bottom);
    /// Takes each band not taken that has quads left to draw and draws them, from band `first`
    /// on; false when there was none.
    bool drawWhatIsReady(int first);
    /// Whether every band has drawn the whole list.
    [[nodiscard]] bool allDrawn() const;
    void work(int firstBand);
    /// Wakes the other threads to look for quads.
    void wake();

    std::vector<Quad> quads_;  // kMostHeld places, made once
    std::unique_ptr<Band[]> bands_;
    int bandCount_ = 0;
    int held_ = 0;
    std::int64_t heldPixels_ = 0;
    std::int64_t pixelsWorthSharing_;
    std::uint32_t list_ = 0;  // numbers the lists
    // The list and how many of its quads are ready: the other threads read no further.
    std::atomic<std::uint64_t> ready_{0};
    std::atomic<std::uint32_t> finishedList_{0};  // the last list drawn or dropped
    // Counts up each time the other threads are woken, and once more when they stop.
    std::atomic<int> round_{0};
    std::atomic<bool> stopping_{false};
    bool lastShared_ = false;  // the last list was worth waking the others for
    std::vector<std::thread> workers_;
};

/// Threads the software renderer blends with: the cores this process may run on, at most four
/// (one where it may run on one core only).
int blendThreadsForThisMachine();

}  // namespace engine
