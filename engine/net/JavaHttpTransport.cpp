/*
 * Fetches a URL by calling a static Java method over JNI and copying its result into the response.
 * bind looks up the classes, method and fields and registers the native cancel check; it has to
 * succeed before fetch can do anything but report an error. Each fetch borrows or attaches the
 * calling thread's Java environment, blocks in the Java call, and turns a Java exception or
 * missing result into an error text. Java polls the client's cancel flag through isCancelled while
 * it works.
 */
#include "engine/net/JavaHttpTransport.h"

#if __has_include(<jni.h>)
#include "engine/bridge/JniText.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

JavaHttpTransport::Java& processJava() {
    static JavaHttpTransport::Java java;
    return java;
}

// HttpFetcher.isCancelled: the token is the client's cancel flag, alive for the whole fetch.
jboolean JNICALL isCancelled(JNIEnv*, jclass, jlong token) {
    return reinterpret_cast<const std::atomic<bool>*>(token)->load() ? JNI_TRUE : JNI_FALSE;
}

// The VM's environment on this thread, attached for the fetch when the VM did not know it.
class AttachedThread {
public:
    explicit AttachedThread(JavaVM* vm) : vm_(vm) {
        // A thread the VM already knows keeps attached_ false, so the destructor leaves its
        // attachment alone.
        if (vm_->GetEnv(reinterpret_cast<void**>(&env_), JNI_VERSION_1_4) == JNI_OK) return;
        env_ = nullptr;
#ifdef __ANDROID__
        const jint attached = vm_->AttachCurrentThread(&env_, nullptr);  // Android's jni.h takes a JNIEnv**
#else
        const jint attached = vm_->AttachCurrentThread(reinterpret_cast<void**>(&env_), nullptr);
#endif
        if (attached == JNI_OK) attached_ = true;
        else env_ = nullptr;
    }
    ~AttachedThread() {
        if (attached_) vm_->DetachCurrentThread();
    }
    AttachedThread(const AttachedThread&) = delete;
    AttachedThread& operator=(const AttachedThread&) = delete;
    [[nodiscard]] JNIEnv* env() const { return env_; }

private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

// Clears a pending Java exception; true when there was one.
bool cleared(JNIEnv* env) {
    // JNI allows few calls while an exception is pending, so it has to be cleared before going on.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

const JavaHttpTransport::Java& JavaHttpTransport::bind(JavaVM* vm, JNIEnv* env) {
    Java& java = processJava();
    if (java.reachable()) return java;
    // Starts afresh, so nothing stays from an earlier try that failed halfway.
    java = {};
    java.vm = vm;
    jclass local = env->FindClass(kFetcherClass);
    if (cleared(env) || local == nullptr) return java;
    jclass result = env->FindClass("com/surgerygame/HttpFetcher$Result");
    if (cleared(env) || result == nullptr) {
        env->DeleteLocalRef(local);
        return java;
    }
    const JNINativeMethod natives[] = {
        {const_cast<char*>("isCancelled"), const_cast<char*>("(J)Z"), reinterpret_cast<void*>(&isCancelled)}};
    // The signature follows the arguments passed in fetch: URL, connect timeout, total timeout,
    // body cap, redirects, cancel token.
    java.fetch =
        env->GetStaticMethodID(local, "fetch", "(Ljava/lang/String;JJJIJ)Lcom/surgerygame/HttpFetcher$Result;");
    java.status = env->GetFieldID(result, "status", "I");
    java.body = env->GetFieldID(result, "body", "[B");
    java.error = env->GetFieldID(result, "error", "Ljava/lang/String;");
    const bool registered = env->RegisterNatives(local, natives, 1) == JNI_OK;
    // A failed field lookup or registration gives up the method ID too, so no fetch is kept whose
    // result could not be read or which could not be cancelled.
    if (cleared(env) || !registered) java.fetch = nullptr;
    // Local references belong to this thread and end with the native call; worker threads need a
    // global one.
    java.fetcher = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(result);
    env->DeleteLocalRef(local);
    if (!java.reachable()) warnf("HTTP: no Java fetcher %s; downloads fail", kFetcherClass);
    return java;
}

JavaHttpTransport::JavaHttpTransport() : java_(processJava()) {}

void JavaHttpTransport::fetch(const std::string& url, const HttpLimits& limits, const std::atomic<bool>& cancelled,
                              HttpResponse& response) {
    if (!java_.reachable()) {
        response.error = "no Java HTTP fetcher";
        return;
    }
    // Lives until fetch returns, so a thread attached here is detached on each way out.
    AttachedThread thread(java_.vm);
    JNIEnv* env = thread.env();
    if (env == nullptr) {
        response.error = "cannot attach the thread to the Java VM";
        return;
    }
    jstring jurl = JniText::toJava(env, url);
    if (jurl == nullptr) {
        response.error = "cannot pass the URL to Java";
        return;
    }
    // Blocks until Java is done, which is why the address of `cancelled` can travel as a number:
    // the flag outlives the call.
    jobject result = env->CallStaticObjectMethod(
        java_.fetcher, java_.fetch, jurl, static_cast<jlong>(limits.connectTimeoutMs),
        static_cast<jlong>(limits.totalTimeoutMs), static_cast<jlong>(limits.maxBodyBytes),
        static_cast<jint>(limits.maxRedirects), static_cast<jlong>(reinterpret_cast<std::intptr_t>(&cancelled)));
    // Deleted by hand: on a thread that stays attached, references would otherwise pile up from
    // fetch to fetch.
    env->DeleteLocalRef(jurl);
    if (cleared(env) || result == nullptr) {
        response.error = "the Java fetch failed";
        return;
    }
    response.statusCode = env->GetIntField(result, java_.status);
    auto error = static_cast<jstring>(env->GetObjectField(result, java_.error));
    auto body = static_cast<jbyteArray>(env->GetObjectField(result, java_.body));
    // A 404 that has a body and no Java error is not failed in this sense: it gets an error text
    // below but keeps its body.
    const bool failed = error != nullptr || body == nullptr;
    if (error != nullptr) {
        response.error = JniText::toUtf8(env, error);
        env->DeleteLocalRef(error);
    } else if (body == nullptr) {
        response.error = "the Java fetch gave no body";
    } else {
        const jsize n = env->GetArrayLength(body);
        // An empty array is a body of no bytes, and with a 2xx status still a success.
        response.body.resize(static_cast<std::size_t>(n));
        env->GetByteArrayRegion(body, 0, n, reinterpret_cast<jbyte*>(response.body.data()));
        if (response.statusCode < 200 || response.statusCode > 299)
            response.error = "HTTP status " + std::to_string(response.statusCode);
        else response.success = true;
    }
    if (body != nullptr) env->DeleteLocalRef(body);
    env->DeleteLocalRef(result);
    // A failed fetch keeps no part of a body (an answer with an error status keeps its own).
    if (failed) response.body.clear();
}

#ifdef __ANDROID__
// libcurl is the desktop's; the phone fetches through Java.
std::unique_ptr<HttpTransport> makePlatformHttpTransport() { return std::make_unique<JavaHttpTransport>(); }
#endif

}  // namespace engine
#endif
