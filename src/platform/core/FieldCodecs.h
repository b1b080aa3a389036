/*
 * Translates field values between JSON and C++, one FieldCodec specialization per kind of type.
 * Read reports a mismatch through ReadState and returns false; Write does the reverse conversion.
 * Lists, maps and reflected structs hand their parts to the codecs of those types, with lists and
 * maps extending the place named in errors. References to assets are resolved during Read, while
 * those to scene objects are bound later by a callback left with the LoadContext.
 */
#pragma once
// The JSON forms of field types; see Reflection.h. Included by Reflection.h only.
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeName.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace Engine {

template <>
struct FieldCodec<bool> {
    static bool Read(const Json& j, bool& v, const ReadState& s) {
        // The comma expression reports the error and then yields false, a pattern used throughout;
        // v keeps its old value. Numbers such as 0 and 1 are not taken as booleans.
        if (!j.is_boolean()) return s.Error("expected true or false, found " + JsonKind(j)), false;
        v = j.get<bool>();
        return true;
    }
    static Json Write(bool v) { return v; }
};

// bool is excluded because it is an integral type too and has its own codec above.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const Json& j, T& v, const ReadState& s) {
        if (j.is_number_integer() || j.is_number_unsigned()) {
            // The range is checked in the wide type before narrowing: for an 8-bit unsigned field,
            // 300 is refused instead of wrapping to 44. A number written as 3.0 is no integer here
            // and is refused as well.
            auto wide = j.get<long long>();
            if (wide < static_cast<long long>(std::numeric_limits<T>::min()) ||
                wide > static_cast<long long>(std::numeric_limits<T>::max()))
                return s.Error("integer out of range"), false;
            v = static_cast<T>(wide);
            return true;
        }
        return s.Error("expected an integer, found " + JsonKind(j)), false;
    }
    static Json Write(T v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const Json& j, T& v, const ReadState& s) {
        // Integers pass too, so 1 is as good as 1.0.
        if (!j.is_number()) return s.Error("expected a number, found " + JsonKind(j)), false;
        v = j.get<T>();
        return true;
    }
    static Json Write(T v) { return v; }
};

// Enums are stored as their number, not their name, so renumbering enumerators changes what
// existing data means.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool Read(const Json& j, T& v, const ReadState& s) {
        if (!j.is_number_integer())
            return s.Error("expected an integer, found " + JsonKind(j)), false;
        v = static_cast<T>(j.get<long long>());
        return true;
    }
    static Json Write(T v) { return static_cast<long long>(v); }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& j, std::string& v, const ReadState& s) {
        if (!j.is_string()) return s.Error("expected text, found " + JsonKind(j)), false;
        v = j.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v) { return v; }
};

// Reads an array of exactly `n` (or, with `minimum`, at least `minimum`) numbers.
bool ReadFloats(const Json& j, float* out, size_t n, size_t minimum, const ReadState& s);

