// Captures read their target after the cameras drew into it. On a tile-based GPU a discard in
// between leaves undefined pixels; here every discard paints the target a marker colour, so a
// capture that discards before reading shows that colour instead of the scene.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "PhotoTestSupport.h"
#include "photos/RTManager.h"
#include "photos/ScreenshotsController.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/testing/Harness.h"

using Engine::Color;
using Engine::RenderTexture;
using Engine::Texture2D;
using Engine::Testing::Harness;
using Project::App::ScreenshotsController;
using UI::BlurredBackground::RTManager;

namespace {

// At 64×48 the pixel (32, 24) read by the cases below lies in the middle of the capture.
Engine::Testing::HarnessOptions Graphics() {
    Engine::Testing::HarnessOptions o;
    o.graphics = true;
    o.width = 64;
    o.height = 48;
    return o;
}

// The bounds leave room for small losses from JPEG and blurring. The discard marker is also high
// in red and low in green, so the blue bound is what tells it from the scene.
bool IsRed(const Color& c) {
    return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f;
}

struct CaptureScene {
    Harness h{Graphics()};
    Engine::Camera* camera = nullptr;
    Engine::Material blur{"Blur"};
    CaptureScene() {
        h.NewScene();
        // A static switch, set before the first frame is drawn so that every discard in the scene
        // leaves the marker.
        RenderTexture::SetDiscardsLoseContents(true);
        camera = h.Create("Camera")->AddComponent<Engine::Camera>();
        // The scene holds nothing but this camera, so its clear colour fills the frame, and a blur
        // of plain red is still red.
        camera->backgroundColor = Color(1, 0, 0, 1);
        h.Step();
    }
    RTManager* Manager() {
        RTManager* manager = RTManager::Instance();
        manager->blurMaterial = &blur;
        return manager;
    }
};

}  // namespace

// Proves the marker itself: red and blue high, green low. If a discard changed nothing, the
// capture test would pass whatever order the captures used.
TEST(DiscardBeforeRead, ADiscardedTargetReadsAsTheMarkerColour) {
    CaptureScene s;
    RenderTexture target(8, 8, 24);
    // ReadPixels reads from the active target, so this one has to be active before the read.
    RenderTexture::SetActive(&target);
    target.DiscardContents();
    Texture2D read(8, 8, Engine::TextureFormat::RGB24);
    read.ReadPixels(Engine::Rect(0, 0, 8, 8), 0, 0);
    // The target is a local, so it is released as the active one before it goes out of scope.
    RenderTexture::SetActive(nullptr);
    const Color c = read.GetPixel(4, 4);
    EXPECT_GT(c.r, 0.9f);
    EXPECT_LT(c.g, 0.1f);
    EXPECT_GT(c.b, 0.9f);
}

// Twice each: the second capture reuses the kept target of the first.
TEST(DiscardBeforeRead, EveryCaptureReadsWhatTheCamerasDrew) {
    struct Case {
        const char* name;
        std::function<Color(CaptureScene&)> capture;
    };
    const Case cases[] = {
        {"photo store",
         [](CaptureScene& s) {
             ScreenshotsController* store = ScreenshotsController::Instance();
             store->SetClock(PhotoTest::SteppingClock());
             store->Load();
             std::string path;
             // The callback writes to a local of this lambda, so the steps that let the capture
             // finish run before the lambda returns. The colour is then read back from the saved
             // file, not from the texture handed over.
             store->TakeScreenshot({s.camera}, [&](const std::string& full,
                                                   std::unique_ptr<Texture2D>) { path = full; });
             s.h.Steps(2);
             return PhotoTest::ReadJpeg(path).center;
         }},
        {"RTManager.MakeScreenShot",
         [](CaptureScene& s) { return s.Manager()->MakeScreenShot()->GetPixel(32, 24); }},
        {"RTManager.MakeBlurredScreenShot",
         [](CaptureScene& s) {
             // Starts empty in each round, so the pixel comes from the capture just made.
             std::shared_ptr<Texture2D> shot;
             s.Manager()->MakeBlurredScreenShot(shot);
             return shot->GetPixel(32, 24);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built outside the inner loop: both rounds of a case share one scene, while each case
        // starts with a new one.
        CaptureScene s;
        for (int i = 0; i < 2; ++i) {
            const Color got = c.capture(s);
            EXPECT_TRUE(IsRed(got))
                << "capture " << i << ": " << got.r << " " << got.g << " " << got.b;
        }
    }
}
