#include <gtest/gtest.h>

#include <sstream>

#include "TestHelpers.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace Engine {
namespace {

using testing::Near;

static_assert(Vector3::Cross(Vector3::up(), Vector3::forward()) == Vector3::right());
static_assert(Vector3(1, 2, 3)[2] == 3 && Vector3() == Vector3::zero());

TEST(Vector3, Basics) {
    const Vector3 a(1, 2, 3), b(4, -5, 6);
    EXPECT_EQ(a + b, Vector3(5, -3, 9));
    EXPECT_EQ(a - b, Vector3(-3, 7, -3));
    EXPECT_EQ(-a, Vector3(-1, -2, -3));
    EXPECT_EQ(a * 2, Vector3(2, 4, 6));
    EXPECT_EQ(2 * a, a * 2);
    EXPECT_EQ(a / 2, Vector3(0.5f, 1, 1.5f));
    EXPECT_EQ(Vector3::Scale(a, b), Vector3(4, -10, 18));
    Vector3 c = a;
    c += b;
    c -= a;
    c *= 2;
    c /= 4;
    EXPECT_EQ(c, Vector3(2, -2.5f, 3));
    c[1] = 7;
    EXPECT_EQ(c.y, 7.0f);
    EXPECT_EQ(Vector3::Dot(a, b), 12.0f);
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_FLOAT_EQ(Vector3(3, 4, 0).magnitude(), 5.0f);
    EXPECT_EQ(Vector3(3, 4, 0).sqrMagnitude(), 25.0f);
    EXPECT_TRUE(Near(Vector3(0, 3, 4).normalized(), {0, 0.6f, 0.8f}));
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
    EXPECT_EQ(Vector3::Lerp(a, b, 2), b);
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {1, 2, 3}, 2), Vector3(2, 4, 6));
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 3), {0, 0, 3}));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 1}, 3), Vector3(0, 0, 1));
    EXPECT_EQ(Vector3::Min(a, b), Vector3(1, -5, 3));
    EXPECT_EQ(Vector3::Max(a, b), Vector3(4, 2, 6));
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle({1, 1, 0}, {1, 0, 0}), 45.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f,
                1e-4f);
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({1, 2, 3}, {0, 2, 0}), {1, 0, 3}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 30, 40}, 5), {0, 3, 4}));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 1, 0}, 5), Vector3(0, 1, 0));
    EXPECT_TRUE(Near(Vector3::Normalize({0, 0, -3}), Vector3::back()));
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}));
    EXPECT_TRUE(Approximately(Vector3(1, 2, 3), Vector3(1, 2, 3.000001f)));
    EXPECT_FALSE(Approximately(Vector3(1, 2, 3), Vector3(1, 2, 3.1f)));
}

TEST(Vectors, ConversionsAndText) {
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(Vector3(Vector2(1, 2), 5), Vector3(1, 2, 5));
    EXPECT_EQ(Vector3(1, 2, 3).xy(), Vector2(1, 2));
    EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1), Vector4(1, 2, 3, 1));
    EXPECT_EQ(Vector4(1, 2, 3, 4).xyz(), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3(1, 2, 3).ToString(), "(1.00, 2.00, 3.00)");
    EXPECT_EQ(Vector2(-0.5f, 2).ToString(), "(-0.50, 2.00)");
    EXPECT_EQ(Vector4(1, 2, 3, 4).ToString(1), "(1.0, 2.0, 3.0, 4.0)");
    std::ostringstream os;
    os << Vector3(1.5f, 2, 3.25f);
    EXPECT_EQ(os.str(), "(1.5, 2, 3.25)");
    EXPECT_NEAR(Vector2::Angle({1, 0}, {0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, -1}), -90.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Vector4::Dot({1, 2, 3, 4}, {1, 1, 1, 1}), 10.0f);
}

TEST(Color, Basics) {
    EXPECT_EQ(Color(1, 0.5f, 0), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::red() * Color::gray(), Color(0.5f, 0, 0, 1));
    EXPECT_TRUE(Approximately(Color::Lerp(Color::black(), Color::white(), 0.5f),
                              Color(0.5f, 0.5f, 0.5f, 1)));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3), Color::white());
    EXPECT_NEAR(Color::white().grayscale(), 1.0f, 1e-6f);
    EXPECT_NEAR(Color::green().grayscale(), 0.587f, 1e-6f);
    EXPECT_EQ(Color::clear().a, 0.0f);
    const std::array<std::uint8_t, 4> half{128, 0, 255, 255};
    EXPECT_EQ(Color(0.5f, -1, 2).ToRGBA8(), half);
    for (int v = 0; v < 256; ++v) {
        const auto b = static_cast<std::uint8_t>(v);
        EXPECT_EQ(Color::FromRGBA8(b, b, b, b).ToRGBA8()[0], b);
    }
    EXPECT_EQ(Color::FromRGBA8(255, 0, 51), Color(1, 0, 0.2f, 1));
    std::ostringstream os;
    os << Color::red();
    EXPECT_EQ(os.str(), "RGBA(1, 0, 0, 1)");
}

}  // namespace
}  // namespace Engine
