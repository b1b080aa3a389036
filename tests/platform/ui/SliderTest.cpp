/*
 * Tests the Slider from both sides: values set by code must place the fill and handle and raise
 * change events, and touches on the track must turn into values. One fixture is a bare slider with
 * no canvas, read straight after its setters. The other sits on a canvas with images that catch
 * the pointer, so its input takes effect through stepped frames. Both use the range 0 to 100, so a
 * value reads as a percentage of the track.
 */
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <vector>

#include "WidgetTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using namespace Engine::UI;
using Engine::Testing::Harness;

namespace {

// With anchors {0,0} and {1,1} the size is added to the parent's, so zero covers the parent
// exactly; with equal anchors it is the size itself. A null parent leaves the object at the root
// of the scene.
RectTransform* RectChild(Transform* parent, const char* name, Vector2 anchorMin, Vector2 anchorMax,
                         Vector2 size) {
    GameObject* object = GameObject::Create(name, GameObject::TransformKind::Rect);
    auto* rect = static_cast<RectTransform*>(object->transform());
    if (parent) rect->SetParent(parent, false);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetSizeDelta(size);
    return rect;
}

// A 400 x 400 slider at (100, 100) on screen; fill and handle areas cover it.
struct SliderFixture {
    Harness h;
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;

    SliderFixture() {
        h.NewScene();
        RectTransform* root = RectChild(nullptr, "Slider", {0, 0}, {0, 0}, {400, 400});
        root->SetPivot({0, 0});
        root->SetAnchoredPosition({100, 100});
        RectTransform* fillArea = RectChild(root, "Fill Area", {0, 0}, {1, 1}, {0, 0});
        fill = RectChild(fillArea, "Fill", {0, 0}, {1, 1}, {0, 0});
        RectTransform* handleArea = RectChild(root, "Handle Area", {0, 0}, {1, 1}, {0, 0});
        handle = RectChild(handleArea, "Handle", {0, 0}, {1, 1}, {20, 20});
        slider = root->gameObject()->AddComponent<Slider>();
        slider->SetMaxValue(100);
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
    }
};

TEST(Slider, PlacesFillAndHandleAlongItsDirection) {
    struct Case {
        SliderDirection direction;
        float value;
        Rect fill;         // on screen
        Vector2 handleAt;  // the handle's centre on screen
    };
    // Screen y grows upwards and the slider spans 100 to 500 both ways. At 25 the fill is 100 px
    // long, so right to left it starts at 500 - 100 = 400, and top to bottom it has y 400. The
    // handle's centre sits at the moving end of the fill.
    const std::vector<Case> cases = {
        {SliderDirection::LeftToRight, 25, {100, 100, 100, 400}, {200, 300}},
        {SliderDirection::RightToLeft, 25, {400, 100, 100, 400}, {400, 300}},
        {SliderDirection::BottomToTop, 25, {100, 100, 400, 100}, {300, 200}},
        {SliderDirection::TopToBottom, 25, {100, 400, 400, 100}, {300, 400}},
        {SliderDirection::LeftToRight, 0, {100, 100, 0, 400}, {100, 300}},
        {SliderDirection::TopToBottom, 100, {100, 100, 400, 400}, {300, 100}},
    };
    for (const Case& c : cases) {
        SliderFixture f;
        f.slider->SetDirection(c.direction);
        f.slider->SetValue(c.value);
        // Read without stepping a frame, so the setters themselves must have updated the
        // placement.
        const Rect fill = f.fill->WorldRect();
        const std::string what =
            "direction " + std::to_string(int(c.direction)) + " value " + std::to_string(c.value);
        EXPECT_NEAR(fill.x, c.fill.x, 0.01f) << what;
        EXPECT_NEAR(fill.y, c.fill.y, 0.01f) << what;
        EXPECT_NEAR(fill.width, c.fill.width, 0.01f) << what;
        EXPECT_NEAR(fill.height, c.fill.height, 0.01f) << what;
        const Vector2 handle = f.handle->WorldRect().center();
        EXPECT_NEAR(handle.x, c.handleAt.x, 0.01f) << what;
        EXPECT_NEAR(handle.y, c.handleAt.y, 0.01f) << what;
        // The point under the handle reads back as the value's place on the track.
        float normalized = -1;
        ASSERT_TRUE(f.slider->NormalizedAtScreenPoint(handle, &normalized)) << what;
        EXPECT_NEAR(normalized, c.value / 100, 1e-4f) << what;
    }
}

TEST(Slider, RaisesEachChangeOfItsClampedValue) {
    SliderFixture f;
    std::vector<float> changes;
    f.slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    f.slider->SetValue(40);
    f.slider->SetValue(40);  // no change, no event
    // Clamped to 100 before it is stored, and the event carries the clamped value.
    f.slider->SetValue(250);
    // Changes the value silently, so 10 is missing from the expected list. It is already whole, so
    // turning on whole numbers next raises nothing either.
    f.slider->SetValueWithoutNotify(10);
    f.slider->SetWholeNumbers(true);
    f.slider->SetValue(33.3f);
    // The value falls from 33 to 20, and that counts as a change even though SetValue wasn't
    // called.
    f.slider->SetMaxValue(20);  // the range shrinks below the value
    EXPECT_EQ(changes, (std::vector<float>{40, 100, 33, 20}));
    EXPECT_EQ(f.slider->value(), 20);
    EXPECT_EQ(f.slider->normalizedValue(), 1);
    // Half of the range as it is now, 0 to 20, gives 10. That puts the handle halfway along the
    // track, at 100 + 0.5 * 400 = 300.
    f.slider->SetNormalizedValue(0.5f);
    EXPECT_EQ(f.slider->value(), 10);
    // The handle followed each change.
    EXPECT_NEAR(f.handle->WorldRect().center().x, 300, 0.01f);
}

TEST(Slider, WithoutFillOrHandleItStillHoldsAValue) {
    SliderFixture f;
    f.slider->SetFillRect(nullptr);
    f.slider->SetHandleRect(nullptr);
    f.slider->SetValue(70);
    EXPECT_EQ(f.slider->value(), 70);
    float normalized = -1;
    // With both rectangles gone there is no track to measure a screen point against, so the call
    // reports failure.
    EXPECT_FALSE(f.slider->NormalizedAtScreenPoint({300, 300}, &normalized));
}

// A 400 x 40 slider at (100, 100) on a canvas, 0..100, its track image catching the pointer; a
// 20 x 40 handle, and 10 px margins at both ends of the areas, so the track runs from x 110 to 490.
struct PointerSlider {
    Harness h;
    Slider* slider = nullptr;
    std::vector<float> changes;

