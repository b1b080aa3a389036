/*
 * Checks which match value the controller leaves on a canvas scaler, by running real frames on
 * screens of chosen sizes. Each case gets its own harness, loads a canvas with the controller
 * beside a scaler, and steps one frame before reading the result. The other test leaves the scaler
 * out and looks for the message in the log.
 */
#include "ui/CanvasScalerController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/testing/Harness.h"
#include "platform/ui/CanvasScaler.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

TEST(CanvasScalerController, SwitchesToWidthMatchingOnScreensTwiceAsTallAsWide) {
    struct Case {
        int width, height;
        float match;
    };
    // Height over width decides: 2160 / 1080 = 2 gives 0, while 2159 / 1080 is about 1.999 and
    // gives 1, so the limit itself counts as tall.
    const std::vector<Case> cases = {
        {1080, 2160, 0},                   // exactly 2
        {1080, 2159, 1},                   // just under
        {1440, 3200, 0}, {2160, 1080, 1},  // landscape
        {1280, 800, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        HarnessOptions o;
        o.width = c.width;
        o.height = c.height;
        Harness h(o);
        // The match is authored as 1, so a 0 after the first step can only have come from the
        // controller.
        const std::string scene = R"({"objects": [{"name": "Canvas", "rect": {},
            "components": [{"type": "Canvas"},
                           {"type": "CanvasScaler", "uiScaleMode": 1,
                            "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1},
                           {"type": "CanvasScalerController"}]}]})";
        std::string error;
        ASSERT_TRUE(SceneLoader::LoadText(scene, "Scaler.json", h.NewScene(), &error)) << error;
        auto* scaler = GameObject::Find("Canvas")->GetComponent<CanvasScaler>();
        h.Step();
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match);
        // Only the first frame decides: an authored change later stays.
        scaler->matchWidthOrHeight = 0.5f;
        // 0.5 is neither of the two outcomes, so a second decision in this frame would show as 0
        // or 1.
        h.Step();
        EXPECT_EQ(scaler->matchWidthOrHeight, 0.5f);
    }
}

TEST(CanvasScalerController, WithoutAScalerSaysSoAndDoesNothing) {
    Harness h;
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadText(
        R"({"objects": [{"name": "Lonely", "components": [{"type": "CanvasScalerController"}]}]})",
        "Lonely.json", h.NewScene(), &error))
        << error;
    h.Step();
    EXPECT_TRUE(h.log().Contains("CanvasScalerController on Lonely needs a CanvasScaler"));
}

}  // namespace
