#pragma once
// SceneEvent<Args...>: an event that scene files bind to component methods, and that code adds
// listeners to. Invoke calls the persistent calls (read from the file, or added with
// AddPersistentCall) in order, then the runtime listeners (AddListener/RemoveListener, as
// Event.h's Event).
//
// In a file, a SceneEvent field is a list of calls:
//
//   "onClick": [
//     {"target": "@Canvas/Gate", "method": "PopupParentalControlView.OnBtnNumber", "argument": 7},
//     {"target": "@Canvas/Gate", "method": "PopupParentalControlView.OnClose"}
//   ]
//
// - "target": the object, as every in-file reference ("@Root/Child").
// - "method": "Type.Method" — a registered component type and a method it declares (Methods.h);
//   the call goes to the target's component of that type.
// - "argument": present exactly when the method takes one, of its kind: an integer for int, a
//   number for float, true/false for bool, text for text, "@Root/Child" (or null) for an object,
//   which is the object itself or its component of the parameter's type.
// - "dynamic": true instead of "argument", on an event that carries one value (SceneEvent<bool>,
//   SceneEvent<float>, …): the method gets the event's value and must take that type.
//
// UI::ControlBindingsOf (platform/ui/ControlBindings.h) describes the persistent calls as the
// replay and state tools see them ("Type.Method" and the argument text).
//
// An event whose persistent calls lead back to itself (two buttons pressing each other) calls
// them once: the repeat (its listeners too) is logged as an error and skipped.
//
// Everything is checked when the file loads: an unknown type or method, a missing or surplus
// argument, an argument of the wrong kind, or a target without the component is a load error
// naming the file, the object and the field.
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/FieldCodecFwd.h"
#include "platform/core/GameObject.h"
#include "platform/core/Methods.h"
#include "platform/core/Ref.h"

namespace Engine {

// One bound call: what the file said and what it resolved to.
struct PersistentCall {
    Ref<GameObject> target;
    std::string method;  // "Type.Method"
    // The fixed argument (kind None for a method without one); unused when `dynamic`.
    MethodArgument argument;
    bool dynamic = false;
    // Resolved: the target's component of the method's type, and the method.
    Ref<Component> component;
    MethodInfo info;

    // The argument as text: "7", "0.5", "true", the text itself, "@Path" or "null"; none for a
    // method without one or a dynamic call.
    std::optional<std::string> ArgumentText() const;
};

// The persistent half of every SceneEvent, independent of its arguments.
class PersistentCalls {
public:
    const std::vector<PersistentCall>& persistentCalls() const { return calls_; }
    size_t persistentCount() const { return calls_.size(); }

    // Binds `method` ("Type.Method") of `target`'s component, with `argument` in its file form
    // (null for none — for an object argument, no object; "@Path" objects are found with
    // GameObject::Find); false with the reason in
    // *error when the file form would be refused. The tools (UI::ControlBindingsOf) see it as
    // they see a call read from a file.
    bool AddPersistentCall(GameObject* target, const std::string& method,
                           const Json* argument = nullptr, std::string* error = nullptr);
    void RemoveAllPersistentCalls() { calls_.clear(); }

    // The file form (see above); the reading reports its errors through `state`.
    bool ReadCalls(const Json& j, const ReadState& state);
    Json WriteCalls() const;

protected:
    explicit PersistentCalls(MethodArgumentKind dynamicKind) : dynamicKind_(dynamicKind) {}
    // Calls every bound method whose component still exists; `value` for dynamic calls. False
    // (nothing called) when this event is already calling them: it led back to itself.
    bool InvokeCalls(const MethodArgument* value) const;

private:
    std::vector<PersistentCall> calls_;
    MethodArgumentKind dynamicKind_;
    mutable bool invoking_ = false;  // what "dynamic" passes; None: the event carries none
};

namespace SceneEventDetail {
template <class... Args>
struct First {
    using type = void;
};
template <class A, class... Rest>
struct First<A, Rest...> {
    using type = A;
};
template <class... Args>
constexpr MethodArgumentKind DynamicKind() {
    if constexpr (sizeof...(Args) == 1) {
        using A = MethodDetail::Bare<typename First<Args...>::type>;
        if constexpr (std::is_same_v<A, int> || std::is_same_v<A, float> ||
                      std::is_same_v<A, bool> || std::is_same_v<A, std::string>)
            return MethodDetail::ArgumentTraits<A>::kind;
    }
    return MethodArgumentKind::None;
}
template <class A>
MethodArgument ValueOf(const A& value) {
    MethodArgument a;
    a.kind = MethodDetail::ArgumentTraits<A>::kind;
    if constexpr (std::is_same_v<A, int>) a.intValue = value;
    if constexpr (std::is_same_v<A, float>) a.floatValue = value;
    if constexpr (std::is_same_v<A, bool>) a.boolValue = value;
    if constexpr (std::is_same_v<A, std::string>) a.text = value;
    return a;
}
}  // namespace SceneEventDetail

template <class... Args>
class SceneEvent : public PersistentCalls {
public:
    SceneEvent() : PersistentCalls(SceneEventDetail::DynamicKind<Args...>()) {}

    void AddListener(Action<Args...> action) { listeners_.AddListener(std::move(action)); }
    // Removes the most recently added runtime listener equal to `action`.
    void RemoveListener(const Action<Args...>& action) { listeners_.RemoveListener(action); }
    // Removes the runtime listeners; the persistent calls stay.
    void RemoveAllListeners() { listeners_.RemoveAllListeners(); }
    size_t listenerCount() const { return listeners_.count(); }

    void Invoke(Args... args) const {
        if constexpr (SceneEventDetail::DynamicKind<Args...>() != MethodArgumentKind::None) {
            const MethodArgument value =
                SceneEventDetail::ValueOf(MethodDetail::Bare<decltype(args)>(args)...);
            if (!InvokeCalls(&value)) return;
        } else {
            if (!InvokeCalls(nullptr)) return;
        }
        listeners_.Invoke(args...);
    }

private:
    Event<Args...> listeners_;
};

// The file form of every SceneEvent.
struct PersistentCallsCodec {
    static bool Read(const Json& j, PersistentCalls& v, const ReadState& s);
    static Json Write(const PersistentCalls& v);
};
template <class... Args>
struct FieldCodec<SceneEvent<Args...>> : PersistentCallsCodec {};

}  // namespace Engine
