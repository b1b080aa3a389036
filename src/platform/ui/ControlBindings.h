#pragma once
// How a control describes what it calls: the persistent calls of a SceneEvent as bindings
// ("Type.Method" and the argument as text, none for a method without one or a dynamic call), in
// the order the event calls them. Runtime listeners added in code are not described.
#include <vector>

#include "platform/core/SceneEvent.h"
#include "platform/ui/Control.h"

namespace Engine::UI {

inline std::vector<ControlBinding> ControlBindingsOf(const PersistentCalls& event) {
    std::vector<ControlBinding> out;
    for (const PersistentCall& call : event.persistentCalls())
        out.push_back(ControlBinding{call.method, call.ArgumentText()});
    return out;
}

}  // namespace Engine::UI
