// The easing curves: where each is at known points, that every one starts at 0 and lands on 1,
// and which ones overshoot.
#include "platform/ui/Easing.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;

TEST(Easing, CurvesPassThroughTheirKnownPoints) {
    struct Case {
        Ease ease;
        float t, value;
    };
    // InOutQuad joins two halves at 0.5: 2 * 0.25 * 0.25 = 0.125 on the way in, and 1 - 2 * 0.25 *
    // 0.25 = 0.875 on the way out. The last two entries lie outside 0..1 and must give the end
    // values.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},    {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},  {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.5f, 0.5f}, {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::Linear, -1, 0},         {Ease::OutQuad, 2, 1},  // clamped
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.value, 1e-5f) << int(c.ease) << " at " << c.t;
}

// The end points are compared by EXPECT_FLOAT_EQ, so a curve that merely comes near 0 or 1 fails.
TEST(Easing, EveryCurveStartsAtZeroLandsOnOneAndOnlyPopsOvershoot) {
    struct Case {
        Ease ease;
        bool overshoots;
    };
    const Case cases[] = {{Ease::Linear, false},  {Ease::InQuad, false},
                          {Ease::OutQuad, false}, {Ease::InOutQuad, false},
                          {Ease::OutBack, true},  {Ease::OutElastic, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.ease));
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 0), 0);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 1), 1);
        float highest = 0;
        // Samples 101 evenly spaced points, both ends included, to find the peak.
        for (int i = 0; i <= 100; ++i)
            highest = std::max(highest, Evaluate(c.ease, i / 100.0f));
        if (c.overshoots) {
            EXPECT_GT(highest, 1.05f);
            EXPECT_LT(highest, 1.4f) << "a pop, not a jump";
        } else {
            // There is no tolerance here: a plain curve may not exceed 1 even by a rounding error.
            EXPECT_LE(highest, 1.0f);
        }
    }
}
