// The viewer's framing: the eighteen measuring points of a part and their screen factors, the
// limits, the ghost camera, the whole-character framing after a show, the height limits with
// IgnoreAutoFocus parts, and the screen anchors of the tutorial pointers.
#include <gtest/gtest.h>

#include <cmath>

#include "VVTestSupport.h"

using namespace Engine;
using namespace VVTesting;

namespace {

// Turns the radians of atan2 into degrees, the unit of the field of view.
constexpr float kDeg = 180.0f / 3.14159265f;

// The box goes last, so the standard parts keep their indices and the first part, which the bottom
// limit starts from, stays the same.
std::vector<PartSpec> WithBox(PartSpec box) {
    std::vector<PartSpec> parts = StandardParts();
    parts.push_back(box);
    return parts;
}

}  // namespace

TEST(VVFraming, EighteenPointsOfThePartBoxAreMeasuredWithTheirScreenFactors) {
    // Which corner, edge or face centre each entry measures (in half-sizes from the centre),
    // and whether it counts by the screen ratio r, by half of it (k), or plainly.
    enum Factor { One, R, K };
    struct Point {
        float x, y, z;
        Factor factor;
    };
    // The order is part of the check, since entry n is compared with angle[n]: six face centres,
    // then the middles of the four upright edges, then the eight corners.
    const Point points[18] = {
        {0, 1, 0, One}, {1, 0, 0, R},   {0, -1, 0, One}, {-1, 0, 0, R},  {0, 0, 1, R},
        {0, 0, -1, R},  {-1, 0, 1, R},  {1, 0, 1, R},    {-1, 0, -1, R}, {1, 0, -1, R},
        {-1, -1, 1, K}, {1, -1, 1, K},  {-1, -1, -1, K}, {1, -1, -1, K}, {-1, 1, 1, K},
        {1, 1, 1, K},   {-1, 1, -1, K}, {1, 1, -1, K},
    };
    // The box is off centre and has three different half-sizes, so a swapped axis or sign changes
    // the angles. PartSpec takes full sizes, hence the doubling below.
    const Vector3 center{0.3f, 1.1f, 0.2f}, half{0.3f, 0.25f, 0.4f};
    Testing::HarnessOptions portrait;
    portrait.width = 1080;
    portrait.height = 1920;
    ViewerRig rig(WithBox({"Box", center, half * 2}), portrait);
    // The limits are opened fully, because a clamped result would hide the widest angle this test
    // compares with.
    rig.defaults->MinFov = 0;
    rig.defaults->MaxFov = 180;
    const int box = rig.PartIndex("Box");
    const Vector3 eye = rig.vv->selectCenterPosition + rig.vv->selectCenterPositionOffset;

    for (bool widthMatch : {false, true}) {
        SCOPED_TRACE(widthMatch ? "width matched" : "plain");
        // On this portrait screen r is about 1.78 and k about 0.89. Corners therefore count for
        // less than their true angle and the side points for more. Without width matching every
        // factor is 1.
        const float r = widthMatch ? 1920.0f / 1080.0f : 1, k = widthMatch ? r / 2 : 1;
        // The call also fills the angle array, so it has to come before the entries are read.
        const float fov = rig.vv->GetFocusFov(box, 1, widthMatch);
        float widest = 0;
        for (int n = 0; n < 18; ++n) {
            const Point& p = points[n];
            const Vector3 q = center + Vector3(p.x * half.x, p.y * half.y, p.z * half.z);
            const Vector3 to = q - eye;
            // Angle from the view axis (+Z through the eye), worked out by hand.
            const float off = std::sqrt(to.x * to.x + to.y * to.y);
            // The angle is measured from the axis and not split into width and height, so a point
            // up and to the right counts by its full distance from the axis.
            const float expected = std::atan2(off, to.z) * kDeg *
                                   (p.factor == One ? 1
                                    : p.factor == R ? r
                                                    : k);
            EXPECT_NEAR(rig.vv->angle[size_t(n)], expected, 1e-3f) << "entry " << n;
            widest = std::max(widest, expected);
        }
        EXPECT_NEAR(fov, widest, 1e-3f) << "the widest entry times the half-fov factor (1)";
        // The half-fov factor scales the widest angle after it has been found, so it cannot change
        // which point wins.
        EXPECT_NEAR(rig.vv->GetFocusFov(box, 2.5f, widthMatch), widest * 2.5f, 1e-3f);
    }
}

