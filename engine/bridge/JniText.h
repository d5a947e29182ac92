#pragma once
// Text across JNI. Java strings are UTF-16; the game's are UTF-8. The JNI "UTF" calls use a
// modified UTF-8 that mangles characters outside the basic plane (emoji) and NUL, and some VMs
// abort on standard UTF-8 they do not expect, so the conversion is done here, exactly.
#include <jni.h>

#include <string>
#include <string_view>

namespace engine {

class JniText {
public:
    /// A Java string as UTF-8; "" for null. Unpaired surrogates become U+FFFD.
    static std::string toUtf8(JNIEnv* env, jstring text);
    /// A new local Java string; null (with the exception cleared) when the VM is out of memory.
    /// Malformed UTF-8 becomes U+FFFD.
    static jstring toJava(JNIEnv* env, std::string_view utf8);

private:
    static std::string utf16ToUtf8(std::u16string_view text);
    static std::u16string utf8ToUtf16(std::string_view text);
};

}  // namespace engine
