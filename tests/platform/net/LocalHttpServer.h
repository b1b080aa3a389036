#pragma once
// LocalHttpServer: a tiny HTTP server on 127.0.0.1 for tests. It answers each connection with the
// next canned response, in order. It has no thread and never waits: the test calls Pump() between
// frames (StepUntil below does), and each call does what the sockets allow at once. Loopback
// delivers what one side sends before the call returns, so a transfer ends within a few stepped
// frames whatever the machine's load, and a test can wait a small, fixed number of frames.
// What each request sent is kept for the test to read afterwards.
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

namespace NetTesting {

// Frames a test waits for a transfer with the local server or a refused port: four are needed
// (connect and send, answer, read, the waiting code's turn), the rest is margin.
constexpr int kTransferFrames = 60;

class LocalHttpServer {
public:
    static std::string Response(int status, const std::string& body,
                                const std::string& contentType = "application/json") {
        return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: " + contentType +
               "\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

    explicit LocalHttpServer(std::vector<std::string> responses)
        : _responses(std::move(responses)) {
        _socket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(_socket, 8);
        socklen_t length = sizeof(address);
        getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
    }
    ~LocalHttpServer() {
        for (Connection& c : _connections)
            close(c.socket);
        close(_socket);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    // The raw requests received so far (head and body).
    const std::vector<std::string>& Requests() const { return _requests; }

    // Accepts the connections waiting, reads what has arrived and answers each request that is
    // complete; returns at once.
    void Pump() {
        while (_accepted < _responses.size()) {
            const int client = accept4(_socket, nullptr, nullptr, SOCK_NONBLOCK);
            if (client < 0) break;
            _connections.push_back({client, _responses[_accepted++], {}, false});
        }
        for (Connection& c : _connections)
            Serve(c);
        std::erase_if(_connections, [](const Connection& c) { return c.socket < 0; });
    }

private:
    struct Connection {
        int socket;
        std::string response;  // what is still to send once the request is complete
        std::string request;
        bool answering;
    };

    void Serve(Connection& c) {
        char buffer[4096];
        while (!c.answering) {
            const ssize_t n = recv(c.socket, buffer, sizeof(buffer), 0);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            if (n > 0) c.request.append(buffer, static_cast<size_t>(n));
            if (n <= 0 || Complete(c.request)) {
                _requests.push_back(c.request);
                c.answering = true;
            }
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

    // The head has arrived, and as much body as it announces.
    static bool Complete(const std::string& data) {
        const auto end = data.find("\r\n\r\n");
        if (end == std::string::npos) return false;
        std::size_t length = 0;
        const auto at = data.find("Content-Length: ");
        if (at != std::string::npos && at < end)
            length = std::strtoul(data.c_str() + at + 16, nullptr, 10);
        return data.size() >= end + 4 + length;
    }

    std::vector<std::string> _responses;
    std::size_t _accepted = 0;
    int _socket = -1;
    int _port = 0;
    std::vector<Connection> _connections;
    std::vector<std::string> _requests;
};

// Steps `h` until `done` holds, serving `server` (if any) before each frame; at most
// kTransferFrames frames. Returns whether `done` held.
inline bool StepUntil(Engine::Testing::Harness& h, LocalHttpServer* server,
                      const std::function<bool()>& done) {
    return h.StepUntil(
        [&] {
            if (server) server->Pump();
            return done();
        },
        kTransferFrames);
}

}  // namespace NetTesting
