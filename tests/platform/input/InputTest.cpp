#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/core/ScreenState.h"
#include "platform/testing/Harness.h"

namespace {

void ExpectRect(Engine::Rect r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

TEST(ScreenTest, SafeAreaIsTheScreenLessItsInsetsFromTheBottomLeft) {
    Engine::Testing::HarnessOptions options;
    options.width = 1000;
    options.height = 500;
    options.safeInsets = {10, 40, 20, 5};  // left, top, right, bottom
    Engine::Testing::Harness harness(options);
    ExpectRect(Engine::Screen::safeArea(), 10, 5, 970, 455);

    // The notch stays where it is when the window changes size.
    harness.runtime().Service<Engine::ScreenState>()->Resize(800, 600);
    ExpectRect(Engine::Screen::safeArea(), 10, 5, 770, 555);
    // A window smaller than its insets has an empty safe area, never a negative one.
    harness.runtime().Service<Engine::ScreenState>()->Resize(20, 30);
    EXPECT_GE(Engine::Screen::safeArea().width, 0);
    EXPECT_GE(Engine::Screen::safeArea().height, 0);
}

TEST(ScreenTest, WithoutInsetsTheSafeAreaIsTheWholeScreen) {
    Engine::Testing::HarnessOptions options;
    options.width = 640;
    options.height = 480;
    Engine::Testing::Harness harness(options);
    ExpectRect(Engine::Screen::safeArea(), 0, 0, 640, 480);
}

}  // namespace
