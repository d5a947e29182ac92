#pragma once
// One blocking GET, run on a worker thread of the HTTP client. The client owns the threads, the
// queue and the delivery of completions on the main thread; a transport only fetches. The
// desktop fetches with libcurl (CurlTransport), Android with Java's HttpURLConnection.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpResponse {
    bool success = false;
    long statusCode = 0;
    std::string error;
    std::vector<std::uint8_t> body;
    std::string tag;
};

struct HttpLimits {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    std::size_t maxBodyBytes = 8 * 1024 * 1024;
    int maxRedirects = 5;
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    /// Fetches an http or https `url` into `response` (status, body, error text, success: a 2xx
    /// status with the whole body). Redirects stay on http and https, at most `maxRedirects`; a
    /// body over the cap is a failure with no body. `cancelled` turns true when the client shuts
    /// down: return soon.
    virtual void fetch(const std::string& url, const HttpLimits& limits, const std::atomic<bool>& cancelled,
                       HttpResponse& response) = 0;
};

/// The platform's own transport (libcurl on the desktop; the Android build supplies its own).
std::unique_ptr<HttpTransport> makePlatformHttpTransport();

}  // namespace engine
