#pragma once
// WebRequest: one HTTP(S) or file request, run in the engine's background and polled once per
// frame. It is an AsyncOperation, so a routine can wait for it:
//
//     auto request = Engine::WebRequest::Get("https://example.org/settings.json");
//     co_await request->SendWebRequest();
//     if (request->result() == Engine::WebRequestResult::Success) Use(request->text());
//
// A request is done at the end of a frame at the earliest, even when it fails at once (a
// malformed address), so code waiting for it resumes in a later frame. Only http, https and file
// addresses are followed, and a redirect only within the host it came from: one to another host
// ends the request as a DataProcessingError (an answer is no say in where we connect). The request
// keeps running when the caller lets go of it; it ends with the runtime at the latest. Answers are
// bytes: an image is decoded by TextureFromBytes (render).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/net/WebForm.h"

namespace Engine {

enum class WebRequestResult {
    InProgress,
    Success,
    ConnectionError,      // no answer: refused, unreachable, timed out, aborted, bad address
    ProtocolError,        // an answer with a status of 400 or more
    DataProcessingError,  // an answer that could not be used (too large)
};

class WebRequest : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
public:
    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, const WebForm& form);
    ~WebRequest() override;

    // Whole seconds for the whole transfer; 0 waits as long as it takes.
    int timeout = 0;
    // Answers larger than this end as a DataProcessingError.
    std::size_t maxResponseBytes = 64u << 20;

    // What SendWebRequest returns: awaiting it waits for the request (as `co_await *request`).
    struct Sending {
        WebRequest* request;
        bool await_ready() const noexcept { return request->isDone(); }
        void await_suspend(Routine::Handle h) const noexcept { request->await_suspend(h); }
        void await_resume() const noexcept {}
    };

    void SetRequestHeader(const std::string& name, const std::string& value);
    // Starts the transfer (the first call only).
    Sending SendWebRequest();
    // Ends a running transfer as a ConnectionError "Request aborted".
    void Abort();

    const std::string& url() const { return _url; }
    const std::string& method() const { return _method; }
    WebRequestResult result() const { return _result; }
    // The HTTP status of the answer; 0 without one.
    long responseCode() const { return _responseCode; }
    // Why the request failed; empty on success.
    const std::string& error() const { return _error; }
    const std::vector<std::uint8_t>& data() const { return _body; }
    std::string text() const { return std::string(_body.begin(), _body.end()); }
    // The last value of a response header, matched without case; empty when absent.
    std::string GetResponseHeader(const std::string& name) const;

    float progress() const override;

private:
    friend class NetPump;
    struct Private {};

public:
    WebRequest(Private, std::string method, std::string url);
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

private:
    void Finish(WebRequestResult result, std::string error);
    void OnTransferDone(int curlCode);
    static std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t WriteHeader(char* data, std::size_t size, std::size_t count, void* self);
    bool AppendBody(const char* data, std::size_t n);
    // False refuses the answer (a redirect to another host).
    bool AddHeaderLine(const std::string& line);

    std::string _method, _url, _postBody;
    bool _sent = false, _tooLarge = false;
    std::vector<std::string> _headers;
    void* _easy = nullptr;
    void* _headerList = nullptr;
    std::vector<std::uint8_t> _body;
    std::map<std::string, std::string> _responseHeaders;  // lower-case names
    WebRequestResult _result = WebRequestResult::InProgress;
    long _responseCode = 0;
    int _answerStatus = 0;         // of the answer whose headers are arriving
    std::string _refusedRedirect;  // where a refused redirect pointed, for the error
    std::string _error;
    char _curlError[256] = {};
    double _expected = 0;
};

}  // namespace Engine
