#include <gtest/gtest.h>

#include "TestHelpers.h"
#include "platform/math/Quaternion.h"

namespace Engine {
namespace {

using testing::In0To360;
using testing::Near;
using testing::SameAngles;
using testing::SameRotation;

struct RotateCase {
    const char* name;
    Quaternion q;
    Vector3 v;
    Vector3 expected;
};

TEST(Quaternion, RotationDirectionFacts) {
    const RotateCase cases[] = {
        {"yaw 90: forward -> right", Quaternion::Euler(0, 90, 0), Vector3::forward(),
         Vector3::right()},
        {"pitch 90 looks down", Quaternion::Euler(90, 0, 0), Vector3::forward(), Vector3::down()},
        {"pitch -90 looks up", Quaternion::Euler(-90, 0, 0), Vector3::forward(), Vector3::up()},
        {"roll 90: right -> up", Quaternion::Euler(0, 0, 90), Vector3::right(), Vector3::up()},
        {"AngleAxis up", Quaternion::AngleAxis(90, Vector3::up()), Vector3::forward(),
         Vector3::right()},
        {"AngleAxis right", Quaternion::AngleAxis(90, Vector3::right()), Vector3::forward(),
         Vector3::down()},
        {"AngleAxis unnormalised axis", Quaternion::AngleAxis(180, {0, 5, 0}), Vector3::right(),
         Vector3::left()},
        // Order z, then x, then y (each case distinguishes it from another order):
        {"roll then yaw", Quaternion::Euler(0, 90, 90), Vector3::up(), Vector3::forward()},
        {"roll then pitch", Quaternion::Euler(90, 0, 90), Vector3::up(), Vector3::left()},
        {"pitch then yaw", Quaternion::Euler(90, 90, 0), Vector3::right(), Vector3::back()},
        {"identity", Quaternion::identity(), {1, 2, 3}, {1, 2, 3}},
        {"default is identity", Quaternion(), {1, 2, 3}, {1, 2, 3}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Near(c.q * c.v, c.expected)) << c.name;
}

TEST(Quaternion, EulerIsYawPitchRollProduct) {
    const Vector3 angles[] = {{30, 60, 45}, {-20, 200, 10}, {89, -45, 170}};
    for (Vector3 e : angles) {
        const Quaternion expected = Quaternion::AngleAxis(e.y, Vector3::up()) *
                                    Quaternion::AngleAxis(e.x, Vector3::right()) *
                                    Quaternion::AngleAxis(e.z, Vector3::forward());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), expected)) << e;
    }
}

TEST(Quaternion, EulerAnglesNormalisedInto0To360) {
    struct Case {
        Vector3 in, expected;
    };
    const Case cases[] = {
        {{-10, 370, 0}, {350, 10, 0}},      {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, -45}, {0, 0, 315}},         {{30, 45, 60}, {30, 45, 60}},
        {{-45, -30, -20}, {315, 330, 340}}, {{0, 720, 0}, {0, 0, 0}},
        {{80, 200, 300}, {80, 200, 300}},   {{400, -400, 800}, {40, 320, 80}},
        {{-80, 10, 0}, {280, 10, 0}},       {{0, 0, 0}, {0, 0, 0}},
        {{0, 180, 0}, {0, 180, 0}},         {{10, -1e-3f, 0}, {10, 360 - 1e-3f, 0}},
    };
    for (const auto& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        EXPECT_TRUE(In0To360(e)) << "from " << c.in;
        EXPECT_TRUE(SameAngles(e, c.expected)) << "from " << c.in;
    }
    const Vector3 e = Quaternion::Euler(-10, 370, 0).eulerAngles();
    EXPECT_NEAR(e.x, 350.0f, 1e-3f);
    EXPECT_NEAR(e.y, 10.0f, 1e-3f);
    EXPECT_NEAR(e.z, 0.0f, 1e-3f);
}