TEST(VVFraming, TheFramingStaysWithinTheFieldOfViewLimits) {
    struct Case {
        const char* name;
        Vector3 size;
        float expected;  // 0: inside the limits
    };
    // The rig's default limits are 8 and 60 degrees. The middling part makes sure the result is
    // not simply one limit or the other.
    const std::vector<Case> cases = {
        {"a part filling the view is framed at MaxFov", {6, 6, 1}, 60},
        {"a tiny part is framed at MinFov", {0.01f, 0.01f, 0.01f}, 8},
        {"a middling part lies between", {0.6f, 0.6f, 0.4f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerRig rig(WithBox({"Box", {0, 0.8f, 0}, c.size}));
        const float fov = rig.vv->GetFocusFov(rig.PartIndex("Box"), 2.5f, true);
        if (c.expected > 0) {
            EXPECT_FLOAT_EQ(fov, c.expected);
        } else {
            EXPECT_GT(fov, 8);
            EXPECT_LT(fov, 60);
        }
    }
}

// Framing must depend on the target position alone; if it used the moving camera, the result would
// change during the easing.
TEST(VVFraming, TheGhostMeasuresWhereTheCameraIsHeading) {
    ViewerRig rig;
    const int body = rig.PartIndex("Body");
    const float settled = rig.vv->GetFocusFov(body, 2.5f, true);
    // The real camera is far from its targets, half-way through its easing.
    rig.vv->CameraPivot->SetPosition({2, 3, 1});
    rig.vv->CameraTransform->SetLocalPosition({0, 1, -9});
    EXPECT_FLOAT_EQ(rig.vv->GetFocusFov(body, 2.5f, true), settled);
    // The measurement moves the ghost exactly onto the targets, pivot and offset separately, and
    // leaves the real camera out of it.
    EXPECT_EQ(rig.vv->FocusCameraPivot->position(), rig.vv->selectCenterPosition);
    EXPECT_EQ(rig.vv->FocusGhostCameraTransform->localPosition(),
              rig.vv->selectCenterPositionOffset);
    // A target further away frames the same part narrower.
    rig.vv->selectCenterPositionOffset = {0, 0, -6};
    EXPECT_LT(rig.vv->GetFocusFov(body, 2.5f, true), settled);
}

TEST(VVFraming, IgnoreAutoFocusPartsLeaveTheWholeCharacterFramingAndHeightLimits) {
    struct Case {
        const char* name;
        std::vector<PartSpec> parts;
        float maxY, minY;
        bool wider;  // framed wider than the character alone, else the same
    };
    // Centre 2.2 plus half of 1.2 puts the top at 2.8, well above the character's own 1.6.
    const PartSpec antenna{"Antenna", {0, 2.2f, 0}, {0.05f, 1.2f, 0.05f}};
    PartSpec ignoredAntenna = antenna;
    ignoredAntenna.ignoreAutoFocus = true;
    // Centre -0.3 minus half of 0.4 puts the bottom at -0.5, the value expected when the stand
    // comes first.
    PartSpec ignoredStand{"Stand", {0, -0.3f, 0}, {1, 0.4f, 1}};
    ignoredStand.ignoreAutoFocus = true;
    std::vector<PartSpec> standFirst = StandardParts();
    standFirst.insert(standFirst.begin(), ignoredStand);
    const std::vector<Case> cases = {
        {"the character alone", StandardParts(), 1.6f, 0, false},
        {"an antenna counts", WithBox(antenna), 2.8f, 0, true},
        {"an ignored antenna does not", WithBox(ignoredAntenna), 1.6f, 0, false},
        {"an ignored stand below does not", WithBox(ignoredStand), 1.6f, 0, false},
        // The lowest point starts from the first part, whatever its markers.
        {"an ignored stand as the first part still sets the bottom", standFirst, 1.6f, -0.5f,
         false},
    };
    ViewerRig alone;
    // The reference every case is compared with: an ignored part must give exactly this value, not
    // just a similar one.
    const float aloneFov = alone.vv->GetCharaterFov(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerRig rig(c.parts);
        EXPECT_NEAR(rig.vv->GetCameraMaxY(), c.maxY, 1e-5f);
        EXPECT_NEAR(rig.vv->GetCameraMinY(), c.minY, 1e-5f);
        if (c.wider) {
            // The margin of one degree keeps rounding from passing as a wider framing.
            EXPECT_GT(rig.vv->GetCharaterFov(false), aloneFov + 1);
        } else {
            EXPECT_FLOAT_EQ(rig.vv->GetCharaterFov(false), aloneFov);
        }
    }
}

TEST(VVFraming, AfterAShowTheWholeCharacterIsFramedOnTheNextFrame) {
    ViewerRig rig;
    // Target and pivot start at the wrong height, so reaching 0.8 proves that the coroutine moved
    // them both.
    rig.vv->selectCenterPosition = {0, 3, 0};
    rig.vv->CameraPivot->SetPosition({0, 3, 0});
    const Quaternion ghostTurn = rig.vv->FocusCameraPivot->rotation();
    rig.vv->StartCoroutine(rig.vv->UpdateFov());
    // Starting the coroutine runs it only up to its first wait, so the value is still its initial
    // 1 here.
    EXPECT_FLOAT_EQ(rig.vv->defaultFovCharacter, 1) << "it waits a frame first";
    rig.h.Step();

    EXPECT_FLOAT_EQ(rig.vv->selectCenterPosition.y, 0.8f);
    EXPECT_FLOAT_EQ(rig.vv->nextSelectCenterPosition.y, 0.8f);
    // The pivot is moved along with its target, so no easing from the old height is seen after a
    // show.
    EXPECT_NEAR(rig.vv->CameraPivot->position().y, 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(rig.vv->cameraFov, rig.vv->GetCharaterFov(false));
    EXPECT_FLOAT_EQ(rig.vv->defaultFovCharacter, rig.vv->cameraFov);
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, rig.vv->cameraFov) << "set at once";
    // Straight on, looking down by a third of the look-at height over two units.
    const float pitch = std::atan2(0.333f * 0.8f, 2.0f) * kDeg;
    EXPECT_NEAR(rig.vv->rotationShip.x, pitch, 1e-3f);
    EXPECT_NEAR(rig.vv->rotationShip.y, 0, 1e-3f);
    // The current, start and next turn must agree, otherwise the viewer would begin turning right
    // after the show.
    EXPECT_EQ(rig.vv->startRotationShip, rig.vv->rotationShip);
    EXPECT_EQ(rig.vv->nextRotationShip, rig.vv->rotationShip);
    EXPECT_EQ(rig.vv->FocusCameraPivot->rotation(), ghostTurn) << "the ghost is not turned";
}

TEST(VVFraming, TheScreenAnchorsFollowTheLookAtPointAndTheTutorialPart) {
    ViewerRig rig;
    // The lesson is ended before the character is framed, so the framing is the ordinary one.
    ViewerRig::FinishTutorial();
    rig.FrameCharacter();
    const Vector3 center = rig.vv->GetCharacterCenterPosition();
    // The anchor is in screen pixels, and the middle of this rig's screen is (640, 400). Its z is
    // the distance from the camera, 4 units.
    EXPECT_NEAR(center.x, 640, 0.5f) << "the camera looks at the look-at point";
    EXPECT_NEAR(center.y, 400, 0.5f);
    EXPECT_NEAR(center.z, 4, 1e-3f);

    const Vector3 hair = rig.camera->WorldToScreenPoint(rig.Part("Hair")->bounds().center);
    // Checked against the projected centre of the hair by direction and a minimum drop of 10
    // pixels, so the exact offset can be tuned without breaking the test.
    const Vector3 pointer = rig.vv->GetTutorialItemPosition();
    EXPECT_GT(pointer.x, hair.x) << "a little to the right";
    EXPECT_LT(pointer.y, hair.y - 10) << "and lower, toward the part's body";
}
