#pragma once
// ReferenceVisitor: walks the Ref fields of a reflected value (through its Reflect declaration,
// into lists, text-keyed maps and nested reflected structs), in declaration order, handing each
// target (null when absent) to a function that returns the target to keep. Instantiate uses it
// to point a copy's references at the copies of what they named.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace Engine {

class ReferenceVisitor {
public:
    explicit ReferenceVisitor(std::function<Object*(Object*)> visit) : visit_(std::move(visit)) {}

    template <class T>
    void Field(const char*, T& value) {
        Visit(value);
    }

private:
    template <class T>
    void Visit(Ref<T>& ref) {
        // An asset not loaded yet is no object of a copied hierarchy: it stays as it is, unloaded.
        if (ref.isDeferred()) return;
        Object* now = const_cast<Object*>(ref.AsObject());
        Object* next = visit_(now);
        if (next != now) ref = Ref<T>(dynamic_cast<T*>(next));
    }
    template <class T>
    void Visit(std::vector<T>& list) {
        if constexpr (!std::is_same_v<T, bool>)
            for (T& element : list)
                Visit(element);
    }
    template <class T>
    void Visit(std::map<std::string, T>& map) {
        for (auto& [key, element] : map)
            Visit(element);
    }
    template <class T>
    void Visit(T& value) {
        if constexpr (requires(T & t, ReferenceVisitor & v) { t.Reflect(v); }) value.Reflect(*this);
    }

    std::function<Object*(Object*)> visit_;
};

}  // namespace Engine
