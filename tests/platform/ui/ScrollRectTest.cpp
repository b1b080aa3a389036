#include "platform/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <vector>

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

}  // namespace
