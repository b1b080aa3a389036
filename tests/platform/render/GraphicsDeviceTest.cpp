/*
 * Checks what a headless device hands back after a frame: exact colours, row order, edge
 * smoothing, target memory, resizing and creation errors. Tests draw between BeginFrame and
 * EndFrame, read the result with ReadFrame and mostly call Present afterwards. FinishScene splits
 * a frame into a scene that may be smoothed and an interface drawn over it untouched. Devices are
 * made inside each test or loop pass, so no frame carries over from one case to the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "GlTestScene.h"

using Engine::GraphicsDevice;
using Engine::Image;
using TestScene::Headless;

namespace {

// A triangle with slanted edges and a colour per corner: any change in rasterisation or in the
// resolve shows in its pixels.
Engine::VertexData Triangle(std::vector<float> colors) {
    Engine::VertexData data;
    data.positions = {-0.9f, -0.7f, 0, 0.8f, -0.2f, 0, -0.1f, 0.9f, 0};
    data.colors = std::move(colors);
    data.indices = {0, 1, 2};
    return data;
}

// Builds a new device, program and mesh on each call, so two calls share no GL objects. Without a
// device it returns an empty image, which callers have to rule out before they compare results.
Image DrawTriangle(int samples, std::vector<float> colors, bool smooth = false) {
    auto device = Headless(64, 48, samples, smooth);
    if (!device) return {};
    auto program = TestScene::Program();
    Engine::MeshBuffers mesh;
    std::string error;
    EXPECT_TRUE(mesh.Upload(Triangle(std::move(colors)), &error)) << error;
    Image frame = TestScene::Draw(*device, *program, mesh);
    device->Present();
    return frame;
}

// Only the red byte of each pixel is looked at, so the drawing has to be pure red on black; an
// empty image gives false.
bool HasPartialCoverage(const Image& image) {
    // Edge pixels of a red triangle over black resolve to reds strictly between 0 and 255.
    for (size_t i = 0; i < image.rgba.size(); i += 4)
        if (image.rgba[i] > 0 && image.rgba[i] < 255) return true;
    return false;
}

TEST(GraphicsDeviceTest, ClearsToAColourAndReadsItBackExactly) {
    auto device = Headless(40, 30);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->width(), 40);
    EXPECT_EQ(device->height(), 30);
    EXPECT_NE(device->window(), nullptr);
    EXPECT_EQ(device->msaaSamples(), 4);

    device->BeginFrame();
    device->Clear(0.2f, 0.4f, 0.6f, 1.0f);
    device->EndFrame();
    const Image frame = device->ReadFrame();
    device->Present();

    ASSERT_EQ(frame.width, 40);
    ASSERT_EQ(frame.height, 30);
    ASSERT_EQ(frame.rgba.size(), 40u * 30 * 4);
    // i is a byte offset and i / 4 the pixel number. For i = 164 that is pixel 41, which in rows
    // of 40 is x = 1, y = 1. The expected bytes are the clear colour times 255: 0.2 gives 51, 0.4
    // gives 102 and 0.6 gives 153.
    for (size_t i = 0; i < frame.rgba.size(); i += 4)
        ASSERT_EQ(TestScene::Pixel(frame, int(i / 4 % 40), int(i / 4 / 40)),
                  (std::array<int, 4>{51, 102, 153, 255}))
            << "pixel " << i / 4;
    // The resolved frame stays readable after the swap.
    EXPECT_EQ(device->ReadFrame().rgba, frame.rgba);
    EXPECT_EQ(GraphicsDevice::TakeGlErrors(), "");
}

TEST(GraphicsDeviceTest, TwoRunsGiveIdenticalBytes) {
    const std::vector<float> colors = {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 0.5f};
    const Image first = DrawTriangle(4, colors);
    const Image second = DrawTriangle(4, colors);
    // Two empty images would compare equal, so a device that could not be made must not pass as a
    // match.
    ASSERT_FALSE(first.rgba.empty());
    EXPECT_TRUE(first.rgba == second.rgba);
}

TEST(GraphicsDeviceTest, EdgesAreSoftenedOnlyWhenAsked) {
    // All corners have the same red, so the interior is exactly 255 and the background 0. Anything
    // between them can only come from an edge.
    const std::vector<float> red = {1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1};
    struct Case {
        int samples;
        bool smooth;
        bool soft;
    };
    // Multisampling softens edges by itself, and smoothing does so without samples. Only the case
    // with neither must keep them hard.
    for (const Case& c :
         {Case{4, false, true}, Case{2, false, true}, Case{0, false, false}, Case{0, true, true}}) {
        SCOPED_TRACE(std::to_string(c.samples) + (c.smooth ? " samples, smoothed" : " samples"));
        EXPECT_EQ(HasPartialCoverage(DrawTriangle(c.samples, red, c.smooth)), c.soft);
    }
}

TEST(GraphicsDeviceTest, WhatIsDrawnAfterTheSceneIsNotSmoothed) {
    // The interface is drawn after FinishScene: its hard edges (text) stay exactly as drawn,
    // while a triangle drawn before it is smoothed.
    const std::vector<float> red = {1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1};
    for (const bool scene : {true, false}) {
        SCOPED_TRACE(scene ? "drawn in the scene" : "drawn over the scene");
        // With no samples, smoothing is the only thing that can produce partial coverage here.
        auto device = Headless(64, 48, 0, true);
        ASSERT_TRUE(device);
        auto program = TestScene::Program();
        Engine::MeshBuffers mesh;
        ASSERT_TRUE(mesh.Upload(Triangle(red)));
        device->BeginFrame();
        device->Clear(0, 0, 0, 1);
        const float white[] = {1, 1, 1, 1};
        // The same triangle is drawn on either side of FinishScene, so only its place in the frame
        // differs between the two passes.
        if (!scene) device->FinishScene();
        // Bound after the possible FinishScene, so the draw does not depend on which program that
        // call leaves current.
        program->Use();
        program->SetVec4("uTint", white);
        program->SetInt("uMode", 0);
        mesh.Draw();
        if (scene) device->FinishScene();
        device->EndFrame();
        // The expected value is the loop variable itself: soft edges when drawn in the scene, hard
        // ones when drawn over it.
        EXPECT_EQ(HasPartialCoverage(device->ReadFrame()), scene);
        device->Present();
        EXPECT_EQ(GraphicsDevice::TakeGlErrors(), "");
    }
}

TEST(GraphicsDeviceTest, SmoothingLeavesFlatAreasAsDrawn) {
    // A frame without edges reads back exactly through each way of finishing it.
    for (const auto& [samples, smooth] : {std::pair{4, false}, {0, false}, {0, true}}) {
        SCOPED_TRACE(std::to_string(samples) + (smooth ? " samples, smoothed" : " samples"));
        auto device = Headless(24, 16, samples, smooth);
        ASSERT_TRUE(device);
        EXPECT_EQ(device->smoothsEdges(), smooth);
        device->BeginFrame();
        device->Clear(0.2f, 0.4f, 0.6f, 1.0f);
        device->EndFrame();
        const Image frame = device->ReadFrame();
        device->Present();
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 24; ++x)
                ASSERT_EQ(TestScene::Pixel(frame, x, y), (std::array<int, 4>{51, 102, 153, 255}))
                    << x << "," << y;
        EXPECT_EQ(device->ReadFrame().rgba, frame.rgba) << "still readable after the swap";
        EXPECT_EQ(GraphicsDevice::TakeGlErrors(), "");
    }
}

// Headless, a frame is finished into the copy that is read: smoothing draws the scene there
// and the interface over it, with no full-size target of its own between them.
TEST(GraphicsDeviceTest, FrameTargetsAreTheFrameTheDepthAndOneCopy) {
    // One plane is 24 x 16 pixels at 4 bytes, or 1536 bytes. Four samples need colour and depth
    // for each sample plus the copy: 8 + 1 planes, 13824 bytes. Without samples it is frame and
    // depth, 3072 bytes, and smoothing adds the copy for 4608.
    const size_t plane = 24 * 16 * 4;
    const struct {
        int samples;
        bool smooth;
        size_t bytes;  // after a frame has been finished and read
    } cases[] = {{4, false, 4 * 2 * plane + plane}, {0, false, 2 * plane}, {0, true, 3 * plane}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.samples) + (c.smooth ? " samples, smoothed" : " samples"));
        auto device = Headless(24, 16, c.samples, c.smooth);
        ASSERT_TRUE(device);
        device->BeginFrame();
        device->Clear(0.2f, 0.4f, 0.6f, 1.0f);
        device->FinishScene();
        // Clearing again after FinishScene puts something in the interface part too, so both parts
        // of the frame have been used when the bytes are counted.
        device->Clear(0.2f, 0.4f, 0.6f, 1.0f);
        device->EndFrame();
        EXPECT_EQ(TestScene::Pixel(device->ReadFrame(), 3, 3),
                  (std::array<int, 4>{51, 102, 153, 255}));
        // Checked after ReadFrame, because the expected sizes include the copy that is read.
        EXPECT_EQ(device->targetBytes(), c.bytes);
        device->Present();
        EXPECT_EQ(GraphicsDevice::TakeGlErrors(), "");
    }
}

TEST(GraphicsDeviceTest, FrameRowsRunTopToBottom) {
    auto device = Headless(16, 16);
    ASSERT_TRUE(device);
    auto program = TestScene::Program();
    Engine::MeshBuffers upperHalf;
    // Clip space has y pointing up, so y from 0 to 1 is the upper half. It must arrive in the
    // first rows of the image: row 0 is white and row 15 keeps the black clear. Unflipped GL rows
    // would swap the two.
    ASSERT_TRUE(upperHalf.Upload(TestScene::Rectangle(-1, 0, 1, 1)));
    const Image frame = TestScene::Draw(*device, *program, upperHalf);
    EXPECT_EQ(TestScene::Pixel(frame, 3, 0), (std::array<int, 4>{255, 255, 255, 255}));
    EXPECT_EQ(TestScene::Pixel(frame, 3, 15), (std::array<int, 4>{0, 0, 0, 255}));
}

TEST(GraphicsDeviceTest, ResizeReallocatesTheFrame) {
    auto device = Headless(32, 32);
    ASSERT_TRUE(device);
    device->OnResize(50, 20);
    EXPECT_EQ(device->width(), 50);
    EXPECT_EQ(device->height(), 20);
    device->BeginFrame();
    device->Clear(1, 0, 0, 1);
    device->EndFrame();
    const Image frame = device->ReadFrame();
    EXPECT_EQ(frame.width, 50);
    EXPECT_EQ(frame.height, 20);
    // The last pixel of the new size; x = 49 lies outside the old width of 32.
    EXPECT_EQ(TestScene::Pixel(frame, 49, 19), (std::array<int, 4>{255, 0, 0, 255}));
    device->OnResize(0, 10);  // ignored
    EXPECT_EQ(device->width(), 50);
    EXPECT_EQ(GraphicsDevice::TakeGlErrors(), "");
}

TEST(GraphicsDeviceTest, NoDisplayNamesTheHeadlessFlag) {
    const char* saved = std::getenv("SDL_VIDEODRIVER");
    // Copied before setenv, which may invalidate the pointer returned by getenv. Afterwards saved
    // is only tested for null, to tell an unset variable from an empty one.
    const std::string previous = saved ? saved : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    std::string error;
    auto device = GraphicsDevice::Create(Engine::DeviceOptions{}, &error);
    // Restored before the checks, so that later tests in this process see the environment as it
    // was.
    if (saved)
        setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    EXPECT_FALSE(device);
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    // The message has to stay on one line.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

TEST(GraphicsDeviceTest, BadSizeIsAnError) {
    Engine::DeviceOptions options;
    options.headless = true;
    // Only the width is set; the 800 in the expected text is the default height.
    options.width = 0;
    std::string error;
    EXPECT_FALSE(GraphicsDevice::Create(options, &error));
    EXPECT_NE(error.find("0x800"), std::string::npos) << error;
}

}  // namespace
