/*
 * Checks the size a ratio fitter gives an object inside a full-screen parent, on wide and tall
 * screens. A table covers each mode with a new harness per screen shape, and a second test resizes
 * the screen under a live fitter. Sizes are read only after a step, when the fitter has acted.
 */
#include "platform/ui/RatioFitter.h"

#include <gtest/gtest.h>

#include <vector>

#include "LayoutTestSupport.h"
#include "platform/core/ScreenState.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using namespace Engine::UiTesting;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

TEST(RatioFitter, EachModeAtLandscapeAndPortrait) {
    using M = RatioFitter::AspectMode;
    // Fitting takes the largest size that stays inside: 16:9 on 1280 x 800 is bound by width, 1280
    // / (16 / 9) = 720 high, and on 720 x 1280 gives 405. Enveloping takes the smallest that
    // covers, so a square needs the longer side, 1280. The two controlling modes ignore the
    // parent: 200 / 4 = 50 and 100 * 1.5 = 150.
    struct Case {
        const char* name;
        M mode;
        float ratio;
        // The fitted size on a 1280 x 800 screen, then on 720 x 1280.
        Vector2 landscape, portrait;
    };
    // The fitted object starts 200 x 100 in the middle of a full-screen parent.
    const std::vector<Case> cases = {
        {"none leaves the size", M::None, 2, {200, 100}, {200, 100}},
        {"width controls height", M::WidthControlsHeight, 4, {200, 50}, {200, 50}},
        {"height controls width", M::HeightControlsWidth, 1.5f, {150, 100}, {150, 100}},
        {"fit a square in the parent", M::FitInParent, 1, {800, 800}, {720, 720}},
        {"fit 16:9 in the parent", M::FitInParent, 16 / 9.0f, {1280, 720}, {720, 405}},
        {"envelope the parent with a square", M::EnvelopeParent, 1, {1280, 1280}, {1280, 1280}},
        {"a ratio that is not positive reads as 1", M::FitInParent, 0, {800, 800}, {720, 720}},
    };
    for (const Case& c : cases)
        for (const bool portrait : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (portrait ? " (9:16)" : " (16:10)"));
            HarnessOptions o;
            o.width = portrait ? 720 : 1280;
            o.height = portrait ? 1280 : 800;
            Harness h(o);
            GameObject* parent = MakeFull("Parent", MakeLayoutCanvas());
            GameObject* fitted = MakeBox("Fitted", parent, {200, 100});
            auto* f = fitted->AddComponent<RatioFitter>();
            f->aspectMode = c.mode;
            f->aspectRatio = c.ratio;
            h.Step();
            const Rect got = PlaceInParent(fitted);
            const Vector2 want = portrait ? c.portrait : c.landscape;
            EXPECT_NEAR(got.width, want.x, 1e-2f);
            EXPECT_NEAR(got.height, want.y, 1e-2f);
            // Centred in the parent in every mode.
            EXPECT_NEAR(got.x + got.width / 2, float(o.width) / 2, 1e-2f);
            EXPECT_NEAR(got.y + got.height / 2, float(o.height) / 2, 1e-2f);
        }
}

TEST(RatioFitter, FollowsTheParentWhenTheScreenTurns) {
    Harness h;
    GameObject* parent = MakeFull("Parent", MakeLayoutCanvas());
    GameObject* fitted = MakeBox("Fitted", parent, {10, 10});
    auto* f = fitted->AddComponent<RatioFitter>();
    // No ratio is set, so the expected sizes rely on an untouched fitter making a square: 800 is
    // the shorter side of the first screen.
    f->aspectMode = RatioFitter::AspectMode::FitInParent;
    h.Step();
    EXPECT_NEAR(PlaceInParent(fitted).width, 800, 1e-2f);
    // Only the screen changes here, not the fitter. The 720 square is then centred in 1280,
    // leaving (1280 - 720) / 2 = 280 above it.
    h.runtime().Service<ScreenState>()->Resize(720, 1280);
    h.Step();
    EXPECT_NEAR(PlaceInParent(fitted).width, 720, 1e-2f);
    EXPECT_NEAR(PlaceInParent(fitted).y, 280, 1e-2f);
}

}  // namespace