TEST(Quaternion, EulerAnglesGimbalLockPutsEverythingInYaw) {
    struct Case {
        Vector3 in, expected;
    };
    // Pitch +90: only yaw - roll matters; pitch -90: only yaw + roll.
    const Case cases[] = {
        {{90, 30, 20}, {90, 10, 0}},  {{-90, 30, 20}, {270, 50, 0}}, {{90, 0, 0}, {90, 0, 0}},
        {{270, 0, 45}, {270, 45, 0}}, {{90, -30, 0}, {90, 330, 0}},  {{-270, 0, 90}, {90, 270, 0}},
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::Euler(c.in);
        const Vector3 e = q.eulerAngles();
        EXPECT_TRUE(In0To360(e)) << "from " << c.in;
        EXPECT_TRUE(SameAngles(e, c.expected, 0.01f)) << "from " << c.in;
        EXPECT_EQ(e.z, 0.0f) << "from " << c.in;
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q)) << "from " << c.in;
    }
}

TEST(Quaternion, EulerRoundTrip) {
    const float pitches[] = {-135, -90, -89, -60, -45, 0, 0.5f, 30, 89, 90, 120, 200};
    const float yaws[] = {-170, 0, 45, 190, 359};
    const float rolls[] = {-100, 0, 10, 270};
    for (float px : pitches)
        for (float py : yaws)
            for (float pz : rolls) {
                const Vector3 in(px, py, pz);
                const Quaternion q = Quaternion::Euler(in);
                const Vector3 e = q.eulerAngles();
                EXPECT_TRUE(In0To360(e)) << "from " << in;
                EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q)) << "from " << in << " -> " << e;
                if (px > -90 && px < 90) {
                    EXPECT_TRUE(SameAngles(e, in, 2e-3f)) << "from " << in;
                }
            }
}

TEST(Quaternion, LookRotationAndFromToRotationAgree) {
    const Vector3 dirs[] = {{1, 0, 0},           {0, 0, -1}, {1, 0, 1},  {-3, 0, 2}, {1, 1, 1},
                            {0.2f, -0.9f, 0.3f}, {0, 1, 0},  {0, -1, 0}, {0, 0, 1}};
    for (Vector3 d : dirs) {
        const Vector3 n = d.normalized();
        const Quaternion look = Quaternion::LookRotation(d);
        const Quaternion fromTo = Quaternion::FromToRotation(Vector3::forward(), d);
        EXPECT_TRUE(Near(look * Vector3::forward(), n)) << d;
        EXPECT_TRUE(Near(fromTo * Vector3::forward(), n)) << d;
        // Roll-free: right stays horizontal, up stays in the upper half (when defined).
        if (Mathf::Abs(n.y) < 0.999f) {
            EXPECT_NEAR((look * Vector3::right()).y, 0.0f, 1e-5f) << d;
            EXPECT_GT((look * Vector3::up()).y, 0.0f) << d;
        }
        // For horizontal directions the shortest rotation is a pure yaw, i.e. the same rotation.
        if (n.y == 0.0f) {
            EXPECT_TRUE(SameRotation(look, fromTo)) << d;
        }
        EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(d, d), Quaternion::identity())) << d;
        EXPECT_TRUE(Near(Quaternion::FromToRotation(d, -d) * n, -n)) << "opposite " << d;
    }
    EXPECT_TRUE(
        SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(
        SameRotation(Quaternion::LookRotation(Vector3::down()), Quaternion::Euler(90, 0, 0)));
    // Custom up: looking forward with up = right rolls by -90 degrees.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::forward(), Vector3::right()) * Vector3::up(),
                     Vector3::right()));
}

TEST(Quaternion, AlgebraAndInterpolation) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
    EXPECT_TRUE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
    EXPECT_FALSE(q == Quaternion::identity());
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f,
                1e-3f);
    EXPECT_NEAR(Quaternion::Angle(q, q), 0.0f, 1e-3f);
    const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity(), yaw90, 0.5f),
                             Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(Quaternion::identity(), yaw90, 2.0f), yaw90));  // clamped
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(Quaternion::identity(), yaw90, 0.5f),
                             Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity(), yaw90, 30),
                             Quaternion::Euler(0, 30, 0)));
    // (a * b) * v == a * (b * v)
    const Quaternion a = Quaternion::Euler(0, 90, 0), b = Quaternion::Euler(90, 0, 0);
    EXPECT_TRUE(Near((a * b) * Vector3::forward(), a * (b * Vector3::forward())));
    float deg;
    Vector3 axis;
    Quaternion::AngleAxis(70, {0, 0, 2}).ToAngleAxis(deg, axis);
    EXPECT_NEAR(deg, 70.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3::forward()));
}

}  // namespace
}  // namespace Engine
