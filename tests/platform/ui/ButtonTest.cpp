/*
 * Drives buttons from touch to handler: a scene or prefab in JSON binds a button's onClick to
 * methods of a Keypad, a tap or a direct Press fires it, and the Keypad records what arrived. The
 * recorded list shows both which calls were made and their order. Load builds the common scene for
 * a harness, and the tests then vary the button's state, the way it is pressed or the object it is
 * bound to.
 */
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EventTestSupport.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeRegistry.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

using namespace Engine;
using namespace Engine::UiTesting;
using Engine::Testing::Harness;

namespace {

// The app side of a keypad: what its buttons call.
struct Keypad : Behaviour {
    // One entry for each call in order of arrival, digits as text, so that one comparison checks
    // handlers, arguments and order.
    std::vector<std::string> pressed;
    void OnDigit(int digit) { pressed.push_back(std::to_string(digit)); }
    void OnClear() { pressed.push_back("clear"); }
    template <class M>
    static void Methods(M& m) {
        m.Method("OnDigit", &Keypad::OnDigit);
        m.Method("OnClear", &Keypad::OnClear);
    }
};

// Seven covers x 100 to 220 and y 100 to 180 from the bottom left. Its Label stretches over all of
// it, so a touch there meets the child first and still has to reach the button.
const char* kScene = R"({"objects": [
  {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
    {"name": "Gate", "components": [{"type": "Keypad"}]},
    {"name": "Seven",
     "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
              "anchoredPosition": [100, 100], "sizeDelta": [120, 80]},
     "components": [{"type": "Image"},
                    {"type": "Button", "onClick": [
                      {"target": "@Canvas/Gate", "method": "Keypad.OnDigit", "argument": 7},
                      {"target": "@Canvas/Gate", "method": "Keypad.OnClear"}]}],
     "children": [{"name": "Label",
                   "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                   "components": [{"type": "Text", "text": "7"}]}]}]}]})";

struct Loaded {
    UI::Button* button = nullptr;
    Keypad* keypad = nullptr;
};

// Keypad is registered before the text is parsed because the scene names it as a component type.
// If loading fails, the failure is recorded and both pointers stay null, so callers check them
// before use.
Loaded Load(Harness& h) {
    TypeRegistry::AddComponent<Keypad>();
    std::string error;
    Loaded l;
    if (!SceneLoader::LoadText(kScene, "Keypad.json", h.NewScene(), &error)) {
        ADD_FAILURE() << error;
        return l;
    }
    l.button = GameObject::Find("Canvas/Seven")->GetComponent<UI::Button>();
    l.keypad = GameObject::Find("Canvas/Gate")->GetComponent<Keypad>();
    h.Step();
    return l;
}

// The centre of Seven: 100 + 120 / 2 = 160 and 100 + 80 / 2 = 140.
const Vector2 kOnLabel{160, 140};

}  // namespace

TEST(Button, AClickFromASceneFileCallsItsBoundMethodsInOrder) {
    Harness h;
    Loaded l = Load(h);
    ASSERT_TRUE(l.button && l.keypad);
    h.Tap(kOnLabel);
    h.Step();
    EXPECT_EQ(l.keypad->pressed, (std::vector<std::string>{"7", "clear"}));

    const std::vector<UI::ControlBinding> bindings = l.button->ControlBindings();
    ASSERT_EQ(bindings.size(), 2u);
    EXPECT_EQ(bindings[0].handler, "Keypad.OnDigit");
    // The scene gives the argument as the number 7, but a binding reports it as text; a call
    // without an argument reports nullopt, not an empty string.
    EXPECT_EQ(bindings[0].argument, std::optional<std::string>("7"));
    EXPECT_EQ(bindings[1].handler, "Keypad.OnClear");
    EXPECT_EQ(bindings[1].argument, std::nullopt);
    Rect r;
    ASSERT_TRUE(l.button->ControlScreenRect(&r));
    EXPECT_EQ(r, Rect(100, 100, 120, 80));
    EXPECT_TRUE(l.button->ControlInteractable());
}

TEST(Button, ClicksOnlyWhileItCanBeUsed) {
    struct Case {
        const char* name;
        std::function<void(UI::Button&)> change;
        int clicks;
        bool overUi;
    };
    // Clicks and covering the pointer are separate matters: a button that refuses clicks still has
    // its Image there to catch the touch, so overUi stays true. Only deactivating the whole object
    // lets the pointer through.
    const std::vector<Case> cases = {
        {"as loaded", [](UI::Button&) {}, 1, true},
        {"not interactable", [](UI::Button& b) { b.interactable = false; }, 0, true},
        {"under a group that is not interactable",
         [](UI::Button& b) {
             // The group goes on the Canvas, the button's parent, so the refusal has to be
             // inherited.
             b.transform()->parent()->gameObject()->AddComponent<CanvasGroup>()->interactable =
                 false;
         },
         0, true},
        {"switched off", [](UI::Button& b) { b.SetEnabled(false); }, 0, true},
        {"inactive", [](UI::Button& b) { b.gameObject()->SetActive(false); }, 0, false},
    };
    for (const Case& c : cases) {
        Harness h;
        Loaded l = Load(h);
        ASSERT_TRUE(l.button);
        int clicks = 0;
        // This listener counts clicks apart from the calls bound in the scene, which must go on
        // working beside it.
        l.button->onClick.AddListener([&] { ++clicks; });
        c.change(*l.button);
        h.Step();
        h.TouchDown(2, kOnLabel);
        h.Step();
        // Asked between touch down and touch up, while finger 2 is still on the screen.
        EXPECT_EQ(UI::EventSystem::Current()->IsPointerOverUI(2), c.overUi) << c.name;
        h.TouchUp(2);
        h.Steps(2);
        EXPECT_EQ(clicks, c.clicks) << c.name;
        // Each click makes two bound calls, OnDigit and OnClear, so one click leaves 2 entries and
        // none leaves 0.
        EXPECT_EQ(l.keypad->pressed.size(), size_t(2 * c.clicks)) << c.name;
        EXPECT_EQ(l.button->ControlInteractable(), c.clicks == 1) << c.name;
    }
}

TEST(Button, PressCallsLikeAClickAndSendMessageReachesIt) {
    Harness h;
    Loaded l = Load(h);
    ASSERT_TRUE(l.button);
    l.button->Press();
    // SendMessage finds the method by name on the object's components, so the result is a second
    // full round of both calls.
    l.button->gameObject()->SendMessage("Press");
    EXPECT_EQ(l.keypad->pressed, (std::vector<std::string>{"7", "clear", "7", "clear"}));
}

TEST(Button, ButtonsThatPressEachOtherStopAtTheFirstRepeat) {
    Harness h;
    h.NewScene();
    GameObject* canvas = MakeCanvas();
    auto* a = Box("A", canvas, Rect(0, 0, 10, 10))->AddComponent<UI::Button>();
    auto* b = Box("B", canvas, Rect(20, 0, 10, 10))->AddComponent<UI::Button>();
    // These two bindings form a loop, A to B and back to A, which would recurse without end if
    // nothing broke it.
    ASSERT_TRUE(a->onClick.AddPersistentCall(b->gameObject(), "Button.Press"));
    ASSERT_TRUE(b->onClick.AddPersistentCall(a->gameObject(), "Button.Press"));
    int aClicks = 0, bClicks = 0;
    a->onClick.AddListener([&] { ++aClicks; });
    b->onClick.AddListener([&] { ++bClicks; });
    // A's press runs B's, and B's tries A again while A is still being pressed. That repeat is
    // refused with one error, so each listener has run just once.
    a->Press();
    EXPECT_EQ(aClicks, 1);
    EXPECT_EQ(bClicks, 1);
    EXPECT_EQ(h.log().Count(LogLevel::Error), 1);
    EXPECT_TRUE(h.log().Contains("calls itself")) << "the loop is reported";
}

TEST(Button, EachPrefabInstanceIsBoundToItsOwnObjects) {
    TypeRegistry::AddComponent<Keypad>();
    // The folder and its prefab are prepared first, since the harness receives its extra asset
    // roots when it is built.
    Engine::Testing::TempFolder root("brushling-button-prefab");
    root.Write("Prefabs/Pad.json", R"({"name": "Pad", "rect": {}, "children": [
        {"name": "Gate", "components": [{"type": "Keypad"}]},
        {"name": "Key", "rect": {}, "components": [{"type": "Button", "onClick": [
            {"target": "@Pad/Gate", "method": "Keypad.OnDigit", "argument": 4}]}]}]})");
    Engine::Testing::HarnessOptions o;
    o.extraAssetRoots = {root.path()};
    Harness h(o);
    h.NewScene();
    auto* prefab = Resources::Load<Prefab>("Prefabs/Pad");
    ASSERT_NE(prefab, nullptr);
    GameObject* first = Instantiate(prefab);
    GameObject* second = Instantiate(prefab);
    ASSERT_TRUE(first && second);
    // Both instances contain a Gate at the same relative path. Pressing the second one's key must
    // fill only its own Keypad; a lookup by path over the whole scene could hit the first.
    second->transform()->Find("Key")->gameObject()->GetComponent<UI::Button>()->Press();
    EXPECT_TRUE(
        first->transform()->Find("Gate")->gameObject()->GetComponent<Keypad>()->pressed.empty());
    EXPECT_EQ(second->transform()->Find("Gate")->gameObject()->GetComponent<Keypad>()->pressed,
              std::vector<std::string>{"4"});
}
