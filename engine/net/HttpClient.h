#pragma once
// Asynchronous HTTP GET through the platform's transport (HttpTransport.h), each request on a
// worker thread of its own (up to kMaxConcurrent at once), so one hanging server holds up only
// its own request. Only http and https URLs are fetched, and hosts under ".invalid" are never
// looked up; anything else completes at once with an error. The completion always arrives, on the main thread
// (Director::stepFrame), with a response, and the `keepAlive` object stays alive until then. Requests have connect and
// total timeouts and a cap on the body. When the client goes (app end), requests still running are cancelled and their
// completions dropped, never run.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Service.h"
#include "engine/net/HttpTransport.h"

namespace engine {

class HttpClient : public Service {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    using Options = HttpLimits;
    /// Requests fetched at the same time; later ones wait for a free worker.
    static constexpr int kMaxConcurrent = 8;

    HttpClient();
    explicit HttpClient(Options options, std::unique_ptr<HttpTransport> transport = makePlatformHttpTransport());
    ~HttpClient();

    /// `maxBodyBytes` other than 0 lowers the client's cap on the body for this request.
    void get(const std::string& url, const std::string& tag, Completion completion, RefPtr<Ref> keepAlive = nullptr,
             std::size_t maxBodyBytes = 0);
    /// Runs the completions of finished requests (main thread).
    void deliverCompleted();
    /// Blocks until a finished request waits for delivery, nothing is pending, or the timeout
    /// passes; true unless it timed out. For the runner, which plays faster than the network.
    bool awaitCompleted(std::chrono::milliseconds timeout);
    /// Requests not yet delivered.
    [[nodiscard]] int pendingCount() const;

private:
    struct Request {
        std::string url, tag;
        Completion completion;
        RefPtr<Ref> keepAlive;
        HttpLimits limits;
        HttpResponse response;
    };
    void worker();
    Options options_;
    std::unique_ptr<HttpTransport> transport_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<Request> waiting_, done_;
    int inFlight_ = 0;
    int idleWorkers_ = 0;
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> workers_;
};

}  // namespace engine
