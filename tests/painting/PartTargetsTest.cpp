// The replay's `part:` targets: the point found must be one a tap really selects the part at,
// whatever was selected before, and a part no tap can reach is an error with the reason.
#include <gtest/gtest.h>

#include "VVTestSupport.h"
#include "painting/PartTargets.h"
#include "platform/physics/Physics.h"

using namespace Engine;
using namespace VVTesting;

namespace {

// The standard character with a heart hidden inside the body and a cape that cannot be painted.
std::vector<PartSpec> Parts() {
    std::vector<PartSpec> parts = StandardParts();
    parts.push_back({"Heart", {0, 0.9f, 0}, {0.2f, 0.2f, 0.2f}});
    parts.push_back({"Cape", {0, 0.9f, 0.35f}, {0.6f, 0.6f, 0.05f}, false, true});
    return parts;
}

struct TargetsRig : ViewerRig {
    TargetsRig() : ViewerRig(Parts()) {
        FinishTutorial();
        // As on the main scene: taps also hit the selected part, so a second tap lets it go.
        vv->CharacterLayer.value = (1 << kCharacterLayer) | (1 << kSelectionLayer);
        FrameCharacter();
    }
    // The part a tap at `point` would hit now, or "".
    std::string HitAt(Vector2 point) {
        vv->ResetMesh();
        RaycastHit hit;
        if (!Physics::Raycast(camera->ScreenPointToRay({point.x, point.y, 0}), &hit, 100,
                              vv->CharacterLayer.value))
            return "";
        return hit.collider->gameObject()->name();
    }
};

TEST(PartTargets, FindsAPointThatATapSelectsThePartAtEvenAfterAnotherWasSelected) {
    TargetsRig rig;
    for (const char* before : {"", "Body", "Hair"}) {
        if (*before) rig.vv->SelectObject(rig.Part(before)->gameObject());
        for (const char* part : {"Shoes", "Legs", "Body", "Hair", "Arms"}) {
            SCOPED_TRACE(std::string(part) + " with " + (*before ? before : "nothing") +
                         " selected");
            Vector2 point;
            std::string why;
            ASSERT_TRUE(Project::FindPartPoint(*rig.vv, part, &point, &why)) << why;
            EXPECT_GE(point.x, 0);
            EXPECT_LE(point.x, 1280);
            EXPECT_GE(point.y, 0);
            EXPECT_LE(point.y, 800);
            EXPECT_EQ(rig.HitAt(point), part);
        }
    }
}

TEST(PartTargets, ThePointIsWellInsideWhatIsSeenOfThePart) {
    TargetsRig rig;
    Vector2 point;
    std::string why;
    ASSERT_TRUE(Project::FindPartPoint(*rig.vv, "Body", &point, &why)) << why;
    // The body is crossed by the arms at its middle: the point is on the body, and a slightly
    // missed tap around it still lands there.
    for (Vector2 near : {Vector2{4, 0}, Vector2{-4, 0}, Vector2{0, 4}, Vector2{0, -4}})
        EXPECT_EQ(rig.HitAt(point + near), "Body") << near.x << ", " << near.y;
}

TEST(PartTargets, APartNoTapCanReachIsAnErrorWithTheReason) {
    struct Case {
        const char* part;
        const char* why;
    } cases[] = {
        {"Nobody", "Tiny has no part 'Nobody'"},
        {"Cape", "the part 'Cape' cannot be selected"},
        {"Heart", "no point of the part 'Heart' is visible from the camera"},
    };
    TargetsRig rig;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        Vector2 point;
        std::string why;
        EXPECT_FALSE(Project::FindPartPoint(*rig.vv, c.part, &point, &why));
        EXPECT_EQ(why, c.why);
    }
    rig.vv->HideCharacters();
    Vector2 point;
    std::string why;
    EXPECT_FALSE(Project::FindPartPoint(*rig.vv, "Body", &point, &why));
    EXPECT_EQ(why, "no character is shown");
}

}  // namespace