    explicit PointerSlider(SliderDirection direction, float value = 0) {
        h.NewScene();
        RectTransform* canvas = WidgetTesting::MakeCanvas();
        RectTransform* root = WidgetTesting::PlaceRect(canvas, "Slider", {100, 100}, {400, 40});
        WidgetTesting::AddImage(root);
        // Stretched over the root and 20 px narrower, which leaves 380 px of track: one unit of
        // value is 3.8 px.
        RectTransform* fillArea = WidgetTesting::FillRect(root, "Fill Area", {-20, 0});
        RectTransform* fill = WidgetTesting::FillRect(fillArea, "Fill");
        WidgetTesting::AddImage(fill);
        RectTransform* handleArea = WidgetTesting::FillRect(root, "Handle Area", {-20, 0});
        RectTransform* handle = WidgetTesting::FillRect(handleArea, "Handle", {20, 0});
        WidgetTesting::AddImage(handle);
        slider = root->gameObject()->AddComponent<Slider>();
        slider->SetMaxValue(100);
        slider->SetDirection(direction);
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        // Set silently and before the listener is added, so `changes` starts empty and holds only
        // what the pointer causes.
        slider->SetValueWithoutNotify(value);
        // The listener keeps a pointer to this fixture, so the fixture must not be copied or
        // moved.
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        h.Step();
    }

