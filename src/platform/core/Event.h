#pragma once
// Action and Event: callbacks and lists of them.
//
// An Action bound to a member function of an object compares equal to another bound to the same
// function of the same object, so `event -= Action(this, &Foo::OnChanged)` removes what
// `event += Action(this, &Foo::OnChanged)` added. An Action made from a lambda equals only its
// own copies.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace Engine {

template <class... Args>
class Action {
public:
    Action() = default;

    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, Action>>>
    Action(F function) : function_(std::move(function)), identity_(NextIdentity()) {}

    template <class T>
    Action(T* object, void (T::*method)(Args...))
        : function_([object, method](Args... args) { (object->*method)(args...); }),
          target_(object) {
        static_assert(sizeof(method) <= sizeof(Key));
        std::memcpy(method_.data(), &method, sizeof(method));
    }

    void operator()(Args... args) const {
        if (function_) function_(args...);
    }
    explicit operator bool() const { return static_cast<bool>(function_); }

    bool operator==(const Action& other) const {
        if (target_ || other.target_) return target_ == other.target_ && method_ == other.method_;
        return identity_ != 0 && identity_ == other.identity_;
    }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    static std::uint64_t NextIdentity() {
        static std::uint64_t next = 0;
        return ++next;
    }
    std::function<void(Args...)> function_;
    const void* target_ = nullptr;
    Key method_{};
    std::uint64_t identity_ = 0;
};

template <class... Args>
class Event {
public:
    void AddListener(Action<Args...> action) { actions_.push_back(std::move(action)); }
    // Removes the most recently added listener equal to `action`.
    void RemoveListener(const Action<Args...>& action) {
        for (auto it = actions_.rbegin(); it != actions_.rend(); ++it)
            if (*it == action) {
                actions_.erase(std::next(it).base());
                return;
            }
    }
    Event& operator+=(Action<Args...> action) {
        AddListener(std::move(action));
        return *this;
    }
    Event& operator-=(const Action<Args...>& action) {
        RemoveListener(action);
        return *this;
    }
    // Calls every listener that was registered when the call began, in order.
    void Invoke(Args... args) const {
        auto snapshot = actions_;
        for (auto& a : snapshot)
            a(args...);
    }
    void RemoveAllListeners() { actions_.clear(); }
    size_t count() const { return actions_.size(); }
    bool empty() const { return actions_.empty(); }

private:
    std::vector<Action<Args...>> actions_;
};

}  // namespace Engine
