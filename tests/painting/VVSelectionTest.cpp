// The viewer's part selection: the tap's guards, selecting and releasing a part, the camera
// targets a selection sets, the hit test in the current pose, the layer keywords, the automatic
// re-framing and the automatic selection of the last unpainted part.
#include <gtest/gtest.h>

#include <functional>

#include "VVTestSupport.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "ui/PopupManager.h"

using namespace Engine;
using namespace VVTesting;

namespace {

class QuestionPopup : public Project::UI::PopupView {
public:
    // Closing just hides the object and does not destroy it.
    void Close() override { gameObject()->SetActive(false); }
};

// A button-sized image of a screen-space canvas, away from the character.
const Rect kButton{1000, 600, 200, 120};

// Anchors and pivot all sit at (0, 0), so the anchored position is the lower left corner of the
// image measured from that of the canvas. The default covers x from 1000 to 1200 and y from 600 to
// 720. The step at the end gives the canvas a frame before a tap is tried on it.
void AddButton(Testing::Harness& h, Rect at = kButton) {
    GameObject* canvas = GameObject::Create("Canvas", GameObject::TransformKind::Rect);
    canvas->AddComponent<Canvas>();
    GameObject* button = GameObject::Create("Button", GameObject::TransformKind::Rect);
    button->transform()->SetParent(canvas->transform(), false);
    auto* rect = static_cast<RectTransform*>(button->transform());
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition({at.x, at.y});
    rect->SetSizeDelta({at.width, at.height});
    button->AddComponent<UI::Image>();
    h.Step();
}

void ShowPopup() {
    GameObject* popups = GameObject::Create("Popups");
    popups->AddComponent<Project::UI::PopupManager>();
    GameObject* question = GameObject::Create("Question");
    // The question is switched off while its component is added and it already hangs under the
    // manager, so it comes up complete and in place when it is activated last. The caller steps a
    // frame afterwards before it taps.
    question->SetActive(false);
    question->transform()->SetParent(popups->transform(), false);
    question->AddComponent<QuestionPopup>();
    question->SetActive(true);
}

// Brings the viewer to the state most tests start from: lessons done and the character framed, so
// its parts can be tapped. The screen is told to ignore requests to open, because an open palette
// blocks taps and would stop a second tap from releasing the part.
ViewerRig& Ready(ViewerRig& rig) {
    ViewerRig::FinishTutorial();
    rig.screen->opensOnRequest = false;
    rig.FrameCharacter();
    return rig;
}

// The screen point is worked out at the moment of the call, so a part that has moved, or that the
// camera now frames differently, is pressed where it stands now.
void Tap(ViewerRig& rig, const std::string& part) {
    rig.Press(Pointer::Finger, rig.OnScreen(part), 1);
}

}  // namespace

