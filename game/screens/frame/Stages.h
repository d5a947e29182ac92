#pragma once
// The moments of a gameplay screen that make its tools available or take them out of play
// ("the laser has cut", "both lungs are drained"). A screen names its own in an enum; each is
// reached once, and the frame answers which are reached. Stage 0 is the screen's start, reached
// from the first frame on.
#include <bitset>
#include <cstddef>
#include <initializer_list>

namespace game {

/// A screen's stage numbers; the screens' enums convert to it.
using Stage = int;
/// Never reached: a tool that stays in play, or a tick that never shows this way.
inline constexpr Stage kNever = 31;

class Stages {
public:
    Stages() { reached_[0] = true; }
    /// Marks the stage reached; false when it was reached before.
    bool reach(Stage stage) {
        if (reached_[index(stage)]) return false;
        reached_[index(stage)] = true;
        return true;
    }
    [[nodiscard]] bool has(Stage stage) const { return stage != kNever && reached_[index(stage)]; }
    [[nodiscard]] bool hasAll(std::initializer_list<Stage> stages) const {
        for (Stage s : stages) {
            if (!has(s)) return false;
        }
        return true;
    }

private:
    static std::size_t index(Stage stage) { return static_cast<std::size_t>(stage); }
    std::bitset<32> reached_;
};

}  // namespace game
