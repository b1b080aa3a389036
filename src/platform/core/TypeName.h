#pragma once
// Readable C++ type names, for logs and for naming objects after their component type.
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Engine {

// "Project::Photos::RTManager" for a std::type_info.
std::string DemangledName(const std::type_info& type);
std::string DemangledName(std::type_index type);

// The name after the last "::", e.g. "RTManager".
std::string BareName(const std::string& fullName);

template <class T>
std::string TypeName() {
    return DemangledName(typeid(T));
}

template <class T>
std::string BareTypeName() {
    return BareName(TypeName<T>());
}

}  // namespace Engine
