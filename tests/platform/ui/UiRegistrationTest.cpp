#include "platform/ui/UiRegistration.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/testing/Harness.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

using namespace Engine;
using namespace Engine::UI;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

template <class T>
T* Find(const char* path) {
    GameObject* object = GameObject::Find(path);
    return object ? object->GetComponent<T>() : nullptr;
}

std::vector<std::string> Describe(const std::vector<ControlBinding>& bindings) {
    std::vector<std::string> out;
    for (const ControlBinding& b : bindings)
        out.push_back(b.handler + (b.argument ? "(" + *b.argument + ")" : ""));
    return out;
}

// Toggles in a group, a slider and a scroll view from a scene file, bound to one another.
TEST(UiRegistration, WidgetsLoadFromASceneWithTheirBindings) {
    HarnessOptions o;
    o.extraAssetRoots = {Harness::FixturesDir()};
    Harness h(o);
    ASSERT_NE(h.LoadScene("Scenes/Widgets"), nullptr) << h.lastError;
    h.Step();
    Toggle* a = Find<Toggle>("Canvas/Choices/A");
    Toggle* b = Find<Toggle>("Canvas/Choices/B");
    Toggle* mirror = Find<Toggle>("Canvas/Mirror");
    Slider* volume = Find<Slider>("Canvas/Volume");
    ScrollRect* list = Find<ScrollRect>("Canvas/List");
    ASSERT_TRUE(a && b && mirror && volume && list);

    // Both were authored on: the group kept the first.
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn());
    EXPECT_EQ(a->group(), Find<ToggleGroup>("Canvas/Choices"));
    EXPECT_TRUE(a->graphic()->enabled());
    EXPECT_FALSE(b->graphic()->enabled());
    // The value 7 was clamped into 0..1 and the handle stands at the track's right end.
    EXPECT_EQ(volume->value(), 1);
    EXPECT_NEAR(volume->handleRect()->WorldRect().center().x, 490, 0.01f);
    EXPECT_EQ(list->movementType, ScrollMovementType::Clamped);
    EXPECT_EQ(list->decelerationRate, 0.5f);

    EXPECT_EQ(Describe(a->ControlBindings()), std::vector<std::string>{"Slider.SetValue(0.25)"});
    EXPECT_EQ(Describe(b->ControlBindings()), std::vector<std::string>{"Toggle.SetIsOn"});
    EXPECT_EQ(Describe(volume->ControlBindings()),
              std::vector<std::string>{"Toggle.SetIsOn(true)"});

    // A tap on B turns A off, whose binding sets the slider, whose binding sets the mirror.
    h.Tap({350, 650});
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    EXPECT_EQ(volume->value(), 0.25f);
    EXPECT_TRUE(mirror->isOn());
    // Scrolling the list calls its binding, which turns the mirror off.
    h.TouchDown(0, {900, 150});
    h.Step();
    for (int i = 1; i <= 4; ++i) {
        h.TouchMove(0, {900, 150 + 30.0f * i});
        h.Step();
    }
    h.TouchUp(0);
    h.Step();
    // A viewport 10 px inside the list: the content's top is held at the viewport's.
    EXPECT_GT(list->content->anchoredPosition().y, 0);
    EXPECT_FALSE(mirror->isOn());
    h.Steps(120);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1 - list->content->anchoredPosition().y / 620,
                1e-4f);
}

}  // namespace
