/*
 * Captures a small scene through RTManager and checks the pictures, the sharing and lifetime of
 * the screen target, and the resizing of textures. BackdropScene sets up a camera, a ball and the
 * manager. BlurredByHand takes the manager's plain capture and runs the blur passes itself, so
 * that a blurred capture can be compared with it pixel by pixel. Both use the same blur material,
 * so each run leaves its last radius there for the next reader.
 */
#include "photos/RTManager.h"

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"

using namespace Engine;
using ::UI::BlurredBackground::RTManager;

namespace {

// A white sphere on a dark blue ground before one camera, and the scene's RTManager.
struct BackdropScene {
    // Declared first, so the harness is built before the materials and the mesh and destroyed
    // after them.
    Engine::Testing::Harness h;
    Material blur{"Blur"};
    Material white{"Unlit"};
    std::unique_ptr<Mesh> sphere = Mesh::Create(Mesh::Primitive::Sphere);
    Camera* camera = nullptr;
    RTManager* manager = nullptr;

    // Static because the constructor calls it to build `h`, before the other members exist.
    static Engine::Testing::HarnessOptions Options() {
        Engine::Testing::HarnessOptions o;
        o.graphics = true;
        o.width = 64;
        o.height = 48;
        return o;
    }
    BackdropScene() : h(Options()) {
        h.NewScene();
        camera = h.Create("Main Camera")->AddComponent<Camera>();
        camera->backgroundColor = Color(0, 0, 0.4f, 1);
        white.SetColor("_Color", Color(1, 1, 1, 1));
        GameObject* ball = h.Create("ball");
        ball->transform()->SetLocalPosition(Vector3(0, 0, 3));
        auto* renderer = ball->AddComponent<MeshRenderer>();
        renderer->mesh = sphere.get();
        renderer->sharedMaterial = &white;
        GameObject* holder = h.Create("RTManager");
        // The holder stays inactive while the component is added, so blurMaterial is already set
        // when the manager becomes active.
        holder->SetActive(false);
        manager = holder->AddComponent<RTManager>();
        manager->blurMaterial = &blur;
        holder->SetActive(true);
        h.Step();
    }
};

// Alpha is set to 255 throughout, so comparing two results compares their colours only.
std::vector<Color32> Rgb(const Texture2D& t) {
    std::vector<Color32> out = t.GetPixels32();
    for (Color32& p : out)
        p.a = 255;
    return out;
}

// The unblurred camera picture blurred by hand, one pass pair per radius.
std::vector<Color32> BlurredByHand(BackdropScene& s, const std::vector<float>& radii) {
    std::unique_ptr<Texture2D> plain = s.manager->MakeScreenShot();
    RenderTexture* a = RenderTexture::GetTemporary(64, 48);
    RenderTexture* b = RenderTexture::GetTemporary(64, 48);
    Graphics::Blit(plain.get(), a);
    for (float radius : radii) {
        s.blur.SetFloat("_Radius", radius);
        // Pass 1 draws from a to b and pass 2 back from b to a, so the result is in a after every
        // pair. With no radii, a still holds the plain picture.
        Graphics::Blit(a, b, &s.blur, 1);
        Graphics::Blit(b, a, &s.blur, 2);
    }
    Texture2D out(64, 48, TextureFormat::RGB24);
    // ReadPixels takes from the active target, so a is made active first, and cleared again before
    // it goes back to the pool.
    RenderTexture::SetActive(a);
    out.ReadPixels(Rect(0, 0, 64, 48), 0, 0);
    RenderTexture::SetActive(nullptr);
    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(b);
    return Rgb(out);
}

}  // namespace

