/*
 * Drives panel backdrops through real frames of a 32×24 harness with graphics on. Enabling a panel
 * hides its image at once; the capture is made at the end of the frame, so the tests look at the
 * image once before and once after a step. A finished capture lands in the manager's one
 * fullscreenRT, which every open backdrop shares. Each test builds its own PanelScene, which puts
 * the camera and the manager with its material in place before any panel exists.
 */
#include "photos/BlurredBackground.h"

#include <gtest/gtest.h>

#include "photos/RTManager.h"
#include "platform/render/Camera.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using UI::BlurredBackground::BlurredBackground;
using UI::BlurredBackground::RTManager;

namespace {

// A camera, the scene's RTManager and panels that each carry a backdrop with its own image.
struct PanelScene {
    // Declared ahead of the material, so the harness is already up when the material and the rest
    // of the scene are built.
    Engine::Testing::Harness h;
    Material blur{"Blur"};
    RTManager* manager = nullptr;

    static Engine::Testing::HarnessOptions Options() {
        Engine::Testing::HarnessOptions o;
        o.graphics = true;
        o.width = 32;
        o.height = 24;
        return o;
    }
    PanelScene() : h(Options()) {
        h.NewScene();
        h.Create("Main Camera")->AddComponent<Camera>();
        GameObject* holder = h.Create("RTManager");
        manager = holder->AddComponent<RTManager>();
        manager->blurMaterial = &blur;
        h.Step();
    }
    // An inactive panel whose backdrop shows in an image on an object beside it.
    BlurredBackground* Panel(const std::string& name) {
        GameObject* panel = h.Create(name);
        // Switched off before the component is added, so the backdrop does not enable itself while
        // its image is still unset.
        panel->SetActive(false);
        auto* backdrop = panel->AddComponent<BlurredBackground>();
        backdrop->image = h.Create(name + " image")->AddComponent<RawImage>();
        return backdrop;
    }
    // Reads the image object's own flag, which its parents do not affect; that matters once
    // DiscardBackground has put the image under the panel.
    static bool Shown(BlurredBackground* b) { return b->image->gameObject()->activeSelf(); }
};

}  // namespace

TEST(BlurredBackground, ShowsTheBlurredCaptureAfterTheEndOfTheFrame) {
    PanelScene s;
    BlurredBackground* backdrop = s.Panel("panel");
    EXPECT_TRUE(PanelScene::Shown(backdrop));  // not created yet: nothing hidden
    backdrop->gameObject()->SetActive(true);
    EXPECT_FALSE(PanelScene::Shown(backdrop));
    s.h.Step();
    ASSERT_TRUE(PanelScene::Shown(backdrop));
    // Pointers are compared: the backdrop and its image hold the manager's target itself, not a
    // copy.
    EXPECT_EQ(backdrop->background.get(), s.manager->fullscreenRT.get());
    EXPECT_EQ(backdrop->image->texture.get(), s.manager->fullscreenRT.get());

    // Each enabling hides it at once and shows a new capture after the frame.
    backdrop->SetEnabled(false);
    EXPECT_TRUE(PanelScene::Shown(backdrop));  // disabling leaves the image alone
    backdrop->SetEnabled(true);
    EXPECT_FALSE(PanelScene::Shown(backdrop));
    s.h.Step();
    EXPECT_TRUE(PanelScene::Shown(backdrop));
}

TEST(BlurredBackground, ASecondPanelsCaptureShowsBehindBothPanels) {
    PanelScene s;
    BlurredBackground* first = s.Panel("first");
    BlurredBackground* second = s.Panel("second");
    first->gameObject()->SetActive(true);
    s.h.Step();
    second->gameObject()->SetActive(true);
    s.h.Step();
    EXPECT_TRUE(PanelScene::Shown(first));
    EXPECT_TRUE(PanelScene::Shown(second));
    // The first panel was not captured again, yet both images point at the same texture, so the
    // second capture is what now lies behind both.
    EXPECT_EQ(first->image->texture.get(), second->image->texture.get());
}

TEST(BlurredBackground, StaysHiddenWhenThePanelClosesOrTheBlurCannotRun) {
    PanelScene s;
    BlurredBackground* closed = s.Panel("closed");
    closed->gameObject()->SetActive(true);
    // The image was hidden on enabling and the panel closes before the capture, so nothing shows
    // it again and no background is taken.
    closed->gameObject()->SetActive(false);  // before the end of the frame
    s.h.Step();
    EXPECT_FALSE(PanelScene::Shown(closed));
    EXPECT_FALSE(closed->background);

    s.manager->blurMaterial = nullptr;
    BlurredBackground* unblurred = s.Panel("unblurred");
    unblurred->gameObject()->SetActive(true);
    s.h.Step();
    EXPECT_FALSE(PanelScene::Shown(unblurred));
    EXPECT_TRUE(s.h.log().Contains("blurMaterial"));

    BlurredBackground* noImage = s.Panel("no image");
    // Destroyed at once, before enabling, so the backdrop finds no live image. The log line names
    // the panel object, here called "no image".
    Object::DestroyImmediate(noImage->image->gameObject());
    noImage->gameObject()->SetActive(true);
    s.h.Step();
    EXPECT_TRUE(s.h.log().Contains("BlurredBackground on no image: no image is set"));
}

TEST(BlurredBackground, DiscardHidesTheImageAndPutsItUnderThePanel) {
    PanelScene s;
    BlurredBackground* backdrop = s.Panel("panel");
    backdrop->gameObject()->SetActive(true);
    s.h.Step();
    // A position off the origin, so a reset during the change of parent would show.
    backdrop->image->transform()->SetLocalPosition(Vector3(5, 0, 0));
    backdrop->DiscardBackground();
    EXPECT_FALSE(PanelScene::Shown(backdrop));
    EXPECT_EQ(backdrop->image->transform()->parent(), backdrop->transform());
    EXPECT_EQ(backdrop->image->transform()->localPosition(), Vector3(5, 0, 0));
}
