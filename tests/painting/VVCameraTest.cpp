// The viewer's camera control: speeds from the sensitivity, taps against drags, orbit and plane
// drags, zoom by pinch and wheel, the camera modes, the rotation lock and the swipe lesson.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "VVTestSupport.h"
#include "platform/device/ReplayInput.h"
#include "platform/input/ReplayScript.h"

using namespace Engine;
using namespace VVTesting;

namespace {

// Empty screen beside the character: presses there hit nothing.
const Vector2 kAside{100, 100};

void SetOrbit(VV& vv, Vector3 angles) {
    vv.rotationShip = vv.nextRotationShip = vv.startRotationShip = angles;
    vv.CameraPivot->SetLocalEulerAngles(angles);
}

void SetFov(ViewerRig& rig, float fov) {
    rig.camera->fieldOfView = rig.vv->cameraFov = fov;
}

}  // namespace

TEST(VVCamera, SpeedsSpanTheirRangesWithTheSensitivity) {
    ViewerRig rig;
    struct Speed {
        const char* name;
        float (VV::*get)() const;
        float min, max;
    };
    const std::vector<Speed> speeds = {
        {"SpeedX", &VV::SpeedX, 1, 3},
        {"SpeedY", &VV::SpeedY, 2, 6},
        {"PerspectiveZoomSpeed", &VV::PerspectiveZoomSpeed, 4, 12},
        {"OrthoZoomSpeed", &VV::OrthoZoomSpeed, 0.2f, 0.6f},
        {"SpeedXMobile", &VV::SpeedXMobile, 10, 30},
        {"SpeedYMobile", &VV::SpeedYMobile, 20, 40},
        {"PerspectiveZoomSpeedMobile", &VV::PerspectiveZoomSpeedMobile, 10, 30},
        {"OrthoZoomSpeedMobile", &VV::OrthoZoomSpeedMobile, 0.5f, 1.5f},
    };
    // Read afresh on every use: a change in the settings screen applies at once.
    const std::vector<std::pair<int, float>> levels = {
        {0, 0.0f}, {50, 0.5f}, {100, 1.0f}, {-20, 0.0f}, {250, 1.0f}};
    for (auto [sensitivity, t] : levels) {
        ViewerRig::prefs().Settings().Sensitivity = sensitivity;
        for (const Speed& s : speeds)
            EXPECT_FLOAT_EQ((rig.vv->*s.get)(), s.min + (s.max - s.min) * t)
                << s.name << " at sensitivity " << sensitivity;
    }
}

TEST(VVCamera, OnlyAShortPressIsATap) {
    struct Case {
        Pointer pointer;
        int frames;  // held still after the frame it lands in, at 60 frames a second
        bool selects;
    };
    const std::vector<Case> cases = {
        {Pointer::Finger, 5, true},          // 0.1 s
        {Pointer::Finger, 17, false},        // 0.3 s
        {Pointer::MouseAsTouch, 5, true},    // a click
        {Pointer::MouseAsTouch, 17, false},  // a long press of the button
        {Pointer::MouseOnly, 5, true},      {Pointer::MouseOnly, 17, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.pointer)) + " held " + std::to_string(c.frames + 1) +
                     " frames");
        ViewerRig rig;
        ViewerRig::FinishTutorial();
        rig.FrameCharacter();
        rig.Press(c.pointer, rig.OnScreen("Body"), c.frames);
        EXPECT_EQ(rig.vv->selectIndex, c.selects ? rig.PartIndex("Body") : -1);
        EXPECT_EQ(rig.screen->opened, c.selects ? 1 : 0);
    }
}

