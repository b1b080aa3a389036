/*
 * Drives web transfers from the end-of-frame hook of a run. A request enters through Add, is
 * shared-owned here while curl works on it, and leaves when Poll sees it done or Remove takes it
 * out. A request that cannot start waits in a separate list, so its failure is also reported from
 * Poll and not inside the send call.
 */
#include "platform/net/NetPump.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "platform/core/Runtime.h"
#include "platform/net/WebRequest.h"

namespace Engine {

NetPump::NetPump() {
    // curl's global setup must come before other curl use and is done once per process, however
    // many pumps are made.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _multi = curl_multi_init();
}

NetPump::~NetPump() {
    // The run ends: what is still in flight ends as aborted, so no awaiting code waits forever.
    for (auto& request : _active) {
        // A handle must leave the multi handle before either of them is cleaned up.
        curl_multi_remove_handle(static_cast<CURLM*>(_multi), static_cast<CURL*>(request->_easy));
        request->Finish(WebRequestResult::ConnectionError, "Request aborted");
    }
    _active.clear();
    if (_multi) curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

NetPump& NetPump::Of(Runtime& runtime) {
    if (NetPump* pump = runtime.Service<NetPump>()) return *pump;
    NetPump& pump = runtime.SetService(std::make_shared<NetPump>());
    // Added only when the pump is created, so a run polls once per frame. The hook looks the pump
    // up again and does nothing if the service is gone.
    runtime.endOfFrameHooks.push_back([&runtime] {
        if (NetPump* p = runtime.Service<NetPump>()) p->Poll();
    });
    return pump;
}

void NetPump::Add(std::shared_ptr<WebRequest> request) {
    if (!_multi || curl_multi_add_handle(static_cast<CURLM*>(_multi),
                                         static_cast<CURL*>(request->_easy)) != CURLM_OK) {
        request->_error = "Could not start a transfer";
        request->_result = WebRequestResult::ConnectionError;
        _failedEarly.push_back(std::move(request));
        return;
    }
    _active.push_back(std::move(request));
}

void NetPump::Remove(WebRequest& request) {
    auto it = std::find_if(_active.begin(), _active.end(),
                           [&](const auto& r) { return r.get() == &request; });
    if (it == _active.end()) return;
    curl_multi_remove_handle(static_cast<CURLM*>(_multi), static_cast<CURL*>(request._easy));
    _active.erase(it);
}

void NetPump::Poll() {
    for (auto& request : _failedEarly)
        request->Finish(request->_result, request->_error);
    _failedEarly.clear();
    if (!_active.empty()) {
        auto* multi = static_cast<CURLM*>(_multi);
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            // Copy these out first: the message is no longer valid once its handle has been
            // removed.
            CURL* easy = message->easy_handle;
            const int code = message->data.result;
            auto it = std::find_if(_active.begin(), _active.end(),
                                   [&](const auto& r) { return r->_easy == easy; });
            curl_multi_remove_handle(multi, easy);
            if (it == _active.end()) continue;
            // This copy keeps the request alive after the erase, while it reports its result.
            std::shared_ptr<WebRequest> request = *it;
            _active.erase(it);
            request->OnTransferDone(code);
        }
    }
    _frame.Invoke();
}

}  // namespace Engine
