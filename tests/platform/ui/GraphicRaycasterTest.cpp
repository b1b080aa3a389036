/*
 * Builds small UI screens and checks which graphics a ray cast at one point reports, and in what
 * order. Each table entry pairs a function that makes the objects with a point and the expected
 * names, front to back. The loop at the end gives every entry its own harness and scene, builds
 * it, steps one frame and only then casts. Names turns the hits into one string, so a single
 * comparison covers both which objects were hit and their order.
 */
#include "platform/ui/GraphicRaycaster.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EventTestSupport.h"
#include "platform/math/Quaternion.h"
#include "platform/testing/Harness.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

using namespace Engine;
using namespace Engine::UiTesting;
using Engine::Testing::Harness;

namespace {

// Joins the names with single spaces in the order of the hits. No hits give an empty string, which
// is what the cases that expect a miss compare with.
std::string Names(const std::vector<UI::RaycastResult>& hits) {
    std::string out;
    for (const auto& h : hits)
        out += (out.empty() ? "" : " ") + h.gameObject->name();
    return out;
}

}  // namespace

// Each case builds a small screen and names what lies under one point, top first.
TEST(GraphicRaycaster, FindsWhatIsDrawnOnTopFirst) {
    struct Case {
        const char* name;
        // A function and not ready-made objects, because the table is filled before any harness or
        // scene exists to hold them.
        std::function<void()> build;
        Vector2 at;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"a child lies over its parent, a later sibling over an earlier one",
         [] {
             GameObject* c = MakeCanvas();
             GameObject* back = Box("Back", c, Rect(0, 0, 400, 400));
             Box("Child", back, Rect(10, 10, 100, 100));
             // The point (60, 60) lies in all three boxes: Child covers 10 to 110 on both axes and
             // Front 50 to 150.
             Box("Front", c, Rect(50, 50, 100, 100));
         },
         {60, 60},
         "Front Child Back"},
        {"a graphic that is no ray-cast target lets the tap through",
         [] {
             GameObject* c = MakeCanvas();
             Box("Button", c, Rect(0, 0, 200, 100));
             GameObject* label = Box("Label", c, Rect(0, 0, 200, 100), false);
             label->AddComponent<UI::Text>()->raycastTarget = false;
         },
         {20, 20},
         "Button"},
        {"a canvas group that does not block passes everything below it through",
         [] {
             GameObject* c = MakeCanvas();
             Box("Under", c, Rect(0, 0, 200, 200));
             GameObject* panel = Box("Panel", c, Rect(0, 0, 200, 200));
             panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             // This child covers the point too and has no group of its own, so its absence from
             // the result shows that the parent's setting reaches its descendants.
             Box("PanelChild", panel, Rect(0, 0, 100, 100));
         },
         {20, 20},
         "Under"},
        {"a group that is not interactable still blocks",
         [] {
             GameObject* c = MakeCanvas();
             Box("Under", c, Rect(0, 0, 200, 200));
             GameObject* panel = Box("Panel", c, Rect(0, 0, 200, 200));
             panel->AddComponent<CanvasGroup>()->interactable = false;
         },
         {20, 20},
         "Panel Under"},
        {"a canvas of higher sort order is on top whatever the hierarchy order",
         [] {
             // Made first, so hierarchy order alone would put it underneath. Only the sort order
             // of 5 against 0 brings it to the front.
             GameObject* high = MakeCanvas("High", 5);
             Box("Popup", high, Rect(0, 0, 300, 300));
             GameObject* low = MakeCanvas("Low", 0);
             Box("Screen", low, Rect(0, 0, 300, 300));
         },
         {20, 20},
         "Popup Screen"},
        {"canvases of one sort order stack in hierarchy order",
         [] {
             Box("First", MakeCanvas("A"), Rect(0, 0, 300, 300));
             Box("Second", MakeCanvas("B"), Rect(0, 0, 300, 300));
         },
         {20, 20},
         "Second First"},
        {"inactive objects, disabled graphics and disabled canvases catch nothing",
         [] {
             GameObject* c = MakeCanvas();
             Box("Live", c, Rect(0, 0, 300, 300));
             Box("Inactive", c, Rect(0, 0, 300, 300))->SetActive(false);
             Box("Disabled", c, Rect(0, 0, 300, 300))->GetComponent<UI::Image>()->SetEnabled(false);
             GameObject* off = MakeCanvas("Off", 9);
             // With sort order 9 this canvas would come first in the result if a disabled canvas
             // still took part.
             off->GetComponent<Canvas>()->SetEnabled(false);
             Box("OnOffCanvas", off, Rect(0, 0, 300, 300));
         },
         {20, 20},
         "Live"},
        {"a rotated rectangle is hit inside its turned outline",
         [] {
             GameObject* bar = Box("Bar", MakeCanvas(), Rect(500, 390, 200, 20));
             // With the pivot in the centre, (600, 400) is the bar's middle and the turn goes
             // round it. The tested point is (50, 50) from there, about 70.7 along the turned bar,
             // within its half length of 100.
             RectOf(bar)->SetPivot(Vector2(0.5f, 0.5f));
             RectOf(bar)->SetAnchoredPosition(Vector2(600, 400));
             bar->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 45));
         },
         {650, 450},
         "Bar"},
        {"but not in the corner of its bounds the turn left empty",
         [] {
             GameObject* bar = Box("Bar", MakeCanvas(), Rect(500, 390, 200, 20));
             RectOf(bar)->SetPivot(Vector2(0.5f, 0.5f));
             RectOf(bar)->SetAnchoredPosition(Vector2(600, 400));
             // Here the point is (50, -50) from the middle, about 70.7 away at right angles to the
             // bar, whose half thickness is 10. The bounds of the turned bar reach about 77.8 each
             // way, so a test against bounds alone would wrongly hit.
             bar->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 45));
         },
         {650, 350},
         ""},
        {"a scaled rectangle is hit where it is drawn",
         [] {
             GameObject* box = Box("Big", MakeCanvas(), Rect(100, 100, 50, 50));
             // The box grows from its corner at (100, 100) to cover 100 to 250, so 220 hits
             // although the unscaled box ends at 150.
             box->transform()->SetLocalScale(Vector3(3, 3, 1));
         },
         {220, 220},
         "Big"},
        {"a point on the far edge is outside (rectangles are half-open)",
         [] { Box("Box", MakeCanvas(), Rect(100, 100, 50, 50)); },
         {150, 120},
         ""},
    };
    for (const Case& c : cases) {
        Harness h;
        h.NewScene();
        c.build();
        // The cast comes after a full frame, so it sees the screen as that frame left it.
        h.Step();
        EXPECT_EQ(Names(UI::GraphicRaycaster::RaycastAll(c.at)), c.expected) << c.name;
    }
}
