/*
 * Exercises off-screen targets: clearing, copying between them, pooling temporaries and capturing
 * a finished frame. A typical test makes a target active, draws or clears, and reads the result
 * into a CPU-side texture, since clearing and reading work on whichever target is active. That
 * target is shared static state, so tests that change it set it back to null. The fixture's
 * teardown demands an empty GL error queue and no logged errors, so a test that provokes an error
 * on purpose has to clear the log itself.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Texture2D.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

class RenderTextureTest : public ::testing::Test {
protected:
    static HarnessOptions Options() {
        HarnessOptions o;
        o.graphics = true;
        // The capture test relies on this size: its full target is also 40 by 30, so the two
        // images can be compared byte for byte.
        o.width = 40;
        o.height = 30;
        return o;
    }
    void SetUp() override { ASSERT_TRUE(h.hasGraphics()); }
    void TearDown() override {
        EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
        EXPECT_EQ(GraphicsDevice::TakeGlErrors(), "");
    }

    // Reads the whole active target.
    static std::unique_ptr<Texture2D> ReadBack(int w, int h) {
        // The caller must have made the wanted target active, and the sizes must match it. The
        // pixels arrive on the texture's CPU side, so GetPixels32 sees them without an Apply.
        auto t = std::make_unique<Texture2D>(w, h);
        t->ReadPixels(Rect(0, 0, float(w), float(h)), 0, 0);
        return t;
    }

    Harness h{Options()};
};

// Red follows the column and green the row, so a shifted or flipped copy shows. The casts hold up
// to 16 columns (15 * 17 = 255) and 9 rows (8 * 31 = 248); a larger texture would wrap and repeat
// colours.
void FillPattern(Texture2D& t) {
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            t.SetPixel(
                x, y,
                Color32(uint8_t(x * 17), uint8_t(y * 31), (x * y) % 2 ? 220 : 30, 255).ToColor());
}

}  // namespace

TEST_F(RenderTextureTest, ClearedTargetReadsBackIntoTheRequestedPlace) {
    RenderTexture target(8, 6, 24);
    RenderTexture::SetActive(&target);
    EXPECT_EQ(RenderTexture::active(), &target);
    Graphics::Clear(Color(1, 0.5f, 0, 1));

    const auto whole = ReadBack(8, 6);
    // Green 0.5 is 127.5 in bytes and is expected rounded up to 128.
    for (const Color32& p : whole->GetPixels32())
        ASSERT_EQ(p, Color32(255, 128, 0, 255));

    // A 3x2 source corner lands at (4, 3); clipping drops what falls outside either side.
    Texture2D part(6, 4);
    // Source columns -1 to 2 map to columns 4 to 7, and rows 0 and 1 to rows 3 and 4. Column -1
    // has no source, columns 6 and 7 and row 4 lie outside the 6 by 4 texture, so the single pixel
    // (5, 3) is written.
    part.ReadPixels(Rect(-1, 0, 4, 2), 4, 3);
    EXPECT_EQ(part.GetPixels32()[3 * 6 + 5], Color32(255, 128, 0, 255));
    EXPECT_EQ(part.GetPixels32()[3 * 6 + 4], Color32(0, 0, 0, 0));  // was x = -1: skipped
    EXPECT_EQ(part.GetPixels32()[2 * 6 + 5], Color32(0, 0, 0, 0));

    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(RenderTexture::active(), nullptr);
}

TEST_F(RenderTextureTest, BlitCopiesExactlyAndKeepsRowsBottomUp) {
    Texture2D source(12, 7);
    FillPattern(source);
    source.Apply();

    RenderTexture first(12, 7), second(12, 7);
    Graphics::Blit(&source, &first);
    Graphics::Blit(&first, &second);
    EXPECT_EQ(RenderTexture::active(), &second);
    EXPECT_EQ(ReadBack(12, 7)->GetPixels32(), source.GetPixels32());
    // Read the first copy as well: if each blit flipped the rows, the second flip would undo the
    // first and the check above would still pass.
    RenderTexture::SetActive(&first);
    EXPECT_EQ(ReadBack(12, 7)->GetPixels32(), source.GetPixels32());
    RenderTexture::SetActive(nullptr);
}

TEST_F(RenderTextureTest, BlitThroughAProgramSeesTheSourceAndItsTexelSize) {
    std::string error;
    // The z and w of the texel size hold the source's width and height. Divided by 255 they come
    // back as the plain bytes 10 and 5 in green and blue.
    auto program = Graphics::BuildBlitProgram(R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
void main() {
    vec4 c = texture(_MainTex, vUv);
    fragColor = vec4(1.0 - c.r, _MainTex_TexelSize.z / 255.0, _MainTex_TexelSize.w / 255.0, 1.0);
}
)",
                                              &error);
    ASSERT_NE(program, nullptr) << error;
    Texture2D source(10, 5);
    FillPattern(source);
    RenderTexture target(10, 5);
    Graphics::Blit(&source, &target, program.get());
    const auto back = ReadBack(10, 5);
    RenderTexture::SetActive(nullptr);
    const auto p = back->GetPixels32()[3 * 10 + 7];
    // Column 7 has red 7 * 17 = 119, so its inverse is 136.
    EXPECT_EQ(p.r, 255 - 7 * 17);
    EXPECT_EQ(p.g, 10);
    EXPECT_EQ(p.b, 5);

    // A draw into itself is refused, not undefined.
    h.log().Clear();
    Graphics::Blit(&target, &target);
    EXPECT_EQ(h.log().Count(LogLevel::Error), 1);
    // The error was provoked on purpose and would otherwise fail the teardown.
    h.log().Clear();
}

TEST_F(RenderTextureTest, TemporariesAreReusedBySizeAndDepth) {
    RenderTexture* a = RenderTexture::GetTemporary(16, 16, 24);
    RenderTexture* b = RenderTexture::GetTemporary(16, 16, 24);
    EXPECT_NE(a, b);  // both in use
    EXPECT_EQ(a->depth(), 24);
    RenderTexture::SetActive(a);
    Graphics::Clear(Color::red());
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(RenderTexture::active(), nullptr);  // released while active: back to the frame

    // The other texture of this size and depth is still held, so the one just released is the
    // match the pool has to hand out.
    EXPECT_EQ(RenderTexture::GetTemporary(16, 16, 24), a);
    EXPECT_NE(RenderTexture::GetTemporary(16, 16, 0), a);
    EXPECT_NE(RenderTexture::GetTemporary(16, 8, 24), a);
    // Discarding gives up the contents, not the texture: it must still take a clear and be
    // readable afterwards.
    a->DiscardContents();
    RenderTexture::SetActive(a);
    Graphics::Clear(Color::blue());
    EXPECT_EQ(ReadBack(16, 16)->GetPixels32()[0], Color32(0, 0, 255, 255));
    RenderTexture::SetActive(nullptr);

    RenderTexture own(4, 4);
    // This texture lives on the stack. The pool has to turn it away, as it could otherwise hand
    // out or free an object it does not own.
    RenderTexture::ReleaseTemporary(&own);
    EXPECT_TRUE(h.log().Contains("did not come from GetTemporary"));
    h.log().Clear();
}

// A temporary given back and not taken again is freed a few frames later, or at once on a call
// for memory; one still in use never is.
TEST_F(RenderTextureTest, TemporariesGivenBackAreFreedOnceUnused) {
    h.NewScene();
    RenderTexture* kept = RenderTexture::GetTemporary(8, 8);
    RenderTexture* blur = RenderTexture::GetTemporary(40, 30);
    blur->Create();
    // A Ref tests false once its object is destroyed, so the test can ask whether a texture was
    // freed without touching a dangling pointer.
    Ref<RenderTexture> keptRef(kept), blurRef(blur);
    RenderTexture::ReleaseTemporary(blur);
    h.Steps(RenderTexture::kPoolFrames - 1);
    ASSERT_TRUE(blurRef) << "kept for a while, for the next blur";
    EXPECT_EQ(RenderTexture::GetTemporary(40, 30), blur);
    RenderTexture::ReleaseTemporary(blur);  // given back again: the wait starts again
    h.Steps(RenderTexture::kPoolFrames - 1);
    EXPECT_TRUE(blurRef);
    // With the steps above this makes kPoolFrames + 1 frames since the second release, which is
    // past the limit.
    h.Steps(2);
    EXPECT_FALSE(blurRef) << "freed";
    EXPECT_TRUE(keptRef) << "in use";
    // The count includes temporaries in use: the one left is the texture still held.
    EXPECT_EQ(RenderTexture::pooledCount(), 1);

    RenderTexture* spare = RenderTexture::GetTemporary(16, 16);
    Ref<RenderTexture> spareRef(spare);
    RenderTexture::ReleaseTemporary(spare);
    // The call does not wait for the frame limit. It returns how many textures it freed, and the
    // one still held is not among them.
    EXPECT_EQ(RenderTexture::FreeUnusedTemporaries(), 1);
    EXPECT_FALSE(spareRef);
    EXPECT_TRUE(keptRef);
    RenderTexture::ReleaseTemporary(kept);
}

TEST_F(RenderTextureTest, TemporariesBelongToTheirRun) {
    RenderTexture* mine = RenderTexture::GetTemporary(8, 8);
    RenderTexture::ReleaseTemporary(mine);
    {
        Harness other;  // a fresh launch has a fresh pool
        EXPECT_EQ(RenderTexture::active(), nullptr);
    }
    // Once the inner harness is gone, the outer run's pool must be back with its released texture
    // still on offer.
    EXPECT_EQ(RenderTexture::GetTemporary(8, 8), mine);
}

TEST_F(RenderTextureTest, CapturesTheFinishedFrame) {
    h.NewScene();
    auto* camera = h.Create("Camera")->AddComponent<Camera>();
    camera->backgroundColor = Color(0.2f, 0.6f, 0.4f, 1);

    RenderTexture full(40, 30), half(20, 15);
    bool captured = false;
    // The hook runs inside the step, when the frame is complete. It captures the locals by
    // reference, so they have to outlive that step.
    h.runtime().endOfFrameHooks.push_back(
        [&] { captured = Graphics::CaptureFrameInto(&full) && Graphics::CaptureFrameInto(&half); });
    h.Step();
    ASSERT_TRUE(captured);

    const Image frame = h.Capture();
    RenderTexture::SetActive(&full);
    const auto back = ReadBack(40, 30);
    // The capture is bottom row first, the frame image top row first.
    EXPECT_EQ(back->ToImage().rgba, frame.rgba);
    RenderTexture::SetActive(&half);
    // The smaller target receives the frame scaled down. A flat background stays flat, at 0.2, 0.6
    // and 0.4 times 255, which is 51, 153 and 102.
    EXPECT_EQ(Color32::From(ReadBack(20, 15)->GetPixel(10, 7)), Color32(51, 153, 102, 255));
    RenderTexture::SetActive(nullptr);

    EXPECT_FALSE(Graphics::CaptureFrameInto(nullptr));
    // Keeps anything logged for the null target out of the teardown's error count.
    h.log().Clear();
}

// Works without the harness: the runtime and device are set up by hand, so the capture can be
// tested against a frame that was cleared directly on the device.
TEST(FrameCapture, ReadsTheDeviceResolvedFrameWhenGivenTheDevice) {
    Runtime runtime;
    DeviceOptions options;
    options.width = 24;
    options.height = 16;
    options.headless = true;
    std::string error;
    auto device = GraphicsDevice::Create(options, &error);
    ASSERT_NE(device, nullptr) << error;
    Graphics::UseDevice(runtime, device.get());
    ASSERT_EQ(Graphics::device(), device.get());

    device->BeginFrame();
    device->Clear(0, 0, 1, 1);
    device->EndFrame();
    // What is bound now no longer matters: the capture reads the resolved frame.
    RenderTexture target(24, 16);
    ASSERT_TRUE(Graphics::CaptureFrameInto(&target));
    RenderTexture::SetActive(&target);
    Texture2D back(24, 16);
    back.ReadPixels(Rect(0, 0, 24, 16), 0, 0);
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(back.GetPixels32()[0], Color32(0, 0, 255, 255));
    // With no target active, ReadPixels reads the same frame.
    Texture2D direct(24, 16);
    direct.ReadPixels(Rect(0, 0, 24, 16), 0, 0);
    EXPECT_EQ(direct.GetPixels32(), back.GetPixels32());
    // Released while the device still exists, so that the GL error check below covers the release
    // too.
    target.Release();
    EXPECT_EQ(GraphicsDevice::TakeGlErrors(), "");
}
