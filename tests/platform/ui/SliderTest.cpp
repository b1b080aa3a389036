#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using namespace Engine::UI;
using Engine::Testing::Harness;

namespace {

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
    f.slider->SetValue(250);
    f.slider->SetValueWithoutNotify(10);
    f.slider->SetWholeNumbers(true);
    f.slider->SetValue(33.3f);
    f.slider->SetMaxValue(20);  // the range shrinks below the value
    EXPECT_EQ(changes, (std::vector<float>{40, 100, 33, 20}));
    EXPECT_EQ(f.slider->value(), 20);
    EXPECT_EQ(f.slider->normalizedValue(), 1);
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
    EXPECT_FALSE(f.slider->NormalizedAtScreenPoint({300, 300}, &normalized));
}

}  // namespace
