// Tweens over stepped frames: the values at given times for each curve and kind of target,
// landing and the callback, cancelling, a target or owner destroyed mid-way, and unscaled time
// while the game is paused.
#include "platform/ui/Tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/testing/Harness.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

using namespace Engine;

namespace {

// Stands for the button or screen that starts a tween.
class Owner : public Behaviour {};

// An eighth is exact in binary, so frame times add up without rounding error: four frames are
// exactly 0.5 s and eight exactly 1 s, and tweens of those lengths land on a known frame.
constexpr double kFrame = 0.125;  // eight frames a second

}  // namespace

TEST(Tween, ScalesAlongItsCurveAndLandsOnTheTargetOnce) {
    for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::OutBack, Ease::OutElastic}) {
        SCOPED_TRACE(int(ease));
        Testing::Harness h;
        h.NewScene();
        GameObject* button = h.Create("Button");
        auto* owner = button->AddComponent<Owner>();
        int completions = 0;
        // The z target equals the starting z, so z must stay at 1 throughout, even on curves that
        // overshoot.
        Tween tween = Tween::Scale(*owner, *button->transform(), Vector3(2, 2, 1), 1.0f,
                                   {ease, false, [&] { ++completions; }});
        EXPECT_EQ(button->transform()->localScale(), Vector3(1, 1, 1)) << "starts where it is";
        EXPECT_TRUE(tween.playing());
        for (int frame = 1; frame <= 7; ++frame) {
            h.Step(kFrame);
            // With a duration of 1 s, elapsed time is also the curve's input, and going from 1 to
            // 2 adds the eased value directly. At frame 2, Linear gives 1 + 0.25 = 1.25.
            const float want = 1 + Evaluate(ease, float(frame * kFrame));
            EXPECT_NEAR(button->transform()->localScale().x, want, 1e-4f) << "frame " << frame;
            EXPECT_FLOAT_EQ(button->transform()->localScale().z, 1);
        }
        // Seven frames reach 0.875 s, so the callback must not have run yet; the eighth lands the
        // tween.
        EXPECT_EQ(completions, 0);
        h.Step(kFrame);
        EXPECT_EQ(button->transform()->localScale(), Vector3(2, 2, 1));
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tween.playing());
        // Writes a value the tween never produces, so that a tween still running would give itself
        // away by overwriting it.
        button->transform()->SetLocalScale(Vector3(3, 3, 3));
        h.Steps(4, kFrame);
        EXPECT_EQ(button->transform()->localScale(), Vector3(3, 3, 3)) << "a landed tween is done";
        EXPECT_EQ(completions, 1);
    }
}

