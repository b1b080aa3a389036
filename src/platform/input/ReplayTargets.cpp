/*
 * Splits control targets into handler, index and argument, and keeps the table that sends a tap
 * target to the resolver with the longest matching prefix. The two halves do not call each other:
 * a resolver receives the whole target text, prefix included, and takes it apart itself. The table
 * is a service of its Runtime, so resolvers must be registered there before a target is resolved.
 */
#include "platform/input/ReplayTargets.h"

#include <charconv>
#include <memory>

#include "platform/core/Runtime.h"

namespace Engine {

namespace {

// A name of C++ type or method: a letter or '_', then letters, digits and '_'.
bool Identifier(const std::string& text) {
    if (text.empty()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
    }
    return true;
}

}  // namespace

bool ParseControlTarget(const std::string& text, ControlTarget* out, std::string* why) {
    ControlTarget target;
    if (text.empty() || text[0] != '@') {
        *why = "a control target starts with '@'";
        return false;
    }
    std::string handler = text.substr(1);
    // Brackets are looked for before '#', so a '#' inside an argument stays text. An index and an
    // argument cannot be combined: "@A.B#2(x)" leaves "A.B#2", which the identifier check refuses.
    if (const std::size_t open = handler.find('('); open != std::string::npos) {
        if (handler.back() != ')') {
            *why = "the argument of a control target ends with ')'";
            return false;
        }
        // "T.M(7)" has 6 characters with the bracket at 3, so 6 - 3 - 2 = 1 character, "7".
        // "T.M()" gives an empty argument, which is still distinct from none.
        target.argument = handler.substr(open + 1, handler.size() - open - 2);
        handler.resize(open);
    } else if (const std::size_t hash = handler.find('#'); hash != std::string::npos) {
        const std::string number = handler.substr(hash + 1);
        const char* end = number.data() + number.size();
        auto [ptr, ec] = std::from_chars(number.data(), end, target.index);
        // Parsing stops at the first non-digit, so the end check refuses "2x"; a number too big
        // for int sets ec.
        if (number.empty() || ec != std::errc() || ptr != end || target.index < 1) {
            *why = "the number after '#' is a whole number from 1";
            return false;
        }
        handler.resize(hash);
    }
    const std::size_t dot = handler.find('.');
    if (dot == std::string::npos || !Identifier(handler.substr(0, dot)) ||
        !Identifier(handler.substr(dot + 1))) {
        *why = "a control target names its handler as @Type.Method";
        return false;
    }
    target.handler = handler;
    *out = std::move(target);
    return true;
}

ReplayTargets& ReplayTargets::Of(Runtime& runtime) {
    if (ReplayTargets* targets = runtime.Service<ReplayTargets>()) return *targets;
    return runtime.SetService(std::make_shared<ReplayTargets>());
}

void ReplayTargets::Set(const std::string& prefix, Resolver resolver) {
    // An empty prefix could never win in Resolve, where a match must be longer than 0.
    if (prefix.empty() || !resolver) return;
    resolvers_[prefix] = std::move(resolver);
}

bool ReplayTargets::Resolve(const std::string& target, Vector2* screenPoint,
                            std::string* why) const {
    const Resolver* best = nullptr;
    std::size_t bestLength = 0;
    // With "a:" and "a:b:" registered, "a:b:c" goes to the second, whatever the map order.
    for (const auto& [prefix, resolver] : resolvers_)
        if (target.compare(0, prefix.size(), prefix) == 0 && prefix.size() > bestLength) {
            best = &resolver;
            bestLength = prefix.size();
        }
    if (!best) {
        if (target.empty()) {
            *why = "no target given";
            return false;
        }
        const std::size_t colon = target.find(':');
        const bool named = colon != std::string::npos && target[0] != '@' && target[0] != '/';
        *why = named ? "nothing here resolves '" + target.substr(0, colon + 1) + "' targets"
                     : "nothing here resolves targets like this one";
        return false;
    }
    return (*best)(target, screenPoint, why);
}

}  // namespace Engine