TEST(VVCamera, OrbitalDragsTurnByTheMobileSpeedsPerInch) {
    // SpeedXMobile is 20 degrees an inch, SpeedYMobile 30; the screen has 96 dots an inch.
    struct Case {
        const char* name;
        Vector2 step;  // per frame, for 4 frames
        float pitch, yaw;
    };
    const std::vector<Case> cases = {
        {"one inch up lowers the pitch", {0, 24}, 0, 0},
        {"one inch down raises it", {0, -24}, 40, 0},
        {"one inch right turns the yaw right", {24, 0}, 20, 30},
        {"one inch left turns it left", {-24, 0}, 20, -30},
        {"far up stops at -10", {0, 200}, -10, 0},
        {"far down stops at 90", {0, -200}, 90, 0},
    };
    for (Pointer pointer : {Pointer::Finger, Pointer::MouseAsTouch})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(Name(pointer)) + ": " + c.name);
            ViewerRig rig;
            ViewerRig::FinishTutorial();
            SetOrbit(*rig.vv, {20, 0, 0});
            rig.Drag(pointer, kAside, c.step, 4);
            EXPECT_NEAR(rig.vv->rotationShip.x, c.pitch, 1e-3f);
            EXPECT_NEAR(rig.vv->rotationShip.y, c.yaw, 1e-3f);
            // The pivot and its ghost turn together.
            const Quaternion expected = Quaternion::Euler(rig.vv->rotationShip);
            EXPECT_LT(Quaternion::Angle(rig.vv->CameraPivot->localRotation(), expected), 0.01f);
            EXPECT_LT(Quaternion::Angle(rig.vv->FocusCameraPivot->localRotation(), expected),
                      0.01f);
        }
}

// An inch of drag turns the camera as far on a dense screen as on a plain one, whether a finger,
// the mouse through touch 0, a replay's drag or the mouse on its own moves it.
TEST(VVCamera, AnInchOfDragTurnsAsFarAtEveryScreenDensity) {
    enum class Way { Finger, MouseAsTouch, Replay, MouseOnly };
    for (Way way : {Way::Finger, Way::MouseAsTouch, Way::Replay, Way::MouseOnly}) {
        SCOPED_TRACE(int(way));
        std::vector<Vector2> turned;  // (pitch, yaw) at 96, then 192 dpi
        for (float dpi : {96.0f, 192.0f}) {
            Testing::HarnessOptions options;
            options.dpi = dpi;
            ViewerRig rig(StandardParts(), options);
            ViewerRig::FinishTutorial();
            SetOrbit(*rig.vv, {20, 0, 0});
            // One inch right, half an inch down.
            if (way == Way::Replay) {
                const std::string text = "wait 1\ndrag 100 400 " + std::to_string(100 + dpi) + " " +
                                         std::to_string(400 + dpi / 2) + " 20\nwait 2\n";
                ReplayScript script;
                ReplayError err;
                ASSERT_TRUE(ParseReplay(text, "drag.replay", &script, &err)) << err.text();
                ReplayInput input{rig.h.runtime()};
                ReplayPlayer player(std::move(script));
                rig.h.runtime().beginFrameHook = [&] { player.BeginFrame(input); };
                ASSERT_TRUE(rig.h.StepUntil([&] { return player.finished(); }, 120));
                rig.h.runtime().beginFrameHook = nullptr;
            } else {
                const Pointer pointer = way == Way::Finger         ? Pointer::Finger
                                        : way == Way::MouseAsTouch ? Pointer::MouseAsTouch
                                                                   : Pointer::MouseOnly;
                rig.Drag(pointer, kAside, {dpi / 4, -dpi / 8}, 4);
            }
            turned.push_back({rig.vv->rotationShip.x, rig.vv->rotationShip.y});
        }
        EXPECT_NEAR(turned[1].x, turned[0].x, 0.05f) << "pitch";
        EXPECT_NEAR(turned[1].y, turned[0].y, 0.05f) << "yaw";
        if (way != Way::MouseOnly) {
            // The mobile speeds: 30 degrees of yaw an inch, 20 of pitch.
            EXPECT_NEAR(turned[0].y, 30, 0.05f);
            EXPECT_NEAR(turned[0].x, 30, 0.05f);
        }
    }
}

TEST(VVCamera, TheMouseVariantTurnsByTheDesktopSpeeds) {
    // "Mouse X"/"Mouse Y" read a tenth of the pixels moved; SpeedX is 2 and SpeedY 4 per unit.
    ViewerRig rig;
    ViewerRig::FinishTutorial();
    SetOrbit(*rig.vv, {20, 0, 0});
    rig.Drag(Pointer::MouseOnly, kAside, {10, 5}, 4);
    EXPECT_NEAR(rig.vv->rotationShip.x, 20 - 4 * 0.5f * 2, 1e-3f);
    EXPECT_NEAR(rig.vv->rotationShip.y, 4 * 1.0f * 4, 1e-3f);
}

