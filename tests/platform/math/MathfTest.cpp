/*
 * Checks the scalar helpers: argument types at compile time, then angles, wrapping, smoothing and
 * rounding with worked values. The cases lean to the borders, such as half turns, negative input,
 * equal ends and a zero time step, where a simpler formula would give another answer. Smoothing is
 * stepped like a game loop, with the velocity carried from call to call.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "TestHelpers.h"
#include "platform/math/Mathf.h"

namespace Engine {
namespace {

// One float among the arguments makes the result float, while ints alone stay int.
static_assert(std::is_same_v<decltype(Mathf::Clamp(0.5f, 0, 1)), float>);
static_assert(std::is_same_v<decltype(Mathf::Clamp(5, 0, 10)), int>);
// Being usable in a static_assert shows that both are constexpr. Min must compare as float, since
// 1.5f cut to int would give 1.
static_assert(Mathf::Clamp(5, 0, 3) == 3 && Mathf::Min(2, 1.5f) == 1.5f);

// The answer is the shortest turn, above -180 and up to 180. A half turn therefore gives +180
// whichever way it is written, and 181 becomes -179. Whole turns drop out: 720 counts as 0.
TEST(Mathf, DeltaAngle) {
    struct Case {
        float current, target, expected;
    };
    const Case cases[] = {
        {0, 90, 90},    {0, 270, -90}, {350, 10, 20},  {10, 350, -20}, {0, 180, 180},
        {0, -180, 180}, {720, 10, 10}, {-190, 170, 0}, {45, 45, 0},    {0, 181, -179},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f)
            << c.current << " -> " << c.target;
}

// Repeat wraps into 0 up to but excluding the length, also from below: -1 over 3 gives 2, where
// fmod would give -1. PingPong runs up and back over twice the length, so 5 over 3 is 6 - 5 = 1.
TEST(Mathf, RepeatAndPingPong) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    const Case cases[] = {
        {5, 3, 2, 1},          {-1, 3, 2, 1},          {3, 3, 0, 3}, {0, 3, 0, 0},
        {7.5f, 2.5f, 0, 2.5f}, {-0.5f, 2, 1.5f, 0.5f}, {1, 2, 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t << " % " << c.length;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f) << c.t << " " << c.length;
    }
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        float from, to, smoothTime, maxSpeed;
    };
    const Case cases[] = {
        {0, 10, 0.3f, Mathf::Infinity},
        {5, -5, 1.0f, Mathf::Infinity},
        {0, 10, 0.1f, 4.0f},
        {3, 3, 0.5f, Mathf::Infinity},
    };
    const float dt = 1.0f / 60.0f;
    for (const auto& c : cases) {
        // SmoothDamp updates `v` through a reference. It must live outside the loop, or every step
        // would start from rest.
        float x = c.from, v = 0;
        // 600 steps of 1/60 make ten seconds. The capped case needs at least 2.5 of them to cover
        // 10 units at speed 4.
        for (int i = 0; i < 60 * 10; ++i) {
            const float prev = x;
            x = Mathf::SmoothDamp(x, c.to, v, c.smoothTime, c.maxSpeed, dt);
            EXPECT_LE(Mathf::Abs(x - c.to), Mathf::Abs(prev - c.to) + 1e-6f) << "moves away";
            // At speed 4 a step may cover 4/60, about 0.067, plus a small allowance for rounding.
            // With an infinite limit this check can't fail.
            EXPECT_LE(Mathf::Abs(x - prev), c.maxSpeed * dt * 1.01f + 1e-6f) << "too fast";
        }
        EXPECT_NEAR(x, c.to, 1e-3f);
        EXPECT_NEAR(v, 0.0f, 1e-2f);
    }
    float v = 0;
    EXPECT_EQ(Mathf::SmoothDamp(1, 2, v, 0.3f, Mathf::Infinity, 0), 1.0f) << "dt 0 is a no-op";

    Vector3 pos(0, 0, 0), vel;
    for (int i = 0; i < 600; ++i)
        pos = Vector3::SmoothDamp(pos, {1, 2, 3}, vel, 0.2f, Mathf::Infinity, dt);
    EXPECT_TRUE(testing::Near(pos, {1, 2, 3}, 1e-3f));
}

TEST(Mathf, Scalars) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
    // Equal ends leave no range to divide by, and the result is 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(1, 1, 30), 0.0f);
    // Halfway from 350 to 10 may come out as 0 or 360; measuring it with DeltaAngle accepts both.
    EXPECT_NEAR(Mathf::DeltaAngle(Mathf::LerpAngle(350, 10, 0.5f), 0), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 1, 0.5f), 0.5f);
    // 3t² - 2t³ at 0.25 is 0.1875 - 0.03125.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 1, 0.25f), 0.15625f);
    EXPECT_EQ(Mathf::Sign(0), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2), -1.0f);
    EXPECT_EQ(Mathf::Abs(-3), 3);
    // Halves round to the even neighbour, so 2.5 gives 2 but 3.5 gives 4.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.6f), -3);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FLOAT_EQ(180.0f * Mathf::Deg2Rad, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
}

}  // namespace
}  // namespace Engine
