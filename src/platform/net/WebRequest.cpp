/*
 * Carries one HTTP request from setup to result on top of a curl easy handle. SendWebRequest turns
 * the stored method, headers and body into curl options and hands the request to the pump, whose
 * polling then runs the static callbacks that collect headers and body. When curl reports the end,
 * OnTransferDone sorts the outcome into a result, and Finish stores it and completes the request.
 * Headers, timeout and body must be in place before sending, since they are read only then.
 */
#include "platform/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/net/NetPump.h"
#include "platform/net/RedactedAddress.h"

namespace Engine {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// Form encoding, where a space becomes '+' and other reserved bytes become %XX: "a b&c" gives
// "a+b%26c". It works byte by byte, so a UTF-8 letter of two bytes becomes two such groups.
std::string UrlEncode(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The host `location` names, resolved against `base` as a redirect is; empty when it names none.
std::string HostOf(const std::string& base, const std::string& location) {
    CURLU* url = curl_url();
    if (!url) return {};
    std::string host;
    char* part = nullptr;
    // Setting a second URL on the same handle resolves it against the first, so a relative "/b"
    // keeps the host of base.
    if (curl_url_set(url, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK &&
        curl_url_set(url, CURLUPART_URL, location.c_str(), 0) == CURLUE_OK &&
        curl_url_get(url, CURLUPART_HOST, &part, 0) == CURLUE_OK && part) {
        host = Lower(part);
    }
    curl_free(part);
    curl_url_cleanup(url);
    return host;
}

}  // namespace

WebRequest::WebRequest(Private, std::string method, std::string url)
    : _method(std::move(method)), _url(std::move(url)) {}

WebRequest::~WebRequest() {
    // The easy handle goes first, because it still points at the header list.
    if (_easy) curl_easy_cleanup(static_cast<CURL*>(_easy));
    if (_headerList) curl_slist_free_all(static_cast<curl_slist*>(_headerList));
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>(Private{}, "GET", std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WebForm& form) {
    auto request = std::make_shared<WebRequest>(Private{}, "POST", std::move(url));
    for (const auto& [name, value] : form.fields()) {
        // Even an empty first field writes "=", so a non-empty body is a sure sign that a
        // separator is due.
        if (!request->_postBody.empty()) request->_postBody += '&';
        request->_postBody += UrlEncode(name) + '=' + UrlEncode(value);
    }
    return request;
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    // A line break would let a caller's value smuggle in headers of its own.
    if (name.empty() || name.find_first_of(":\r\n") != std::string::npos ||
        value.find_first_of("\r\n") != std::string::npos) {
        Debug::LogError("WebRequest: refused the header \"" + name + "\" (bad characters)");
        return;
    }
    _headers.push_back(name + ": " + value);
}

std::string WebRequest::GetResponseHeader(const std::string& name) const {
    // Names are stored in lower case, which makes the lookup ignore case; an absent header gives
    // an empty string.
    auto it = _responseHeaders.find(Lower(name));
    return it == _responseHeaders.end() ? std::string() : it->second;
}

float WebRequest::progress() const {
    if (isDone()) return 1;
    // Without a positive Content-Length there is nothing to measure against, so progress stays at
    // 0 until done.
    if (_expected <= 0) return 0;
    // With 500 of 1000 bytes this gives 0.5. The cap leaves 1 to mean finished, even once all
    // expected bytes are in.
    return std::min(0.99f, static_cast<float>(static_cast<double>(_body.size()) / _expected));
}

std::size_t WebRequest::WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* self = static_cast<WebRequest*>(user);
    // Returning fewer bytes than curl offered makes it end the transfer with a write error.
    return self->AppendBody(data, size * count) ? size * count : 0;
}

std::size_t WebRequest::WriteHeader(char* data, std::size_t size, std::size_t count, void* user) {
    // Refusing a header ends the transfer before curl follows the redirect it carries.
    return static_cast<WebRequest*>(user)->AddHeaderLine(std::string(data, size * count))
               ? size * count
               : 0;
}

bool WebRequest::AppendBody(const char* data, std::size_t n) {
    // Tested before the insert, so the stored body does not grow past the limit.
    if (_body.size() + n > maxResponseBytes) {
        _tooLarge = true;
        return false;
    }
    _body.insert(_body.end(), data, data + n);
    return true;
}

bool WebRequest::AddHeaderLine(const std::string& line) {
    // A status line such as "HTTP/1.1 302 Found" starts a new header block and gives 302.
    if (line.rfind("HTTP/", 0) == 0) {
        _responseHeaders.clear();  // a new answer after a redirect
        const auto space = line.find(' ');
        _answerStatus = space == std::string::npos ? 0 : std::atoi(line.c_str() + space + 1);
        return true;
    }
    const auto colon = line.find(':');
    // The blank line that closes the headers has no colon and is passed over.
    if (colon == std::string::npos) return true;
    const std::string name = Lower(Trim(line.substr(0, colon)));
    const std::string value = Trim(line.substr(colon + 1));
    // A header sent more than once keeps its last value.
    _responseHeaders[name] = value;
    if (name == "content-length") _expected = std::atof(value.c_str());
    // Location can also appear on answers that are not redirects, such as 201, so the status is
    // checked too.
    if (name == "location" && _answerStatus >= 300 && _answerStatus < 400) {
        // Only where the request was sent: an answer does not get to choose another server.
        char* current = nullptr;
        // Earlier redirects may have changed the address, so the one curl is using now is the
        // base.
        curl_easy_getinfo(static_cast<CURL*>(_easy), CURLINFO_EFFECTIVE_URL, &current);
        const std::string base = current ? current : _url;
        const std::string host = HostOf(base, value);
        // Both hosts go through the same parsing and lower-casing, so a difference in case does
        // not count as another host.
        if (host.empty() || host != HostOf(base, base)) {
            // Kept for OnTransferDone, which puts it in the error text; hence the redacted form.
            _refusedRedirect = RedactedAddress(value);
            return false;
        }
    }
    return true;
}

WebRequest::Sending WebRequest::SendWebRequest() {
    // A repeated call starts no second transfer and waits on the same request.
    if (_sent) return {this};
    _sent = true;
    if (!Runtime::HasCurrent()) {
        Finish(WebRequestResult::ConnectionError, "No engine run to send the request in");
        return {this};
    }
    NetPump& pump = NetPump::Of(Runtime::Current());
    CURL* easy = curl_easy_init();
    if (!easy) {
        _error = "Could not start a transfer";
        _result = WebRequestResult::ConnectionError;
        // Queued rather than finished here, so the failure arrives in the next poll, after the
        // caller has had a chance to wait.
        pump._failedEarly.push_back(shared_from_this());
        return {this};
    }
    _easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, _url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A file address may be requested directly but not reached through a redirect.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for timeouts, which do not mix well with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, _curlError);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    // curl holds a plain pointer to this object; the pump's shared ownership keeps it alive during
    // the transfer.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WriteHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // curl counts this in whole seconds; at 0 or less no limit is set.
    if (timeout > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(timeout));
    if (_method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(_postBody.size()));
        // curl does not copy these bytes, so _postBody must stay unchanged until the transfer
        // ends.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, _postBody.c_str());
    }
    curl_slist* list = nullptr;
    for (const std::string& header : _headers)
        list = curl_slist_append(list, header.c_str());
    // curl uses the list without copying it, so it is kept until the destructor frees it.
    _headerList = list;
    if (list) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    // Comes last, since the handle must be fully set up before the pump starts driving it.
    pump.Add(shared_from_this());
    return {this};
}

