#pragma once
// Method reflection: the methods of a component type that scene files may bind (a button's click
// calling "PopupParentalControlView.OnBtnNumber" with 7) and that GameObject::SendMessage may
// call by name. A type declares them once, explicitly, beside its fields:
//
//   struct Gate : Engine::Behaviour {
//       void OnBtnNumber(int digit);
//       void OnClose();
//       template <class M> static void Methods(M& m) {
//           m.Method("OnBtnNumber", &Gate::OnBtnNumber);
//           m.Method("OnClose", &Gate::OnClose);
//       }
//   };
//
// TypeRegistry::AddComponent<T>() picks the declaration up; a type without one has no bindable
// methods. A derived type without its own declaration inherits its base's; one with its own calls
// Base::Methods(m) in it to keep them. Const methods bind too. A method takes no
// argument or one of: int, float, bool, text (std::string, by value or const reference), or an
// object — GameObject*, a component pointer (T*), or Ref<GameObject>/Ref<T>. Its result, if
// any, is dropped. Declaring any other signature fails to compile.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeName.h"

namespace Engine {

enum class MethodArgumentKind { None, Int, Float, Bool, Text, Object };

// "no argument", "an int", … for messages.
const char* DescribeArgumentKind(MethodArgumentKind kind);

// A value passed to a bound method; only the member of `kind` is meaningful.
struct MethodArgument {
    MethodArgumentKind kind = MethodArgumentKind::None;
    int intValue = 0;
    float floatValue = 0;
    bool boolValue = false;
    std::string text;
    Ref<Object> object;
};

struct MethodInfo {
    std::string name;
    MethodArgumentKind argument = MethodArgumentKind::None;
    // For an object argument: the bare name of the type it takes ("GameObject", "Image"), and the
    // object of that type on a scene object (the object itself or its component), null if none.
    std::string objectType;
    std::function<Object*(GameObject&)> objectOn;
    // Calls the method on `component`, which is of the declaring type.
    std::function<void(Component&, const MethodArgument&)> invoke;
};

namespace MethodDetail {

template <class A>
struct ArgumentTraits {
    static constexpr bool supported = false;
};
template <>
struct ArgumentTraits<int> {
    static constexpr bool supported = true;
    static constexpr MethodArgumentKind kind = MethodArgumentKind::Int;
    static int From(const MethodArgument& a) { return a.intValue; }
};
template <>
struct ArgumentTraits<float> {
    static constexpr bool supported = true;
    static constexpr MethodArgumentKind kind = MethodArgumentKind::Float;
    static float From(const MethodArgument& a) { return a.floatValue; }
};
template <>
struct ArgumentTraits<bool> {
    static constexpr bool supported = true;
    static constexpr MethodArgumentKind kind = MethodArgumentKind::Bool;
    static bool From(const MethodArgument& a) { return a.boolValue; }
};
template <>
struct ArgumentTraits<std::string> {
    static constexpr bool supported = true;
    static constexpr MethodArgumentKind kind = MethodArgumentKind::Text;
    static const std::string& From(const MethodArgument& a) { return a.text; }
};

template <class T>
constexpr bool kSceneObject = std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>;

template <class T>
Object* ObjectOn(GameObject& g) {
    if constexpr (std::is_same_v<T, GameObject>)
        return &g;
    else
        return g.GetComponent<T>();
}

template <class T>
struct ObjectTraits {
    static constexpr bool supported = kSceneObject<T>;
    static constexpr MethodArgumentKind kind = MethodArgumentKind::Object;
    static T* Target(const MethodArgument& a) {
        // Bindings store the object of the parameter's type itself.
        return dynamic_cast<T*>(a.object.get());
    }
};
template <class T>
struct ArgumentTraits<T*> : ObjectTraits<T> {
    static T* From(const MethodArgument& a) { return ObjectTraits<T>::Target(a); }
};
template <class T>
struct ArgumentTraits<Ref<T>> : ObjectTraits<T> {
    static Ref<T> From(const MethodArgument& a) { return Ref<T>(ObjectTraits<T>::Target(a)); }
};

template <class A>
using Bare = std::remove_cvref_t<A>;

}  // namespace MethodDetail

// What a type's static Methods(m) is called with; collects the declarations for type T.
template <class T>
class MethodRegistrar {
public:
    explicit MethodRegistrar(std::vector<MethodInfo>& out) : out_(out) {}

    template <class C, class R>
    void Method(const char* name, R (C::*method)()) {
        AddNone<C>(name, method);
    }
    template <class C, class R>
    void Method(const char* name, R (C::*method)() const) {
        AddNone<C>(name, method);
    }
    template <class C, class R, class A>
    void Method(const char* name, R (C::*method)(A)) {
        AddOne<C, A>(name, method);
    }
    template <class C, class R, class A>
    void Method(const char* name, R (C::*method)(A) const) {
        AddOne<C, A>(name, method);
    }

private:
    template <class X>
    struct RefTarget {
        using type = void;
    };
    template <class X>
    struct RefTarget<Ref<X>> {
        using type = X;
    };

    template <class C, class P>
    void AddNone(const char* name, P method) {
        static_assert(std::is_base_of_v<C, T>, "the method belongs to another type");
        Add(name, MethodArgumentKind::None,
            [method](Component& c, const MethodArgument&) { (static_cast<T&>(c).*method)(); });
    }
    template <class C, class A, class P>
    void AddOne(const char* name, P method) {
        using Traits = MethodDetail::ArgumentTraits<MethodDetail::Bare<A>>;
        static_assert(std::is_base_of_v<C, T>, "the method belongs to another type");
        static_assert(Traits::supported,
                      "a bound method takes int, float, bool, text or a scene object");
        MethodInfo& info =
            Add(name, Traits::kind, [method](Component& c, const MethodArgument& argument) {
                (static_cast<T&>(c).*method)(Traits::From(argument));
            });
        if constexpr (Traits::kind == MethodArgumentKind::Object) {
            using Bare = MethodDetail::Bare<A>;
            using Target = std::conditional_t<std::is_pointer_v<Bare>, std::remove_pointer_t<Bare>,
                                              typename RefTarget<Bare>::type>;
            info.objectType = BareTypeName<Target>();
            info.objectOn = &MethodDetail::ObjectOn<Target>;
        }
    }

    MethodInfo& Add(const char* name, MethodArgumentKind kind,
                    std::function<void(Component&, const MethodArgument&)> invoke) {
        MethodInfo info;
        info.name = name;
        info.argument = kind;
        info.invoke = std::move(invoke);
        out_.push_back(std::move(info));
        return out_.back();
    }
    std::vector<MethodInfo>& out_;
};

template <class T>
concept HasMethods = requires(MethodRegistrar<T>& m) {
    T::Methods(m);
};

// The bindable methods T declares (or inherits), in declaration order.
template <class T>
std::vector<MethodInfo> CollectMethods() {
    std::vector<MethodInfo> out;
    if constexpr (HasMethods<T>) {
        MethodRegistrar<T> registrar(out);
        T::Methods(registrar);
    }
    return out;
}

}  // namespace Engine
