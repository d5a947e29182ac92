#pragma once
// The desktop's HTTP transport: libcurl, limited to http and https (redirects included).
#include "engine/net/HttpTransport.h"

namespace engine {

class CurlTransport final : public HttpTransport {
public:
    CurlTransport();
    void fetch(const std::string& url, const HttpLimits& limits, const std::atomic<bool>& cancelled,
               HttpResponse& response) override;
};

}  // namespace engine
