/*
 * Spends each move's strokes on a falling counter and fades the dirt with it.
 */
#include "game/screens/frame/RubbedDirt.h"

namespace game {

RubbedDirt::Rub RubbedDirt::rub(engine::Node* dirt, bool inContact) {
    const int strokes = strokes_.strokes(inContact);
    if (!inContact) return Rub::NoContact;
    bool gone = false;
    for (int i = 0; i < strokes; ++i) {
        counter_ -= rule_.step;
        // Tested after each stroke, so that strokes merged into one move still find the band: with
        // step 10 and a band of 0 to 5, three strokes from 25 meet it at 5, where taking 30 at
        // once would give -5.
        gone = counter_ >= rule_.goneFrom && counter_ <= rule_.goneTo;
        if (gone && !rule_.rubsOn) return Rub::Gone;
    }
    dirt->setOpacity(counter_ & 0xFF);
    return gone ? Rub::Gone : Rub::Rubbing;
}

}  // namespace game
