#pragma once
// What a header needs to declare the JSON form of its own types (a FieldCodec specialization
// whose functions its .cpp defines) without pulling nlohmann/json.hpp into every includer. The
// specialization must be seen wherever a field of that type is reflected, so it stays in the
// type's header; Reflection.h has the rest.
#include <nlohmann/json_fwd.hpp>

namespace Engine {

using Json = nlohmann::json;

struct ReadState;

template <class T, class Enable = void>
struct FieldCodec;  // static bool Read(const Json&, T&, const ReadState&); static Json Write(const
                    // T&);

}  // namespace Engine
