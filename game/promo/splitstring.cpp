/*
 * Cuts stored text at a separator character: androidSpliteString keeps every empty piece, while
 * split works on the object's own text and returns a reference to a list that its next call clears
 * and refills.
 */
#include "game/promo/splitstring.h"

namespace game {

std::vector<std::string> splitstring::androidSpliteString(const std::string& text) {
    std::vector<std::string> out;
    std::string::size_type start = 0;
    for (auto dollar = text.find('$'); dollar != std::string::npos; dollar = text.find('$', start)) {
        out.push_back(text.substr(start, dollar - start));
        start = dollar + 1;
    }
    out.push_back(text.substr(start));  // what is left, even when empty
    return out;
}

std::vector<std::string>& splitstring::split(char separator, int mode) {
    pieces_.clear();
    std::string piece;
    for (const char c : text_) {
        if (c != separator) {
            piece += c;
            continue;
        }
        if (mode == 1 || !piece.empty()) pieces_.push_back(piece);
        piece.clear();
    }
    // The last piece needs some text even in mode 1: "a,,b," gives "a", "" and "b".
    if (!piece.empty()) pieces_.push_back(piece);
    return pieces_;
}

std::vector<std::string> splitstring::SpliteString(const std::string& text) { return splitstring(text).split(',', 0); }

}  // namespace game
