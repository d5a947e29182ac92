// Built only where <jni.h> is found: on Android, or on Linux with the JDK's headers (the JNI
// host build adds them). Elsewhere this file is empty.
#if __has_include(<jni.h>)
#include "engine/bridge/JniHostBridge.h"

#include "engine/bridge/JniText.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// A Java exception left pending would make every later JNI call undefined.
bool clearException(JNIEnv* env, const char* what) {
    // The result tells the caller whether the call just made threw, in which case its return value
    // must not be used.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    warnf("host bridge: Java exception in %s", what);
    return true;
}

// FindClass gives a local reference that ends with the native call; the global one can be kept in
// a Receiver and used from other threads. Null when the class is not found, with the exception
// cleared.
jclass globalClass(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    if (local == nullptr) {
        env->ExceptionClear();
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

// A null type gives null, so findReceiver can pass on a failed globalClass unchecked. A missing
// method leaves an exception pending, cleared here so that the next lookup may run.
jmethodID findMethod(JNIEnv* env, jclass type, const char* name, const char* signature, bool isStatic) {
    if (type == nullptr) return nullptr;
    jmethodID id = isStatic ? env->GetStaticMethodID(type, name, signature) : env->GetMethodID(type, name, signature);
    if (id == nullptr) env->ExceptionClear();
    return id;
}

// Each entry of a java.util.Map whose key and value are strings.
ParamMap toParamMap(JNIEnv* env, jobject map) {
    ParamMap out;
    if (map == nullptr) return out;
    jclass mapType = env->FindClass("java/util/Map");
    jclass setType = env->FindClass("java/util/Set");
    jclass iteratorType = env->FindClass("java/util/Iterator");
    jclass entryType = env->FindClass("java/util/Map$Entry");
    jclass stringType = env->FindClass("java/lang/String");
    if (!mapType || !setType || !iteratorType || !entryType || !stringType) {
        env->ExceptionClear();
        return out;
    }
    jmethodID entrySet = env->GetMethodID(mapType, "entrySet", "()Ljava/util/Set;");
    jmethodID iterator = env->GetMethodID(setType, "iterator", "()Ljava/util/Iterator;");
    jmethodID hasNext = env->GetMethodID(iteratorType, "hasNext", "()Z");
    jmethodID next = env->GetMethodID(iteratorType, "next", "()Ljava/lang/Object;");
    jmethodID getKey = env->GetMethodID(entryType, "getKey", "()Ljava/lang/Object;");
    jmethodID getValue = env->GetMethodID(entryType, "getValue", "()Ljava/lang/Object;");
    if (!entrySet || !iterator || !hasNext || !next || !getKey || !getValue) {
        env->ExceptionClear();
        return out;
    }
    jobject entries = env->CallObjectMethod(map, entrySet);
    if (clearException(env, "Map.entrySet") || entries == nullptr) return out;
    jobject it = env->CallObjectMethod(entries, iterator);
    if (clearException(env, "Set.iterator") || it == nullptr) return out;
    while (env->CallBooleanMethod(it, hasNext) && !clearException(env, "Iterator.hasNext")) {
        // Entry, key and value are three local references a round. The frame is popped before the
        // next round, so a large map does not fill the local reference table.
        if (env->PushLocalFrame(4) != 0) {
            env->ExceptionClear();
            break;
        }
        jobject entry = env->CallObjectMethod(it, next);
        if (clearException(env, "Iterator.next")) {
            env->PopLocalFrame(nullptr);
            break;
        }
        jobject key = env->CallObjectMethod(entry, getKey);
        // getKey's exception is cleared before getValue is called. If getKey threw, value is null
        // and the test below leaves the entry out.
        jobject value = clearException(env, "Map.Entry.getKey") ? nullptr : env->CallObjectMethod(entry, getValue);
        clearException(env, "Map.Entry.getValue");
        // The null tests are needed: IsInstanceOf answers true for a null reference.
        if (key && value && env->IsInstanceOf(key, stringType) && env->IsInstanceOf(value, stringType)) {
            out[JniText::toUtf8(env, static_cast<jstring>(key))] = JniText::toUtf8(env, static_cast<jstring>(value));
        }
        env->PopLocalFrame(nullptr);
    }
    // When hasNext throws and its call yields false, the loop condition stops before its own
    // clearException, so the exception is cleared here.
    clearException(env, "Iterator.hasNext");
    return out;
}

}  // namespace

JniHostBridge::Receiver JniHostBridge::findReceiver(JavaVM* vm, JNIEnv* env, const char* className,
                                                    const char* methodName) {
    Receiver r;
    if (vm == nullptr || env == nullptr) return r;
    r.vm = vm;
    r.type = globalClass(env, className);
    r.method = findMethod(env, r.type, methodName, "(Ljava/lang/String;Ljava/util/HashMap;)V", true);
    r.mapType = globalClass(env, "java/util/HashMap");
    r.mapInit = findMethod(env, r.mapType, "<init>", "()V", false);
    r.mapPut = findMethod(env, r.mapType, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;", false);
    // One missing class is enough to end up here, since the methods looked up in it are then null
    // too.
    if (!r.reachable()) warnf("host bridge: no Java receiver %s.%s; messages go nowhere", className, methodName);
    return r;
}

void JniHostBridge::deliver(const std::string& name, const std::optional<ParamMap>& params) {
    if (!receiver_.reachable()) return;
    JNIEnv* env = nullptr;
    // A JNIEnv belongs to one thread, so it is asked for at each message and not kept in the
    // receiver.
    if (receiver_.vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK || env == nullptr) return;
    // A frame of its own: the entries may run for a long time in one native call.
    const auto entries = params ? params->size() : 0;
    // Room for the name, the map, two strings per entry and two to spare: three entries ask for 4
    // + 2 * 3 = 10. A failed push has made no frame, so this return pops none.
    if (env->PushLocalFrame(static_cast<jint>(4 + 2 * entries)) != 0) {
        env->ExceptionClear();
        return;
    }
    jstring jname = JniText::toJava(env, name);
    jobject jparams = nullptr;
    bool ok = jname != nullptr;
    // No parameter set leaves jparams null, while an empty set still makes a HashMap, so the
    // receiver can tell the two apart.
    if (ok && params) {
        jparams = env->NewObject(receiver_.mapType, receiver_.mapInit);
        ok = !clearException(env, "new HashMap") && jparams != nullptr;
        for (auto it = params->begin(); ok && it != params->end(); ++it) {
            jstring key = JniText::toJava(env, it->first);
            jstring value = JniText::toJava(env, it->second);
            ok = key && value;
            if (ok) {
                // put returns the key's previous value, or null, as a reference the frame size
                // does not count, so it is dropped at once. DeleteLocalRef may be called with an
                // exception pending.
                env->DeleteLocalRef(env->CallObjectMethod(jparams, receiver_.mapPut, key, value));
                ok = !clearException(env, "HashMap.put");
            }
        }
    }
    // All or nothing: one failed string or put drops the whole message.
    if (ok) {
        env->CallStaticVoidMethod(receiver_.type, receiver_.method, jname, jparams);
        clearException(env, name.c_str());
    }
    env->PopLocalFrame(nullptr);
}

// The arguments are copied into native strings first, so the handler holds no Java references. The
// result is false when no handler has this group and name.
bool JniHostBridge::invokeFromJava(JNIEnv* env, jstring group, jstring name, jobject params) {
    return invokeCallback(JniText::toUtf8(env, group), JniText::toUtf8(env, name), toParamMap(env, params));
}

}  // namespace engine
#endif
