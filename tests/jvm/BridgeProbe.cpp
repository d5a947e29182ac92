// Test support for the JVM tests, loaded after libsurgerygame.so and linked against it, so it
// drives the same director: it sends messages the way the game's screens do (with no set, an
// empty set or a set, also from a thread the VM does not know) and registers a native handler
// that answers with a message carrying what it received.
#include <jni.h>

#include <thread>

#include "engine/bridge/JniText.h"
#include "engine/director/Director.h"

namespace {

engine::ParamMap toParams(JNIEnv* env, jobjectArray keysAndValues) {
    engine::ParamMap params;
    const jsize n = env->GetArrayLength(keysAndValues);
    for (jsize i = 0; i + 1 < n; i += 2) {
        auto key = static_cast<jstring>(env->GetObjectArrayElement(keysAndValues, i));
        auto value = static_cast<jstring>(env->GetObjectArrayElement(keysAndValues, i + 1));
        params[engine::JniText::toUtf8(env, key)] = engine::JniText::toUtf8(env, value);
        env->DeleteLocalRef(key);
        env->DeleteLocalRef(value);
    }
    return params;
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_BridgeProbe_send(JNIEnv* env, jclass, jstring name) {
    engine::Director::instance().bridge().sendMessage(engine::JniText::toUtf8(env, name));
}

JNIEXPORT void JNICALL Java_BridgeProbe_sendWith(JNIEnv* env, jclass, jstring name, jobjectArray keysAndValues) {
    engine::Director::instance().bridge().sendMessage(engine::JniText::toUtf8(env, name), toParams(env, keysAndValues));
}

JNIEXPORT void JNICALL Java_BridgeProbe_sendFromUnknownThread(JNIEnv* env, jclass, jstring name) {
    const auto text = engine::JniText::toUtf8(env, name);
    std::thread([text] { engine::Director::instance().bridge().sendMessage(text, engine::ParamMap{}); }).join();
}

JNIEXPORT void JNICALL Java_BridgeProbe_registerEcho(JNIEnv* env, jclass, jstring group, jstring name) {
    const auto g = engine::JniText::toUtf8(env, group);
    const auto n = engine::JniText::toUtf8(env, name);
    engine::Director::instance().bridge().registerCallback(g, n, [g, n](const engine::ParamMap& params) {
        engine::Director::instance().bridge().sendMessage("echo " + g + "/" + n, params);
    });
}

}  // extern "C"
