#pragma once
// Android's HTTP transport: Java's HttpURLConnection (the system's TLS and certificates) through
// the app's com.surgerygame.HttpFetcher, called over JNI on the HTTP client's worker threads,
// which are attached to the VM for each fetch.
#if __has_include(<jni.h>)
#include <jni.h>

#include "engine/net/HttpTransport.h"

namespace engine {

class JavaHttpTransport final : public HttpTransport {
public:
    /// The Java class and its methods, looked up where FindClass sees the app's classes (the
    /// load entry); a thread the native side attaches sees only the system's.
    struct Java {
        JavaVM* vm = nullptr;
        jclass fetcher = nullptr;
        jmethodID fetch = nullptr;
        jfieldID status = nullptr, body = nullptr, error = nullptr;
        [[nodiscard]] bool reachable() const { return vm && fetcher && fetch && status && body && error; }
    };
    static constexpr const char* kFetcherClass = "com/surgerygame/HttpFetcher";

    /// Finds the fetcher (and hands it its native cancel check). The result is kept for the
    /// process, like the VM it belongs to; a missing class leaves it unreachable (every fetch
    /// then fails with a clear error).
    static const Java& bind(JavaVM* vm, JNIEnv* env);

    /// Over the fetcher found by bind().
    JavaHttpTransport();
    explicit JavaHttpTransport(const Java& java) : java_(java) {}

    void fetch(const std::string& url, const HttpLimits& limits, const std::atomic<bool>& cancelled,
               HttpResponse& response) override;

private:
    Java java_;
};

}  // namespace engine
#endif
