#pragma once
// TypeRegistry: the component and data-asset types that files may name, by their bare C++ type
// name ("Camera", "ModelPreset"). A type registers itself once, in its .cpp:
//
//   ENGINE_REGISTER_COMPONENT(Spinner);
//   ENGINE_REGISTER_ASSET(ModelPreset);
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/core/TypeName.h"

namespace Engine {

class Component;
class GameObject;
class Object;

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Component*(GameObject&)> addComponent;  // components only
    std::function<std::unique_ptr<Object>()> create;      // data assets only
    std::function<void(Object&, FieldReader&)> read;
    std::function<void(Object&, FieldWriter&)> write;
};

namespace TypeRegistry {
void Add(TypeInfo info);
const TypeInfo* Find(const std::string& name);
const TypeInfo* Find(std::type_index type);
}  // namespace TypeRegistry

template <class T>
void ReflectInto(Object& object, FieldReader& reader) {
    if constexpr (Reflectable<T>) static_cast<T&>(object).Reflect(reader);
}
template <class T>
void ReflectOut(Object& object, FieldWriter& writer) {
    if constexpr (requires(T & t, FieldWriter & w) { t.Reflect(w); })
        static_cast<T&>(object).Reflect(writer);
}

template <class T>
struct RegisterComponent {
    RegisterComponent() {
        TypeInfo info;
        info.name = BareTypeName<T>();
        info.type = typeid(T);
        info.addComponent = [](GameObject& g) -> Component* { return g.AddComponent<T>(); };
        info.read = &ReflectInto<T>;
        info.write = &ReflectOut<T>;
        TypeRegistry::Add(std::move(info));
    }
};

template <class T>
struct RegisterAsset {
    RegisterAsset() {
        TypeInfo info;
        info.name = BareTypeName<T>();
        info.type = typeid(T);
        info.create = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
        info.read = &ReflectInto<T>;
        info.write = &ReflectOut<T>;
        TypeRegistry::Add(std::move(info));
    }
};

}  // namespace Engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
#define ENGINE_REGISTER_COMPONENT(Type) \
    static const ::Engine::RegisterComponent<Type> ENGINE_CONCAT(engineRegisteredType_, __LINE__)
#define ENGINE_REGISTER_ASSET(Type) \
    static const ::Engine::RegisterAsset<Type> ENGINE_CONCAT(engineRegisteredAsset_, __LINE__)
