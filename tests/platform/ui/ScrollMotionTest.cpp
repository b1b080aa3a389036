#include "platform/ui/ScrollMotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Engine::UI;

namespace {

// Content that may sit anywhere in [-1000, 0] (1000 px more than its 400 px view).
constexpr float kMin = -1000, kMax = 0, kView = 400;

ScrollSettings Settings(ScrollMovementType type, bool inertia = true) {
    ScrollSettings s;
    s.movementType = type;
    s.inertia = inertia;
    return s;
}

struct Path {
    float farthest = 0;  // the smallest position reached
    float restPosition = 0;
    int framesToRest = -1;
};

// Releases content at `position` with `velocity` and coasts until it rests (at most 20 s).
Path Coast(const ScrollSettings& s, float position, float velocity, float dt) {
    ScrollMotion m{position, velocity};
    Path path{position, position, -1};
    for (int frame = 1; frame <= int(20 / dt); ++frame) {
        m.Coast(s, kMin, kMax, dt);
        path.farthest = std::min(path.farthest, m.position);
        if (m.velocity == 0 && (s.movementType == ScrollMovementType::Unrestricted ||
                                ScrollMotion::OffsetToBounds(m.position, kMin, kMax) == 0)) {
            path.framesToRest = frame;
            break;
        }
    }
    path.restPosition = m.position;
    return path;
}

TEST(ScrollMotion, AFlingTowardsAnEdgeEndsAsTheMovementTypeSays) {
    struct Case {
        const char* name;
        ScrollMovementType type;
        bool passesEdge;     // goes beyond kMin on the way
        bool restsInBounds;  // at rest in [kMin, kMax]
    };
    const std::vector<Case> cases = {
        {"Elastic overshoots and springs back", ScrollMovementType::Elastic, true, true},
        {"Clamped stops at the edge", ScrollMovementType::Clamped, false, true},
        {"Unrestricted sails on", ScrollMovementType::Unrestricted, true, false},
    };
    for (const Case& c : cases) {
        // From near the lower edge, fast towards it: inertia alone would carry it ~2000 px.
        const Path p = Coast(Settings(c.type), -900, -4000, 1.0f / 60);
        ASSERT_GT(p.framesToRest, 0) << c.name << ": never came to rest";
        EXPECT_EQ(p.farthest < kMin, c.passesEdge) << c.name << " farthest " << p.farthest;
        const bool inBounds = p.restPosition >= kMin && p.restPosition <= kMax;
        EXPECT_EQ(inBounds, c.restsInBounds) << c.name << " rests at " << p.restPosition;
        if (c.type != ScrollMovementType::Unrestricted) {
            EXPECT_EQ(p.restPosition, kMin) << c.name;
        }
    }
}

TEST(ScrollMotion, InertiaLosesTheDecelerationRatePerSecondAtAnyFrameRate) {
    for (float dt : {1.0f / 30, 1.0f / 60, 1.0f / 120}) {
        ScrollMotion m{-500, 100};
        const ScrollSettings s = Settings(ScrollMovementType::Unrestricted);
        float travelled = 0;
        for (int i = 0; i < int(std::lround(1 / dt)); ++i) {
            const float before = m.position;
            m.Coast(s, kMin, kMax, dt);
            travelled += m.position - before;
        }
        EXPECT_NEAR(m.velocity, 100 * s.decelerationRate, 0.05f) << "dt " << dt;
        // The exact distance is the integral of v0 * r^t over a second: 100 * (r - 1) / ln r.
        const float exact = 100 * (s.decelerationRate - 1) / std::log(s.decelerationRate);
        EXPECT_NEAR(travelled, exact, exact * 0.05f) << "dt " << dt;
    }
}

TEST(ScrollMotion, TheSameFramesGiveTheSamePath) {
    const ScrollSettings s = Settings(ScrollMovementType::Elastic);
    ScrollMotion a{-100, 3000}, b{-100, 3000};
    for (int i = 0; i < 120; ++i) {
        a.Coast(s, kMin, kMax, 1.0f / 60);
        b.Coast(s, kMin, kMax, 1.0f / 60);
        ASSERT_EQ(a.position, b.position) << "frame " << i;
    }
}

TEST(ScrollMotion, WithoutInertiaReleasedContentStopsAtOnce) {
    ScrollMotion m{-500, 2000};
    m.Coast(Settings(ScrollMovementType::Elastic, false), kMin, kMax, 1.0f / 60);
    EXPECT_EQ(m.position, -500);
    EXPECT_EQ(m.velocity, 0);
}

TEST(ScrollMotion, DraggingPastAnEdgeResistsByMovementType) {
    struct Case {
        ScrollMovementType type;
        float pull;      // pointer distance past the upper edge
        float minShown;  // bounds on how far past the edge the content goes
        float maxShown;
    };
    const std::vector<Case> cases = {
        {ScrollMovementType::Unrestricted, 300, 300, 300},
        {ScrollMovementType::Clamped, 300, 0, 0},
        {ScrollMovementType::Elastic, 10, 5, 10},
        {ScrollMovementType::Elastic, 300, 50, 300},
        // However far it is pulled, an elastic view never gives more than its own size.
        {ScrollMovementType::Elastic, 100000, 300, kView},
    };
    for (const Case& c : cases) {
        ScrollMotion m{0, 0};
        m.Drag(Settings(c.type), kMax + c.pull, kMin, kMax, kView, 1.0f / 60);
        EXPECT_GE(m.position - kMax, c.minShown) << int(c.type) << " pull " << c.pull;
        EXPECT_LE(m.position - kMax, c.maxShown) << int(c.type) << " pull " << c.pull;
    }
    // Resistance grows with the pull: each further pixel gives less.
    float last = 0, lastGain = 1;
    for (float pull = 50; pull <= 400; pull += 50) {
        const float shown = ScrollMotion::RubberBand(pull, kView);
        EXPECT_GT(shown, last);
        EXPECT_LT(shown - last, lastGain * 50);
        lastGain = (shown - last) / 50;
        last = shown;
    }
    EXPECT_EQ(ScrollMotion::RubberBand(-120, kView), -ScrollMotion::RubberBand(120, kView));
}

TEST(ScrollMotion, AnElasticPullSpringsBackToTheEdgeWithinItsElasticity) {
    for (float elasticity : {0.05f, 0.1f, 0.3f}) {
        ScrollSettings s = Settings(ScrollMovementType::Elastic, false);
        s.elasticity = elasticity;
        // Let go, held still, 120 px past the edge.
        const float pulled = 120;
        ScrollMotion m{kMax + pulled, 0};
        int frames = 0;
        while (m.position != kMax && frames < 600) {
            m.Coast(s, kMin, kMax, 1.0f / 60);
            ASSERT_GE(m.position, kMax) << "the spring overshot into the content";
            ++frames;
            if (frames == int(std::ceil(elasticity * 60))) {
                EXPECT_LT(m.position - kMax, pulled * 0.5f) << "slow spring " << elasticity;
            }
        }
        EXPECT_EQ(m.position, kMax) << elasticity;
        EXPECT_EQ(m.velocity, 0);
        EXPECT_LT(frames, int(elasticity * 60 * 12)) << elasticity;
    }
}

TEST(ScrollMotion, DragVelocityFollowsThePointer) {
    ScrollMotion m{-500, 0};
    const ScrollSettings s = Settings(ScrollMovementType::Elastic);
    float pointer = -500;
    for (int i = 0; i < 30; ++i) {
        pointer += 10;  // 600 px/s at 60 frames a second
        m.Drag(s, pointer, kMin, kMax, kView, 1.0f / 60);
    }
    EXPECT_EQ(m.position, pointer);
    EXPECT_NEAR(m.velocity, 600, 5);
    // A pause before the release bleeds the speed away, so a held finger does not fling.
    for (int i = 0; i < 30; ++i)
        m.Drag(s, pointer, kMin, kMax, kView, 1.0f / 60);
    EXPECT_LT(std::fabs(m.velocity), 5);
}

TEST(ScrollMotion, TheWheelStaysInsideAClampedView) {
    ScrollMotion clamped{-10, 0}, elastic{-10, 0};
    clamped.Nudge(Settings(ScrollMovementType::Clamped), 50, kMin, kMax);
    elastic.Nudge(Settings(ScrollMovementType::Elastic), 50, kMin, kMax);
    EXPECT_EQ(clamped.position, kMax);
    EXPECT_EQ(elastic.position, 40);
}

TEST(ScrollMotion, AFrameOfNoTimeChangesNothing) {
    ScrollMotion m{100, 500};
    m.Coast(Settings(ScrollMovementType::Elastic), kMin, kMax, 0);
    EXPECT_EQ(m.position, 100);
    EXPECT_EQ(m.velocity, 500);
}

}  // namespace
