// The library's entries. On the phone SDL's activity calls SDL_main on SDL's thread. The
// Java side (android/app/src/main/java/com/surgerygame) declares the JNI entries as static
// native methods of GameLib and HostBridge; GameLib's drive the game from a JVM without SDL's
// activity (the JVM tests), HostBridge's serve the host bridge on both.
#include <jni.h>

#include <string>

#include "engine/bridge/JniText.h"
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
    return platform::AndroidGame::instance().runInSdlWindow(internal);
}
#endif

using platform::AndroidGame;
using Phase = engine::TouchDispatcher::Phase;

extern "C" {

// The load entry: the VM for the engine; the game asks for JNI 1.4.
JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) return JNI_ERR;
    AndroidGame::instance().load(vm, env);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_surgerygame_GameLib_setFolders(JNIEnv* env, jclass, jstring assets, jstring data) {
    // A missing folder would put the game's files in the current folder, and the real call
    // that follows would be ignored.
    const std::string assetFolder = engine::JniText::toUtf8(env, assets), dataFolder = engine::JniText::toUtf8(env, data);
    if (assetFolder.empty() || dataFolder.empty()) {
        engine::warnLine("GameLib.setFolders: a folder is null or empty; refused");
        return;
    }
    AndroidGame::instance().setFolders(assetFolder, dataFolder);
}

// The surface entry.
JNIEXPORT void JNICALL Java_com_surgerygame_GameLib_surfaceCreated(JNIEnv*, jclass, jint width, jint height) {
    AndroidGame::instance().surfaceCreated(width, height);
}

JNIEXPORT jboolean JNICALL Java_com_surgerygame_GameLib_frame(JNIEnv*, jclass, jlong frameTimeNanos) {
    return AndroidGame::instance().frame(frameTimeNanos) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_surgerygame_GameLib_touchBegan(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    AndroidGame::instance().touch(Phase::Began, id, {x, y});
}

JNIEXPORT void JNICALL Java_com_surgerygame_GameLib_touchMoved(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    AndroidGame::instance().touch(Phase::Moved, id, {x, y});
}

JNIEXPORT void JNICALL Java_com_surgerygame_GameLib_touchEnded(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    AndroidGame::instance().touch(Phase::Ended, id, {x, y});
}

JNIEXPORT void JNICALL Java_com_surgerygame_GameLib_touchCancelled(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    AndroidGame::instance().touch(Phase::Cancelled, id, {x, y});
}

JNIEXPORT void JNICALL Java_com_surgerygame_GameLib_backKey(JNIEnv*, jclass) { AndroidGame::instance().backKey(); }

JNIEXPORT void JNICALL Java_com_surgerygame_GameLib_pause(JNIEnv*, jclass) { AndroidGame::instance().pause(); }

JNIEXPORT void JNICALL Java_com_surgerygame_GameLib_resume(JNIEnv*, jclass) { AndroidGame::instance().resume(); }

JNIEXPORT jboolean JNICALL Java_com_surgerygame_HostBridge_invokeCallback(JNIEnv* env, jclass, jstring group, jstring name,
                                                                         jobject params) {
    if (group == nullptr || name == nullptr) {
        engine::warnLine("HostBridge.invokeCallback: a null group or name; refused");
        return JNI_FALSE;
    }
    return AndroidGame::instance().invokeCallback(env, group, name, params) ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
