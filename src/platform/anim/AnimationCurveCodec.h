#pragma once
// The JSON form of an AnimationCurve in data assets: {"keys": [[time, value, inTangent,
// outTangent], ...]}, or just the list of keys; a key of two numbers has flat tangents.
#include "platform/anim/AnimationCurve.h"
#include "platform/core/FieldCodecFwd.h"

namespace Engine {

template <>
struct FieldCodec<AnimationCurve> {
    static bool Read(const Json& j, AnimationCurve& v, const ReadState& s);
    static Json Write(const AnimationCurve& v);
};

}  // namespace Engine
