#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../platform/audio/AudioTestSupport.h"
#include "ButtonTestSupport.h"
#include "audio/SoundController.h"
#include "data/PrefsData.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/testing/Harness.h"
#include "ui/ButtonNew.h"

using namespace Engine;
using namespace Project::UI;
using namespace ButtonTests;

namespace {

// Frames of 1/64 s: exact in binary, so the 0.04 s animation ends in its third frame.
constexpr double kDt = 1.0 / 64;

class ButtonNewTest : public ::testing::Test {
protected:
    void Load(const std::string& extraObjects = "", const std::string& buttonFields = "") {
        ButtonTests::RegisterTypes();
        h.NewScene();
        std::string error;
        ASSERT_TRUE(SceneLoader::LoadText(ButtonScene(extraObjects, buttonFields), "ButtonScene",
                                          SceneManager::GetActiveScene(), &error))
            << error;
        button = GameObject::Find("Button")->GetComponent<ButtonNew>();
        receiver = GameObject::Find("Receiver")->GetComponent<ClickCounter>();
        h.Step(kDt);  // Start
    }
    float Scale() const { return button->transform()->localScale().x; }
    void Steps(int n) { h.Steps(n, kDt); }

    Testing::Harness h;
    ButtonNew* button = nullptr;
    ClickCounter* receiver = nullptr;
};

TEST_F(ButtonNewTest, ATapShrinksThenRestoresThenSendsThenPauses) {
    Load();
    h.TouchDown(0, kCentre);
    // The frame of the press shows the full size; the next three shrink it to 90 %.
    std::vector<float> shrinking;
    for (int i = 0; i < 4; ++i) {
        h.Step(kDt);
        shrinking.push_back(Scale());
    }
    EXPECT_FLOAT_EQ(shrinking[0], 1);
    EXPECT_NEAR(shrinking[1], 1 - 0.1f * 0.390625f, 1e-5f);
    EXPECT_NEAR(shrinking[2], 1 - 0.1f * 0.78125f, 1e-5f);
    EXPECT_FLOAT_EQ(shrinking[3], 0.9f);
    EXPECT_TRUE(button->buttonDown);
    Steps(5);  // held: stays small, nothing sent
    EXPECT_FLOAT_EQ(Scale(), 0.9f);
    EXPECT_EQ(receiver->clicks, 0);

    h.TouchUp(0);
    h.Step(kDt);
    EXPECT_FLOAT_EQ(Scale(), 0.9f);
    Steps(2);
    EXPECT_EQ(receiver->clicks, 0);
    h.Step(kDt);  // 0.047 s after the release: full size, and the message
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_EQ(receiver->clicks, 1);

    // 0.2 s of pause: a tap inside it is lost, one after it counts.
    h.Tap(kCentre);
    Steps(6);
    EXPECT_EQ(receiver->clicks, 1);
    EXPECT_FLOAT_EQ(Scale(), 1);
    Steps(8);  // 0.25 s after the click
    EXPECT_FALSE(button->buttonDown);
    h.Tap(kCentre);
    Steps(8);
    EXPECT_EQ(receiver->clicks, 2);
}

TEST_F(ButtonNewTest, ReleasedOffTheButtonSendsNothingAndRestoresTheSize) {
    struct Case {
        std::vector<Vector2> path;  // where the finger moves while down, in order
        int clicks;
    };
    const Vector2 off = kCentre + Vector2(300, 0);
    for (const Case& c : {Case{{off}, 0}, Case{{off, kCentre}, 1}, Case{{off, kCentre, off}, 0}}) {
        Testing::Harness run;
        ButtonTests::RegisterTypes();
        run.NewScene();
        std::string error;
        ASSERT_TRUE(SceneLoader::LoadText(ButtonScene(), "ButtonScene",
                                          SceneManager::GetActiveScene(), &error));
        auto* b = GameObject::Find("Button")->GetComponent<ButtonNew>();
        auto* r = GameObject::Find("Receiver")->GetComponent<ClickCounter>();
        run.Step(kDt);
        run.TouchDown(0, kCentre);
        run.Steps(6, kDt);
        for (Vector2 p : c.path) {
            run.TouchMove(0, p);
            run.Steps(6, kDt);
            EXPECT_FLOAT_EQ(b->transform()->localScale().x, p == kCentre ? 0.9f : 1);
        }
        run.TouchUp(0);
        run.Steps(6, kDt);
        EXPECT_EQ(r->clicks, c.clicks) << c.path.size();
        EXPECT_FLOAT_EQ(b->transform()->localScale().x, 1);
        run.Steps(16, kDt);
        EXPECT_FALSE(b->buttonDown);
    }
}

// A ray that meets another collider first presses nothing, unless that collider is within the
// margin of the button's own face or on the layer rays ignore.
TEST_F(ButtonNewTest, OnlyTheNearestColliderUnderThePointerIsPressed) {
    struct Case {
        const char* name;
        float coverFrontZ;  // the front face of a 2×2 box between the camera and the button
        int layer;
        bool pressed;
    };
    const Case cases[] = {
        {"no cover", 0, 0, true},
        {"well in front", 3.0f, 0, false},
        {"0.05 in front", 4.85f, 0, false},
        {"0.005 in front", 4.895f, 0, true},
        {"ignored by rays", 3.0f, LayerMask::NameToLayer("Ignore Raycast"), true},
    };
    for (const Case& c : cases) {
        Testing::Harness run;
        ButtonTests::RegisterTypes();
        run.NewScene();
        std::string cover;
        if (c.coverFrontZ > 0)
            cover = R"(, {"name": "Cover", "layer": )" + std::to_string(c.layer) +
                    R"(, "transform": {"position": [0, 0, )" +
                    std::to_string(c.coverFrontZ + 0.1f) +
                    R"(]}, "components": [{"type": "BoxCollider", "size": [2, 2, 0.2]}]})";
        std::string error;
        ASSERT_TRUE(SceneLoader::LoadText(ButtonScene(cover), "ButtonScene",
                                          SceneManager::GetActiveScene(), &error))
            << error;
        auto* b = GameObject::Find("Button")->GetComponent<ButtonNew>();
        run.Step(kDt);
        run.TouchDown(0, kCentre);
        run.Step(kDt);
        EXPECT_EQ(b->buttonDown, c.pressed) << c.name;
    }
}

TEST_F(ButtonNewTest, WithTargetScaleOneTheClickComesAtRelease) {
    Load("", R"(, "targetScale": 1)");
    h.TouchDown(0, kCentre);
    Steps(4);
    EXPECT_FLOAT_EQ(Scale(), 1);
    h.TouchUp(0);
    h.Step(kDt);
    EXPECT_EQ(receiver->clicks, 1);
}

TEST_F(ButtonNewTest, TheMouseAloneAlsoPresses) {
    Load();
    Input::state().mouseDrivesTouch = false;
    h.MouseMove(kCentre);
    h.MouseButton(0, true);
    Steps(4);
    EXPECT_FLOAT_EQ(Scale(), 0.9f);
    h.MouseMove(kCentre + Vector2(300, 0));
    Steps(4);
    EXPECT_FLOAT_EQ(Scale(), 1);
    h.MouseMove(kCentre);
    Steps(4);
    h.MouseButton(0, false);
    Steps(4);
    EXPECT_EQ(receiver->clicks, 1);
}

TEST_F(ButtonNewTest, ACameraThatIsOffOrHiddenPressesNothing) {
    for (bool hideObject : {false, true}) {
        Testing::Harness run;
        ButtonTests::RegisterTypes();
        run.NewScene();
        std::string error;
        ASSERT_TRUE(SceneLoader::LoadText(ButtonScene(), "ButtonScene",
                                          SceneManager::GetActiveScene(), &error));
        auto* b = GameObject::Find("Button")->GetComponent<ButtonNew>();
        run.Step(kDt);
        if (hideObject)
            b->viewCamera->gameObject()->SetActive(false);
        else
            b->viewCamera->SetEnabled(false);
        run.TouchDown(0, kCentre);
        run.Step(kDt);
        EXPECT_FALSE(b->buttonDown) << hideObject;
    }
}

// A message that hides the button ends the press at once: shown again, it takes the next tap.
TEST_F(ButtonNewTest, AButtonHiddenByItsMessageIsIdleWhenShownAgain) {
    Load();
    receiver->hideOnClick = button->gameObject();
    h.Tap(kCentre);
    Steps(8);
    EXPECT_EQ(receiver->clicks, 1);
    EXPECT_FALSE(button->gameObject()->activeSelf());
    receiver->hideOnClick = nullptr;
    button->gameObject()->SetActive(true);
    EXPECT_FALSE(button->buttonDown);
    h.Tap(kCentre);
    Steps(8);
    EXPECT_EQ(receiver->clicks, 2);
}

// Each moment plays its clip through the sound effects: the press, a slide off, a slide back
// on, the click. The clips' levels tell them apart.
TEST_F(ButtonNewTest, EachMomentOfAPressPlaysItsClip) {
    Load();
    Project::Core::PrefsData::Instance()->Settings().Volume = 100;
    h.Create("Sounds")->AddComponent<Project::Core::SoundController>();
    auto down = ConstantClip(0.1f, 0.05f), up = ConstantClip(0.2f, 0.05f),
         pressed = ConstantClip(0.3f, 0.05f);
    button->buttonDownSound = down.get();
    button->buttonUpSound = up.get();
    button->buttonPressedSound = pressed.get();
    h.Step(kDt);

    // The loudest level of each burst of sound, in order (a clip ending inside an audio block
    // reads quieter in that block).
    std::vector<float> heard;
    bool silent = true;
    auto listen = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            h.Step(kDt);
            const float level = std::round(Rms(AudioOutput::Get().lastBlock()) * 100) / 100;
            if (level > 0 && silent) heard.push_back(0);
            if (level > 0) heard.back() = std::max(heard.back(), level);
            silent = level == 0;
        }
    };
    h.TouchDown(0, kCentre);
    listen(12);
    h.TouchMove(0, kCentre + Vector2(300, 0));
    listen(12);
    h.TouchMove(0, kCentre);
    listen(12);
    h.TouchUp(0);
    listen(12);
    EXPECT_EQ(heard, (std::vector<float>{0.1f, 0.2f, 0.1f, 0.3f}));
    EXPECT_EQ(receiver->clicks, 1);
}

