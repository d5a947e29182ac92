#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/director/Director.h"

namespace engine {

namespace {

bool isHttpUrl(const std::string& url) {
    std::string scheme = url.substr(0, url.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return url.find("://") == scheme.size() && (scheme == "http" || scheme == "https");
}

}  // namespace

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(Options options, std::unique_ptr<HttpTransport> transport)
    : options_(options), transport_(std::move(transport)) {
    thread_ = std::thread([this] { worker(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void HttpClient::get(const std::string& url, const std::string& tag, Completion completion, RefPtr<Ref> keepAlive) {
    Director::instance().trace().http(url, tag);
    Request r{url, tag, std::move(completion), std::move(keepAlive), {}};
    r.response.tag = tag;
    std::lock_guard lock(mutex_);
    if (!isHttpUrl(url)) {
        // Only http and https are fetched; anything else fails without touching the network.
        r.response.error = "unsupported protocol (only http and https)";
        done_.push_back(std::move(r));
        return;
    }
    waiting_.push_back(std::move(r));
    wake_.notify_one();
}

void HttpClient::worker() {
    for (;;) {
        Request r;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (stopping_) return;
            r = std::move(waiting_.front());
            waiting_.pop_front();
            ++inFlight_;
        }
        transport_->fetch(r.url, options_, stopping_, r.response);
        std::lock_guard lock(mutex_);
        --inFlight_;
        done_.push_back(std::move(r));
    }
}

void HttpClient::deliverCompleted() {
    std::deque<Request> finished;
    {
        std::lock_guard lock(mutex_);
        finished.swap(done_);
    }
    for (auto& r : finished) {
        if (r.completion) r.completion(r.response);
        r.keepAlive.reset();  // the target may go now
    }
}

int HttpClient::pendingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(waiting_.size() + done_.size()) + inFlight_;
}

}  // namespace engine