TEST(RTManager, CapturesShareOneTargetUntilTheScreenSizeChanges) {
    BackdropScene s;
    RenderTexture* first = s.manager->MakeBlurredScreenShot();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 64);
    EXPECT_EQ(first->height(), 48);
    EXPECT_EQ(first->depth(), 0);
    s.h.Step();
    EXPECT_EQ(s.manager->MakeBlurredScreenShot(), first);
    EXPECT_EQ(s.manager->screenSize, Vector2(64, 48));

    // A Ref turns false when its object is destroyed. It shows below that the 64×48 target was
    // really destroyed, which comparing pointers could not, since a new object may get the old
    // address.
    Ref<RenderTexture> old(first);
    Graphics::device()->OnResize(40, 30);
    s.h.Step();
    RenderTexture* resized = s.manager->MakeBlurredScreenShot();
    ASSERT_NE(resized, nullptr);
    EXPECT_FALSE(old);
    EXPECT_EQ(resized->width(), 40);
    EXPECT_EQ(s.manager->fullscreenRT.get(), resized);
    EXPECT_EQ(s.manager->screenSize, Vector2(40, 30));
}

TEST(RTManager, PassPairsBlurWithGrowingRadii) {
    BackdropScene s;
    s.manager->blurIterations = 3;
    // Pair number i blurs with radius i times blurInterpolation: three pairs give 1, 2, 3 here,
    // and 0.5, 1, 1.5 once the factor is 0.5.
    s.manager->blurInterpolation = 1;
    std::shared_ptr<Texture2D> shot;
    s.manager->MakeBlurredScreenShot(shot);
    ASSERT_TRUE(shot);
    // This must be read before BlurredByHand runs, as that sets _Radius on the same material.
    EXPECT_FLOAT_EQ(s.blur.GetFloat(RTManager::Uniforms::_Radius), 3);
    EXPECT_EQ(Rgb(*shot), BlurredByHand(s, {1, 2, 3}));
    // These two mismatches show that the radii matter: a blur with a fixed radius, or one that did
    // nothing, would fail here.
    EXPECT_NE(Rgb(*shot), BlurredByHand(s, {1, 1, 1}));
    EXPECT_NE(Rgb(*shot), BlurredByHand(s, {}));

    s.manager->blurInterpolation = 0.5f;
    s.manager->MakeBlurredScreenShot(shot);
    EXPECT_EQ(Rgb(*shot), BlurredByHand(s, {0.5f, 1, 1.5f}));
}

TEST(RTManager, ABlurWithoutPassesOrMaterialLeavesThePictureAsItIs) {
    BackdropScene s;
    // With no pass pairs the capture still succeeds and equals the plain picture, whereas a
    // missing material below gives null and a log message.
    s.manager->blurIterations = 0;
    std::shared_ptr<Texture2D> shot;
    s.manager->MakeBlurredScreenShot(shot);
    EXPECT_EQ(Rgb(*shot), BlurredByHand(s, {}));

    s.manager->blurIterations = 1;
    s.manager->blurMaterial = nullptr;
    EXPECT_EQ(s.manager->MakeBlurredScreenShot(), nullptr);
    EXPECT_TRUE(s.h.log().Contains("blurMaterial"));
}

TEST(RTManager, ReadableCapturesReuseATextureOfTheScreenSize) {
    BackdropScene s;
    // Size and format both match the capture, so the pixels go into this texture and the pointer
    // stays the same.
    std::shared_ptr<Texture2D> shot = std::make_shared<Texture2D>(64, 48, TextureFormat::RGB24);
    Texture2D* same = shot.get();
    s.manager->MakeBlurredScreenShot(shot);
    EXPECT_EQ(shot.get(), same);

    // A 10×10 texture does not fit, so the caller's pointer is changed to a new 64×48 one. `kept`
    // shares the old texture, which would otherwise be destroyed at that moment.
    std::shared_ptr<Texture2D> small = std::make_shared<Texture2D>(10, 10);
    std::shared_ptr<Texture2D> kept = small;
    s.manager->MakeBlurredScreenShot(small);
    EXPECT_NE(small, kept);
    EXPECT_EQ(small->width(), 64);
    EXPECT_EQ(small->format(), TextureFormat::RGB24);
    EXPECT_EQ(kept->width(), 10);  // the caller's older texture lives on

    std::unique_ptr<Texture2D> plain = s.manager->MakeScreenShot();
    EXPECT_EQ(plain->width(), 64);
    EXPECT_EQ(plain->height(), 48);
    EXPECT_EQ(plain->GetPixels32()[0], Color32::From(Color(0, 0, 0.4f, 1)));  // a corner: ground
    EXPECT_EQ(plain->GetPixel(32, 24), Color(1, 1, 1, 1));                    // the sphere
}