// Hidden while held (its screen closes under the finger), the button comes back idle at its
// own size, so the next press does not shrink it from an already shrunk size.
TEST_F(ButtonNewTest, AButtonHiddenWhileHeldComesBackAtItsOwnSize) {
    Load();
    h.TouchDown(0, kCentre);
    Steps(3);
    ASSERT_LT(Scale(), 1);
    button->gameObject()->SetActive(false);
    h.TouchUp(0);
    Steps(2);
    button->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(Scale(), 1);
    h.TouchDown(0, kCentre);
    Steps(6);
    EXPECT_FLOAT_EQ(Scale(), 0.9f);
}

TEST_F(ButtonNewTest, AButtonWithoutAColliderGetsAThinFittedBox) {
    Load();
    auto* box = button->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->size().x, 1);
    EXPECT_FLOAT_EQ(box->size().y, 1);
    EXPECT_FLOAT_EQ(box->size().z, 0.2f);
}

TEST_F(ButtonNewTest, AsAControlItNamesItsHandlerAndItsRectangleOnScreen) {
    Load();
    const auto bindings = button->ControlBindings();
    ASSERT_EQ(bindings.size(), 1u);
    EXPECT_EQ(bindings[0].handler, "ClickCounter.OnPressed");
    EXPECT_FALSE(bindings[0].argument);

    Rect rect;
    ASSERT_TRUE(button->ControlScreenRect(&rect));
    EXPECT_NEAR(rect.center().x, kCentre.x, 1);
    EXPECT_NEAR(rect.center().y, kCentre.y, 1);
    // A unit cube 4.9 to 5.1 away through a 60° view 800 pixels high: about 141 pixels wide.
    EXPECT_NEAR(rect.width, 800 / (2 * std::tan(30 * 3.14159265f / 180) * 4.9f), 2);
    EXPECT_TRUE(button->ControlInteractable());
    h.TouchDown(0, kCentre);
    h.Step(kDt);
    EXPECT_FALSE(button->ControlInteractable());

    button->gameObject()->SetActive(false);
    EXPECT_FALSE(button->ControlScreenRect(&rect));
}

