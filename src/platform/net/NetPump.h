#pragma once
// NetPump: the current run's transfers, driven by the libcurl multi interface once per frame at
// the end of the frame, so routines waiting for a request resume in the next frame. It also
// calls its per-frame listeners there, for services that poll (remote settings).
#include <memory>
#include <vector>

#include "platform/core/Event.h"

namespace Engine {

class Runtime;
class WebRequest;

class NetPump {
public:
    // The pump of `runtime`, made (and hooked into its frame) on first use. Call it outside the
    // end-of-frame hooks the first time.
    static NetPump& Of(Runtime& runtime);
    ~NetPump();

    // Raised once per frame after the transfers have been polled.
    Event<>& frame() { return _frame; }
    std::size_t activeCount() const { return _active.size(); }

    NetPump();
    NetPump(const NetPump&) = delete;
    NetPump& operator=(const NetPump&) = delete;

private:
    friend class WebRequest;
    void Add(std::shared_ptr<WebRequest> request);
    void Remove(WebRequest& request);
    void Poll();

    void* _multi = nullptr;
    std::vector<std::shared_ptr<WebRequest>> _active;
    std::vector<std::shared_ptr<WebRequest>> _failedEarly;  // finished in the next poll
    Event<> _frame;
};

}  // namespace Engine
