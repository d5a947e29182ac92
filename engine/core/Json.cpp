/*
 * Turns strings and numbers into JSON text fragments that callers join into objects themselves.
 */
#include "engine/core/Json.h"

#include <cmath>
#include <cstdio>

namespace engine::json {

std::string quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char ch : text) {
        // Unsigned, so bytes from 0x80 up aren't negative where char is signed and don't take the
        // control-character branch; UTF-8 passes through unchanged.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
    return out;
}

std::string fixed(double value, int decimals) {
    // JSON has no NaN or infinity, so these are written as zero.
    if (!std::isfinite(value)) value = 0.0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    std::string s = buf;
    // -0.0004 at three decimals prints as -0.000 and loses its sign; -0.5 keeps it.
    if (s.starts_with("-") && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);  // no "-0.000"
    return s;
}

std::string shortDecimal(double value) {
    // 3 goes from 3.000 to 3.0: the zero right after the point stays.
    std::string s = fixed(value, 3);
    while (s.size() > 1 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
    return s;
}

}  // namespace engine::json
