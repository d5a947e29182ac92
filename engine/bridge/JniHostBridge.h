#pragma once
// The host bridge over JNI: each message calls a static Java method
// `void NAME(String name, java.util.HashMap<String, String> params)`, with params null when no
// parameter set was sent. The Java layer calls registered native handlers through a native
// method that hands its arguments to invokeFromJava.
//
// The Java layer cannot be reached, and a message goes nowhere, when no VM was handed over, the
// receiver class or method was not found, or the sending thread is not known to the VM. A Java
// exception thrown by the receiver is reported and cleared; the game goes on.
#include <jni.h>

#include "engine/bridge/HostBridge.h"

namespace engine {

class JniHostBridge : public HostBridge {
public:
    /// Where messages go. The class is a global reference kept for the life of the process
    /// (like the VM itself), so copies of a receiver stay valid.
    struct Receiver {
        JavaVM* vm = nullptr;
        jclass type = nullptr;
        jmethodID method = nullptr;
        jclass mapType = nullptr;
        jmethodID mapInit = nullptr;
        jmethodID mapPut = nullptr;
        [[nodiscard]] bool reachable() const { return vm && type && method && mapType && mapInit && mapPut; }
    };

    /// Looks the receiver up. Call it where FindClass sees the app's classes: in the load entry
    /// or inside a native method of the app (a thread the native side attached sees only the
    /// system's classes). Missing pieces give a receiver that is not reachable.
    static Receiver findReceiver(JavaVM* vm, JNIEnv* env, const char* className, const char* methodName);

    explicit JniHostBridge(Receiver receiver) : receiver_(receiver) {}

    /// The body of the host's native method: converts the arguments (a null map is an empty
    /// set; entries whose key or value is not a string are left out) and calls invokeCallback.
    bool invokeFromJava(JNIEnv* env, jstring group, jstring name, jobject params);

protected:
    void deliver(const std::string& name, const std::optional<ParamMap>& params) override;

private:
    Receiver receiver_;
};

}  // namespace engine
