/*
 * Checks the factor CanvasScaler works out from a screen's pixel size and density. Rows of
 * settings, screen and expected result go one after another into a new scaler, whose ScaleFor gets
 * the screen as plain arguments. No harness, scene or canvas is involved, so the arithmetic is
 * tested apart from layout and the order of the rows doesn't matter.
 */
#include "platform/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Engine;

namespace {

// With a 1280 × 800 reference, a 720 × 1280 screen gives 720 / 1280 = 0.5625 for the width and
// 1280 / 800 = 1.6 for the height. Match 0 takes the first, match 1 the second; Expand takes the
// smaller and Shrink the larger. Constant pixels ignore the reference and multiply the scaler's
// own factor by dpi / 96, so 1.5 at 192 dpi gives 3.
TEST(CanvasScaler, ScaleForScreenSizesModesAndDensities) {
    using Mode = CanvasScaler::ScaleMode;
    using Match = CanvasScaler::ScreenMatchMode;
    // Rows are filled by position, so the order of these fields is part of the table below.
    struct Case {
        const char* name;
        Mode mode;
        Match match;
        Vector2 reference;
        float matchWidthOrHeight, scaleFactor;
        int width, height;
        float dpi, expected;
    };
    const Vector2 desk{1280, 800};
    // Degenerate input still has to give a usable scale: a reference width of 0 gives 1, a density
    // of 0 counts as 96 dpi, and a factor of 0 is raised to 0.01.
    const std::vector<Case> cases = {
        {"16:10 at its reference, width", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight,
         desk, 0, 1, 1280, 800, 96, 1},
        {"16:10 at its reference, blend", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight,
         desk, 0.5f, 1, 1280, 800, 96, 1},
        {"16:10 at its reference, height", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight,
         desk, 1, 1, 1280, 800, 96, 1},
        {"16:10 at twice its reference", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, desk,
         0.5f, 1, 2560, 1600, 96, 2},
        {"9:16, width", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, desk, 0, 1, 720, 1280,
         96, 0.5625f},
        {"9:16, height", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, desk, 1, 1, 720,
         1280, 96, 1.6f},
        // The geometric mean of 0.5625 and 1.6, not their average (1.08125).
        {"9:16, blended in log space", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, desk,
         0.5f, 1, 720, 1280, 96, std::sqrt(0.5625f * 1.6f)},
        {"16:10 against a 1920 × 1080 reference",
         Mode::ScaleWithScreenSize,
         Match::MatchWidthOrHeight,
         {1920, 1080},
         0.5f,
         1,
         1280,
         800,
         96,
         std::sqrt((1280.0f / 1920) * (800.0f / 1080))},
        {"density plays no part when scaling with the screen", Mode::ScaleWithScreenSize,
         Match::MatchWidthOrHeight, desk, 0, 1, 1280, 800, 192, 1},
        {"a match beyond 1 reads as 1", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, desk,
         3, 1, 720, 1280, 96, 1.6f},
        {"9:16, expand", Mode::ScaleWithScreenSize, Match::Expand, desk, 0, 1, 720, 1280, 96,
         0.5625f},
        {"9:16, shrink", Mode::ScaleWithScreenSize, Match::Shrink, desk, 0, 1, 720, 1280, 96, 1.6f},
        {"no reference size",
         Mode::ScaleWithScreenSize,
         Match::MatchWidthOrHeight,
         {0, 800},
         0,
         1,
         1280,
         800,
         96,
         1},
        {"constant pixels at 96 dpi", Mode::ConstantPixelSize, Match::MatchWidthOrHeight, desk, 0,
         1, 1280, 800, 96, 1},
        {"constant pixels at 192 dpi", Mode::ConstantPixelSize, Match::MatchWidthOrHeight, desk, 0,
         1, 1280, 800, 192, 2},
        {"constant pixels at 192 dpi on a phone", Mode::ConstantPixelSize,
         Match::MatchWidthOrHeight, desk, 0, 1, 720, 1280, 192, 2},
        {"constant pixels, own factor at 192 dpi", Mode::ConstantPixelSize,
         Match::MatchWidthOrHeight, desk, 0, 1.5f, 1280, 800, 192, 3},
        {"constant pixels, unknown density", Mode::ConstantPixelSize, Match::MatchWidthOrHeight,
         desk, 0, 1, 1280, 800, 0, 1},
        {"constant pixels, no factor", Mode::ConstantPixelSize, Match::MatchWidthOrHeight, desk, 0,
         0, 1280, 800, 96, 0.01f},
    };
    for (const Case& c : cases) {
        CanvasScaler scaler;
        scaler.uiScaleMode = c.mode;
        scaler.screenMatchMode = c.match;
        scaler.referenceResolution = c.reference;
        scaler.matchWidthOrHeight = c.matchWidthOrHeight;
        scaler.scaleFactor = c.scaleFactor;
        // The tolerance is far below the gap between the blended 0.9487 and the plain average
        // 1.08125, so a wrong kind of blend fails.
        EXPECT_NEAR(scaler.ScaleFor(c.width, c.height, c.dpi), c.expected, 1e-4f) << c.name;
    }
}

}  // namespace
