#include "engine/net/HttpClient.h"

#include <curl/curl.h>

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

struct Transfer {
    std::vector<std::uint8_t>* body;
    std::size_t cap;
    bool overflow = false;
    const std::atomic<bool>* stopping;
};

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t->body->size() + n > t->cap) {
        t->overflow = true;
        return 0;  // aborts the transfer
    }
    t->body->insert(t->body->end(), reinterpret_cast<std::uint8_t*>(data), reinterpret_cast<std::uint8_t*>(data) + n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Non-zero aborts: the client is shutting down.
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

}  // namespace

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(Options options) : options_(options) {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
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
        HttpResponse& resp = r.response;
        CURL* curl = curl_easy_init();
        if (!curl) {
            resp.error = "cannot start a request";
        } else {
            Transfer t{&resp.body, options_.maxBodyBytes, false, &stopping_};
            curl_easy_setopt(curl, CURLOPT_URL, r.url.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
            curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
            curl_easy_setopt(curl, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
            curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
            curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
            curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
            curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
            curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBodyBytes));
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
            curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
            curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
            curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
            const CURLcode rc = curl_easy_perform(curl);
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &resp.statusCode);
            if (t.overflow || rc == CURLE_FILESIZE_EXCEEDED) {
                resp.error = "response body larger than " + std::to_string(options_.maxBodyBytes) + " bytes";
            } else if (rc != CURLE_OK) {
                resp.error = curl_easy_strerror(rc);
            } else if (resp.statusCode < 200 || resp.statusCode > 299) {
                resp.error = "HTTP status " + std::to_string(resp.statusCode);
            } else {
                resp.success = true;
            }
            if (!resp.success && (t.overflow || rc != CURLE_OK)) resp.body.clear();
            curl_easy_cleanup(curl);
        }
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