TEST(VVSelection, TapsNearTheInterfaceOrUnderAPaletteOrPopupSelectNothing) {
    // The middle of the default button: (1100, 660).
    const Vector2 button{kButton.x + 100, kButton.y + 60};
    struct Case {
        const char* name;
        std::function<void(ViewerRig&)> before;
        bool selects;
    };
    // The last three cases bracket the pause that follows a finger on a button. One extra frame is
    // still too early for a tap, while eight extra frames, about 0.13 s at 60 a second on top of
    // the press itself, are enough.
    const std::vector<Case> cases = {
        {"nothing in the way", [](ViewerRig& rig) { AddButton(rig.h); }, true},
        // On a phone the mouse is never used: where it rests is no pointer.
        {"a button in the corner where the unused mouse rests",
         [](ViewerRig& rig) { AddButton(rig.h, Rect(0, 0, 200, 120)); }, true},
        {"the palette open", [](ViewerRig& rig) { rig.screen->open = true; }, false},
        {"a popup showing",
         [](ViewerRig& rig) {
             ShowPopup();
             rig.h.Step();
         },
         false},
        {"right after a finger left a button",
         [&](ViewerRig& rig) {
             AddButton(rig.h);
             rig.Press(Pointer::Finger, button, 1);
         },
         false},
        {"0.05 s after a finger left a button",
         [&](ViewerRig& rig) {
             AddButton(rig.h);
             rig.Press(Pointer::Finger, button, 1);
             rig.h.Steps(1);
         },
         false},
        {"0.15 s after a finger left a button",
         [&](ViewerRig& rig) {
             AddButton(rig.h);
             rig.Press(Pointer::Finger, button, 1);
             rig.h.Steps(8);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerRig rig;
        Ready(rig);
        // Runs after Ready, so that none of the set-up falls between a case's press on the button
        // and the tap, which is the gap the timed cases measure.
        c.before(rig);
        Tap(rig, "Body");
        EXPECT_EQ(rig.vv->selectIndex, c.selects ? rig.PartIndex("Body") : -1);
    }
}

TEST(VVSelection, ASelectedPartIsOutlinedOnItsLayerAndASecondTapReleasesIt) {
    ViewerRig rig;
    Ready(rig);
    const int body = rig.PartIndex("Body");
    // Read before the tap. It is the yardstick both for the closer framing of a part and for the
    // return to the whole character after the release.
    const float wholeFov = rig.vv->defaultFovCharacter;

    Tap(rig, "Body");
    ASSERT_EQ(rig.vv->selectIndex, body);
    EXPECT_EQ(rig.screen->opened, 1);
    EXPECT_EQ(rig.vv->SelectObjects.get(), rig.Part("Body"));
    EXPECT_EQ(rig.Part("Body")->gameObject()->layer(), kSelectionLayer);
    EXPECT_FALSE(rig.Part("Body")->receiveShadows);
    // The pointer is kept for the checks after the release, when this same material must have lost
    // both keywords.
    Material* m = rig.vv->CurMaterials[size_t(body)].get();
    EXPECT_TRUE(m->IsKeywordEnabled("_OUTLINE_USE"));
    EXPECT_TRUE(m->IsKeywordEnabled("_LAYERSELECT_NONE"));
    EXPECT_EQ(m->GetColor("_OutlineColor"), rig.defaults->OutlineColor);
    for (size_t j = 0; j < rig.vv->Objects.size(); ++j) {
        SCOPED_TRACE(rig.vv->Objects[j]->gameObject()->name());
        // With the other colliders off, the next tap can hit nothing but the selected part, and
        // that is the tap which lets it go.
        EXPECT_EQ(rig.vv->Colliders[j]->enabled(), int(j) == body)
            << "only the selected part's collider stays on";
        if (int(j) == body) continue;
        // The other parts lose their outline twice over, in width and in alpha.
        EXPECT_EQ(rig.vv->CurMaterials[j]->GetFloat("_Outline"), 0);
        EXPECT_EQ(rig.vv->CurMaterials[j]->GetColor("_OutlineColor").a, 0);
    }
    // The camera targets the part: its height, its framing, the ripple from the camera.
    EXPECT_FLOAT_EQ(rig.vv->selectCenterPosition.y, rig.Part("Body")->bounds().center.y);
    EXPECT_FLOAT_EQ(rig.vv->nextSelectCenterPosition.y, rig.vv->selectCenterPosition.y);
    EXPECT_TRUE(rig.vv->autoFocus);
    EXPECT_FLOAT_EQ(rig.vv->cameraFov, rig.vv->maxFov);
    EXPECT_LT(rig.vv->cameraFov, wholeFov) << "a part is framed closer than the whole character";

    rig.h.Steps(5);
    Tap(rig, "Body");
    EXPECT_EQ(rig.vv->selectIndex, -1);
    // Released, the old index rests at -2 and the current one at -1, so they do not match.
    EXPECT_EQ(rig.vv->selectOldIndex, -2);
    EXPECT_EQ(rig.screen->closed, 1);
    EXPECT_EQ(rig.vv->SelectObjects.get(), nullptr);
    EXPECT_EQ(rig.Part("Body")->gameObject()->layer(), kCharacterLayer);
    EXPECT_TRUE(rig.Part("Body")->receiveShadows);
    EXPECT_FALSE(m->IsKeywordEnabled("_OUTLINE_USE"));
    EXPECT_FALSE(m->IsKeywordEnabled("_LAYERSELECT_NONE"));
    // Back to the whole character.
    EXPECT_FLOAT_EQ(rig.vv->cameraFov, wholeFov);
    EXPECT_FLOAT_EQ(rig.vv->selectCenterPosition.y, 0.8f);
    EXPECT_FLOAT_EQ(rig.vv->selectCenterPositionOffset.y, 0);

    // Every part can be hit again, and a third tap selects once more.
    Tap(rig, "Hair");
    EXPECT_EQ(rig.vv->selectIndex, rig.PartIndex("Hair"));
}

TEST(VVSelection, TheCameraDropsBelowThePartByThreeFifthsOfItsHalfHeight) {
    struct Case {
        float height, offset;
    };
    // The drop is 0.6 times half the height. A cape 2 high has a half height of 1 and gives -0.6;
    // one 0.5 high has 0.25 and gives -0.15. Its centre stays at 1.0 in both cases, so the
    // difference can come from the height alone.
    for (const Case& c : {Case{2, -0.6f}, Case{0.5f, -0.15f}}) {
        SCOPED_TRACE(c.height);
        ViewerRig rig({{"Shoes", {0, 0.1f, 0}, {0.4f, 0.2f, 0.4f}},
                       {"Legs", {0, 0.4f, 0}, {0.4f, 0.4f, 0.4f}},
                       {"Body", {0, 0.9f, 0}, {0.5f, 0.6f, 0.4f}},
                       {"Cape", {0, 1.0f, -0.5f}, {0.3f, c.height, 0.1f}}});
        Ready(rig);
        Tap(rig, "Cape");
        ASSERT_EQ(rig.vv->selectIndex, 3);
        EXPECT_NEAR(rig.vv->selectCenterPositionOffset.y, c.offset, 1e-5f);
        EXPECT_FLOAT_EQ(rig.vv->selectCenterPositionOffset.z, -4) << "the distance is kept";
    }
}

TEST(VVSelection, DuringTheSwipeLessonOnlyTheTutorialPartAnswersATap) {
    ViewerRig rig;
    // Ready is not used here because it would finish the swipe lesson too. The first lesson is
    // marked as over by hand and the second left running.
    ViewerRig::tutorial().IsTutorEnded = true;
    rig.screen->opensOnRequest = false;
    rig.FrameCharacter();
    // If the swipe lesson were already over, the tap on the body would rightly select it and the
    // next check would fail for the wrong reason.
    ASSERT_FALSE(ViewerRig::tutorial().IsSwipeEnded);
    Tap(rig, "Body");
    EXPECT_EQ(rig.vv->selectIndex, -1);
    Tap(rig, "Hair");
    EXPECT_EQ(rig.vv->selectIndex, rig.vv->tutorialIndex);
}

TEST(VVSelection, TheHitTestFindsThePartWhereItsPoseHasMovedIt) {
    std::vector<PartSpec> parts = StandardParts();
    // Giving the hair a bone lets the test move the drawn part by its pose, as an animation would.
    parts[3].boned = true;  // the hair
    ViewerRig rig(parts);
    Ready(rig);
    const Vector2 before = rig.OnScreen("Hair");
    GameObject* bone = GameObject::Find("HairBone");
    ASSERT_NE(bone, nullptr);
    bone->transform()->SetPosition(bone->transform()->position() + Vector3(1.2f, 0, 0));
    rig.h.Step();
    const Vector2 now = rig.OnScreen("Hair");
    // The shift has to be large on the screen. With a small one the old point could still lie on
    // the hair, and the next check would say nothing.
    ASSERT_GT(now.x, before.x + 100) << "the pose moved the part on the screen";

    // Presses the saved point directly, since Tap would look up the new one.
    rig.Press(Pointer::Finger, before, 1);
    EXPECT_EQ(rig.vv->selectIndex, -1) << "where it stood is empty now";
    Tap(rig, "Hair");
    EXPECT_EQ(rig.vv->selectIndex, rig.PartIndex("Hair"));
}

// Layers 0 to 4 each switch on one keyword and leave the other four off. Layer 5 stands for a
// value outside that range, for which none may be on.
TEST(VVSelection, TheLayerKeywordFollowsTheChosenLayer) {
    const std::vector<std::pair<int, const char*>> cases = {
        {0, "_LAYERSELECT_NONE"},   {1, "_LAYERSELECT_LAYER1"}, {2, "_LAYERSELECT_LAYER2"},
        {3, "_LAYERSELECT_LAYER3"}, {4, "_LAYERSELECT_LAYER4"}, {5, nullptr},
    };
    const char* all[] = {"_LAYERSELECT_NONE", "_LAYERSELECT_LAYER1", "_LAYERSELECT_LAYER2",
                         "_LAYERSELECT_LAYER3", "_LAYERSELECT_LAYER4"};
    ViewerRig rig;
    Ready(rig);
    Tap(rig, "Body");
    Material* m = rig.vv->CurMaterials[size_t(rig.PartIndex("Body"))].get();
    for (auto [layer, keyword] : cases) {
        SCOPED_TRACE(layer);
        rig.vv->LayerSelect = layer;
        // With false the call sets the keyword for the chosen layer, with true it clears all five.
        // Each round ends with the clearing call, so the next layer starts with none left on.
        rig.vv->setSelectMatrix(false);
        // The pointer is tested first because the entry for layer 5 is null and must not reach the
        // string comparison.
        for (const char* k : all)
            EXPECT_EQ(m->IsKeywordEnabled(k), keyword && std::string(k) == keyword) << k;
        rig.vv->setSelectMatrix(true);
        for (const char* k : all)
            EXPECT_FALSE(m->IsKeywordEnabled(k)) << "cleared: " << k;
    }
}

TEST(VVSelection, AZoomStopsTheReframingUntilTheNextSelection) {
    ViewerRig rig;
    Ready(rig);
    Tap(rig, "Body");
    const float framed = rig.vv->cameraFov;
    // The part grows: the framing follows while the child has not zoomed.
    rig.Part("Body")->transform()->SetLocalScale({0.9f, 0.9f, 0.6f});
    rig.h.Step();
    EXPECT_GT(rig.vv->cameraFov, framed);
    EXPECT_TRUE(rig.vv->autoFocus);

    // Two fingers spread from 200 to 240 pixels apart, which counts as a zoom by the child and
    // ends the automatic framing.
    rig.h.TouchDown(1, {500, 400});
    rig.h.TouchDown(2, {700, 400});
    rig.h.Step();
    rig.h.TouchMove(1, {480, 400});
    rig.h.TouchMove(2, {720, 400});
    rig.h.Step();
    rig.h.TouchUp(1);
    rig.h.TouchUp(2);
    rig.h.Step();
    const float zoomed = rig.vv->cameraFov;
    EXPECT_FALSE(rig.vv->autoFocus);
    // The part grows once more. If the framing still followed, the view would widen as it did
    // after the first growth.
    rig.Part("Body")->transform()->SetLocalScale({1.2f, 1.2f, 0.8f});
    rig.h.Steps(3);
    EXPECT_FLOAT_EQ(rig.vv->cameraFov, zoomed) << "the child's zoom stays";

    // The selection is dropped first, because a tap on a part that is still selected would release
    // it instead of selecting it anew.
    rig.vv->ResetSelectedObject();
    Tap(rig, "Body");
    EXPECT_TRUE(rig.vv->autoFocus) << "a new selection frames again";
    EXPECT_FLOAT_EQ(rig.vv->cameraFov, rig.vv->maxFov);
}

TEST(VVSelection, TheLastUnpaintedPartIsSelectedFifteenSecondsAfterThePaletteCloses) {
    struct Case {
        const char* name;
        std::vector<std::string> unpainted;
        bool tutorEnded;
        bool selects;
    };
    const std::vector<Case> cases = {
        {"one part left", {"Legs"}, true, true},
        {"two parts left", {"Legs", "Hair"}, true, false},
        {"nothing left", {}, true, false},
        {"during the tutorial", {"Legs"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerRig rig;
        Ready(rig);
        // Undoes the choice made in Ready, since this test also checks that the palette opens
        // along with the selection.
        rig.screen->opensOnRequest = true;
        ViewerRig::tutorial().IsTutorEnded = c.tutorEnded;
        // All parts are marked as painted, then the ones named by the case are taken back, so
        // exactly those remain unpainted.
        for (size_t i = 0; i < rig.vv->Objects.size(); ++i)
            rig.vv->isPaintingParts[i] = true;
        for (const std::string& name : c.unpainted)
            rig.vv->isPaintingParts[size_t(rig.PartIndex(name))] = false;
        // The wait is counted from this moment.
        rig.screen->closeTime = Time::time();
        // At 60 frames a second this is 840 frames or 14 s. The 61 frames below bring the total to
        // 901, just past the 900 that make 15 s.
        rig.h.Steps(14 * 60);
        EXPECT_EQ(rig.vv->selectIndex, -1) << "not before 15 seconds";
        rig.h.Steps(61);
        EXPECT_EQ(rig.vv->selectIndex, c.selects ? rig.PartIndex("Legs") : -1);
        EXPECT_EQ(rig.screen->open, c.selects) << "the palette opens for it";
    }
}

TEST(VVSelection, AnOpenPaletteHoldsBackTheAutomaticSelection) {
    ViewerRig rig;
    Ready(rig);
    // Part 0 is left as the one unpainted part, so the open palette is what holds the selection
    // back. The 960 frames that follow run a second past the usual wait.
    for (size_t i = 1; i < rig.vv->Objects.size(); ++i)
        rig.vv->isPaintingParts[i] = true;
    rig.screen->open = true;
    rig.h.Steps(16 * 60);
    EXPECT_EQ(rig.vv->selectIndex, -1);
}

// A tap bakes only the parts whose posed bounds its ray crosses: one elsewhere keeps the mesh
// of its last bake until a ray comes its way, and is then found in its pose of that moment.
TEST(VVSelection, ATapBakesOnlyThePartsItsRayCrosses) {
    std::vector<PartSpec> parts = StandardParts();
    parts[3].boned = true;  // the hair
    ViewerRig rig(parts);
    Ready(rig);
    const size_t hair = size_t(rig.PartIndex("Hair"));
    // Asserted because the next line reads through the pointer.
    ASSERT_TRUE(rig.vv->Meshs[hair]);
    // A copy of the vertices, not a reference, so it keeps the old shape even after the hair is
    // baked again.
    const std::vector<Vector3> baked = rig.vv->Meshs[hair]->vertices;
    GameObject* bone = GameObject::Find("HairBone");
    ASSERT_NE(bone, nullptr);
    bone->transform()->SetPosition(bone->transform()->position() + Vector3(1.2f, 0, 0));
    rig.h.Step();

    Tap(rig, "Body");
    EXPECT_EQ(rig.vv->selectIndex, rig.PartIndex("Body"));
    EXPECT_EQ(rig.vv->Meshs[hair]->vertices, baked) << "the ray passed the hair by";
    // The body has to be released first. While it is selected the hair's collider is off and a tap
    // there could not find it.
    Tap(rig, "Body");  // let it go
    Tap(rig, "Hair");
    EXPECT_EQ(rig.vv->selectIndex, int(hair));
    // The tap on the hair crossed its posed bounds, so it was baked afresh with the bone in its
    // new place.
    EXPECT_NE(rig.vv->Meshs[hair]->vertices, baked);
}
