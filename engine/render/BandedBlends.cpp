#include "engine/render/BandedBlends.h"

#include <algorithm>
#include <chrono>
#include <climits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {

namespace {

// Bands a thread has to take, so that one with few drops in it does not leave its thread idle.
constexpr int kBandsAThread = 4;
// How long a woken thread looks for quads to draw, after the last it found, before it sleeps.
constexpr std::chrono::microseconds kLookingForQuads{2000};
// Looks the caller takes at bands another thread is drawing before it lets that thread run.
constexpr int kLooksBeforeYielding = 1 << 10;

// A moment's wait in a loop that looks again, which leaves the core to its other thread.
inline void pauseALittle() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
    asm volatile("yield");
#endif
}

// A list's number (high 32 bits) and a count of its quads: a thread that looks at a band late
// finds another list's number there and starts that list from its first quad.
constexpr std::uint64_t tagged(std::uint32_t list, int count) {
    return (std::uint64_t{list} << 32) | static_cast<std::uint32_t>(count);
}
constexpr std::uint32_t listOf(std::uint64_t tag) { return static_cast<std::uint32_t>(tag >> 32); }
constexpr int countOf(std::uint64_t tag) { return static_cast<int>(tag & 0xffffffffu); }
// How many of `list`'s quads a band that has drawn `drawn` has drawn.
constexpr int drawnOf(std::uint64_t drawn, std::uint32_t list) { return listOf(drawn) == list ? countOf(drawn) : 0; }

// Rows [top, bottom) of the frame set to one pixel value. As SDL's fill does, the aligned
// middle of each row is stored past the cache: a whole frame would only push out what the
// frame's quads need.
void fillRows(const FrameView& frame, std::uint32_t pixel, int top, int bottom) {
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.pitch);
        std::uint32_t* const end = row + frame.width;
#if defined(__SSE2__)
        while (row < end && reinterpret_cast<std::uintptr_t>(row) % 16 != 0) *row++ = pixel;
        const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
        for (; end - row >= 4; row += 4) _mm_stream_si128(reinterpret_cast<__m128i*>(row), four);
#endif
        std::fill(row, end, pixel);
    }
#if defined(__SSE2__)
    _mm_sfence();  // the stores past the cache are seen before what follows
#endif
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
    bandCount_ = threads * kBandsAThread;
    bands_ = std::make_unique<Band[]>(static_cast<std::size_t>(bandCount_));
    workers_.reserve(static_cast<std::size_t>(threads - 1));
    // Each starts on bands of its own, so that they seldom meet.
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this, i] { work(i * kBandsAThread); });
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
    if (workers_.empty()) return fillRows(frame, pixel, 0, frame.height);
    const PixelRect whole{0, 0, frame.width, frame.height};
    hold(Quad{frame, whole, PixelView{}, whole, false, BlendStyle{}, true, pixel});
}

void BandedBlends::hold(const Quad& quad) {
    if (quad.clip.width <= 0 || quad.clip.height <= 0) return;
    if (held_ == kMostHeld) finish();
    if (held_ == 0) {
        ++list_;
        // The last list was worth sharing: the others wake now and draw as the quads come.
        if (lastShared_) wake();
    }
    quads_[static_cast<std::size_t>(held_++)] = quad;
    heldPixels_ += std::int64_t{quad.clip.width} * quad.clip.height;
    // Released: a thread that reads the count sees the quads it counts.
    ready_.store(tagged(list_, held_), std::memory_order_release);
}

void BandedBlends::draw(const Quad& q, int top, int bottom) {
    const int y0 = std::max(q.clip.y, top), y1 = std::min(q.clip.y + q.clip.height, bottom);
    if (y0 >= y1) return;
    if (q.isFill) return fillRows(q.frame, q.fillWith, y0, y1);
    blendOnto(q.frame, PixelRect{q.clip.x, y0, q.clip.width, y1 - y0}, q.source, q.target, q.mirrored, q.style);
}

