// The HTTP client against a real server on 127.0.0.1 started here: success, a 404, a timeout,
// a body over the cap, URLs that are not http or https (also through a redirect), requests
// running side by side, their traced completions, and cancelling at the end.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "engine/net/HttpClient.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/LoopbackServer.h"

namespace engine::test {
namespace {

/// The routes of the client's tests; "/slow" answers only when the client has gone.
class TinyServer : public LoopbackServer {
public:
    // The redirects cover three outcomes: /hop ends at /ok, /loop leads back to itself without
    // end, and /redirect points out of HTTP to a file. The 5000 bytes of /big are more than either
    // body cap set in the tests, 1000 and 100.
    TinyServer() {
        route("/ok", {.body = "hello"});
        route("/missing", {.status = "404 Not Found", .body = "nope"});
        route("/big", {.body = std::string(5000, 'x')});
        route("/redirect", {.status = "302 Found", .headers = "Location: file:///etc/hostname\r\n"});
        route("/slow", {.hang = true});
        route("/hop", {.status = "302 Found", .headers = "Location: /ok\r\n"});
        route("/loop", {.status = "302 Found", .headers = "Location: /loop\r\n"});
    }
};

// Has no behaviour of its own; its reference count shows whether requests still hold it.
class Target : public Ref {};

class HttpClientTest : public EngineFixture {
protected:
    /// Delivers completions on this thread until `count` have arrived (or ten seconds pass).
    void await(HttpClient& client, const std::map<std::string, HttpResponse>& got, std::size_t count) {
        // Up to 1000 rounds of 10 ms make the ten seconds. Running out of time is not reported
        // here, so callers check the size of the map themselves. The map is keyed by tag, so two
        // requests sharing a tag would count as one.
        for (int i = 0; i < 1000 && got.size() < count; ++i) {
            // Callbacks run inside this call, on the test's own thread, so they can fill the map
            // without a lock.
            client.deliverCompleted();
            if (got.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
};

TEST_F(HttpClientTest, CompletionsArriveOnTheMainThreadWithTheirResponse) {
    TinyServer server;
    HttpClient::Options options;
    // The short limit ends the request to /slow, and the cap below makes /big fail, so one batch
    // covers success and four kinds of failure.
    options.totalTimeoutMs = 300;
    options.maxBodyBytes = 1000;
    HttpClient client(options);
    client.attach(director().serviceContext());  // made alone, it reports to the trace it is handed
    std::map<std::string, HttpResponse> got;
    const auto mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    auto target = makeRef<Target>();
    for (const char* tag : {"ok", "missing", "slow", "big", "redirect"}) {
        client.get(
            server.url(std::string("/") + tag), tag,
            [&](const HttpResponse& r) {
                // Once false it stays false, so a single callback on another thread is enough to
                // fail the test.
                allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                got[r.tag] = r;
            },
            target);
    }
    EXPECT_GT(target->referenceCount(), 1);  // kept alive by the pending requests
    await(client, got, 5);
    ASSERT_EQ(got.size(), 5u);
    EXPECT_TRUE(allOnMain);
    // Back to the test's own reference: a request lets go of its target once its completion has
    // been delivered.
    EXPECT_EQ(target->referenceCount(), 1);
    EXPECT_EQ(client.pendingCount(), 0);

    const auto& ok = got["ok"];
    EXPECT_TRUE(ok.success);
    EXPECT_EQ(ok.statusCode, 200);
    EXPECT_EQ(std::string(ok.body.begin(), ok.body.end()), "hello");
    EXPECT_TRUE(ok.error.empty());

    EXPECT_FALSE(got["missing"].success);
    EXPECT_EQ(got["missing"].statusCode, 404);
    EXPECT_NE(got["missing"].error.find("404"), std::string::npos);

    EXPECT_FALSE(got["slow"].success);
    // The first letter is left out so that either "Timeout" or "timeout" matches.
    EXPECT_NE(got["slow"].error.find("imeout"), std::string::npos) << got["slow"].error;

    EXPECT_FALSE(got["big"].success);
    // A body over the cap is dropped whole; the callback does not get the first 1000 bytes.
    EXPECT_TRUE(got["big"].body.empty());
    EXPECT_NE(got["big"].error.find("larger than 1000"), std::string::npos) << got["big"].error;

    EXPECT_FALSE(got["redirect"].success);  // never follows into a file

    // Each request is traced as it is made.
    ASSERT_EQ(eventsOf(TraceEvent::Kind::Http).size(), 5u);
    // The first event is the first request made, whatever order the answers came in. Its time is
    // 0.000 because no frame has been stepped.
    EXPECT_EQ(eventsOf(TraceEvent::Kind::Http)[0].toJson(),
              "{\"t\":0.000,\"ev\":\"http\",\"url\":\"" + server.url("/ok") + "\",\"tag\":\"ok\"}");
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreFetched) {
    HttpClient client;
    std::map<std::string, HttpResponse> got;
    // Besides other protocols, the list has a scheme in capitals, text without a scheme and an
    // http URL with one slash missing; all of them must be refused the same way. Each URL is also
    // its own tag, so the map keeps six separate entries.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "FILE:///etc/hostname", "gopher://x",
                            "no scheme at all", "http:/127.0.0.1"}) {
        client.get(url, url, [&](const HttpResponse& r) { got[r.tag] = r; });
    }
    EXPECT_TRUE(got.empty());  // even a refusal completes in the frame loop, not inside get
    client.deliverCompleted();
    ASSERT_EQ(got.size(), 6u);
    for (const auto& [url, r] : got) {
        EXPECT_FALSE(r.success) << url;
        EXPECT_TRUE(r.body.empty()) << url;
        EXPECT_NE(r.error.find("only http and https"), std::string::npos) << url;
    }
}

TEST_F(HttpClientTest, HostsUnderInvalidFailAtOnceWithoutALookup) {
    HttpClient client;
    std::map<std::string, HttpResponse> got;
    // The host has to be picked out correctly for these to match: with a path and query, in
    // capitals with a port, with a trailing dot, and between a user name and a fragment.
    for (const char* url : {"http://promo.invalid/cpp.php?a=1", "https://INVALID:8080/x", "http://a.b.invalid./",
                            "http://user@x.invalid#frag"}) {
        client.get(url, url, [&](const HttpResponse& r) { got[r.tag] = r; });
    }
    client.deliverCompleted();  // failed in get itself: nothing went to a worker
    ASSERT_EQ(got.size(), 4u);
    for (const auto& [url, r] : got) {
        EXPECT_FALSE(r.success) << url;
        EXPECT_EQ(r.error, "host under .invalid (never resolves)") << url;
    }
}

TEST_F(HttpClientTest, AHangingServerHoldsUpOnlyItsOwnRequest) {
    TinyServer server;
    HttpClient::Options options;
    options.totalTimeoutMs = 1500;
    HttpClient client(options);
    std::map<std::string, HttpResponse> got;
    std::vector<std::string> order;
    // A worker left idle by an earlier request takes the hanging one; the next gets its own.
    client.get(server.url("/ok"), "earlier", [&](const HttpResponse& r) { got[r.tag] = r; });
    await(client, got, 1);
    // await counts entries, so the one left from the earlier request would let it return after
    // only one of the next two.
    got.clear();
    for (const char* tag : {"slow", "ok"}) {
        client.get(server.url(std::string("/") + tag), tag, [&](const HttpResponse& r) {
            got[r.tag] = r;
            order.push_back(r.tag);
        });
    }
    await(client, got, 2);
    // The slow request was made first but completes last, at its 1.5 s limit, so the quick one did
    // not queue behind it.
    ASSERT_EQ(order, (std::vector<std::string>{"ok", "slow"}));
    EXPECT_TRUE(got["ok"].success);
    EXPECT_FALSE(got["slow"].success);
    EXPECT_NE(got["slow"].error.find("imeout"), std::string::npos) << got["slow"].error;
}

TEST_F(HttpClientTest, RedirectsStayFewAndOnHttpAndARequestMayLowerTheBodyCap) {
    TinyServer server;
    HttpClient client;
    std::map<std::string, HttpResponse> got;
    client.get(server.url("/hop"), "hop", [&](const HttpResponse& r) { got[r.tag] = r; });
    client.get(server.url("/loop"), "loop", [&](const HttpResponse& r) { got[r.tag] = r; });
    // The null is the target, which a request may do without; the 100 is this request's own body
    // cap, and the other two requests keep the client's.
    client.get(
        server.url("/big"), "capped", [&](const HttpResponse& r) { got[r.tag] = r; }, nullptr, 100);
    await(client, got, 3);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(got["hop"].success);
    EXPECT_EQ(std::string(got["hop"].body.begin(), got["hop"].body.end()), "hello");
    EXPECT_FALSE(got["loop"].success);
    EXPECT_NE(got["loop"].error.find("edirect"), std::string::npos) << got["loop"].error;
    EXPECT_FALSE(got["capped"].success);
    // The space after 100 matters: without it, a message about a cap of 1000 would match too.
    EXPECT_NE(got["capped"].error.find("larger than 100 "), std::string::npos) << got["capped"].error;
}

TEST_F(HttpClientTest, EachCompletionIsTracedWithItsStatusOrItsFailure) {
    TinyServer server;
    HttpClient client;
    client.attach(director().serviceContext());
    std::map<std::string, HttpResponse> got;
    for (const std::string& url : {server.url("/ok"), server.url("/missing"), std::string("file:///etc/hostname")}) {
        client.get(url, url, [&](const HttpResponse& r) { got[r.tag] = r; });
    }
    await(client, got, 3);
    std::map<std::string, std::string> traced;
    // Keyed by URL, because the three requests may complete in any order.
    for (const auto& e : eventsOf(TraceEvent::Kind::HttpCompleted)) traced[e.url] = e.toJson();
    // Builds the expected line for a request whose tag is its URL; rest holds the fields a
    // completion adds, the status and, on failure, the error. A refused request never got an
    // answer, so its status is 0.
    const auto line = [](const std::string& url, const std::string& rest) {
        return "{\"t\":0.000,\"ev\":\"http\",\"url\":\"" + url + "\",\"tag\":\"" + url + "\"," + rest + "}";
    };
    EXPECT_EQ(traced[server.url("/ok")], line(server.url("/ok"), "\"status\":200"));
    EXPECT_EQ(traced[server.url("/missing")],
              line(server.url("/missing"), "\"status\":404,\"error\":\"HTTP status 404\""));
    EXPECT_EQ(traced["file:///etc/hostname"],
              line("file:///etc/hostname", "\"status\":0,\"error\":\"unsupported protocol (only http and https)\""));
    // The request lines themselves are as they always were.
    EXPECT_EQ(eventsOf(TraceEvent::Kind::Http).size(), 3u);
}

TEST_F(HttpClientTest, RequestsStillRunningWhenTheClientGoesAreCancelledAndNeverComplete) {
    TinyServer server;
    auto target = makeRef<Target>();
    bool completed = false;
    const auto start = std::chrono::steady_clock::now();
    {
        // The block ends the client's life while its requests hang. The flag and the target are
        // declared outside it, so both can still be checked afterwards.
        HttpClient::Options options;
        options.totalTimeoutMs = 20000;
        HttpClient client(options);
        for (int i = 0; i < 3; ++i)
            client.get(
                server.url("/slow"), "slow", [&](const HttpResponse&) { completed = true; }, target);
        // Gives the requests time to get under way, so that the client is destroyed with transfers
        // running and not merely waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        client.deliverCompleted();
    }
    // Well inside the 20 s the requests were allowed: the client did not wait them out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(completed);
    // The cancelled requests gave up their references too, although their callbacks never ran.
    EXPECT_EQ(target->referenceCount(), 1);
}

}  // namespace
}  // namespace engine::test