TEST(VVCamera, PlaneModeMovesTheLookAtPointOnlyOnFastVerticalDrags) {
    // v = dy / dpi * SpeedYMobile (30): 2 px a frame is slow (0.6), 10 px fast (3.1).
    struct Case {
        const char* name;
        float dy;
        int direction;  // of the look-at height: +1 up, -1 down, 0 still
    };
    const std::vector<Case> cases = {
        {"a slow drag up", 2, 0},
        {"a slow drag down", -2, 0},
        {"a fast drag up goes toward the top", 10, +1},
        {"a fast drag down goes toward the bottom", -10, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerRig rig;
        ViewerRig::FinishTutorial();
        rig.FrameCharacter();
        rig.vv->ChangeCameraMode(VV::CameraRotateMode::Plane);
        const float start = rig.vv->CameraPivot->position().y;
        const float yaw = rig.vv->rotationShip.y;
        rig.Drag(Pointer::Finger, kAside, {0, c.dy}, 10);
        const float lifted = rig.vv->CameraPivot->position().y;
        if (c.direction == 0) {
            EXPECT_NEAR(lifted, start, 1e-4f);
        } else if (c.direction > 0) {
            EXPECT_GT(lifted, start + 0.05f);
        } else {
            EXPECT_LT(lifted, start - 0.05f);
        }
        EXPECT_FLOAT_EQ(rig.vv->rotationShip.y, yaw) << "vertical drags leave the yaw";
        rig.h.Steps(60);
        EXPECT_NEAR(rig.vv->CameraPivot->position().y, lifted, 1e-4f)
            << "the move stops when the finger lifts";
    }
}

TEST(VVCamera, PlaneModeMouseDragsMoveTheLookAtPointUntilTheButtonLifts) {
    // The mouse variant: a drag with almost no sideways movement goes toward the top (up) or
    // the bottom (down) at |"Mouse Y"| x CameraUpDownSpeed a frame.
    for (float dy : {10.0f, -10.0f}) {
        SCOPED_TRACE(dy > 0 ? "up" : "down");
        ViewerRig rig;
        ViewerRig::FinishTutorial();
        rig.FrameCharacter();
        rig.vv->ChangeCameraMode(VV::CameraRotateMode::Plane);
        const float start = rig.vv->CameraPivot->position().y;
        rig.Drag(Pointer::MouseOnly, kAside, {0, dy}, 10);
        const float lifted = rig.vv->CameraPivot->position().y;
        EXPECT_GT((lifted - start) * dy, 0.005f) << "moved toward the drag";
        rig.h.Steps(60);
        EXPECT_NEAR(rig.vv->CameraPivot->position().y, lifted, 1e-3f) << "and stopped there";
    }
}

TEST(VVCamera, PlaneModeHorizontalDragsTurnTheYaw) {
    ViewerRig rig;
    ViewerRig::FinishTutorial();
    SetOrbit(*rig.vv, {20, 0, 0});
    rig.vv->ChangeCameraMode(VV::CameraRotateMode::Plane);
    rig.Drag(Pointer::Finger, kAside, {24, 3}, 4);
    EXPECT_NEAR(rig.vv->rotationShip.y, 30, 1e-3f);
    EXPECT_NEAR(rig.vv->rotationShip.x, 20, 1e-3f) << "no pitch in Plane mode";
}

TEST(VVCamera, SwitchingToPlaneModeEasesThePitchBackToTheFramingStart) {
    ViewerRig rig;
    ViewerRig::FinishTutorial();
    rig.FrameCharacter();
    const float start = rig.vv->startRotationShip.x;
    ASSERT_GT(start, 1) << "the framing looks down on the character";
    rig.Drag(Pointer::Finger, kAside, {0, -48}, 2);
    const float turned = rig.vv->rotationShip.x;
    ASSERT_NEAR(turned, start + 20, 1e-3f);

    rig.vv->ChangeCameraMode(VV::CameraRotateMode::Plane);
    rig.h.Step();
    EXPECT_NEAR(rig.vv->rotationShip.x, turned + (start - turned) * 0.2f, 1e-3f)
        << "a fifth of the way on each frame";
    rig.h.Steps(60);
    EXPECT_NEAR(rig.vv->rotationShip.x, start, 1e-3f);

    // Back in Orbital nothing eases: the pitch stays where a drag leaves it.
    rig.vv->ChangeCameraMode(VV::CameraRotateMode::Orbital);
    rig.Drag(Pointer::Finger, kAside, {0, -24}, 2);
    const float dragged = rig.vv->rotationShip.x;
    rig.h.Steps(30);
    EXPECT_FLOAT_EQ(rig.vv->rotationShip.x, dragged);
}

TEST(VVCamera, PinchZoomsWithinTheLimitsOnceTheTutorialHasEnded) {
    // PerspectiveZoomSpeedMobile is 20 degrees an inch of change in the fingers' distance.
    struct Case {
        const char* name;
        bool tutorEnded, ortho;
        float spread;  // pixels the fingers move apart (negative: together)
        float expected;
    };
    const std::vector<Case> cases = {
        {"spreading one inch zooms in", true, false, 96, 20},
        {"pinching one inch zooms out", true, false, -96, 60},
        {"spreading far stops at MinFov", true, false, 300, 8},
        {"pinching far stops at MaxFov", true, false, -300, 60},
        {"before the tutorial ends nothing happens", false, false, 96, 40},
        {"an orthographic camera changes its size", true, true, -96, 6},
        {"the size never goes below 0.1", true, true, 960, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerRig rig;
        ViewerRig::FinishTutorial();
        rig.tutorial().IsTutorEnded = c.tutorEnded;
        rig.camera->orthographic = c.ortho;
        rig.camera->orthographicSize = 5;
        SetFov(rig, 40);
        rig.h.TouchDown(1, {500, 400});
        rig.h.TouchDown(2, {700, 400});
        rig.h.Step();
        rig.h.TouchMove(1, {500 - c.spread / 2, 400});
        rig.h.TouchMove(2, {700 + c.spread / 2, 400});
        rig.h.Step();
        const float after = c.ortho ? rig.camera->orthographicSize : rig.camera->fieldOfView;
        EXPECT_NEAR(after, c.expected, 1e-3f);
        rig.h.TouchUp(1);
        rig.h.TouchUp(2);
        rig.h.Steps(30);
        if (!c.ortho) {
            EXPECT_FLOAT_EQ(rig.vv->cameraFov, c.expected);
            EXPECT_NEAR(rig.camera->fieldOfView, c.expected, 1e-3f) << "and the camera stays there";
        }
    }
}

TEST(VVCamera, TheWheelZoomsThreeDegreesANotchOnceTheTutorialHasEnded) {
    struct Case {
        bool tutorEnded;
        float notches;  // positive: forward
        float expected;
    };
    const std::vector<Case> cases = {
        {true, 1, 37}, {true, -2, 46}, {true, 12, 8}, {true, -10, 60}, {false, 2, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.notches) + (c.tutorEnded ? "" : " before the tutorial"));
        ViewerRig rig;
        ViewerRig::FinishTutorial();
        rig.tutorial().IsTutorEnded = c.tutorEnded;
        rig.vv->rotationLerpCoefficient = 1;
        SetFov(rig, 40);
        rig.h.Scroll(c.notches);
        rig.h.Step();
        EXPECT_NEAR(rig.camera->fieldOfView, c.expected, 1e-3f);
        EXPECT_FLOAT_EQ(rig.vv->cameraFov, rig.camera->fieldOfView);
    }
}

TEST(VVCamera, TheCameraEasesTowardItsTargetsAndReportsMovingMeanwhile) {
    ViewerRig rig;
    ViewerRig::FinishTutorial();
    rig.screen->opensOnRequest = false;
    rig.FrameCharacter();
    EXPECT_FALSE(rig.vv->IsCameraMoving());

    rig.Press(Pointer::Finger, rig.OnScreen("Hair"), 2);
    ASSERT_EQ(rig.vv->selectIndex, rig.PartIndex("Hair"));
    EXPECT_TRUE(rig.vv->IsCameraMoving()) << "the look-at point jumped to the part";
    rig.h.Steps(240);
    EXPECT_FALSE(rig.vv->IsCameraMoving());
    EXPECT_NEAR(rig.vv->CameraPivot->position().y, rig.Part("Hair")->bounds().center.y, 1e-3f);
    EXPECT_NEAR(rig.camera->fieldOfView, rig.vv->cameraFov, 1e-2f);
    EXPECT_NEAR(rig.vv->CameraTransform->localPosition().y, -0.6f * 0.2f, 1e-3f);
}

TEST(VVCamera, TheLockedRotationIgnoresGesturesAndLiftsOnlyAfterTheTutorial) {
    for (bool tutorEnded : {false, true}) {
        SCOPED_TRACE(tutorEnded ? "tutorial ended" : "during the tutorial");
        ViewerRig rig;
        ViewerRig::FinishTutorial();
        rig.tutorial().IsTutorEnded = tutorEnded;
        SetOrbit(*rig.vv, {20, 0, 0});
        rig.vv->lockRotation = true;
        rig.h.Steps(19);
        EXPECT_TRUE(rig.vv->LockRotation()) << "locked through the easing frames";
        rig.h.Steps(2);
        EXPECT_EQ(rig.vv->LockRotation(), !tutorEnded);
        if (tutorEnded) continue;
        rig.Drag(Pointer::Finger, kAside, {24, 24}, 4);
        EXPECT_NEAR(rig.vv->rotationShip.x, 20, 1e-3f);
        EXPECT_NEAR(rig.vv->rotationShip.y, 0, 1e-3f);
    }
}

// The lock reads the pitch back from the pivot's rotation, where a look from below the horizon
// comes back as an angle near 360: it must stay the small negative pitch it is, so that the next
// drag turns it a little instead of throwing the camera to the top of its range.
TEST(VVCamera, APitchBelowTheHorizonSurvivesTheRotationLock) {
    for (float pitch : {-6.0f, -0.5f, 12.0f}) {
        SCOPED_TRACE(pitch);
        ViewerRig rig;
        ViewerRig::FinishTutorial();
        SetOrbit(*rig.vv, {pitch, 30, 0});
        rig.vv->lockRotation = true;
        rig.h.Steps(21);
        ASSERT_FALSE(rig.vv->LockRotation());
        EXPECT_NEAR(rig.vv->rotationShip.x, pitch, 1e-3f);
        EXPECT_NEAR(rig.vv->nextRotationShip.x, pitch, 1e-3f);
        rig.Drag(Pointer::Finger, kAside, {0, -2}, 4);  // 1/12 inch down: 20/12 degrees up
        EXPECT_NEAR(rig.vv->rotationShip.x, pitch + 20.0f / 12, 1e-3f);
        rig.h.Steps(10);
        EXPECT_NEAR(rig.vv->rotationShip.x, pitch + 20.0f / 12, 1e-3f) << "no easing away";
    }
}

TEST(VVCamera, DuringTheTutorialAHeldFingerSelectsTheTutorialPartAtOnce) {
    ViewerRig rig;
    rig.screen->opensOnRequest = true;
    rig.FrameCharacter();
    rig.vv->lockRotation = true;
    rig.h.TouchDown(1, rig.OnScreen("Hair"));
    rig.h.Step();
    EXPECT_EQ(rig.vv->selectIndex, rig.PartIndex("Hair")) << "on the frame the finger lands";
    rig.h.Steps(30);
    EXPECT_EQ(rig.vv->selectIndex, rig.PartIndex("Hair")) << "the open palette holds it";
    EXPECT_EQ(rig.screen->opened, 1);
    rig.h.TouchUp(1);
    rig.h.Step();
}

TEST(VVCamera, TheFirstDragAfterTheTapWindowEndsTheSwipeLessonOnce) {
    struct Case {
        const char* name;
        Vector2 step;
    };
    // To the left the yaw reads back past 360; to the right and up it stays in range, and the
    // read-back still differs from what was written.
    const std::vector<Case> cases = {
        {"left", {-6, 0}}, {"right", {6, 0}}, {"up", {0, 6}}, {"down", {0, -6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerRig rig;
        rig.FrameCharacter();
        const int tutorialPart = rig.vv->tutorialIndex;
        const Color given(0.9f, 0.2f, 0.4f, 1);
        Material* tutorialMaterial = rig.vv->Objects[size_t(tutorialPart)]->material();
        tutorialMaterial->SetColor("_Color", given);
        tutorialMaterial->SetColor("_Color1", given);
        ASSERT_NEAR(rig.vv->CurMaterials[0]->GetColor("_Color").r, 0.45f, 1e-6f)
            << "other parts are dimmed during the lesson";

        // A drag that ends inside the tap window leaves the lesson running.
        rig.h.TouchDown(1, kAside);
        rig.h.Step();
        rig.h.TouchMove(1, kAside + c.step);
        rig.h.Step();
        rig.h.TouchUp(1);
        rig.h.Step();
        EXPECT_FALSE(rig.tutorial().IsSwipeEnded);

        rig.Drag(Pointer::Finger, kAside, c.step, 3);
        EXPECT_TRUE(rig.tutorial().IsSwipeEnded);
        for (size_t i = 0; i < rig.vv->Objects.size(); ++i) {
            SCOPED_TRACE(rig.vv->Objects[i]->gameObject()->name());
            Material* m = rig.vv->Objects[i]->material();
            if (int(i) == tutorialPart) {
                EXPECT_EQ(m->GetColor("_Color"), given);
                EXPECT_EQ(m->GetColor("_Color1"), given);
                EXPECT_TRUE(rig.vv->isPaintingParts[i]);
            } else {
                EXPECT_EQ(m->GetColor("_Color"), Color(0.75f, 0.75f, 0.75f, 0.75f));
            }
            EXPECT_TRUE(rig.vv->Colliders[i]->enabled()) << "every part can be hit again";
        }

        // Once only: a colour given after the lesson survives the next drag.
        const Color later(0.1f, 0.8f, 0.3f, 1);
        rig.vv->Objects[0]->material()->SetColor("_Color", later);
        rig.Drag(Pointer::Finger, kAside, c.step, 3);
        EXPECT_EQ(rig.vv->Objects[0]->material()->GetColor("_Color"), later);
    }
}

TEST(VVCamera, TheSwipeLessonEndIsStored) {
    ViewerRig rig;
    rig.FrameCharacter();
    rig.Drag(Pointer::Finger, kAside, {6, 0}, 3);
    ASSERT_TRUE(rig.tutorial().IsSwipeEnded);
    rig.tutorial().IsSwipeEnded = false;
    rig.tutorial().Load();
    EXPECT_TRUE(rig.tutorial().IsSwipeEnded);
}

TEST(VVCamera, AReplaysTapSelectsAndItsLongDragTurnsTheCamera) {
    ViewerRig rig;
    ViewerRig::FinishTutorial();
    rig.screen->opensOnRequest = false;
    rig.FrameCharacter();
    const Vector2 body = rig.OnScreen("Body");
    const float yaw = rig.vv->rotationShip.y;
    // Replays count pixels from the top left. A drag shorter than the tap window would be a tap.
    const std::string text = "tap " + std::to_string(body.x) + " " + std::to_string(800 - body.y) +
                             "\nwait 5\ndrag 100 700 292 700 20\nwait 2\n";
    ReplayScript script;
    ReplayError err;
    ASSERT_TRUE(ParseReplay(text, "viewer.replay", &script, &err)) << err.text();
    ReplayInput input{rig.h.runtime()};
    ReplayPlayer player(std::move(script));
    rig.h.runtime().beginFrameHook = [&] { player.BeginFrame(input); };
    ASSERT_TRUE(rig.h.StepUntil([&] { return player.finished(); }, 120));
    rig.h.runtime().beginFrameHook = nullptr;
    EXPECT_EQ(rig.vv->selectIndex, rig.PartIndex("Body"));
    EXPECT_NEAR(rig.vv->rotationShip.y, yaw + 2 * rig.vv->SpeedYMobile(), 1e-3f)
        << "two inches to the right";
}
