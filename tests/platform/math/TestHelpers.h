#pragma once

#include <gtest/gtest.h>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Engine::testing {

inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float eps = 1e-4f) {
    if (Approximately(actual, expected, eps)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " != expected " << expected << " (eps " << eps << ")";
}

inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected,
                                               float degrees = 0.01f) {
    if (Approximately(actual, expected, degrees)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " differs from " << expected << " by "
                                         << Quaternion::Angle(actual, expected) << " degrees";
}

/// Angles equal modulo 360.
inline ::testing::AssertionResult SameAngles(Vector3 actual, Vector3 expected, float eps = 1e-3f) {
    for (int i = 0; i < 3; ++i)
        if (Mathf::Abs(Mathf::DeltaAngle(actual[i], expected[i])) > eps)
            return ::testing::AssertionFailure()
                   << "angles " << actual << " != expected " << expected << " (mod 360)";
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult In0To360(Vector3 e) {
    for (int i = 0; i < 3; ++i)
        if (!(e[i] >= 0.0f && e[i] < 360.0f))
            return ::testing::AssertionFailure() << e << " not in [0, 360)";
    return ::testing::AssertionSuccess();
}

}  // namespace Engine::testing
