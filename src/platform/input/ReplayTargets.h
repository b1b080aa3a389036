#pragma once
// ReplayTargets: turns the target of a replay's `tap-on` into a point on the screen. The modules
// that know where things are register a resolver for a prefix of the target text: the interface
// answers "@" (controls by their handler) and "/" (objects by path); the painting viewer will
// answer "part:". The longest registered prefix that starts the target picks the resolver.
//
// A resolver returns the point in screen pixels from the bottom left, or false with the reason
// (the target is absent or hidden). The registry is a service of one run.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/math/Vector2.h"

namespace Engine {

class Runtime;

// `@Type.Method`, `@Type.Method#N` (N from 1) or `@Type.Method(ARG)`, taken apart.
struct ControlTarget {
    std::string handler;  // "Type.Method"
    int index = 1;        // the N-th matching control in reading order
    std::optional<std::string> argument;
};
// False with the reason when `text` is not of that form.
bool ParseControlTarget(const std::string& text, ControlTarget* out, std::string* why);

class ReplayTargets {
public:
    using Resolver =
        std::function<bool(const std::string& target, Vector2* screenPoint, std::string* why)>;

    // The run's registry, made on first use.
    static ReplayTargets& Of(Runtime& runtime);

    void Set(const std::string& prefix, Resolver resolver);
    bool Has(const std::string& prefix) const { return resolvers_.count(prefix) != 0; }

    // The point to tap for `target`; false with the reason, also when no resolver takes it.
    bool Resolve(const std::string& target, Vector2* screenPoint, std::string* why) const;

private:
    std::map<std::string, Resolver> resolvers_;
};

}  // namespace Engine
