// The library's entries. On the phone SDL's activity calls SDL_main on SDL's thread, which
// runs the game; the Java side (android/app/src/main/java/com/surgerygame) reaches the game
// only through HostBridge's static native method, the host bridge's native handlers.
#include <jni.h>

#include "engine/core/Log.h"
#include "platform/android/AndroidGame.h"

#ifdef __ANDROID__
#include <SDL.h>
#include <SDL_system.h>

// SDL's activity runs this once its surface exists; returning finishes the activity.
int SDL_main(int /*argc*/, char* /*argv*/[]) {
    const char* internal = SDL_AndroidGetInternalStoragePath();
    if (internal == nullptr) {
        engine::warnf("no internal storage for the settings: %s", SDL_GetError());
        return 1;
    }
    // The assets are read from the app's package where they lie.
    return platform::AndroidGame::instance().runInSdlWindow({}, internal);
}
#endif

using platform::AndroidGame;

extern "C" {

// The load entry: the VM for the engine; the game asks for JNI 1.4.
JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) return JNI_ERR;
    AndroidGame::instance().load(vm, env);
    return JNI_VERSION_1_4;
}

JNIEXPORT jboolean JNICALL Java_com_surgerygame_HostBridge_invokeCallback(JNIEnv* env, jclass, jstring group,
                                                                          jstring name, jobject params) {
    if (group == nullptr || name == nullptr) {
        engine::warnLine("HostBridge.invokeCallback: a null group or name; refused");
        return JNI_FALSE;
    }
    return AndroidGame::instance().invokeCallback(env, group, name, params) ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
