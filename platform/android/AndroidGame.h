#pragma once
// The game inside the Android app. SDL's activity calls SDL_main on its own thread, which runs
// the game in SDL's window (runInSdlWindow): the one path the phone has. The Java side calls
// into the game only through the host bridge's native handlers (invokeCallback).
#include <jni.h>

#include <filesystem>

#include "engine/bridge/JniHostBridge.h"

namespace platform {

class AndroidGame {
public:
    /// The Java class and static method that receive the host bridge's messages.
    static constexpr const char* kReceiverClass = "com/surgerygame/HostBridge";
    static constexpr const char* kReceiverMethod = "onMessage";

    static AndroidGame& instance();

    /// The load entry: keeps the VM and finds the receiver of the host bridge.
    void load(JavaVM* vm, JNIEnv* env);
    /// The phone's game: SDL's window over the activity's surface, the game's assets read from
    /// `assetFolder` (empty on the phone: the app's package), settings and downloads in
    /// `dataFolder` (the app's internal storage). Returns when the game ends (SDL then finishes
    /// the activity); a later call starts a new game.
    int runInSdlWindow(const std::filesystem::path& assetFolder, const std::filesystem::path& dataFolder);
    /// A native handler called by the Java layer; false when none is registered under the name
    /// (or no game has run yet).
    bool invokeCallback(JNIEnv* env, jstring group, jstring name, jobject params);

private:
    AndroidGame() = default;
    /// Installs the engine's services over the asset and writable folders.
    void setFolders(const std::filesystem::path& assets, const std::filesystem::path& data);

    engine::JniHostBridge::Receiver receiver_;
    bool configured_ = false;
};

}  // namespace platform