    // Presses at `from`, moves through `path` a frame each, and lifts.
    void Drag(Vector2 from, const std::vector<Vector2>& path) {
        // The press gets a frame of its own, so the slider handles it before the first move. An
        // empty path makes this a plain tap.
        h.TouchDown(0, from);
        h.Step();
        for (Vector2 p : path) {
            h.TouchMove(0, p);
            h.Step();
        }
        h.TouchUp(0);
        h.Step();
    }
};

TEST(Slider, APressJumpsAndADragMovesTheValue) {
    struct Case {
        const char* name;
        SliderDirection direction;
        float start;
        Vector2 press;
        std::vector<Vector2> path;
        float afterPress;  // the value once pressed
        float end;
    };
    // A press at x 395 is (395 - 110) / 380 = 0.75 of the track, or 25 when it runs right to left.
    // In the held handle case the handle's centre is at 300 and the press at 306, so the 6 px
    // offset is kept: at 344 the handle is at 338, and (338 - 110) / 380 = 0.6.
    const std::vector<Case> cases = {
        {"a press on the track jumps there",
         SliderDirection::LeftToRight,
         0,
         {395, 120},
         {},
         75,
         75},
        {"a drag follows the finger at once, below the drag threshold",
         SliderDirection::LeftToRight,
         0,
         {205, 120},
         {{209, 120}, {243, 125}},
         25,
         35},
        {"the handle is held where it was pressed",
         SliderDirection::LeftToRight,
         50,
         {306, 120},
         {{344, 120}},
         50,
         60},
        {"past the end it stops at maxValue",
         SliderDirection::LeftToRight,
         50,
         {300, 120},
         {{700, 120}},
         50,
         100},
        {"right to left runs the other way",
         SliderDirection::RightToLeft,
         0,
         {395, 120},
         {{300, 120}},
         25,
         50},
        {"vertical movement does not move a horizontal slider",
         SliderDirection::LeftToRight,
         50,
         {300, 120},
         {{300, 300}},
         50,
         50},
    };
    for (const Case& c : cases) {
        PointerSlider f(c.direction, c.start);
        // Spelled out instead of calling Drag, because the value has to be checked between the
        // press and the first move.
        f.h.TouchDown(0, c.press);
        f.h.Step();
        EXPECT_NEAR(f.slider->value(), c.afterPress, 0.01f) << c.name;
        for (Vector2 p : c.path) {
            f.h.TouchMove(0, p);
            f.h.Step();
        }
        f.h.TouchUp(0);
        f.h.Step();
        EXPECT_NEAR(f.slider->value(), c.end, 0.01f) << c.name;
        // Each change was raised once, ending with the final value.
        if (c.end != c.start) {
            ASSERT_FALSE(f.changes.empty()) << c.name;
            EXPECT_NEAR(f.changes.back(), c.end, 0.01f) << c.name;
        } else {
            EXPECT_TRUE(f.changes.empty()) << c.name;
        }
    }
}

TEST(Slider, IgnoresThePointerWhileNotInteractable) {
    PointerSlider f(SliderDirection::LeftToRight, 10);
    f.slider->interactable = false;
    // On an interactable slider this press would jump to 50, well away from 10, so an unchanged
    // value shows that the input was ignored.
    f.Drag({300, 120}, {{400, 120}});
    EXPECT_EQ(f.slider->value(), 10);
    EXPECT_FALSE(f.slider->ControlInteractable());
}

TEST(Slider, ReportsItsBindingsToTheTools) {
    PointerSlider f(SliderDirection::LeftToRight);
    // A second slider with no rectangles, used only to receive the persistent call and hold the
    // value it is given.
    Slider* mirror = f.h.Create("Mirror")->AddComponent<Slider>();
    const Json half = 0.5f;
    std::string error;
    ASSERT_TRUE(f.slider->onValueChanged.AddPersistentCall(mirror->gameObject(), "Slider.SetValue",
                                                           &half, &error))
        << error;
    const std::vector<ControlBinding> bindings = f.slider->ControlBindings();
    // Only the persistent call is listed; the listener the fixture added in code is not.
    ASSERT_EQ(bindings.size(), 1u);
    EXPECT_EQ(bindings[0].handler, "Slider.SetValue");
    EXPECT_EQ(bindings[0].argument, std::optional<std::string>("0.5"));
    // The tap takes this slider to 75, but the call passes its stored argument instead of the new
    // value, so the mirror ends at 0.5.
    f.Drag({395, 120}, {});
    EXPECT_EQ(mirror->value(), 0.5f);
}

}  // namespace
