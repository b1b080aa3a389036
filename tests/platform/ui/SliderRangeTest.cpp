/*
 * Checks the slider's value arithmetic on its own, with no scene or harness: clamping and rounding
 * a value, turning it into a 0 to 1 place in the range, and going back again.
 */
#include "platform/ui/SliderRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Engine::UI;

namespace {

TEST(SliderRange, ClampsRoundsAndNormalizes) {
    struct Case {
        SliderRange range;
        float value;
        float clamped;
        float normalized;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In the reversed range 10..0, the value 2 lies at (2 - 10) / (0 - 10) = 0.8. In 0.5..3.5 with
    // whole numbers, 3.5 would round to 4, so it becomes 3, at 2.5 / 3. An empty range gives 0
    // instead of dividing by zero, and NaN falls back to minValue.
    const std::vector<Case> cases = {
        {{0, 1, false}, 0.25f, 0.25f, 0.25f},
        {{0, 1, false}, -3, 0, 0},
        {{0, 1, false}, 7, 1, 1},
        {{0, 100, true}, 42.4f, 42, 0.42f},
        {{0, 100, true}, 42.5f, 43, 0.43f},
        {{0, 100, true}, 150, 100, 1},
        {{-10, 10, false}, 0, 0, 0.5f},
        // A reversed range runs from its minValue end.
        {{10, 0, false}, 2, 2, 0.8f},
        {{10, 0, false}, 20, 10, 0},
        // Whole numbers that would round out of the range stay inside it.
        {{0.5f, 3.5f, true}, 0.6f, 1, 1.0f / 6},
        {{0.5f, 3.5f, true}, 3.5f, 3, 2.5f / 3},
        // No whole number inside: the value keeps its clamped place.
        {{0.2f, 0.8f, true}, 0.5f, 0.5f, 0.5f},
        {{5, 5, false}, 9, 5, 0},
        {{0, 1, false}, nan, 0, 0},
    };
    for (const Case& c : cases) {
        const float clamped = c.range.Clamp(c.value);
        EXPECT_FLOAT_EQ(clamped, c.clamped)
            << c.range.minValue << ".." << c.range.maxValue << " value " << c.value;
        // Takes the clamped value, not the raw one, so rounding shows in the result: 42.4 gives
        // 0.42.
        EXPECT_NEAR(c.range.Normalized(clamped), c.normalized, 1e-5f)
            << c.range.minValue << ".." << c.range.maxValue << " value " << c.value;
    }
}

TEST(SliderRange, FromNormalizedIsTheInverseWithinTheRange) {
    const std::vector<SliderRange> ranges = {{0, 1, false}, {0, 100, true}, {10, -10, false}};
    for (const SliderRange& r : ranges)
        for (float n : {0.0f, 0.3f, 0.5f, 1.0f}) {
            const float v = r.FromNormalized(n);
            EXPECT_EQ(v, r.Clamp(v));
            // Rounding to a whole number moves a value by up to 0.5, which is 0.005 of a range of
            // 100.
            EXPECT_NEAR(r.Normalized(v), n, r.wholeNumbers ? 0.005f : 1e-5f);
        }
    const SliderRange r{0, 10, false};
    EXPECT_EQ(r.FromNormalized(-1), 0);
    EXPECT_EQ(r.FromNormalized(2), 10);
}

}  // namespace
