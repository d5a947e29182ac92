#pragma once
// A small HTTP server on 127.0.0.1 for tests, answering GET requests by path from a table that
// the test fills. A route may hold its answer until the client hangs up (a server that never
// answers). It remembers every request target it was sent, query included.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::test {

class LoopbackServer {
public:
    struct Reply {
        std::string status = "200 OK";
        std::string body;
        std::string headers;  // extra header lines, each ending in "\r\n"
        bool hang = false;    // never answers; closes when the client gives up
    };

    LoopbackServer() {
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
    ~LoopbackServer() {
        stopping_ = true;
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
        for (auto& t : connections_) t.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void route(const std::string& path, Reply reply) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(reply);
    }
    [[nodiscard]] std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    [[nodiscard]] std::string base() const { return url(""); }
    /// Every request target so far ("/download.php?user_id=..."), in the order they came.
    [[nodiscard]] std::vector<std::string> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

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
        const std::string target = request.substr(start, request.find(' ', start) - start);
        const std::string path = target.substr(0, target.find('?'));
        Reply reply{"404 Not Found", "no such page", "", false};
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(target);
            if (auto it = routes_.find(path); it != routes_.end()) reply = it->second;
        }
        if (reply.hang) {
            // Hold the line until the client gives up (or the test ends).
            pollfd p{fd, POLLIN, 0};
            for (int i = 0; i < 300 && !stopping_; ++i) {
                if (poll(&p, 1, 100) > 0) break;
            }
            close(fd);
            return;
        }
        const std::string head = "HTTP/1.1 " + reply.status +
                                 "\r\nContent-Length: " + std::to_string(reply.body.size()) +
                                 "\r\nConnection: close\r\n" + reply.headers + "\r\n";
        send(fd, head.data(), head.size(), MSG_NOSIGNAL);
        send(fd, reply.body.data(), reply.body.size(), MSG_NOSIGNAL);
        close(fd);
    }
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    std::vector<std::thread> connections_;
    mutable std::mutex mutex_;
    std::map<std::string, Reply> routes_;
    std::vector<std::string> requests_;
};

}  // namespace engine::test