TEST(RTManager, CamerasWithTargetsOfTheirOwnNeverDrawIntoTheScreenTarget) {
    BackdropScene s;
    RenderTexture own(16, 16, 24);
    Camera* other = s.h.Create("other")->AddComponent<Camera>();
    other->depth = 5;  // would draw over the main camera
    other->backgroundColor = Color(0, 1, 0, 1);
    other->targetTexture = &own;
    std::unique_ptr<Texture2D> plain = s.manager->MakeScreenShot();
    // The corner is the main camera's blue and not the green of the other camera, which would
    // cover it by drawing later.
    EXPECT_EQ(plain->GetPixels32()[0], Color32::From(Color(0, 0, 0.4f, 1)));
    // After the capture each camera has the target it had before: its own for the other one, none
    // for the main one.
    EXPECT_EQ(other->targetTexture.get(), &own);
    EXPECT_FALSE(s.camera->targetTexture);
}

// Both sides are scaled by the smaller of the two ratios, and never enlarged. For 300×100 within
// 100×20 the ratios are 1/3 and 1/5, so 1/5 gives 60×20, while 50×50 within 100×100 stays as it
// is.
TEST(RTManager, ResizeImageFitsWithinTheMaximumKeepingTheAspect) {
    struct Case {
        int w, h;
        Vector2 max;
        int expectW, expectH;
    };
    const Case cases[] = {
        {400, 200, {100, 100}, 100, 50},
        {200, 400, {100, 100}, 50, 100},
        {50, 50, {100, 100}, 50, 50},
        {300, 100, {100, 20}, 60, 20},
    };
    for (const Case& c : cases) {
        Texture2D t(c.w, c.h);
        RTManager::ResizeImage(&t, c.max);
        EXPECT_EQ(t.width(), c.expectW) << c.w << "x" << c.h;
        EXPECT_EQ(t.height(), c.expectH) << c.w << "x" << c.h;
    }
    // This harness supplies the log for the refused calls: a null texture and a maximum with a
    // zero side each log one error, and the texture keeps its size.
    Engine::Testing::Harness h;
    RTManager::ResizeImage(nullptr, {10, 10});
    Texture2D t(8, 8);
    RTManager::ResizeImage(&t, {0, 10});
    EXPECT_EQ(t.width(), 8);
    EXPECT_EQ(h.log().Count(LogLevel::Error), 2);
}

// The screen target's GPU memory lives while a backdrop shows it and goes a few frames after the
// last one closed; the next capture makes it again, in the same object.
TEST(RTManager, TheScreenTargetIsFreedOnceNoBackdropShowsIt) {
    BackdropScene s;
    RenderTexture* shot = s.manager->MakeBlurredScreenShot();
    ASSERT_NE(shot, nullptr);
    GameObject* canvas = GameObject::Create("Canvas", GameObject::TransformKind::Rect);
    canvas->AddComponent<Canvas>();
    GameObject* backdrop = GameObject::Create("Backdrop", GameObject::TransformKind::Rect);
    backdrop->transform()->SetParent(canvas->transform(), false);
    backdrop->AddComponent<RawImage>()->texture = shot;
    // Three times the pool's span passes, so the target can only have survived because the
    // RawImage shows it.
    s.h.Steps(3 * RenderTexture::kPoolFrames);
    EXPECT_TRUE(shot->IsCreated()) << "shown";

    backdrop->SetActive(false);
    // One frame more than the pool's span, counted from when the backdrop was hidden.
    s.h.Steps(RenderTexture::kPoolFrames + 1);
    EXPECT_FALSE(shot->IsCreated()) << "no longer shown";
    // Only the GPU memory is gone. The object stays, so pointers to it remain valid and the next
    // capture fills the same one.
    EXPECT_EQ(s.manager->fullscreenRT.get(), shot);
    EXPECT_EQ(RenderTexture::pooledCount(), 0) << "the blur's scratch target went too";

    EXPECT_EQ(s.manager->MakeBlurredScreenShot(), shot);
    EXPECT_TRUE(shot->IsCreated());
}
