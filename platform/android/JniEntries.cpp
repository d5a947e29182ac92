// The library's JNI entries. The Java side (android/app/src/main/java/com/surgerygame) declares
// them as static native methods of GameLib and HostBridge and calls them on its game thread.
#include <jni.h>

#include "engine/bridge/JniText.h"
#include "platform/android/AndroidGame.h"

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
    AndroidGame::instance().setFolders(engine::JniText::toUtf8(env, assets), engine::JniText::toUtf8(env, data));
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
    return AndroidGame::instance().invokeCallback(env, group, name, params) ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