bool BandedBlends::drawWhatIsReady(int first) {
    bool drewAny = false;
    for (int k = 0; k < bandCount_; ++k) {
        const int b = (first + k) % bandCount_;
        Band& band = bands_[static_cast<std::size_t>(b)];
        const std::uint64_t seen = ready_.load(std::memory_order_acquire);
        if (drawnOf(band.drawn.load(std::memory_order_relaxed), listOf(seen)) >= countOf(seen)) continue;
        // In one order with drop()'s: a band taken after drop() looked at it sees nothing ready.
        if (band.taken.exchange(true, std::memory_order_seq_cst)) continue;
        // Taken: what the band's last thread drew is seen, and the list read now stays until
        // this band has drawn it.
        const std::uint64_t ready = ready_.load(std::memory_order_seq_cst);
        const std::uint32_t list = listOf(ready);
        const int count = countOf(ready);
        const int from = drawnOf(band.drawn.load(std::memory_order_relaxed), list);
        if (from < count) {
            // The rows of the list's first frame cut into bands; the first and the last band
            // reach on, for quads of a frame of another height.
            const int height = quads_[0].frame.height;
            const int top = b == 0 ? INT_MIN : height * b / bandCount_;
            const int bottom = b == bandCount_ - 1 ? INT_MAX : height * (b + 1) / bandCount_;
            for (int i = from; i < count; ++i) draw(quads_[static_cast<std::size_t>(i)], top, bottom);
            band.drawn.store(tagged(list, count), std::memory_order_release);
            drewAny = true;
        }
        band.taken.store(false, std::memory_order_release);
    }
    return drewAny;
}

bool BandedBlends::allDrawn() const {
    const std::uint64_t whole = tagged(list_, held_);
    for (int b = 0; b < bandCount_; ++b) {
        const Band& band = bands_[static_cast<std::size_t>(b)];
        if (band.drawn.load(std::memory_order_acquire) != whole || band.taken.load(std::memory_order_acquire))
            return false;
    }
    return true;
}

void BandedBlends::finish() {
    if (held_ == 0) return;
    for (int look = 1; !allDrawn(); ++look) {
        if (drawWhatIsReady(0)) continue;
        // Another thread draws the bands left.
        if (look % kLooksBeforeYielding == 0) std::this_thread::yield();
        else pauseALittle();
    }
    finishedList_.store(list_, std::memory_order_release);
    lastShared_ = heldPixels_ >= pixelsWorthSharing_;
    held_ = 0;
    heldPixels_ = 0;
}

void BandedBlends::drop() {
    if (held_ == 0) return;
    // None of the list is ready any more; the bands being drawn are waited for.
    ready_.store(tagged(list_, 0), std::memory_order_seq_cst);
    for (int b = 0; b < bandCount_; ++b) {
        for (int look = 1; bands_[static_cast<std::size_t>(b)].taken.load(std::memory_order_seq_cst); ++look) {
            if (look % kLooksBeforeYielding == 0) std::this_thread::yield();
            else pauseALittle();
        }
    }
    finishedList_.store(list_, std::memory_order_release);
    held_ = 0;
    heldPixels_ = 0;
}

void BandedBlends::wake() {
    round_.fetch_add(1, std::memory_order_release);
    round_.notify_all();
}

void BandedBlends::work(int firstBand) {
    // From the first round: a thread that starts late may have been woken (or stopped) already.
    int seen = 0;
    for (;;) {
        round_.wait(seen, std::memory_order_acquire);
        seen = round_.load(std::memory_order_acquire);
        auto giveUp = std::chrono::steady_clock::now() + kLookingForQuads;
        for (int look = 1; !stopping_.load(std::memory_order_relaxed); ++look) {
            if (drawWhatIsReady(firstBand)) {
                giveUp = std::chrono::steady_clock::now() + kLookingForQuads;
                continue;
            }
            // The list is drawn: asleep until the next one begins.
            if (finishedList_.load(std::memory_order_acquire) == listOf(ready_.load(std::memory_order_acquire))) break;
            if (look % 64 == 0 && std::chrono::steady_clock::now() > giveUp) break;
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
