#pragma once
// Field reflection. A type declares its fields once, in order, and the same declaration serves
// the scene loader, the data assets and the stored records:
//
//   struct Spinner : Engine::Behaviour {
//       float speed = 90;
//       Engine::Ref<Engine::Transform> target;
//       template <class V> void Reflect(V& v) { v.Field("speed", speed); v.Field("target", target);
//       }
//   };
//
// FieldReader fills fields from a JSON object (absent members keep their values; members that
// name no field are errors); FieldWriter writes them. How each C++ type maps to JSON is a
// FieldCodec<T>: numbers, bools, text, enums (as integers), vectors and colours as float arrays,
// rotations as Euler-angle arrays, lists, text-keyed maps, nested reflected structs and Refs
// ("@Path/To/Object" in the same file, "asset:Path" for a resource, null for none).
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodecFwd.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Ref.h"

namespace Engine {

class FieldReader;
class FieldWriter;

// Where a value is read: the load's context and a readable location for errors.
struct ReadState {
    LoadContext& context;
    std::string where;
    void Error(const std::string& message) const { context.Error(where, message); }
};

template <class T>
concept Reflectable = requires(T& t, FieldReader& r) {
    t.Reflect(r);
};

class FieldReader {
public:
    FieldReader(const Json& object, ReadState state) : object_(object), state_(std::move(state)) {}

    template <class T>
    void Field(const char* name, T& value) {
        declared_.insert(name);
        auto it = object_.find(name);
        if (it == object_.end()) return;
        ReadState inner{state_.context, state_.where + (state_.where.empty() ? "" : ", ") +
                                            "field \"" + name + "\""};
        FieldCodec<T>::Read(*it, value, inner);
    }

    // Reports every member that no Field declared, except the `reserved` ones.
    void CheckUnknown(std::initializer_list<const char*> reserved = {}) const;
    const ReadState& state() const { return state_; }

private:
    const Json& object_;
    ReadState state_;
    std::set<std::string> declared_;
};

class FieldWriter {
public:
    template <class T>
    void Field(const char* name, T& value) {
        out_[name] = FieldCodec<std::remove_const_t<T>>::Write(value);
    }
    Json& json() { return out_; }

private:
    Json out_ = Json::object();
};

// Reads every reflected field of `value` from `object`, reporting unknown members.
template <Reflectable T>
void ReadFields(const Json& object, T& value, const ReadState& state,
                std::initializer_list<const char*> reserved = {}) {
    if (!object.is_object()) {
        state.Error("expected an object");
        return;
    }
    FieldReader reader(object, state);
    value.Reflect(reader);
    reader.CheckUnknown(reserved);
}

template <Reflectable T>
Json WriteFields(const T& value) {
    FieldWriter writer;
    const_cast<T&>(value).Reflect(writer);
    return writer.json();
}

// Json type names for error messages.
std::string JsonKind(const Json& j);

}  // namespace Engine

#include "platform/core/FieldCodecs.h"
