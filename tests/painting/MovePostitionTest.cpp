/*
 * Drives a MovePostition through the harness and checks where it goes and when it reverses. Mover
 * builds the object under an offset parent and switches it on, which places the turning points;
 * the tests then step frames and read the world position through At, or the heading from the
 * positive flag. Changing speed, reach and starting place separates the parts of the behaviour:
 * placing the points, travelling between them and choosing the direction.
 */
#include "painting/MovePostition.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;

namespace {

// The distances are positive amounts to either side of the standing place, not coordinates:
// standing at x = 1 with negativeX = 1 puts the start at 0.
struct Reach {
    float positiveX = 0, negativeX = 0, positiveY = 0, negativeY = 0;
};

// A mover standing at `at` (world) under a moved parent, switched on with the given reach.
MovePostition* Mover(Harness& h, Vector3 at, Reach reach, float speed) {
    GameObject* parent = h.Create("Parent");
    // The offset makes local and world coordinates differ, so a mover that mixed them up would
    // miss the expected numbers by a wide margin.
    parent->transform()->SetPosition(Vector3(100, -50, 7));
    GameObject* object = h.Create("Mover");
    // The object stays inactive until speed and reach are filled in, because switching it on is
    // what computes the turning points from them.
    object->SetActive(false);
    object->transform()->SetParent(parent->transform(), false);
    // This sets the world position, so it has to follow SetParent, which with false would carry
    // the object along with the parent.
    object->transform()->SetPosition(at);
    auto* mover = object->AddComponent<MovePostition>();
    mover->speed = speed;
    mover->distancePositiveX = reach.positiveX;
    mover->distanceNegativeX = reach.negativeX;
    mover->distancePositiveY = reach.positiveY;
    mover->distanceNegativeY = reach.negativeY;
    object->SetActive(true);
    return mover;
}

Vector3 At(MovePostition* mover) {
    return mover->transform()->position();
}

TEST(MovePostition, SwitchingOnSetsTheTurningPointsAroundTheWorldPosition) {
    Harness h;
    h.NewScene();
    MovePostition* mover = Mover(h, Vector3(1, 2, 3), {4, 1, 0.5f, 2}, 1);
    EXPECT_FLOAT_EQ(mover->startX, 0);
    EXPECT_FLOAT_EQ(mover->endX, 5);
    EXPECT_FLOAT_EQ(mover->startY, 0);
    EXPECT_FLOAT_EQ(mover->endY, 2.5f);
    // Moved elsewhere, it turns around the new place.
    mover->transform()->SetPosition(Vector3(-10, 10, 0));
    mover->ResetPosition();
    EXPECT_FLOAT_EQ(mover->startX, -11);
    EXPECT_FLOAT_EQ(mover->endX, -6);
    EXPECT_FLOAT_EQ(mover->startY, 8);
    EXPECT_FLOAT_EQ(mover->endY, 10.5f);
}

TEST(MovePostition, MovesTheFractionSpeedOfTheWayEachFrameAndKeepsZ) {
    {
        // Speed 1 lands on each turning point and turns every frame.
        Harness h;
        h.NewScene();
        // The turning points are x = 3 and x = 0, and the first move goes to the positive side.
        MovePostition* jump = Mover(h, Vector3(1, 2, 3), {2, 1, 0, 0}, 1);
        for (float x : {3.0f, 0.0f, 3.0f, 0.0f}) {
            h.Step();
            EXPECT_NEAR(Vector3::Distance(At(jump), Vector3(x, 2, 3)), 0, 1e-5f) << x;
        }
    }
    {
        // Half the way each frame, in x and y together.
        Harness h;
        h.NewScene();
        MovePostition* glide = Mover(h, Vector3(0, 0, -4), {8, 0, 4, 0}, 0.5f);
        // From 0 towards (8, 4), half the way is (4, 2); the next frame covers half of what is
        // left and gives (6, 3).
        h.Step();
        EXPECT_NEAR(Vector3::Distance(At(glide), Vector3(4, 2, -4)), 0, 1e-5f);
        h.Step();
        EXPECT_NEAR(Vector3::Distance(At(glide), Vector3(6, 3, -4)), 0, 1e-5f);
    }
}

TEST(MovePostition, WithNoReachItStaysAndNeverTurns) {
    Harness h;
    h.NewScene();
    MovePostition* mover = Mover(h, Vector3(1, 2, 3), {}, 1);
    h.Steps(10);
    EXPECT_NEAR(Vector3::Distance(At(mover), Vector3(1, 2, 3)), 0, 1e-5f);
    EXPECT_TRUE(mover->positive);
}

// Speed 0 holds the object still, so each case shows only where it decides to head next.
TEST(MovePostition, TurnsNearATurningPointWithYDecidingAfterX) {
    const struct {
        const char* name;
        Reach reach;  // around (5, 5)
        Vector2 at;
        bool positive, expected;
    } cases[] = {
        {"x near its end", {5, 5, 5, 5}, {9.99f, 5}, true, false},
        {"x near its start", {5, 5, 5, 5}, {0.01f, 5}, false, true},
        {"between the points", {5, 5, 5, 5}, {5, 5}, true, true},
        {"between the points, heading back", {5, 5, 5, 5}, {5, 5}, false, false},
        {"x at its end, y at its start: y wins", {5, 5, 5, 5}, {9.99f, 0.01f}, true, true},
        {"x at its start, y at its end: y wins", {5, 5, 5, 5}, {0.01f, 9.99f}, false, false},
        {"x at its end, y between: x stands", {5, 5, 5, 5}, {9.99f, 5}, true, false},
        // An axis with no reach sits on both its points; it must not take part.
        {"no y reach", {5, 5, 0, 0}, {0.01f, 5}, false, true},
        {"no x reach", {0, 0, 5, 5}, {5, 5}, true, true},
        {"one-sided y reach counts", {5, 5, 0, 5}, {5, 5}, true, false},
    };
    for (const auto& c : cases) {
        Harness h;
        h.NewScene();
        MovePostition* mover = Mover(h, Vector3(5, 5, 0), c.reach, 0);
        // The turning points were fixed at (5, 5) when the object was switched on. Without a
        // ResetPosition they stay there, so a reach of 5 keeps them at 0 and 10 while the object
        // is put close to one of them.
        mover->transform()->SetPosition(Vector3(c.at.x, c.at.y, 0));
        mover->positive = c.positive;
        h.Step();
        EXPECT_EQ(mover->positive, c.expected) << c.name;
        EXPECT_NEAR(Vector3::Distance(At(mover), Vector3(c.at.x, c.at.y, 0)), 0, 1e-5f) << c.name;
    }
}

}  // namespace
