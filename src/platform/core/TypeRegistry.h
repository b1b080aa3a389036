#pragma once
// TypeRegistry: the component and data-asset types that files may name, by their bare C++ type
// name ("Camera", "ModelPreset"). Nothing registers itself: each module has one Register…()
// function (RenderRegistration.h, …) that adds its types, and the app's start and the test
// harness call those in dependency order before anything is loaded:
//
//   void RegisterRenderTypes() {
//       TypeRegistry::AddComponent<Camera>();
//       TypeRegistry::AddAsset<Shader>();
//   }
//
// A bare name belongs to one type: registering the same type again changes nothing, another type
// under a taken name throws std::logic_error naming both (a fault of the build, found at start).
// A component type may also declare bindable methods (Methods.h); AddComponent<T> collects them.
// Include this in registration files only: instancing AddComponent<T> needs Reflection.h.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Methods.h"
#include "platform/core/ReferenceVisitor.h"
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
    std::function<void(Object&, ReferenceVisitor&)> visitReferences;  // components only
    // Components only: the first live component of this type (or derived from it) on an object.
    std::function<Component*(const GameObject&)> getComponent;
    // Components only: the methods the type declares for bindings and SendMessage (Methods.h).
    std::vector<MethodInfo> methods;

    // The declared method of that name, or null.
    const MethodInfo* FindMethod(const std::string& method) const {
        for (const MethodInfo& m : methods)
            if (m.name == method) return &m;
        return nullptr;
    }
};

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
void ReflectReferences(Object& object, ReferenceVisitor& visitor) {
    if constexpr (requires(T & t, ReferenceVisitor & v) { t.Reflect(v); })
        static_cast<T&>(object).Reflect(visitor);
}

namespace TypeRegistry {
// Throws std::logic_error when the name is taken by another type.
void Add(TypeInfo info);
const TypeInfo* Find(const std::string& name);
const TypeInfo* Find(std::type_index type);

template <class T>
void AddComponent() {
    TypeInfo info;
    info.name = BareTypeName<T>();
    info.type = typeid(T);
    info.addComponent = [](GameObject& g) -> Component* { return g.AddComponent<T>(); };
    info.read = &ReflectInto<T>;
    info.write = &ReflectOut<T>;
    info.getComponent = [](const GameObject& g) -> Component* { return g.GetComponent<T>(); };
    info.methods = CollectMethods<T>();
    info.visitReferences = &ReflectReferences<T>;
    Add(std::move(info));
}

template <class T>
void AddAsset() {
    TypeInfo info;
    info.name = BareTypeName<T>();
    info.type = typeid(T);
    info.create = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
    info.read = &ReflectInto<T>;
    info.write = &ReflectOut<T>;
    Add(std::move(info));
}
}  // namespace TypeRegistry

}  // namespace Engine
