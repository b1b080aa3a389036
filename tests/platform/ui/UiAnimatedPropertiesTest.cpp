// Clips driving the interface: a screen fading by its canvas group while an image flashes, played
// by an animator over stepped frames and seen on the drawn frame, and a 3D text's colour.
#include "platform/ui/UiAnimatedProperties.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextMesh.h"

using namespace Engine;

TEST(UiAnimatedProperties, AClipFadesACanvasGroupAndTintsAnImageFrameByFrame) {
    Testing::Harness h;
    h.NewScene();
    GameObject* screen = h.Create("Screen");
    auto* group = screen->AddComponent<CanvasGroup>();
    GameObject* badge = h.Create("Badge");
    // The clip finds its targets by path below the animated object. This parenting makes "Badge"
    // resolve, while the empty path means the screen itself.
    badge->transform()->SetParent(screen->transform(), false);
    auto* image = badge->AddComponent<UI::Image>();
    image->color = Color(0.2f, 0.4f, 0.6f, 1);

    // One second: the group fades in, the badge's red and alpha flash, green and blue are left.
    auto controller = std::make_unique<AnimatorController>();
    auto clip = std::make_unique<AnimationClip>();
    ASSERT_TRUE(clip->SetCurve("", "CanvasGroup.alpha", AnimationCurve::Linear(0, 0, 1, 1)));
    ASSERT_TRUE(clip->SetCurve("Badge", "Graphic.color.r", AnimationCurve::Linear(0, 1, 1, 0)));
    ASSERT_TRUE(clip->SetCurve("Badge", "Graphic.color.a", AnimationCurve::Linear(0, 0.5f, 1, 1)));
    AnimatorState state;
    state.name = "FadeIn";
    // The clip moves into the controller and `clip` is null from here on, so the state takes the
    // pointer that AddClip returns.
    state.clip = controller->AddClip(std::move(clip));
    controller->states.push_back(state);
    auto* animator = screen->AddComponent<Animator>();
    // The animator is given a raw pointer, so `controller` has to stay alive while the frames
    // below are stepped.
    animator->runtimeAnimatorController = controller.get();

    struct Sample {
        int frame;  // 0.1 s each
        float alpha, red, imageAlpha;
    };
    // Frame 1 is at 0.1 s: group alpha 0.1, red 1 - 0.1 = 0.9, image alpha 0.5 + 0.5 * 0.1 = 0.55.
    // Frame 12 is past the clip's one second and expects the end values to hold, not a new loop.
    const Sample samples[] = {{1, 0.1f, 0.9f, 0.55f}, {5, 0.5f, 0.5f, 0.75f}, {12, 1, 0, 1}};
    int stepped = 0;
    for (const Sample& s : samples) {
        // Sample frames are counted from the start, so only the difference is stepped: 1, then 4,
        // then 7. The rows must stay in rising order.
        h.Steps(s.frame - stepped, 0.1);
        stepped = s.frame;
        SCOPED_TRACE("frame " + std::to_string(s.frame));
        EXPECT_NEAR(group->alpha, s.alpha, 1e-4f);
        EXPECT_NEAR(image->color.r, s.red, 1e-4f);
        EXPECT_NEAR(image->color.a, s.imageAlpha, 1e-4f);
        EXPECT_FLOAT_EQ(image->color.g, 0.4f) << "channels without a curve keep their value";
        EXPECT_FLOAT_EQ(image->color.b, 0.6f);
    }
}

TEST(UiAnimatedProperties, ColoursOfTextMeshesAndMissingComponents) {
    Testing::Harness h;
    h.NewScene();
    GameObject* sign = h.Create("Sign");
    auto* text = sign->AddComponent<UI::TextMesh>();
    GameObject* bare = h.Create("Bare");
    bare->transform()->SetParent(sign->transform(), false);

    AnimationClip clip;
    ASSERT_TRUE(clip.SetCurve("", "TextMesh.color.g", AnimationCurve::Constant(0, 1, 0.25f)));
    ASSERT_TRUE(clip.SetCurve("", "TextMesh.color.b", AnimationCurve::Constant(0, 1, 0.5f)));
    // Setting a curve checks the property name, not the object: "Bare" has neither component, yet
    // both curves are accepted, and sampling then has to skip them.
    ASSERT_TRUE(clip.SetCurve("Bare", "Graphic.color.a", AnimationCurve::Constant(0, 1, 0)));
    ASSERT_TRUE(clip.SetCurve("Bare", "CanvasGroup.alpha", AnimationCurve::Constant(0, 1, 0)));
    // An unknown property name is refused when the curve is set; "colour" does not match the
    // "color" used above.
    EXPECT_FALSE(clip.SetCurve("", "Graphic.colour.a", AnimationCurve::Constant(0, 1, 0)));
    // Sampling writes straight to the components, with no animator and no frame stepped.
    clip.SampleAnimation(sign, 0.5f);
    // Green and blue come from their own curves, while red and alpha keep the text's starting 1.
    EXPECT_EQ(text->color, Color(1, 0.25f, 0.5f, 1));
    EXPECT_EQ(bare->GetComponent<CanvasGroup>(), nullptr) << "nothing is added";
}

TEST(UiAnimatedProperties, AFadeByClipReachesTheDrawnFrame) {
    Testing::HarnessOptions o;
    o.width = 200;
    o.height = 100;
    o.graphics = true;
    Testing::Harness h(o);
    h.NewScene();
    GameObject* screen = GameObject::Create("Screen", GameObject::TransformKind::Rect);
    screen->AddComponent<Canvas>();
    auto* group = screen->AddComponent<CanvasGroup>();
    GameObject* panel = GameObject::Create("Panel", GameObject::TransformKind::Rect);
    panel->transform()->SetParent(screen->transform(), false);
    auto* rect = dynamic_cast<RectTransform*>(panel->transform());
    // Anchors at opposite corners with a zero size delta stretch the panel over the whole canvas,
    // so the pixel read at (100, 50) lies inside it.
    rect->SetAnchorMin(Vector2::zero());
    rect->SetAnchorMax(Vector2::one());
    rect->SetSizeDelta(Vector2::zero());
    panel->AddComponent<UI::Image>()->color = Color(1, 0, 0, 1);

    AnimationClip clip;
    ASSERT_TRUE(clip.SetCurve("", "CanvasGroup.alpha", AnimationCurve::Linear(0, 1, 1, 0)));
    ASSERT_TRUE(clip.SetCurve("Panel", "Graphic.color.g", AnimationCurve::Linear(0, 0, 1, 1)));
    struct Sample {
        float time;
        int red, green;  // over the black clear colour
    };
    // At 0.5 s the group's alpha is 0.5, so red is 255 * 0.5, about 128, and green, itself at
    // half, is 255 * 0.5 * 0.5, about 64. At 1 s green is at full strength, but the group's alpha
    // of 0 hides it.
    for (const Sample& s : {Sample{0, 255, 0}, Sample{0.5f, 128, 64}, Sample{1, 0, 0}}) {
        clip.SampleAnimation(screen, s.time);
        // The new values reach the picture only when a frame is drawn, so the step must come
        // between sampling and capturing.
        h.Step();
        const Engine::Image frame = h.Capture();
        const uint8_t* p = frame.pixel(100, 50);
        // The margin of 3 out of 255 leaves room for rounding to 8-bit channels.
        EXPECT_NEAR(p[0], s.red, 3) << "at " << s.time;
        EXPECT_NEAR(p[1], s.green, 3) << "at " << s.time;
        EXPECT_FLOAT_EQ(group->alpha, 1 - s.time);
    }
}
