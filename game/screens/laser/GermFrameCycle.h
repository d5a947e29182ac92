#pragma once
// The germs' wriggle: frames 1, 2, 3, 3, 2, 1, 1, 2, 3, ... one step a tick, each end frame
// showing for two ticks. Both the germs on the opened body and the germ view count this way.
namespace game {

class GermFrameCycle {
public:
    constexpr GermFrameCycle(int frame, bool rising) : frame_(frame), rising_(rising) {}

    /// Advances one tick and returns the frame to show (1 to 3).
    constexpr int next() {
        if (rising_) ++frame_;
        if (frame_ > 3) rising_ = false;
        if (!rising_) --frame_;
        if (frame_ < 1) {
            ++frame_;
            rising_ = true;
        }
        return frame_;
    }
    [[nodiscard]] constexpr int frame() const { return frame_; }

private:
    int frame_;
    bool rising_;
};

}  // namespace game
