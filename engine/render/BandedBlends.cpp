#include "engine/render/BandedBlends.h"

#include <algorithm>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {

namespace {

// Bands a thread has to take, so that one with few drops in it does not leave its thread idle.
constexpr int kBandsAThread = 4;
// Looks at the bands left to others before the caller sleeps on them.
constexpr int kSpinsBeforeSleeping = 1 << 12;
// How long a thread woken for a list looks for it before it sleeps again.
constexpr std::chrono::microseconds kLookingForAList{2000};

// A moment's wait in a loop that looks again, which leaves the core to its other thread.
inline void pauseALittle() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
    asm volatile("yield");
#endif
}

// Who may take which band: the list's number (high 32 bits), its bands and the next band not
// yet taken. A thread that woke late for an earlier list finds another number and takes none.
constexpr std::uint64_t claimOf(std::uint32_t list, int bands, int next) {
    return (std::uint64_t{list} << 32) | (static_cast<std::uint64_t>(bands) << 16) | static_cast<std::uint64_t>(next);
}
constexpr std::uint32_t listOf(std::uint64_t claim) { return static_cast<std::uint32_t>(claim >> 32); }
constexpr int bandsOf(std::uint64_t claim) { return static_cast<int>((claim >> 16) & 0xffff); }
constexpr int nextOf(std::uint64_t claim) { return static_cast<int>(claim & 0xffff); }

// Rows [top, bottom) of the frame set to one pixel value.
void fillRows(const FrameView& frame, std::uint32_t pixel, int top, int bottom) {
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.pitch);
        std::fill(row, row + frame.width, pixel);
    }
}

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

BandedBlends::BandedBlends(int threads, std::int64_t pixelsWorthSharing) : pixelsWorthSharing_(pixelsWorthSharing) {
    if (threads <= 1) return;
    quads_.resize(kMostHeld);
    workers_.reserve(static_cast<std::size_t>(threads - 1));
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

BandedBlends::~BandedBlends() {
    stopping_.store(true);
    round_.fetch_add(1, std::memory_order_release);
    round_.notify_all();
    for (auto& worker : workers_) worker.join();
}

void BandedBlends::blend(const FrameView& frame, const PixelRect& clip, const PixelView& source,
                         const PixelRect& target, bool mirrored, const BlendStyle& style) {
    if (workers_.empty()) return blendOnto(frame, clip, source, target, mirrored, style);
    const PixelRect touched = intersection(intersection(clip, target), PixelRect{0, 0, frame.width, frame.height});
    hold(Quad{frame, touched, source, target, mirrored, style, false, 0});
}

void BandedBlends::fill(const FrameView& frame, std::uint32_t pixel) {
    const PixelRect whole{0, 0, frame.width, frame.height};
    if (workers_.empty()) return fillRows(frame, pixel, 0, frame.height);
    hold(Quad{frame, whole, PixelView{}, whole, false, BlendStyle{}, true, pixel});
}

void BandedBlends::hold(const Quad& quad) {
    if (quad.clip.width <= 0 || quad.clip.height <= 0) return;
    if (held_ == kMostHeld) finish();
    // The last list was shared: the others wake now, while the caller gets the rest ready.
    if (held_ == 0 && lastShared_) wake(), wokenEarly_ = true;
    quads_[static_cast<std::size_t>(held_++)] = quad;
    heldPixels_ += std::int64_t{quad.clip.width} * quad.clip.height;
}

void BandedBlends::draw(const Quad& q, int top, int bottom) {
    const int y0 = std::max(q.clip.y, top), y1 = std::min(q.clip.y + q.clip.height, bottom);
    if (y0 >= y1) return;
    if (q.isFill) return fillRows(q.frame, q.fillWith, y0, y1);
    blendOnto(q.frame, PixelRect{q.clip.x, y0, q.clip.width, y1 - y0}, q.source, q.target, q.mirrored, q.style);
}

void BandedBlends::finish() {
    if (held_ == 0) return;
    // The rows the held quads touch.
    bandTop_ = quads_[0].clip.y, bandBottom_ = quads_[0].clip.y + quads_[0].clip.height;
    for (int i = 1; i < held_; ++i) {
        const PixelRect& c = quads_[static_cast<std::size_t>(i)].clip;
        bandTop_ = std::min(bandTop_, c.y), bandBottom_ = std::max(bandBottom_, c.y + c.height);
    }
    if (heldPixels_ < pixelsWorthSharing_) {
        for (int i = 0; i < held_; ++i) draw(quads_[static_cast<std::size_t>(i)], bandTop_, bandBottom_);
    } else {
        const int bands = std::min(threads() * kBandsAThread, bandBottom_ - bandTop_);
        bandsDone_.store(0, std::memory_order_relaxed);
        ++list_;
        // Released: a thread that takes a band sees the quads and the rows above.
        claim_.store(claimOf(list_, bands, 0), std::memory_order_release);
        if (!wokenEarly_) wake();
        drawBands();
        int done = 0;
        for (int spin = 0; spin < kSpinsBeforeSleeping && done != bands; ++spin)
            done = bandsDone_.load(std::memory_order_acquire);
        while ((done = bandsDone_.load(std::memory_order_acquire)) != bands)
            bandsDone_.wait(done, std::memory_order_acquire);
    }
    lastShared_ = heldPixels_ >= pixelsWorthSharing_;
    wokenEarly_ = false;
    held_ = 0;
    heldPixels_ = 0;
}

void BandedBlends::wake() {
    round_.fetch_add(1, std::memory_order_release);
    round_.notify_all();
}

void BandedBlends::drawBands() {
    std::uint64_t claim = claim_.load(std::memory_order_acquire);
    for (;;) {
        const int bands = bandsOf(claim), band = nextOf(claim);
        if (band >= bands) return;
        if (!claim_.compare_exchange_weak(claim, claim + 1, std::memory_order_acq_rel, std::memory_order_acquire))
            continue;
        // Until this band is counted done the caller waits: the list and its rows stay.
        const int rows = bandBottom_ - bandTop_;
        const int top = bandTop_ + rows * band / bands, bottom = bandTop_ + rows * (band + 1) / bands;
        for (int i = 0; i < held_; ++i) draw(quads_[static_cast<std::size_t>(i)], top, bottom);
        if (bandsDone_.fetch_add(1, std::memory_order_release) + 1 == bands) bandsDone_.notify_one();
        claim = claim_.load(std::memory_order_acquire);
    }
}

void BandedBlends::work() {
    // From the first round: a thread that starts late may have been woken (or stopped) already.
    int seen = 0;
    std::uint32_t lastList = 0;
    for (;;) {
        round_.wait(seen, std::memory_order_acquire);
        seen = round_.load(std::memory_order_acquire);
        // Woken as the quads are held: the list comes soon, and waking again would take long.
        const auto giveUp = std::chrono::steady_clock::now() + kLookingForAList;
        for (int look = 0; !stopping_.load(std::memory_order_relaxed); ++look) {
            if (listOf(claim_.load(std::memory_order_acquire)) != lastList) {
                lastList = listOf(claim_.load(std::memory_order_acquire));
                drawBands();
                break;
            }
            if (look % 64 == 63 && std::chrono::steady_clock::now() > giveUp) break;
            pauseALittle();
        }
        if (stopping_.load()) return;
    }
}

int blendThreadsForThisMachine() {
    int cores = static_cast<int>(std::thread::hardware_concurrency());
#if defined(__linux__)
    // Under taskset (or a phone's scheduler) the process may run on fewer than there are.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = CPU_COUNT(&allowed);
#endif
    return std::clamp(cores, 1, 4);
}

}  // namespace engine
