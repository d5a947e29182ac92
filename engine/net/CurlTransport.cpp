/*
 * Fetches one URL with libcurl, blocking the calling thread until the transfer ends. The library
 * is opened and its functions bound once per process, and fetch reaches them through that table.
 * While a transfer runs, libcurl calls back into onData, which fills the response body up to the
 * cap, and onProgress, which watches the cancel flag; both share a Transfer on fetch's stack. The
 * outcome is then sorted into success or an error text.
 */
#include "engine/net/CurlTransport.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/core/SharedLibrary.h"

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
    // Tested before inserting, so the body does not grow past the cap: with 90 bytes held and a
    // cap of 100, a chunk of 20 is refused whole, while one of 10 still fits.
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

// libcurl is opened at the first request, not at launch: linked in, it and the TLS, Kerberos
// and LDAP libraries it pulls along made up a third of the game's start-up, and most
// launches never fetch anything.
struct Curl {
    // decltype takes each signature from curl.h without making the program link to the library.
    decltype(&::curl_global_init) globalInit;
    decltype(&::curl_easy_init) easyInit;
    decltype(&::curl_easy_setopt) easySetopt;
    decltype(&::curl_easy_perform) easyPerform;
    decltype(&::curl_easy_getinfo) easyGetinfo;
    decltype(&::curl_easy_strerror) easyStrerror;
    decltype(&::curl_easy_cleanup) easyCleanup;
};

// The library, ready for requests, or null where it cannot be opened.
const Curl* curlLibrary() {
    static std::once_flag opened;
    static Curl curl{};
    static bool ready = false;
    // Workers arriving together wait here for the first to finish; a failed opening is remembered
    // and not tried again.
    std::call_once(opened, [] {
        void* library = openSharedLibrary("libcurl.so.4");
        if (!library) return;
        // Global initialisation stands last in the chain, so it runs only when all the symbols are
        // bound.
        ready = bindSymbol(library, "curl_global_init", curl.globalInit) &&
                bindSymbol(library, "curl_easy_init", curl.easyInit) &&
                bindSymbol(library, "curl_easy_setopt", curl.easySetopt) &&
                bindSymbol(library, "curl_easy_perform", curl.easyPerform) &&
                bindSymbol(library, "curl_easy_getinfo", curl.easyGetinfo) &&
                bindSymbol(library, "curl_easy_strerror", curl.easyStrerror) &&
                bindSymbol(library, "curl_easy_cleanup", curl.easyCleanup) &&
                curl.globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    });
    return ready ? &curl : nullptr;
}

}  // namespace

CurlTransport::CurlTransport() = default;

void CurlTransport::fetch(const std::string& url, const HttpLimits& limits, const std::atomic<bool>& cancelled,
                          HttpResponse& resp) {
    const Curl* lib = curlLibrary();
    if (!lib) {
        resp.error = "libcurl cannot be opened";
        return;
    }
    CURL* curl = lib->easyInit();
    if (!curl) {
        resp.error = "cannot start a request";
        return;
    }
    Transfer t{&resp.body, limits.maxBodyBytes, false, &cancelled};
    lib->easySetopt(curl, CURLOPT_URL, url.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
    lib->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    lib->easySetopt(curl, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
    lib->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
    lib->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib->easySetopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
    // Fetches run on worker threads, where libcurl must not use signals for its timeouts.
    lib->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib->easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    lib->easySetopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    // Stops a body whose announced length is over the cap; onData catches one that comes without a
    // length.
    lib->easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    lib->easySetopt(curl, CURLOPT_WRITEFUNCTION, onData);
    lib->easySetopt(curl, CURLOPT_WRITEDATA, &t);
    lib->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    lib->easySetopt(curl, CURLOPT_XFERINFODATA, &t);
    // Unless this is 0, libcurl does not call onProgress, and a shutdown could not break off the
    // transfer.
    lib->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    const CURLcode rc = lib->easyPerform(curl);
    lib->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &resp.statusCode);
    // Asked first, because the abort from onData comes back as a plain write error, whose text
    // would hide the cause.
    if (t.overflow || rc == CURLE_FILESIZE_EXCEEDED) {
        resp.error = "response body larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
    } else if (rc != CURLE_OK) {
        resp.error = lib->easyStrerror(rc);
    } else if (resp.statusCode < 200 || resp.statusCode > 299) {
        resp.error = "HTTP status " + std::to_string(resp.statusCode);
    } else {
        resp.success = true;
    }
    // A 404 keeps the page it came with; a transfer that broke off drops the part received.
    if (!resp.success && (t.overflow || rc != CURLE_OK)) resp.body.clear();
    lib->easyCleanup(curl);
}

std::unique_ptr<HttpTransport> makePlatformHttpTransport() { return std::make_unique<CurlTransport>(); }

}  // namespace engine
