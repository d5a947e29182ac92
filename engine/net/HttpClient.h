#pragma once
// Asynchronous HTTP GET on a worker thread, through the platform's transport (HttpTransport.h).
// Only http and https URLs are fetched;
// anything else completes at once with an error. The completion always arrives, on the main
// thread (Director::stepFrame), with a response, and the `keepAlive` object stays alive until
// then. Requests time out and bodies are capped.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/net/HttpTransport.h"

namespace engine {

class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    using Options = HttpLimits;

    HttpClient();
    explicit HttpClient(Options options, std::unique_ptr<HttpTransport> transport = makePlatformHttpTransport());
    ~HttpClient();

    void get(const std::string& url, const std::string& tag, Completion completion,
             RefPtr<Ref> keepAlive = nullptr);
    /// Runs the completions of finished requests (main thread).
    void deliverCompleted();
    /// Requests not yet delivered.
    [[nodiscard]] int pendingCount() const;

private:
    struct Request {
        std::string url, tag;
        Completion completion;
        RefPtr<Ref> keepAlive;
        HttpResponse response;
    };
    void worker();
    Options options_;
    std::unique_ptr<HttpTransport> transport_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> waiting_, done_;
    int inFlight_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace engine
