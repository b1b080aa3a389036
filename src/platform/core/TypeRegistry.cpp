/*
 * Holds registered types in two maps, from name to TypeInfo and from C++ type to name, so a lookup
 * by type goes through the name to the same entry. Map nodes do not move, so pointers from Find
 * stay valid while more types are added.
 */
#include "platform/core/TypeRegistry.h"

#include <map>
#include <stdexcept>

namespace Engine {

namespace {
struct Registry {
    std::map<std::string, TypeInfo> byName;
    std::map<std::type_index, std::string> names;
};
// Filled by the modules' registration functions at start; only read once loading begins.
Registry& TheRegistry() {
    // Built on first use, so it exists whenever the first registration runs.
    static Registry registry;
    return registry;
}
}  // namespace

namespace TypeRegistry {
void Add(TypeInfo info) {
    Registry& r = TheRegistry();
    auto taken = r.byName.find(info.name);
    if (taken != r.byName.end()) {
        if (taken->second.type == info.type) return;
        throw std::logic_error(
            "type name \"" + info.name + "\" is taken: " + DemangledName(info.type) +
            " cannot be registered under it, " + DemangledName(taken->second.type) + " already is");
    }
    // Must come before the next line, which moves info away.
    r.names[info.type] = info.name;
    r.byName.emplace(info.name, std::move(info));
}

const TypeInfo* Find(const std::string& name) {
    auto& byName = TheRegistry().byName;
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : &it->second;
}

const TypeInfo* Find(std::type_index type) {
    auto& names = TheRegistry().names;
    auto it = names.find(type);
    return it == names.end() ? nullptr : Find(it->second);
}
}  // namespace TypeRegistry

}  // namespace Engine
