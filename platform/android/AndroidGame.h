#pragma once
// The game inside the Android app (or any JVM). On the phone SDL's activity calls SDL_main on
// its own thread, which runs the game in SDL's window (runInSdlWindow). A JVM without SDL's
// activity (the JVM tests) drives the same game through the GameLib entries instead: each runs
// on the Java side's game thread, one at a time; entries that come before the folders are set,
// or before the first surface, do nothing.
#include <jni.h>

#include <cstdint>
#include <filesystem>

#include "engine/bridge/JniHostBridge.h"
#include "engine/core/Geometry.h"
#include "engine/input/TouchDispatcher.h"
#include "platform/headless/FramePacer.h"

namespace platform {

class AndroidGame {
public:
    /// The Java class and static method that receive the host bridge's messages.
    static constexpr const char* kReceiverClass = "com/surgerygame/HostBridge";
    static constexpr const char* kReceiverMethod = "onMessage";

    static AndroidGame& instance();

    /// The load entry: keeps the VM and finds the receiver of the host bridge.
    void load(JavaVM* vm, JNIEnv* env);
    /// The phone's game: SDL's full-screen window, the game's assets read from the app's
    /// package, settings and downloads in `dataFolder` (the app's internal storage). Returns
    /// when the game ends (SDL then finishes the activity); a later call starts a new game.
    int runInSdlWindow(const std::filesystem::path& dataFolder);
    /// Installs the engine's services over the asset folder (empty: the app's package) and the
    /// writable folder (settings, downloads). Only the first call counts: a recreated activity
    /// finds the game as it left it.
    void setFolders(const std::filesystem::path& assets, const std::filesystem::path& data);
    /// The surface entry: the first surface launches the game at its size in pixels.
    void surfaceCreated(int width, int height);
    /// One display frame: runs the fixed steps due. False once the game has ended (the app
    /// should then finish).
    bool frame(std::int64_t frameTimeNanos);
    /// A touch in system coordinates (pixels, origin at the upper left).
    void touch(engine::TouchDispatcher::Phase phase, int id, engine::Vec2 systemLocation);
    void backKey();
    /// The activity paused and resumed: the game goes to the background once and comes back
    /// once.
    void pause();
    void resume();
    /// A native handler called by the Java layer; false when none is registered under the name
    /// (or the game has no bridge yet).
    bool invokeCallback(JNIEnv* env, jstring group, jstring name, jobject params);

private:
    AndroidGame() = default;
    [[nodiscard]] bool launched() const;

    engine::JniHostBridge::Receiver receiver_;
    bool configured_ = false;
    bool inBackground_ = false;
    FramePacer pacer_;
};

}  // namespace platform
