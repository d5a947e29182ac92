#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <mutex>

namespace engine {

namespace {

bool isHttpUrl(const std::string& url) {
    std::string scheme = url.substr(0, url.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return url.find("://") == scheme.size() && (scheme == "http" || scheme == "https");
}

// Names under ".invalid" never resolve (they are reserved for that), so they are not even
// looked up: the game's default servers are such names, and nothing leaves the machine for them.
bool isUnderInvalid(const std::string& url) {
    const auto hostStart = url.find("://") + 3;
    std::string host = url.substr(hostStart, url.find_first_of("/?#", hostStart) - hostStart);
    host = host.substr(host.rfind('@') == std::string::npos ? 0 : host.rfind('@') + 1);
    if (host.starts_with('[')) return false;  // an IPv6 address
    host = host.substr(0, host.find(':'));
    while (!host.empty() && host.back() == '.') host.pop_back();
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    return host == "invalid" || host.ends_with(".invalid");
}

}  // namespace

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(Options options, std::unique_ptr<HttpTransport> transport)
    : options_(options), transport_(std::move(transport)) {}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Running fetches see `stopping_` and return soon; waiting requests never start.
    wake_.notify_all();
    for (auto& t : workers_) t.join();
    // What is left is dropped here, on the main thread, so no completion runs after the client.
    waiting_.clear();
    done_.clear();
}

void HttpClient::get(const std::string& url, const std::string& tag, Completion completion, RefPtr<Ref> keepAlive,
                     std::size_t maxBodyBytes) {
    trace().http(url, tag);
    Request r{url, tag, std::move(completion), std::move(keepAlive), options_, {}};
    if (maxBodyBytes != 0) r.limits.maxBodyBytes = std::min(maxBodyBytes, options_.maxBodyBytes);
    r.response.tag = tag;
    std::lock_guard lock(mutex_);
    // Refused requests fail without touching the network, and still complete in the frame loop.
    const char* refusal = !isHttpUrl(url)       ? "unsupported protocol (only http and https)"
                          : isUnderInvalid(url) ? "host under .invalid (never resolves)"
                                                : nullptr;
    if (refusal) {
        r.response.error = refusal;
        done_.push_back(std::move(r));
        finished_.notify_all();
        return;
    }
    waiting_.push_back(std::move(r));
    // Idle workers may not have woken for requests queued just before: count them as taken.
    if (waiting_.size() > static_cast<std::size_t>(idleWorkers_) &&
        static_cast<int>(workers_.size()) < kMaxConcurrent) {
        workers_.emplace_back([this] { worker(); });
    } else {
        wake_.notify_one();
    }
}

void HttpClient::worker() {
    for (;;) {
        Request r;
        {
            std::unique_lock lock(mutex_);
            ++idleWorkers_;
            wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            --idleWorkers_;
            if (stopping_) return;
            r = std::move(waiting_.front());
            waiting_.pop_front();
            ++inFlight_;
        }
        transport_->fetch(r.url, r.limits, stopping_, r.response);
        std::lock_guard lock(mutex_);
        --inFlight_;
        // The target is released on the main thread, with the completion.
        done_.push_back(std::move(r));
        finished_.notify_all();
    }
}

void HttpClient::deliverCompleted() {
    std::deque<Request> finished;
    {
        std::lock_guard lock(mutex_);
        finished.swap(done_);
    }
    for (auto& r : finished) {
        trace().httpCompleted(r.url, r.tag, r.response.statusCode,
                              r.response.success ? std::string() : r.response.error);
        if (r.completion) r.completion(r.response);
        r.keepAlive.reset();  // the target may go now
    }
}

bool HttpClient::awaitCompleted(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return finished_.wait_for(lock, timeout, [this] { return !done_.empty() || (waiting_.empty() && inFlight_ == 0); });
}

int HttpClient::pendingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(waiting_.size() + done_.size()) + inFlight_;
}

}  // namespace engine
