#pragma once
// How far a tool has rubbed over what it cleans, in strokes: a stroke is the 6 px that a
// finger rubbing to and fro covers from one frame to the next. Washing and wiping count
// strokes, not moved events, so a busy phone, whose finger moves arrive fewer and merged (each
// carrying the distance it stands for), washes as fast as a quick one.
//
// The move that brings the tool onto its target counts one stroke, however far it came: only
// its end is known to be in contact (on a busy phone the first moves of a rub, merged with it,
// count no more). Every other frame with the tool in contact counts at least one: a finger
// kept on the spot still rubs (its position may round to the same pixel), and a quick mouse,
// whose many short moves of a frame each arrive, counts no more than the way it went.
#include <cstdint>

#include "engine/input/Touch.h"

namespace game {

class RubStrokes {
public:
    static constexpr float kStrokeLength = 6.f;

    /// The move being handled; call it before strokes().
    void moved(const engine::Touch& touch);
    /// The strokes the move adds: with the tool in contact after it, the distance it went in
    /// contact; none out of contact.
    int strokes(bool inContact);

private:
    unsigned touch_ = 0;  // the serial of the touch moving
    float travelled_ = 0.f;
    bool sameTouch_ = false;
    bool wasInContact_ = false;
    std::uint64_t countedFrame_ = 0;  // the last frame that had its one stroke at least
    float carried_ = 0.f;             // the part of a stroke not counted yet (negative: counted ahead)
};

}  // namespace game