// A screen button drawn over the 3D one takes the tap: the 3D button stays idle under any graphic
// that takes the pointer, by touch or by mouse, and is pressed through one that lets it pass.
TEST_F(ButtonNewTest, APointerOverTheUserInterfacePressesNothingBeneathIt) {
    struct Case {
        const char* name;
        Vector2 panelPosition;  // a 300×300 panel on a canvas over the screen's middle
        bool raycastTarget;
        enum { Touch, MouseAsTouch, MouseOnly } pointer;
        bool pressed;
    };
    const Case cases[] = {
        {"panel over it, touch", {0, 0}, true, Case::Touch, false},
        {"panel over it, mouse driving touch 0", {0, 0}, true, Case::MouseAsTouch, false},
        {"panel over it, mouse alone", {0, 0}, true, Case::MouseOnly, false},
        {"panel lets the pointer pass", {0, 0}, false, Case::Touch, true},
        {"panel elsewhere", {450, 0}, true, Case::Touch, true},
        {"panel elsewhere, mouse driving touch 0", {450, 0}, true, Case::MouseAsTouch, true},
    };
    for (const Case& c : cases) {
        Testing::Harness run;
        ButtonTests::RegisterTypes();
        run.NewScene();
        const std::string canvas =
            R"(, {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
                 "children": [{"name": "Panel", "rect": {"anchoredPosition": [)" +
            std::to_string(c.panelPosition.x) + ", " + std::to_string(c.panelPosition.y) +
            R"(], "sizeDelta": [300, 300]}, "components": [{"type": "Image", "raycastTarget": )" +
            (c.raycastTarget ? "true" : "false") + "}]}]}";
        std::string error;
        ASSERT_TRUE(SceneLoader::LoadText(ButtonScene(canvas), "ButtonScene",
                                          SceneManager::GetActiveScene(), &error))
            << error;
        auto* b = GameObject::Find("Button")->GetComponent<ButtonNew>();
        auto* counter = GameObject::Find("Receiver")->GetComponent<ClickCounter>();
        run.Step(kDt);
        const bool mouse = c.pointer != Case::Touch;
        if (mouse) {
            Input::state().mouseDrivesTouch = c.pointer == Case::MouseAsTouch;
            run.MouseMove(kCentre);
            run.Step(kDt);
            run.MouseButton(0, true);
        } else {
            run.TouchDown(0, kCentre);
        }
        run.Step(kDt);
        EXPECT_EQ(b->buttonDown, c.pressed) << c.name;
        if (mouse)
            run.MouseButton(0, false);
        else
            run.TouchUp(0);
        run.Steps(8, kDt);
        EXPECT_EQ(counter->clicks, c.pressed ? 1 : 0) << c.name;
    }
}

}  // namespace
