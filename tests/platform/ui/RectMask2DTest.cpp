#include "platform/ui/RectMask2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventTestSupport.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/VisibleControls.h"

using namespace Engine;
using namespace Engine::UiTesting;
using Engine::Testing::Harness;

namespace {

std::string HitNames(Vector2 at) {
    std::string out;
    for (const auto& hit : UI::GraphicRaycaster::RaycastAll(at))
        out += (out.empty() ? "" : " ") + hit.gameObject->name();
    return out;
}

// A scroll view's viewport, 200 by 100 at (100, 100), over tiles that are buttons: one inside,
// one half out past its right and top edges, one wholly below it.
struct MaskedView {
    Harness h;
    GameObject* view = nullptr;
    GameObject* half = nullptr;

    MaskedView() {
        h.NewScene();
        view = Box("View", MakeCanvas(), Rect(100, 100, 200, 100));
        view->AddComponent<RectMask2D>();
        Box("Inside", view, Rect(10, 10, 80, 80))->AddComponent<UI::Button>();
        half = Box("Half", view, Rect(150, 50, 100, 100));
        half->AddComponent<UI::Button>();
        Box("Below", view, Rect(10, -150, 80, 80))->AddComponent<UI::Button>();
        h.Step();
    }
};

}  // namespace

TEST(RectMask2D, APressWhereTheMaskHidesATileMissesIt) {
    MaskedView s;
    EXPECT_EQ(HitNames({280, 180}), "Half View");  // the shown part
    EXPECT_EQ(HitNames({280, 220}), "");           // the part past the view's top
    EXPECT_EQ(HitNames({150, 0}), "");             // the tile below the view
    // The mask's own graphic is not clipped by it, and a mask switched off clips nothing.
    EXPECT_EQ(HitNames({105, 105}), "View");
    s.view->GetComponent<RectMask2D>()->SetEnabled(false);
    EXPECT_EQ(HitNames({280, 220}), "Half");
    EXPECT_EQ(HitNames({150, 0}), "Below");
}

TEST(RectMask2D, OnlyTheShownPartOfAControlIsVisibleToTheTools) {
    MaskedView s;
    std::vector<std::string> names;
    Rect halfRect;
    for (const UI::VisibleControl& c : UI::FindVisibleControls(s.h.runtime())) {
        const auto* button = dynamic_cast<const UI::Button*>(c.control);
        ASSERT_NE(button, nullptr);
        names.push_back(button->gameObject()->name());
        if (button->gameObject() == s.half) halfRect = c.rect;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Half", "Inside"}));
    // A tap at the centre of what the tools report lands on what shows.
    EXPECT_EQ(halfRect, Rect(250, 150, 50, 50));
}
