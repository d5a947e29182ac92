// The HTTP client against a real server on 127.0.0.1 started here: success, a 404, a timeout,
// a body over the cap, and URLs that are not http or https (also through a redirect).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "engine/net/HttpClient.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

/// Answers GET requests by path; "/slow" answers only when the client has gone.
class TinyServer {
public:
    TinyServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(listener_, 16);
        socklen_t len = sizeof addr;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~TinyServer() {
        stopping_ = true;
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
        for (auto& t : connections_) t.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    void serve() {
        for (;;) {
            const int fd = accept(listener_, nullptr, nullptr);
            if (fd < 0) return;
            connections_.emplace_back([this, fd] { answer(fd); });
        }
    }
    void answer(int fd) {
        std::string request;
        char buf[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<std::size_t>(n));
        }
        const auto start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        std::string status = "200 OK", body, extra;
        if (path == "/ok") body = "hello";
        else if (path == "/missing") status = "404 Not Found", body = "nope";
        else if (path == "/big") body = std::string(5000, 'x');
        else if (path == "/redirect") status = "302 Found", extra = "Location: file:///etc/hostname\r\n";
        else if (path == "/slow") {
            // Hold the line until the client gives up (or the test ends).
            pollfd p{fd, POLLIN, 0};
            for (int i = 0; i < 100 && !stopping_; ++i) {
                if (poll(&p, 1, 100) > 0) break;
            }
            close(fd);
            return;
        }
        const std::string reply = "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                                  "\r\nConnection: close\r\n" + extra + "\r\n" + body;
        send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
        close(fd);
    }
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    std::vector<std::thread> connections_;
};

class Target : public Ref {};

class HttpClientTest : public EngineFixture {
protected:
    /// Delivers completions on this thread until `count` have arrived (or ten seconds pass).
    void await(HttpClient& client, const std::map<std::string, HttpResponse>& got, std::size_t count) {
        for (int i = 0; i < 1000 && got.size() < count; ++i) {
            client.deliverCompleted();
            if (got.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
};

TEST_F(HttpClientTest, CompletionsArriveOnTheMainThreadWithTheirResponse) {
    TinyServer server;
    HttpClient::Options options;
    options.totalTimeoutMs = 300;
    options.maxBodyBytes = 1000;
    HttpClient client(options);
    std::map<std::string, HttpResponse> got;
    const auto mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    auto target = makeRef<Target>();
    for (const char* tag : {"ok", "missing", "slow", "big", "redirect"}) {
        client.get(server.url(std::string("/") + tag), tag,
                   [&](const HttpResponse& r) {
                       allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                       got[r.tag] = r;
                   },
                   target);
    }
    EXPECT_GT(target->referenceCount(), 1);  // kept alive by the pending requests
    await(client, got, 5);
    ASSERT_EQ(got.size(), 5u);
    EXPECT_TRUE(allOnMain);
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
    EXPECT_NE(got["slow"].error.find("imeout"), std::string::npos) << got["slow"].error;

    EXPECT_FALSE(got["big"].success);
    EXPECT_TRUE(got["big"].body.empty());
    EXPECT_NE(got["big"].error.find("larger than 1000"), std::string::npos) << got["big"].error;

    EXPECT_FALSE(got["redirect"].success);  // never follows into a file

    // Each request is traced as it is made.
    ASSERT_EQ(eventsOf(TraceEvent::Kind::Http).size(), 5u);
    EXPECT_EQ(eventsOf(TraceEvent::Kind::Http)[0].toJson(),
              "{\"t\":0.000,\"ev\":\"http\",\"url\":\"" + server.url("/ok") + "\",\"tag\":\"ok\"}");
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreFetched) {
    HttpClient client;
    std::map<std::string, HttpResponse> got;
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

}  // namespace
}  // namespace engine::test