TEST(Tween, MovesAndFadesEachKindOfTarget) {
    Testing::Harness h;
    h.NewScene();
    GameObject* panel = GameObject::Create("Panel", GameObject::TransformKind::Rect);
    auto* rect = dynamic_cast<RectTransform*>(panel->transform());
    auto* image = panel->AddComponent<UI::Image>();
    auto* group = panel->AddComponent<CanvasGroup>();
    GameObject* sign = h.Create("Sign");
    sign->transform()->SetLocalPosition(Vector3(1, 0, 0));
    auto* owner = sign->AddComponent<Owner>();
    rect->SetAnchoredPosition(Vector2(-400, 0));
    image->color = Color(1, 1, 1, 0);

    // `start` is a function so that each tween begins only when its row is reached. Tweens created
    // while the table is built would all advance during the first row's frames.
    struct Case {
        const char* name;
        std::function<Tween()> start;
        std::function<float()> read;
        float from, end;
    };
    // The `from` values repeat the state set up above. The last row passes the canvas group as
    // both owner and target.
    const Case cases[] = {
        {"local position",
         [&] {
             return Tween::LocalPosition(*owner, *sign->transform(), {5, 2, 0}, 0.5f);
         },
         [&] { return sign->transform()->localPosition().x; }, 1, 5},
        {"anchored position (slide-in)",
         [&] {
             return Tween::AnchoredPosition(*owner, *rect, {0, 0}, 0.5f);
         },
         [&] { return rect->anchoredPosition().x; }, -400, 0},
        {"graphic alpha", [&] { return Tween::Fade(*owner, *image, 1, 0.5f); },
         [&] { return image->color.a; }, 0, 1},
        {"canvas group alpha", [&] { return Tween::Fade(*group, *group, 0, 0.5f); },
         [&] { return group->alpha; }, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tween tween = c.start();
        (void)tween;
        // Two frames are 0.25 s, half of the duration. The slide-in should then read -400 + 400 *
        // 0.75 = -100, and the local position 1 + 4 * 0.75 = 4.
        h.Steps(2, kFrame);
        // The default curve, OutQuad, is three quarters of the way there at half the time.
        EXPECT_NEAR(c.read(), c.from + (c.end - c.from) * 0.75f, 1e-4f);
        h.Steps(2, kFrame);
        EXPECT_FLOAT_EQ(c.read(), c.end);
    }
}

TEST(Tween, CancelLeavesTheValueWhereItIsAndSkipsTheCallback) {
    Testing::Harness h;
    h.NewScene();
    GameObject* button = h.Create("Button");
    auto* owner = button->AddComponent<Owner>();
    bool completed = false;
    Tween tween = Tween::Scale(*owner, *button->transform(), Vector3(0.8f, 0.8f, 0.8f), 1.0f,
                               {Ease::Linear, false, [&] { completed = true; }});
    h.Steps(2, kFrame);
    tween.Cancel();
    EXPECT_FALSE(tween.playing());
    const Vector3 held = button->transform()->localScale();
    // A quarter of the way from 1 to 0.8 on the linear curve: 1 - 0.2 * 0.25 = 0.95.
    EXPECT_NEAR(held.x, 0.95f, 1e-4f);
    // Ten more frames pass the tween's planned end at 1 s, so a cancelled tween that still ran
    // would have landed and called back by now.
    h.Steps(10, kFrame);
    EXPECT_EQ(button->transform()->localScale(), held);
    EXPECT_FALSE(completed);
    tween.Cancel();  // twice is harmless
    // A default-constructed tween refers to no animation; it must accept Cancel and report that it
    // is not playing.
    Tween().Cancel();
    EXPECT_FALSE(Tween().playing());
}

TEST(Tween, EndsQuietlyWhenItsTargetOrOwnerIsDestroyed) {
    for (bool destroyOwner : {false, true}) {
        SCOPED_TRACE(destroyOwner ? "owner destroyed" : "target destroyed");
        Testing::Harness h;
        h.NewScene();
        // Owner and target sit on separate objects, so that either can be destroyed while the
        // other lives on.
        GameObject* screen = h.Create("Screen");
        auto* owner = screen->AddComponent<Owner>();
        GameObject* panel = h.Create("Panel");
        auto* group = panel->AddComponent<CanvasGroup>();
        bool completed = false;
        Tween tween =
            Tween::Fade(*owner, *group, 0, 1.0f, {.onComplete = [&] { completed = true; }});
        h.Steps(2, kFrame);
        Object::Destroy(destroyOwner ? static_cast<Object*>(screen) : panel);
        // Together with the two frames before, this makes 1.75 s, well past the 1 s duration, so a
        // late write or callback would have happened by now.
        h.Steps(12, kFrame);
        EXPECT_FALSE(tween.playing());
        EXPECT_FALSE(completed);
        tween.Cancel();  // after the owner or target went
        EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
    }
}

TEST(Tween, UnscaledTweensPlayWhileTheGameIsPaused) {
    Testing::Harness h;
    h.NewScene();
    GameObject* popup = h.Create("Popup");
    auto* owner = popup->AddComponent<Owner>();
    GameObject* world = h.Create("World");
    Time::SetTimeScale(0);
    // Passes no options and so runs on scaled time, which stands still here; the next tween sets
    // the second option to true to use unscaled time.
    Tween paused = Tween::LocalPosition(*owner, *world->transform(), {4, 0, 0}, 0.5f);
    Tween menu =
        Tween::Scale(*owner, *popup->transform(), {2, 2, 2}, 0.5f, {Ease::Linear, true, nullptr});
    h.Steps(2, kFrame);
    // Half of 0.5 s on the linear curve from 1 to 2 gives 1.5.
    EXPECT_NEAR(popup->transform()->localScale().x, 1.5f, 1e-4f);
    EXPECT_EQ(world->transform()->localPosition(), Vector3(0, 0, 0)) << "scaled time stands";
    h.Steps(2, kFrame);
    EXPECT_FALSE(menu.playing());
    EXPECT_TRUE(paused.playing());
    Time::SetTimeScale(1);
    // The paused tween gained no progress during the four frames before, so it still needs its
    // full 0.5 s, which is four frames.
    h.Steps(4, kFrame);
    EXPECT_EQ(world->transform()->localPosition(), Vector3(4, 0, 0));
}

TEST(Tween, ZeroDurationLandsAtOnce) {
    Testing::Harness h;
    h.NewScene();
    GameObject* g = h.Create("Badge");
    auto* owner = g->AddComponent<Owner>();
    int completions = 0;
    // No frame is stepped in this test: the value is written and the callback runs before the call
    // returns. A callback must therefore not count on `tween` having been assigned yet.
    Tween tween =
        Tween::Scale(*owner, *g->transform(), {3, 3, 3}, 0, {.onComplete = [&] { ++completions; }});
    EXPECT_EQ(g->transform()->localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.playing());
}
