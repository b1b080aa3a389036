/*
 * Draws into render textures and compares the pixels read back with what is expected. One test
 * renders a scene to the screen and then to a target of the same size and wants the same picture;
 * the other runs a line through a two-pass blur at growing radii. Both read targets through one
 * helper that leaves the active target as it found it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

// The size is repeated as 160 and 100 in the first test, so the two must change together.
HarnessOptions Small() {
    HarnessOptions o;
    o.graphics = true;
    o.extraAssetRoots = {Harness::FixturesDir()};
    o.width = 160;
    o.height = 100;
    return o;
}

// The target read back as an Image with the top row first, like the screen capture.
Image ReadTarget(RenderTexture* target) {
    Texture2D pixels(target->width(), target->height());
    // ReadPixels takes its pixels from the active target, so this one is made active for the read
    // and the earlier one is put back.
    RenderTexture* previous = RenderTexture::active();
    RenderTexture::SetActive(target);
    pixels.ReadPixels(Rect(0, 0, float(target->width()), float(target->height())), 0, 0);
    RenderTexture::SetActive(previous);
    return pixels.ToImage();
}

}  // namespace

TEST(CameraTarget, ACameraDrawnIntoATargetMatchesTheScreen) {
    Harness h(Small());
    ASSERT_NE(h.LoadScene("Scenes/Placeholder"), nullptr) << h.lastError;
    h.Step();
    const Image screen = h.Capture();

    RenderTexture target(160, 100, 24);
    ASSERT_TRUE(target.Create());
    Camera::main()->targetTexture = &target;
    h.Step();
    const Image drawn = ReadTarget(&target);
    ASSERT_EQ(drawn.width, screen.width);
    ASSERT_EQ(drawn.height, screen.height);
    // The screen is multisampled and the target is not: only edge pixels may differ.
    int differing = 0;
    // Four bytes make a pixel and alpha is skipped. Leaving the channel loop at the first large
    // difference counts each pixel once.
    for (size_t i = 0; i < screen.rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(screen.rgba[i + c]) - int(drawn.rgba[i + c])) > 3) {
                ++differing;
                break;
            }
    // The limit is 320 of the 16000 pixels.
    EXPECT_LT(differing, 160 * 100 / 50) << "more than the outline's pixels differ";
    EXPECT_EQ(Camera::main()->pixelWidth(), 160);
}

// A one-pixel white column blurred through the two passes spreads wider as "_Radius" grows.
TEST(CameraTarget, TwoPassBlurSpreadsWithItsRadius) {
    Harness h(Small());
    h.NewScene();
    Texture2D line(64, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 64; ++x)
            line.SetPixel(x, y, x == 32 ? Color::white() : Color::black());
    line.Apply();
    Material blur("Blur");
    int previousSpread = 0;
    for (float radius : {1.0f, 2.0f, 3.0f}) {
        RenderTexture a(64, 8, 0), b(64, 8, 0);
        ASSERT_TRUE(a.Create() && b.Create());
        Graphics::Blit(&line, &a);
        blur.SetFloat("_Radius", radius);
        // The blur goes from a to b and back to a, so neither pass reads the texture it is
        // writing.
        Graphics::Blit(&a, &b, &blur, 1);
        Graphics::Blit(&b, &a, &blur, 2);
        const Image out = ReadTarget(&a);
        int spread = 0;  // how far from the line light reaches
        for (int x = 0; x < 64; ++x)
            if (out.pixel(x, 4)[0] > 2) spread = std::max(spread, std::abs(x - 32));
        // Starting from 0, this also demands that the smallest radius spreads light beyond the
        // line's own column.
        EXPECT_GT(spread, previousSpread) << "radius " << radius;
        EXPECT_LT(out.pixel(32, 4)[0], 255) << "the line itself is softened";
        previousSpread = spread;
        // Both textures are destroyed at the end of this round, so neither may remain the active
        // target.
        RenderTexture::SetActive(nullptr);
    }
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}
