#pragma once
// LocalHttpServer: a tiny HTTP server on 127.0.0.1 for tests. It answers each connection with the
// next canned response, in order, and stops by itself once they are all sent or when no client
// comes for a few seconds. What each request sent is kept for the test to read afterwards.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace NetTesting {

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
        _socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(_socket, 8);
        socklen_t length = sizeof(address);
        getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        _thread.join();
        close(_socket);
    }

    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    // The raw requests received so far (head and body).
    std::vector<std::string> Requests() {
        std::lock_guard lock(_mutex);
        return _requests;
    }

private:
    void Serve() {
        for (const std::string& response : _responses) {
            pollfd wait{_socket, POLLIN, 0};
            if (poll(&wait, 1, 5000) <= 0) return;
            const int client = accept(_socket, nullptr, nullptr);
            if (client < 0) return;
            std::string request = ReadRequest(client);
            {
                std::lock_guard lock(_mutex);
                _requests.push_back(request);
            }
            send(client, response.data(), response.size(), MSG_NOSIGNAL);
            close(client);
        }
    }

    static std::string ReadRequest(int client) {
        std::string data;
        char buffer[4096];
        for (;;) {
            pollfd wait{client, POLLIN, 0};
            if (poll(&wait, 1, 5000) <= 0) break;
            const ssize_t n = recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0) break;
            data.append(buffer, static_cast<size_t>(n));
            const auto end = data.find("\r\n\r\n");
            if (end == std::string::npos) continue;
            std::size_t length = 0;
            const auto at = data.find("Content-Length: ");
            if (at != std::string::npos && at < end)
                length = std::strtoul(data.c_str() + at + 16, nullptr, 10);
            if (data.size() >= end + 4 + length) break;
        }
        return data;
    }

    std::vector<std::string> _responses;
    int _socket = -1;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::vector<std::string> _requests;
};

}  // namespace NetTesting
