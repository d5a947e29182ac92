/*
 * Turns the text of a target into a Selector, choosing the form by its prefix: image, tag path or,
 * with no "@", a plain point. In the two selector forms the offset is cut off the end first and
 * the rest is read afterwards. Text that doesn't fit yields nothing, with a reason for the caller;
 * the scene is not consulted here.
 */
#include "platform/common/Selector.h"

#include <charconv>
#include <sstream>

namespace platform {

namespace {

// The whole text must be the number: from_chars skips no leading blanks and takes no leading plus,
// and the check against the end refuses "12px".
bool parseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool parseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// The result is false in every case, so a bool parser can report and return in one statement;
// `error` may be null.
bool fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// Splits "body+DX,DY" into body and offset; leaves text alone when the tail is not an offset.
bool splitOffset(std::string& body, engine::Vec2& offset, std::string* error) {
    // The last plus counts, so "a+b+5,-3" splits into "a+b" and the offset (5, -3).
    const auto plus = body.rfind('+');
    if (plus == std::string::npos) return true;
    const std::string tail = body.substr(plus + 1);
    const auto comma = tail.find(',');
    float dx = 0, dy = 0;
    if (comma == std::string::npos || !parseFloat(tail.substr(0, comma), dx) ||
        !parseFloat(tail.substr(comma + 1), dy)) {
        return fail(error, "bad offset '+" + tail + "' (expected +DX,DY)");
    }
    offset = {dx, dy};
    body.resize(plus);
    return true;
}

}  // namespace

std::optional<Selector> Selector::parse(const std::string& text, std::string* error) {
    Selector sel;
    if (text.rfind("@image:", 0) == 0) {
        sel.kind = Kind::Image;
        std::string body = text.substr(7);
        if (!splitOffset(body, sel.offset, error)) return std::nullopt;
        // With the offset already gone, "coin#2+5,0" is "coin#2" here and gives the name "coin"
        // and nth 2. Without a "#", nth stays 1.
        if (const auto hash = body.rfind('#'); hash != std::string::npos) {
            if (!parseInt(body.substr(hash + 1), sel.nth) || sel.nth < 1) {
                fail(error, "bad match number in '" + text + "'");
                return std::nullopt;
            }
            body.resize(hash);
        }
        if (body.empty()) {
            fail(error, "empty image name in '" + text + "'");
            return std::nullopt;
        }
        sel.image = body;
        return sel;
    }
    if (text.rfind("@tag:", 0) == 0) {
        sel.kind = Kind::TagPath;
        std::string body = text.substr(5);
        if (!splitOffset(body, sel.offset, error)) return std::nullopt;
        std::stringstream parts(body);
        std::string part;
        // "3/12" gives the tags 3 and 12. An empty part, as in "3//12", is refused by parseInt,
        // but a slash at the end adds no part.
        while (std::getline(parts, part, '/')) {
            int tag = 0;
            if (!parseInt(part, tag)) {
                fail(error, "bad tag '" + part + "' in '" + text + "'");
                return std::nullopt;
            }
            sel.tags.push_back(tag);
        }
        // An empty body never enters the loop, so it has to be caught here.
        if (sel.tags.empty()) {
            fail(error, "empty tag path in '" + text + "'");
            return std::nullopt;
        }
        return sel;
    }
    if (!text.empty() && text[0] == '@') {
        fail(error, "unknown selector '" + text + "' (use @image: or @tag:)");
        return std::nullopt;
    }
    std::stringstream in(text);
    std::string xs, ys, rest;
    in >> xs >> ys;
    // Reading a third word must fail, which refuses "10 20 30"; with a single word `ys` stays
    // empty and parseFloat refuses it.
    if (in >> rest || !parseFloat(xs, sel.point.x) || !parseFloat(ys, sel.point.y)) {
        fail(error, "bad target '" + text + "' (expected X Y or a selector)");
        return std::nullopt;
    }
    return sel;
}

}  // namespace platform
