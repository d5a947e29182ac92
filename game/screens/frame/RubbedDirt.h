#pragma once
// Dirt a tool rubs off stroke by stroke (the laser's water machine, the stomach's cotton and
// shower): each stroke in contact takes `step` off a counter that starts at 255, and the dirt
// shows what is left as its opacity until the counter falls into the band that says it is gone.
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "game/screens/frame/RubStrokes.h"

namespace game {

class RubbedDirt {
public:
    struct Rule {
        int step;
        /// The dirt is gone as the counter falls to a value in [goneFrom, goneTo].
        int goneFrom, goneTo;
        /// Every stroke of a move counts, gone or not, and the dirt fades on: a rub that ends
        /// in the band is Gone again (the stomach's shower). Else the first stroke into the
        /// band ends the rub.
        bool rubsOn = false;
    };
    enum class Rub { NoContact, Rubbing, Gone };

    explicit RubbedDirt(Rule rule) : rule_(rule) {}

    /// The move being handled; call it before rub().
    void moved(const engine::Touch& touch) { strokes_.moved(touch); }
    /// The tool, in contact with the dirt or not after the move, rubs it.
    Rub rub(engine::Node* dirt, bool inContact);

private:
    Rule rule_;
    int counter_ = 255;
    RubStrokes strokes_;
};

}  // namespace game
