/*
 * Performs one blocking HTTP GET per fetch call and records the outcome in the caller's response.
 * Each call has its own curl handle and a Transfer on its stack, so calls on different threads
 * share no transfer state. While curl_easy_perform runs, onData fills the body and enforces the
 * cap, and onProgress watches the cancel flag. Afterwards the result is sorted into an error text
 * or success.
 */
#include "engine/net/CurlTransport.h"

#include <curl/curl.h>

#include <mutex>

namespace engine {

namespace {

struct Transfer {
    std::vector<std::uint8_t>* body;
    std::size_t cap;
    bool overflow = false;
    const std::atomic<bool>* cancelled;
};

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Checked before appending, so the body never exceeds the cap: with a cap of 100 and 90 bytes
    // stored, a chunk of 20 is refused whole, while one of 10 still fits.
    if (t->body->size() + n > t->cap) {
        t->overflow = true;
        return 0;  // aborts the transfer
    }
    t->body->insert(t->body->end(), reinterpret_cast<std::uint8_t*>(data), reinterpret_cast<std::uint8_t*>(data) + n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Non-zero aborts: the client is shutting down.
    return static_cast<Transfer*>(user)->cancelled->load() ? 1 : 0;
}

}  // namespace

CurlTransport::CurlTransport() {
    // Global setup has to come before the first handle is created and runs once, however many
    // transports are made.
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void CurlTransport::fetch(const std::string& url, const HttpLimits& limits, const std::atomic<bool>& cancelled,
                          HttpResponse& resp) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        resp.error = "cannot start a request";
        return;
    }
    Transfer t{&resp.body, limits.maxBodyBytes, false, &cancelled};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
    // The string options replace the bitmask ones, which libcurl deprecates from 7.85.0
    // (0x075500).
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
    // Fetches run on worker threads, where libcurl must not use signals for its timeouts.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    // Stops early when the server announces too large a size; a body of unannounced length is
    // caught by onData instead.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    // Progress calls are off by default; without this line onProgress would never run and
    // cancelling would have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &resp.statusCode);
    // Tested first, because a refusal by onData comes back in rc only as a general write error.
    if (t.overflow || rc == CURLE_FILESIZE_EXCEEDED) {
        resp.error = "response body larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
    } else if (rc != CURLE_OK) {
        resp.error = curl_easy_strerror(rc);
    } else if (resp.statusCode < 200 || resp.statusCode > 299) {
        resp.error = "HTTP status " + std::to_string(resp.statusCode);
    } else {
        resp.success = true;
    }
    // A failed transfer leaves no partial body, but a complete answer with an error status, such
    // as a 404 page, keeps its body.
    if (!resp.success && (t.overflow || rc != CURLE_OK)) resp.body.clear();
    curl_easy_cleanup(curl);
}

std::unique_ptr<HttpTransport> makePlatformHttpTransport() { return std::make_unique<CurlTransport>(); }

}  // namespace engine
