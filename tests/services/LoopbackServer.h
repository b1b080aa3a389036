#pragma once
// LoopbackServer: an HTTP server on 127.0.0.1 for the tests of what the app sends, with no
// thread and no waiting: the test calls Pump() between frames (Run below does) and each call
// does what the sockets allow at once, so a transfer takes a fixed handful of stepped frames.
// It counts every connection made to it, answers each complete request as `answer` says (or
// holds it unanswered, as a slow server does), and can go down (connections are refused) and
// come up again on the same port.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/testing/Harness.h"

namespace ServicesTesting {

class LoopbackServer {
public:
    // What the server sends for a request (its head and body); empty holds it unanswered.
    using Answer = std::function<std::string(const std::string& request)>;

    static std::string Response(int status, const std::string& body = "",
                                const std::string& extraHeaders = "") {
        return "HTTP/1.1 " + std::to_string(status) + " X\r\n" + extraHeaders +
               "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
               body;
    }

    Answer answer = [](const std::string&) { return Response(204); };

    LoopbackServer() { Up(); }
    ~LoopbackServer() { Down(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Connections accepted since the start, and the requests that arrived whole (head and body).
    int connections() const { return connections_; }
    const std::vector<std::string>& requests() const { return requests_; }
    // The path of each request, in order.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const std::string& r : requests_) {
            const auto start = r.find(' ') + 1, end = r.find(' ', start);
            paths.push_back(r.substr(start, end - start));
        }
        return paths;
    }
    bool up() const { return listener_ >= 0; }
    // Requests held unanswered whose client is still connected.
    int heldOpen() const {
        int n = 0;
        for (const Connection& c : open_)
            n += c.socket >= 0 && c.held ? 1 : 0;
        return n;
    }

    // Stops listening and drops every open connection: new ones are refused.
    void Down() {
        for (Connection& c : open_)
            close(c.socket);
        open_.clear();
        if (listener_ >= 0) close(listener_);
        listener_ = -1;
    }
    // Listens again, on the port of the first start.
    void Up() {
        if (listener_ >= 0) return;
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        const int yes = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port_));
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(listener_, 64) != 0) {
            close(listener_);
            listener_ = -1;
            return;
        }
        socklen_t length = sizeof(address);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }

    void Pump() {
        if (listener_ < 0) return;
        for (;;) {
            const int client = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK);
            if (client < 0) break;
            ++connections_;
            open_.push_back({client, {}, {}, false, false});
        }
        for (Connection& c : open_)
            Serve(c);
        std::erase_if(open_, [](const Connection& c) { return c.socket < 0; });
    }

private:
    struct Connection {
        int socket;
        std::string request;
        std::string response;
        bool complete;
        bool held;
    };

    void Serve(Connection& c) {
        char buffer[4096];
        while (!c.complete) {
            const ssize_t n = recv(c.socket, buffer, sizeof(buffer), 0);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            if (n > 0) c.request.append(buffer, static_cast<size_t>(n));
            if (n <= 0 || Complete(c.request)) {
                c.complete = true;
                requests_.push_back(c.request);
                c.response = answer(c.request);
                c.held = c.response.empty();
            }
        }
        if (c.held) {
            // A held request ends only when the client gives up.
            const ssize_t n = recv(c.socket, buffer, sizeof(buffer), 0);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            close(c.socket);
            c.socket = -1;
            return;
        }
        while (!c.response.empty()) {
            const ssize_t n = send(c.socket, c.response.data(), c.response.size(), MSG_NOSIGNAL);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            if (n <= 0) break;
            c.response.erase(0, static_cast<size_t>(n));
        }
        close(c.socket);
        c.socket = -1;
    }

    static bool Complete(const std::string& data) {
        const auto end = data.find("\r\n\r\n");
        if (end == std::string::npos) return false;
        std::size_t length = 0;
        const auto at = data.find("Content-Length: ");
        if (at != std::string::npos && at < end)
            length = std::strtoul(data.c_str() + at + 16, nullptr, 10);
        return data.size() >= end + 4 + length;
    }

    int listener_ = -1;
    int port_ = 0;
    int connections_ = 0;
    std::vector<Connection> open_;
    std::vector<std::string> requests_;
};

// Steps `frames` frames of 1/60 s, serving each server before every frame.
inline void Serve(Engine::Testing::Harness& h, int frames,
                  const std::vector<LoopbackServer*>& servers) {
    for (int i = 0; i < frames; ++i) {
        for (LoopbackServer* s : servers)
            s->Pump();
        h.Step();
    }
}

// Steps until `done` holds, serving the servers; at most `maxFrames`. Whether it held.
inline bool RunUntil(Engine::Testing::Harness& h, const std::function<bool()>& done, int maxFrames,
                     const std::vector<LoopbackServer*>& servers) {
    return h.StepUntil(
        [&] {
            for (LoopbackServer* s : servers)
                s->Pump();
            return done();
        },
        maxFrames);
}

}  // namespace ServicesTesting
