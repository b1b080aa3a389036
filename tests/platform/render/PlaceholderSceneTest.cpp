#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/testing/Harness.h"

using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

// A scene file with a camera, a sun and a lit placeholder renders it in the middle of a
// sky-coloured frame.
TEST(PlaceholderScene, RendersTheObjectAgainstTheSky) {
    HarnessOptions options;
    options.graphics = true;
    options.extraAssetRoots = {Harness::FixturesDir()};
    options.width = 320;
    options.height = 200;
    Harness h(options);
    ASSERT_TRUE(h.hasGraphics());
    ASSERT_NE(h.LoadScene("Scenes/Placeholder"), nullptr) << h.lastError;
    h.Step();
    Engine::Image frame = h.Capture();
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 200);
    const Engine::Color sky = Engine::Camera::main()->backgroundColor;
    const uint8_t* corner = frame.pixel(2, 2);
    EXPECT_NEAR(corner[0], sky.r * 255, 2);
    EXPECT_NEAR(corner[2], sky.b * 255, 2);
    const uint8_t* centre = frame.pixel(160, 100);
    EXPECT_GT(centre[0], centre[2] + 20) << "the pink placeholder, not sky or ground";
}