void WebRequest::Abort() {
    // Nothing happens before sending or after the end, so a finished result is not overwritten.
    if (isDone() || !_sent) return;
    if (Runtime::HasCurrent())
        if (auto* pump = Runtime::Current().Service<NetPump>()) pump->Remove(*this);
    Finish(WebRequestResult::ConnectionError, "Request aborted");
}

void WebRequest::OnTransferDone(int code) {
    long status = 0;
    curl_easy_getinfo(static_cast<CURL*>(_easy), CURLINFO_RESPONSE_CODE, &status);
    _responseCode = status;
    if (code != CURLE_OK) {
        // Refusals made in the callbacks reach this point as a generic curl write error, so the
        // recorded reasons are checked before curl's own text.
        if (!_refusedRedirect.empty()) {
            Finish(WebRequestResult::DataProcessingError,
                   "Refused a redirect to another host: " + _refusedRedirect);
            return;
        }
        if (_tooLarge) {
            Finish(WebRequestResult::DataProcessingError,
                   "The answer is larger than " + std::to_string(maxResponseBytes) + " bytes");
            return;
        }
        // The error buffer holds the more detailed message; the general text for the code is used
        // when it is empty.
        std::string why = _curlError[0] ? _curlError : curl_easy_strerror(CURLcode(code));
        Finish(WebRequestResult::ConnectionError, why);
        return;
    }
    // To curl a 404 is a completed transfer, so error statuses are sorted out here. A file
    // transfer has status 0 and passes as a success.
    if (status >= 400) {
        Finish(WebRequestResult::ProtocolError, "HTTP/1.1 " + std::to_string(status));
        return;
    }
    Finish(WebRequestResult::Success, "");
}

void WebRequest::Finish(WebRequestResult result, std::string error) {
    // Result and error are stored before Complete, so code that resumes on completion finds them
    // set.
    _result = result;
    _error = std::move(error);
    Complete();
}

}  // namespace Engine
