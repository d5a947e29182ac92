#pragma once
namespace engine {

/// How a scene replacement looks. Fade: to black in the first half, from black in the second.
/// Progress: the new scene revealed from the centre outwards.
struct Transition {
    enum class Kind { None, Fade, Progress };
    Kind kind = Kind::None;
    float duration = 0.f;

    static constexpr Transition none() { return {}; }
    static constexpr Transition fade(float seconds) { return {Kind::Fade, seconds}; }
    static constexpr Transition progress(float seconds) { return {Kind::Progress, seconds}; }
    [[nodiscard]] const char* traceName() const {
        return kind == Kind::Fade ? "fade" : kind == Kind::Progress ? "progress" : "none";
    }
};

}  // namespace engine
