/*
 * Checks which collider a ray reports and what it says about the hit. Most tests start from three
 * boxes in a row on the Z axis, so that whenever the nearest is masked out, switched off, moved or
 * destroyed, the next one shows up in its place. The rest cover the length limit, casting against
 * a single collider and the mapping between layer names and mask bits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PhysicsScene.h"
#include "platform/physics/LayerMask.h"

using namespace Engine;
using PhysicsScene::ExpectNear;

namespace {

// Boxes of size 1 at z = 5 ("Default"), 10 ("Character") and 15 ("Selection") on the Z axis.
class RaycastTest : public PhysicsScene::World {
protected:
    // The base class constructor has already opened the new scene, so the boxes can be created
    // here.
    RaycastTest() {
        near = Box("Near", {0, 0, 5}, 0);
        middle = Box("Middle", {0, 0, 10}, LayerMask::NameToLayer("Character"));
        far = Box("Far", {0, 0, 15}, LayerMask::NameToLayer("Selection"));
    }
    BoxCollider* near;
    BoxCollider* middle;
    BoxCollider* far;
};

TEST_F(RaycastTest, NearestColliderOnTheMaskIsHit) {
    struct Case {
        int mask;
        BoxCollider* expected;
    };
    // Each mask drops more of the boxes in front, so the expected hit moves back along the row. A
    // layer with no boxes and an empty mask both give a miss.
    const Case cases[] = {
        {~0, near},
        {LayerMask::GetMask("Character", "Selection"), middle},
        {LayerMask::GetMask("Selection"), far},
        {LayerMask::GetMask("UI"), nullptr},
        {0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        RaycastHit hit;
        const bool found = Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), &hit, INFINITY, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(found);
            continue;
        }
        BoxCollider* expected = c.expected;
        ASSERT_TRUE(found);
        EXPECT_EQ(hit.collider, expected);
        EXPECT_EQ(hit.transform, expected->transform());
        // The boxes are 1 deep, so the face towards the ray is half a unit before the centre: 4.5,
        // 9.5 and 14.5. The ray starts at the origin, which makes that z the distance as well.
        const float face = expected->transform()->position().z - 0.5f;
        EXPECT_NEAR(hit.distance, face, 1e-3f);
        ExpectNear(hit.point, {0, 0, face});
        ExpectNear(hit.normal, {0, 0, -1});
    }
}

TEST_F(RaycastTest, DisabledAndInactiveCollidersAreSkippedUntilBack) {
    GameObject* parent = harness.Create("Parent");
    // Gives the near box an ancestor for the third case to switch off.
    near->transform()->SetParent(parent->transform());
    struct Case {
        const char* what;
        void (*set)(BoxCollider* collider, GameObject* parent, bool on);
    };
    // The lambdas capture nothing, so they convert to the plain function pointer in Case.
    const Case cases[] = {
        {"disabled", [](BoxCollider* b, GameObject*, bool on) { b->SetEnabled(on); }},
        {"inactive", [](BoxCollider* b, GameObject*, bool on) { b->gameObject()->SetActive(on); }},
        {"inactive parent", [](BoxCollider*, GameObject* p, bool on) { p->SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(HitAlongZ(), near);
        c.set(near, parent, false);
        EXPECT_EQ(HitAlongZ(), middle);
        // Casting against the collider itself respects the switch too, not just the scene query.
        EXPECT_FALSE(near->Raycast(Ray({0, 0, 0}, {0, 0, 1}), nullptr, INFINITY));
        c.set(near, parent, true);
        EXPECT_EQ(HitAlongZ(), near);
    }
    // No step runs in between: the destroyed box is out of the very next query.
    Object::DestroyImmediate(near->gameObject());
    EXPECT_EQ(HitAlongZ(), middle);
}

TEST_F(RaycastTest, MaxDistanceEndsTheRay) {
    struct Case {
        float maxDistance;
        bool hit;
    };
    // The near box's face is 4.5 from the origin.
    const Case cases[] = {{4.4f, false}, {4.6f, true}, {0, false}, {-1, false}, {NAN, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxDistance);
        RaycastHit hit;
        // Set to null first, so the check below also shows that a miss leaves the caller's hit
        // alone. Zero, negative and NaN limits all count as a miss.
        hit.collider = nullptr;
        EXPECT_EQ(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), &hit, c.maxDistance), c.hit);
        EXPECT_EQ(hit.collider, c.hit ? near : nullptr);
    }
    // A ray that starts far away still measures exactly.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, -1000}, {0, 0, 1}), &hit));
    // From z = -1000 to the face at 4.5 is 1004.5.
    EXPECT_NEAR(hit.distance, 1004.5f, 1e-2f);
}

TEST_F(RaycastTest, FollowsTransformsBetweenQueries) {
    ASSERT_EQ(HitAlongZ(), near);
    // The scene is not stepped between the move and the next query, so the query itself has to see
    // the new position.
    near->transform()->SetPosition({3, 0, 5});
    EXPECT_EQ(HitAlongZ(), middle);
    EXPECT_EQ(HitAlongZ(3), near);
    // A depth of 4 around z = 5 puts the front face at 5 - 2 = 3.
    near->SetSize({1, 1, 4});
    RaycastHit hit;
    ASSERT_EQ(HitAlongZ(3, 0, &hit), near);
    EXPECT_NEAR(hit.point.z, 3, 1e-3f);
}

TEST_F(RaycastTest, ColliderRaycastSeesOnlyItself) {
    RaycastHit hit;
    // The near and middle boxes stand in the way but are not considered.
    ASSERT_TRUE(far->Raycast(Ray({0, 0, 0}, {0, 0, 1}), &hit, INFINITY));
    EXPECT_EQ(hit.collider, far);
    EXPECT_NEAR(hit.distance, 14.5f, 1e-3f);
    // The face is at 14.5, just beyond this limit.
    EXPECT_FALSE(far->Raycast(Ray({0, 0, 0}, {0, 0, 1}), &hit, 14));
    EXPECT_FALSE(far->Raycast(Ray({0, 0, 0}, {0, 1, 0}), &hit, INFINITY));
}

TEST(LayerMaskTest, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Character"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Selection"), 9);
    // An unknown name gives -1, which is no valid shift count, so GetMask has to leave such names
    // out, as the mask with "Nope" shows.
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(9), "Selection");
    EXPECT_EQ(LayerMask::GetMask("Default", "UI", "Nope"), (1 << 0) | (1 << 5));
    EXPECT_EQ(LayerMask::GetMask(std::string("Selection")), 1 << 9);
}

}  // namespace
