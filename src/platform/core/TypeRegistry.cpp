#include "platform/core/TypeRegistry.h"

#include <map>

namespace Engine {

namespace {
struct Registry {
    std::map<std::string, TypeInfo> byName;
    std::map<std::type_index, std::string> names;
};
// Filled by static registrations before main; read-only afterwards.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
}  // namespace

namespace TypeRegistry {
void Add(TypeInfo info) {
    Registry& r = TheRegistry();
    r.names[info.type] = info.name;
    r.byName[info.name] = std::move(info);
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