// ReadFloats fills the members through a pointer to x, so they must stay adjacent floats in the
// order of the JSON array. The same holds for Vector3 and Vector4 below.
template <>
struct FieldCodec<Vector2> {
    static bool Read(const Json& j, Vector2& v, const ReadState& s) {
        return ReadFloats(j, &v.x, 2, 2, s);
    }
    static Json Write(const Vector2& v) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vector3> {
    static bool Read(const Json& j, Vector3& v, const ReadState& s) {
        return ReadFloats(j, &v.x, 3, 3, s);
    }
    static Json Write(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Vector4> {
    static bool Read(const Json& j, Vector4& v, const ReadState& s) {
        return ReadFloats(j, &v.x, 4, 4, s);
    }
    static Json Write(const Vector4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
};
// Colours: [r, g, b] or [r, g, b, a], each 0..1.
template <>
struct FieldCodec<Color> {
    static bool Read(const Json& j, Color& v, const ReadState& s) {
        // Alpha starts at 1 and stays so when only three numbers are given: [1, 0.5, 0] reads as
        // opaque. Reading into a local also leaves v unchanged on failure.
        float c[4] = {0, 0, 0, 1};
        if (!ReadFloats(j, c, 4, 3, s)) return false;
        v = Color(c[0], c[1], c[2], c[3]);
        return true;
    }
    static Json Write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};
// Rotations as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
    static bool Read(const Json& j, Quaternion& v, const ReadState& s) {
        Vector3 e;
        if (!ReadFloats(j, &e.x, 3, 3, s)) return false;
        v = Quaternion::Euler(e);
        return true;
    }
    // The angles are computed back from the quaternion, so they may differ from those read while
    // describing the same rotation.
    static Json Write(const Quaternion& v) { return FieldCodec<Vector3>::Write(v.eulerAngles()); }
};
template <>
struct FieldCodec<Rect> {
    static bool Read(const Json& j, Rect& v, const ReadState& s) {
        // The order is x, y, width, height, as Write gives it.
        float r[4];
        if (!ReadFloats(j, r, 4, 4, s)) return false;
        v = Rect(r[0], r[1], r[2], r[3]);
        return true;
    }
    static Json Write(const Rect& v) { return Json::array({v.x, v.y, v.width, v.height}); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const Json& j, std::vector<T>& v, const ReadState& s) {
        if (!j.is_array()) return s.Error("expected a list, found " + JsonKind(j)), false;
        v.clear();
        // Sized once, before any element is read: a scene reference among the elements keeps the
        // address of its slot until the deferred callbacks run, so the list must not grow or move
        // in between.
        v.resize(j.size());
        bool ok = true;
        // Read stands left of && so that it runs for every element even after a failure, and one
        // load reports all bad entries. Element 2 of "items" is reported as "items[2]".
        for (size_t i = 0; i < j.size(); ++i)
            ok = FieldCodec<T>::Read(
                     j[i], v[i], ReadState{s.context, s.where + "[" + std::to_string(i) + "]"}) &&
                 ok;
        return ok;
    }
    static Json Write(const std::vector<T>& v) {
        Json out = Json::array();
        for (auto& e : v)
            out.push_back(FieldCodec<T>::Write(e));
        return out;
    }
};

template <class T>
struct FieldCodec<std::map<std::string, T>> {
    static bool Read(const Json& j, std::map<std::string, T>& v, const ReadState& s) {
        if (!j.is_object()) return s.Error("expected an object, found " + JsonKind(j)), false;
        v.clear();
        bool ok = true;
        // v[it.key()] creates the entry before reading it, so a failed value leaves its key in the
        // map. Map nodes do not move on insertion, which keeps addresses held by deferred
        // references valid.
        for (auto it = j.begin(); it != j.end(); ++it)
            ok = FieldCodec<T>::Read(it.value(), v[it.key()],
                                     ReadState{s.context, s.where + "[\"" + it.key() + "\"]"}) &&
                 ok;
        return ok;
    }
    static Json Write(const std::map<std::string, T>& v) {
        Json out = Json::object();
        for (auto& [k, e] : v)
            out[k] = FieldCodec<T>::Write(e);
        return out;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<Reflectable<T>>> {
    static bool Read(const Json& j, T& v, const ReadState& s) {
        // Success is judged by whether the error list grew while the fields were read. Scene
        // references that fail to resolve later are reported then and do not affect this result.
        size_t before = s.context.errors().size();
        ReadFields(j, v, s);
        return s.context.errors().size() == before;
    }
    static Json Write(const T& v) { return WriteFields(v); }
};

// The object named by an in-file path, or an asset loaded by path.
template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const Json& j, Ref<T>& v, const ReadState& s) {
        if (j.is_null()) {
            v = nullptr;
            return true;
        }
        if (!j.is_string()) return s.Error("expected a reference, found " + JsonKind(j)), false;
        const std::string text = j.get<std::string>();
        if (text.rfind("asset:", 0) == 0) {
            // Decided at compile time by the field's type, so the asset lookup is instantiated
            // only for types that are neither components nor GameObject.
            if constexpr (std::is_base_of_v<Component, T> || std::is_same_v<T, GameObject>) {
                return s.Error("\"" + text +
                               "\" names an asset, but the field refers to a scene object"),
                       false;
            } else {
                // Drops the six characters of "asset:", so "asset:Icons/Fairy" asks for
                // "Icons/Fairy". isDeferred() is tested first, so that an asset put off until
                // later is accepted without being loaded just for this check.
                Ref<T> asset = Resources::Reference<T>(text.substr(6));
                if (!asset.isDeferred() && !asset)
                    return s.Error("missing asset \"" + text.substr(6) + "\""), false;
                v = std::move(asset);
                return true;
            }
        }
        if (text.rfind('@', 0) != 0)
            return s.Error("a reference is \"@Path/To/Object\" or \"asset:Path\", not \"" + text +
                           "\""),
                   false;
        if constexpr (std::is_base_of_v<Component, T> || std::is_same_v<T, GameObject>) {
            // Copied because s may be a temporary of the list or map codec, gone by the time the
            // callback runs. The field itself is captured by reference and must stay at its
            // address until then.
            ReadState where = s;
            s.context.Defer([&v, text, where](LoadContext& context) {
                // The resolver gets the path without its "@"; having no resolver counts as finding
                // no object.
                GameObject* object = context.resolver ? context.resolver(text.substr(1)) : nullptr;
                if (!object) return where.Error("no object at \"" + text + "\"");
                if constexpr (std::is_same_v<T, GameObject>) {
                    v = Ref<T>(object);
                } else {
                    T* component = object->GetComponent<T>();
                    if (!component)
                        return where.Error("\"" + text + "\" has no " + BareTypeName<T>() +
                                           " component");
                    v = Ref<T>(component);
                }
            });
            // Says only that the text is well formed; a missing object or component is reported
            // when the callback runs.
            return true;
        } else {
            return s.Error("\"" + text +
                           "\" names a scene object, but the field refers to an asset"),
                   false;
        }
    }
    static Json Write(const Ref<T>& v) {
        // Written as named, without loading it.
        if (v.isDeferred()) return "asset:" + v.deferredPath();
        if (!v) return nullptr;
        if constexpr (std::is_base_of_v<Component, T> || std::is_same_v<T, GameObject>) {
            // A component is written as the path of its object alone; Read finds it again by the
            // field's type.
            return "@" + ObjectPath(v.get());
        } else {
            std::string path = Resources::PathOf(v.get());
            // An asset with no known path is written as null, which reads back as an empty
            // reference.
            return path.empty() ? Json(nullptr) : Json("asset:" + path);
        }
    }

private:
    // Walks up from the object, putting each parent's name in front: "Hand", then "Arm/Hand", then
    // "Hero/Arm/Hand".
    static std::string ObjectPath(const Object* o) {
        const GameObject* g = dynamic_cast<const GameObject*>(o);
        // Whatever is not a GameObject is taken for a Component unchecked, which holds because
        // Write calls this only for those two kinds. The component must be attached, as its object
        // is used without a test.
        if (!g) g = static_cast<const Component*>(o)->gameObject();
        std::string path = g->name();
        for (Transform* t = g->transform()->parent(); t; t = t->parent())
            path = t->gameObject()->name() + "/" + path;
        return path;
    }
};

}  // namespace Engine
