#include "platform/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "WidgetTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using namespace Engine::UI;
using Engine::Testing::Harness;

namespace {

// A 400 x 300 view at (100, 100) on screen over content of `contentSize`, whose top-left corner
// starts at the view's.
struct ScrollFixture {
    Harness h;
    ScrollRect* scroll = nullptr;
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vector2> changes;

    explicit ScrollFixture(Vector2 contentSize,
                           ScrollMovementType type = ScrollMovementType::Elastic) {
        h.NewScene();
        GameObject* root = GameObject::Create("Scroll View", GameObject::TransformKind::Rect);
        view = static_cast<RectTransform*>(root->transform());
        view->SetAnchorMin({0, 0});
        view->SetAnchorMax({0, 0});
        view->SetPivot({0, 0});
        view->SetSizeDelta({400, 300});
        view->SetAnchoredPosition({100, 100});
        GameObject* c = GameObject::Create("Content", GameObject::TransformKind::Rect);
        content = static_cast<RectTransform*>(c->transform());
        content->SetParent(view, false);
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta(contentSize);
        content->SetAnchoredPosition({0, 0});
        scroll = root->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->movementType = type;
        scroll->onValueChanged.AddListener([this](Vector2 n) { changes.push_back(n); });
        h.Step();
    }

    // Steps until the content rests, at most 20 s of frames; returns the frames taken or -1.
    int StepToRest(double dt = 1.0 / 60) {
        for (int frame = 1; frame <= int(20 / dt); ++frame) {
            h.Step(dt);
            if (scroll->velocity() == Vector2::zero()) return frame;
        }
        return -1;
    }
};

TEST(ScrollRect, NormalizedPositionSpansTheContentBeyondTheView) {
    struct Case {
        const char* name;
        Vector2 contentSize;
        Vector2 normalized;
        Vector2 anchoredPosition;  // what it puts the content at
    };
    const std::vector<Case> cases = {
        {"top left", {1000, 1000}, {0, 1}, {0, 0}},
        {"bottom right", {1000, 1000}, {1, 0}, {-600, 700}},
        {"middle", {1000, 1000}, {0.5f, 0.5f}, {-300, 350}},
        // Content no larger than the view has nowhere to go: it stays where its pivot puts it.
        {"smaller content", {200, 100}, {1, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        ScrollFixture f(c.contentSize);
        f.scroll->SetNormalizedPosition(c.normalized);
        EXPECT_NEAR(f.content->anchoredPosition().x, c.anchoredPosition.x, 1e-3f) << c.name;
        EXPECT_NEAR(f.content->anchoredPosition().y, c.anchoredPosition.y, 1e-3f) << c.name;
        if (c.contentSize.x > 400) {
            EXPECT_NEAR(f.scroll->normalizedPosition().x, c.normalized.x, 1e-4f) << c.name;
            EXPECT_NEAR(f.scroll->normalizedPosition().y, c.normalized.y, 1e-4f) << c.name;
        }
    }
}

TEST(ScrollRect, ReleasedContentCoastsAndRestsWithinItsBounds) {
    struct Case {
        ScrollMovementType type;
        bool inertia;
        float restY;  // the content's anchored y at rest
        bool passesEdge;
    };
    // Flung upwards at 3000 px/s from the top: inertia would carry it ~1500 px, past the 700 px
    // the content has to go.
    const std::vector<Case> cases = {
        {ScrollMovementType::Elastic, true, 700, true},
        {ScrollMovementType::Clamped, true, 700, false},
        {ScrollMovementType::Elastic, false, 0, false},
    };
    for (const Case& c : cases) {
        ScrollFixture f({400, 1000}, c.type);
        f.scroll->inertia = c.inertia;
        f.scroll->SetVelocity({0, 3000});
        float highest = 0;
        f.h.Step();
        const float afterOneFrame = f.content->anchoredPosition().y;
        int frames = 0;
        while (f.scroll->velocity() != Vector2::zero() && frames++ < 1200) {
            f.h.Step();
            highest = std::max(highest, f.content->anchoredPosition().y);
        }
        const std::string what = std::to_string(int(c.type)) + (c.inertia ? " inertia" : "");
        EXPECT_LT(frames, 1200) << what << ": never came to rest";
        EXPECT_FLOAT_EQ(f.content->anchoredPosition().y, c.restY) << what;
        EXPECT_EQ(highest > 700.01f, c.passesEdge) << what << " highest " << highest;
        EXPECT_EQ(f.content->anchoredPosition().x, 0) << what;
        if (c.inertia) {
            EXPECT_GT(afterOneFrame, 40) << what;
            // Reported while it moved, ending where it rests: the bottom shown.
            ASSERT_FALSE(f.changes.empty()) << what;
            EXPECT_NEAR(f.changes.back().y, 0, 1e-4f) << what;
        }
    }
}

TEST(ScrollRect, MovesWhileTheGameIsPausedAndOnlyAlongItsAxes) {
    ScrollFixture f({1000, 1000});
    f.scroll->horizontal = false;
    Time::SetTimeScale(0);
    f.scroll->SetVelocity({-2000, 1000});
    f.h.Steps(10);
    EXPECT_EQ(f.content->anchoredPosition().x, 0);
    EXPECT_GT(f.content->anchoredPosition().y, 100);
    EXPECT_EQ(f.scroll->velocity().x, 0);
}

// A 400 x 300 view at (100, 100) on a canvas, catching the pointer, over a 400 x 1000 list that
// scrolls vertically and starts with its top shown (anchored y 0; 700 shows its bottom).
struct PointerScroll {
    Harness h;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;

    static Testing::HarnessOptions AtDpi(float dpi) {
        Testing::HarnessOptions o;
        o.dpi = dpi;
        return o;
    }

    explicit PointerScroll(ScrollMovementType type, float dpi = 96) : h(AtDpi(dpi)) {
        h.NewScene();
        RectTransform* canvas = WidgetTesting::MakeCanvas();
        RectTransform* view =
            WidgetTesting::PlaceRect(canvas, "Scroll View", {100, 100}, {400, 300});
        WidgetTesting::AddImage(view);
        GameObject* c = GameObject::Create("Content", GameObject::TransformKind::Rect);
        content = static_cast<RectTransform*>(c->transform());
        content->SetParent(view, false);
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        WidgetTesting::AddImage(content)->raycastTarget = false;
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->movementType = type;
        h.Step();
    }

    float y() const { return content->anchoredPosition().y; }

    // A finger pressed at (300, fromY), moved `step` px up each frame for `frames` frames.
    void Swipe(float fromY, float step, int frames, bool lift = true) {
        h.TouchDown(0, {300, fromY});
        h.Step();
        for (int i = 1; i <= frames; ++i) {
            h.TouchMove(0, {300, fromY + step * i});
            h.Step();
        }
        if (!lift) return;
        h.TouchUp(0);
        h.Step();
    }
};

TEST(ScrollRect, AFlingKeepsMovingAfterReleaseAndStopsWithinItsBounds) {
    for (ScrollMovementType type : {ScrollMovementType::Elastic, ScrollMovementType::Clamped}) {
        PointerScroll f(type);
        f.Swipe(150, 30, 6);  // 1800 px/s upwards, released
        const float atRelease = f.y();
        EXPECT_GT(atRelease, 100) << int(type);
        f.h.Steps(3);
        EXPECT_GT(f.y(), atRelease + 20) << int(type) << ": stopped at the release";
        ASSERT_TRUE(f.h.StepUntil([&] { return f.scroll->velocity() == Vector2::zero(); }, 600))
            << int(type) << ": never came to rest";
        EXPECT_GE(f.y(), 0) << int(type);
        EXPECT_LE(f.y(), 700) << int(type);
        // At rest it stays put to the last bit, so the canvas has nothing to rebuild.
        const float rest = f.y();
        Canvas* canvas = Canvas::RootCanvasesInDrawOrder().front();
        const int rebuilds = canvas->layoutRebuildCount();
        f.h.Steps(30);
        EXPECT_EQ(f.y(), rest) << int(type);
        EXPECT_EQ(canvas->layoutRebuildCount(), rebuilds) << int(type);
    }
}

TEST(ScrollRect, AHeldFingerDoesNotFling) {
    PointerScroll f(ScrollMovementType::Elastic);
    f.Swipe(150, 30, 6, false);
    f.h.Steps(30);  // held still before lifting
    f.h.TouchUp(0);
    f.h.Step();
    const float atRelease = f.y();
    f.h.Steps(30);
    EXPECT_NEAR(f.y(), atRelease, 2);
}

TEST(ScrollRect, AFingerCatchesAMovingList) {
    PointerScroll f(ScrollMovementType::Elastic);
    f.Swipe(150, 20, 4);
    f.h.Step();
    ASSERT_NE(f.scroll->velocity(), Vector2::zero());
    f.h.TouchDown(0, {300, 200});
    f.h.Step();
    const float caught = f.y();
    f.h.Steps(10);
    EXPECT_EQ(f.y(), caught);
    EXPECT_EQ(f.scroll->velocity(), Vector2::zero());
}

TEST(ScrollRect, PullingPastAnEdgeResistsAndSpringsBack) {
    struct Case {
        ScrollMovementType type;
        float maxStretch;  // how far past the top the list may go under a 200 px pull
        float minStretch;
    };
    const std::vector<Case> cases = {
        {ScrollMovementType::Elastic, 150, 40},
        {ScrollMovementType::Clamped, 0, 0},
        {ScrollMovementType::Unrestricted, 200, 180},
    };
    for (const Case& c : cases) {
        PointerScroll f(c.type);
        // Downwards from the top: the list is already at that edge.
        f.h.TouchDown(0, {300, 350});
        f.h.Step();
        for (int i = 1; i <= 20; ++i) {
            f.h.TouchMove(0, {300, 350 - 10.0f * i});
            f.h.Step();
        }
        // The drag began once past the 10 px threshold (at 20 px), so the pull is 180 px.
        const float stretch = -f.y();
        EXPECT_LE(stretch, c.maxStretch) << int(c.type);
        EXPECT_GE(stretch, c.minStretch) << int(c.type);
        f.h.TouchUp(0);
        f.h.Step();
        if (c.type == ScrollMovementType::Unrestricted) continue;
        ASSERT_TRUE(f.h.StepUntil([&] { return f.scroll->velocity() == Vector2::zero(); }, 300))
            << int(c.type);
        EXPECT_NEAR(f.y(), 0, 1e-3f) << int(c.type);
    }
}

TEST(ScrollRect, ListCaughtWhileSpringingBackStaysUnderTheFinger) {
    PointerScroll f(ScrollMovementType::Elastic);
    f.Swipe(350, -20, 10);  // pulled down past the top, released
    const float stretched = f.y();
    ASSERT_LT(stretched, -40);
    // Caught again: the drag takes hold once past the threshold, where the list then was.
    f.h.TouchDown(0, {300, 300});
    f.h.Step();
    const float pressed = f.y();
    f.h.TouchMove(0, {300, 288});
    f.h.Step();
    const float caught = f.y();
    EXPECT_NEAR(caught, pressed, 1) << "jumped when the drag took hold";
    // While held, no spring: it rests where the finger holds it.
    f.h.Steps(10);
    EXPECT_NEAR(f.y(), caught, 1);
}

TEST(ScrollRect, OnAScaledCanvasTheContentFollowsTheFingerInScreenPixels) {
    // At 192 dpi the canvas scales by 2: the view is 800 x 600 pixels at (200, 200).
    PointerScroll f(ScrollMovementType::Elastic, 192);
    f.Swipe(300, 10, 30, false);  // 300 px up; past the 20 px threshold of 192 dpi at 30
    f.h.Steps(30);                // held still: no fling
    f.h.TouchUp(0);
    f.h.Steps(30);
    EXPECT_NEAR(f.y(), 135, 1);  // 270 screen pixels are 135 canvas units
    // A fling from there still rests inside the 700 units the list can travel.
    f.Swipe(300, 60, 8);
    ASSERT_TRUE(f.h.StepUntil([&] { return f.scroll->velocity() == Vector2::zero(); }, 600));
    EXPECT_NEAR(f.y(), 700, 1e-3f);
}

TEST(ScrollRect, NumbersThatAreNotFiniteAreIgnored) {
    PointerScroll f(ScrollMovementType::Elastic);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    f.scroll->SetNormalizedPosition({nan, nan});
    f.scroll->SetVerticalNormalizedPosition(inf);
    f.scroll->SetVelocity({0, nan});
    f.h.Steps(5);
    EXPECT_EQ(f.y(), 0);
    f.scroll->SetVelocity({0, inf});
    f.h.Steps(5);
    EXPECT_EQ(f.y(), 0);
}

TEST(ScrollRect, TheSameFramesGiveTheSameMotion) {
    std::vector<float> runs[2];
    for (std::vector<float>& path : runs) {
        PointerScroll f(ScrollMovementType::Elastic);
        f.Swipe(150, 25, 5);
        for (int i = 0; i < 90; ++i) {
            f.h.Step();
            path.push_back(f.y());
        }
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(ScrollRect, TheWheelScrollsWhatIsUnderTheMouse) {
    struct Case {
        const char* name;
        Vector2 mouse;
        float notches;
        bool sideways;  // a list 1000 wide that scrolls only horizontally
        Vector2 position;
    };
    const std::vector<Case> cases = {
        {"towards the user: further down", {300, 250}, -2, false, {0, 60}},
        {"forward at the top: clamped there", {300, 250}, 3, false, {0, 0}},
        {"not over the view", {700, 250}, -2, false, {0, 0}},
        {"sideways, towards the user: further right", {300, 250}, -2, true, {-60, 0}},
        {"sideways, forward at the left end", {300, 250}, 2, true, {0, 0}},
    };
    for (const Case& c : cases) {
        PointerScroll f(ScrollMovementType::Clamped);
        f.scroll->scrollSensitivity = 30;
        if (c.sideways) {
            f.content->SetAnchorMax({0, 1});
            f.content->SetPivot({0, 1});
            f.content->SetSizeDelta({1000, 300});
            f.scroll->horizontal = true;
            f.scroll->vertical = false;
        }
        f.h.MouseMove(c.mouse);
        f.h.Step();
        f.h.Scroll(c.notches);
        f.h.Step();
        EXPECT_EQ(f.content->anchoredPosition(), c.position) << c.name;
    }
}

TEST(ScrollRect, RaisesItsValueChangeWhileTheContentMoves) {
    PointerScroll f(ScrollMovementType::Elastic);
    std::vector<Vector2> changes;
    f.scroll->onValueChanged.AddListener([&](Vector2 n) { changes.push_back(n); });
    f.h.Steps(5);
    EXPECT_TRUE(changes.empty()) << "reported while still";
    f.Swipe(150, 20, 3);
    ASSERT_FALSE(changes.empty());
    EXPECT_LT(changes.back().y, 1);  // below the top
    EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 1 - f.y() / 700, 1e-4f);
}

}  // namespace
