// Built only where <jni.h> is found: on Android, or on Linux with the JDK's headers (the JNI
// host build adds them). Elsewhere this file is empty.
#if __has_include(<jni.h>)
#include "engine/bridge/JniText.h"

#include "engine/core/Utf8.h"

namespace engine {

namespace {

using utf8::kReplacement;

void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // U+1F600 leaves 0xF600 here; its upper ten bits are 0x3D and its lower ten 0x200, which
        // gives the pair D83D DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::string JniText::utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // The length test comes before text[i + 1] is read, so a high surrogate at the very end
        // counts as unpaired.
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            // The ++i consumes the low half, so the loop does not meet it again as an unpaired
            // one.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
            c = kReplacement;
        }
        utf8::append(out, c);
    }
    return out;
}

std::u16string JniText::utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    // decode moves i past what it read, which is why the loop has no step of its own.
    for (std::size_t i = 0; i < text.size();) appendUtf16(out, utf8::decode(text, i));
    return out;
}

std::string JniText::toUtf8(JNIEnv* env, jstring text) {
    if (text == nullptr) return {};
    // The length counts UTF-16 units, not characters. GetStringRegion copies that many into our
    // buffer, so there is nothing to release afterwards.
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

jstring JniText::toJava(JNIEnv* env, std::string_view utf8) {
    const auto units = utf8ToUtf16(utf8);
    // NewString takes a length, so a NUL inside the text does not end it.
    jstring result = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (result == nullptr) env->ExceptionClear();
    return result;
}

}  // namespace engine
#endif
