// Built only where <jni.h> is found: on Android, or on Linux with the JDK's headers (the JNI
// host build adds them). Elsewhere this file is empty.
#if __has_include(<jni.h>)
#include "engine/bridge/JniText.h"

namespace engine {

namespace {

// Stands in for input that is not valid text, so a conversion carries on instead of failing.
constexpr char32_t kReplacement = 0xFFFD;

// The lead byte tells the length and each following byte carries six bits: U+20AC becomes E2 82
// AC. Surrogates must be replaced before the call, as they would be encoded like other three-byte
// values.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Beyond U+FFFF the value less 0x10000 is split into two ten-bit halves: U+1F600 leaves 0xF600,
// which gives D83D DE00.
void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// One code point from `text` at `i` (advanced past it); U+FFFD for a malformed sequence, of
// which one byte is consumed.
char32_t decodeUtf8(std::string_view text, std::size_t& i) {
    // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed, and
    // would pass for ASCII below.
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    // `minimum` is the smallest code point that needs this length; it exposes overlong forms such
    // as C0 80, which decodes to 0, below 0x80.
    if ((lead & 0xE0) == 0xC0) { extra = 1; c = lead & 0x1F; minimum = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; c = lead & 0x0F; minimum = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { extra = 3; c = lead & 0x07; minimum = 0x10000; }
    else return kReplacement;
    if (i + static_cast<std::size_t>(extra) > text.size()) return kReplacement;
    for (int k = 0; k < extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) return kReplacement;
        c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values beyond U+10FFFF are not characters.
    if (c < minimum || c > 0x10FFFF || isHighSurrogate(c) || isLowSurrogate(c)) return kReplacement;
    // Only a sequence found valid moves `i` past its continuation bytes. After a bad one decoding
    // resumes at the byte behind the lead, so E2 41 42 gives U+FFFD, A, B.
    i += static_cast<std::size_t>(extra);
    return c;
}

}  // namespace

std::string JniText::utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            // Joins the halves and steps over the low one: D83D DE00 gives 0x10000 + 0xF400 +
            // 0x200 = U+1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
            c = kReplacement;
        }
        appendUtf8(out, c);
    }
    return out;
}

std::u16string JniText::utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input: one to three bytes make one unit, and four bytes make two.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) appendUtf16(out, decodeUtf8(text, i));
    return out;
}

std::string JniText::toUtf8(JNIEnv* env, jstring text) {
    if (text == nullptr) return {};
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    // Copies into the buffer sized above, so there are no VM-owned characters to release.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

jstring JniText::toJava(JNIEnv* env, std::string_view utf8) {
    const auto units = utf8ToUtf16(utf8);
    // The length is passed explicitly, so a NUL inside the text does not end the string.
    jstring result = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (result == nullptr) env->ExceptionClear();
    return result;
}

}  // namespace engine
#endif
