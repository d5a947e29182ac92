// Test support for the JVM tests, loaded after libsurgerygame.so and linked against it, so it
// drives the same director: it runs the phone's game (what SDL_main runs) on the calling Java
// thread, as SDL's thread is on the phone, and gives it SDL's events as the phone's SDL sends
// them (fingers, the back key, the app leaving and coming back). It sends messages the way
// the game's screens do (with no set, an empty set or a set, also from a thread the VM does
// not know) and registers a native handler that answers with a message carrying what it
// received. It also runs GETs through the HTTP client over the Java transport, as the phone
// does.
#include <SDL.h>
#include <jni.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/bridge/JniText.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/net/JavaHttpTransport.h"
#include "platform/android/AndroidGame.h"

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

bool push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    return SDL_PushEvent(&e) == 1;
}

}  // namespace

extern "C" {

// The phone's game, until it ends: SDL_main's path with the assets in a folder.
JNIEXPORT jint JNICALL Java_BridgeProbe_runPhoneGame(JNIEnv* env, jclass, jstring assets, jstring data) {
    return platform::AndroidGame::instance().runInSdlWindow(engine::JniText::toUtf8(env, assets),
                                                            engine::JniText::toUtf8(env, data));
}

// phase 0 down, 1 moved, 2 up; x and y fractions of the window from its upper left, as SDL
// sends them. False when SDL does not run (yet).
JNIEXPORT jboolean JNICALL Java_BridgeProbe_pushFinger(JNIEnv*, jclass, jint phase, jlong finger, jfloat x, jfloat y) {
    static constexpr Uint32 kTypes[] = {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP};
    if (phase < 0 || phase > 2 || SDL_WasInit(SDL_INIT_EVENTS) == 0) return JNI_FALSE;
    SDL_Event e{};
    e.type = kTypes[phase];
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1.f;
    return push(e) ? JNI_TRUE : JNI_FALSE;
}

// The back key as SDL sends Android's KEYCODE_BACK: down, then up.
JNIEXPORT jboolean JNICALL Java_BridgeProbe_pushBackKey(JNIEnv*, jclass) {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return JNI_FALSE;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.state = SDL_PRESSED;
    const bool down = push(e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    return down && push(e) ? JNI_TRUE : JNI_FALSE;
}

// The activity paused (true) or resumed (false), as SDL tells the app.
JNIEXPORT jboolean JNICALL Java_BridgeProbe_pushAppAway(JNIEnv*, jclass, jboolean away) {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return JNI_FALSE;
    SDL_Event e{};
    e.type = away ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    return push(e) ? JNI_TRUE : JNI_FALSE;
}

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

// One GET through a client with the Java transport (its worker thread is one the VM does not
// know), waited for here: {"true" or "false", status, body, error}.
JNIEXPORT jobjectArray JNICALL Java_BridgeProbe_httpGet(JNIEnv* env, jclass, jstring url, jlong maxBodyBytes,
                                                        jlong totalTimeoutMs) {
    engine::HttpLimits limits;
    limits.maxBodyBytes = static_cast<std::size_t>(maxBodyBytes);
    limits.totalTimeoutMs = static_cast<long>(totalTimeoutMs);
    limits.connectTimeoutMs = static_cast<long>(totalTimeoutMs);
    std::optional<engine::HttpResponse> got;
    {
        engine::HttpClient client(limits, std::make_unique<engine::JavaHttpTransport>());
        client.get(engine::JniText::toUtf8(env, url), "probe", [&got](const engine::HttpResponse& r) { got = r; });
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!got && std::chrono::steady_clock::now() < giveUp) {
            client.deliverCompleted();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    const engine::HttpResponse r = got.value_or(engine::HttpResponse{false, 0, "no completion", {}, {}});
    const std::string fields[] = {r.success ? "true" : "false", std::to_string(r.statusCode),
                                  std::string(r.body.begin(), r.body.end()), r.error};
    jclass stringType = env->FindClass("java/lang/String");
    jobjectArray out = env->NewObjectArray(4, stringType, nullptr);
    for (jsize i = 0; i < 4; ++i) {
        jstring field = engine::JniText::toJava(env, fields[i]);
        env->SetObjectArrayElement(out, i, field);
        env->DeleteLocalRef(field);
    }
    env->DeleteLocalRef(stringType);
    return out;
}

}  // extern "C"
