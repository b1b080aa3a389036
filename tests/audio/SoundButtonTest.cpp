#include <gtest/gtest.h>

#include "../platform/audio/AudioTestSupport.h"

#include <cmath>
#include <memory>

#include "audio/SoundButton.h"
#include "audio/SoundController.h"
#include "data/PrefsData.h"
#include "platform/audio/AudioOutput.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Button.h"

using namespace Engine;
using namespace Project::Core;

namespace {

// Every click of the button beside it plays the clip once: while enabled, from whichever order
// the two components were added in, never twice after being enabled again.
TEST(SoundButtonTest, PlaysOnceForEveryClickOfItsButtonWhileEnabled) {
    for (bool buttonFirst : {true, false}) {
        Testing::Harness h;
        h.NewScene();
        PrefsData::Instance()->Settings().Volume = 100;
        h.Create("Sounds")->AddComponent<SoundController>();
        h.Step();
        auto blip = ConstantClip(0.1f, 0.5f);
        GameObject* object = h.Create("Button");
        UI::Button* button = nullptr;
        if (buttonFirst) button = object->AddComponent<UI::Button>();
        auto* sound = object->AddComponent<SoundButton>();
        if (!buttonFirst) button = object->AddComponent<UI::Button>();
        sound->clips = {blip.get()};
        h.Step();  // Start

        auto level = [&] {
            h.Step();
            const float l = Rms(AudioOutput::Get().lastBlock());
            h.Steps(40);  // the clip ends
            return l;
        };
        button->Press();
        EXPECT_NEAR(level(), 0.1f, 1e-4f) << buttonFirst;

        sound->SetEnabled(false);
        button->Press();
        EXPECT_NEAR(level(), 0, 1e-4f) << buttonFirst;

        sound->SetEnabled(true);
        object->SetActive(false);
        object->SetActive(true);
        button->Press();
        EXPECT_NEAR(level(), 0.1f, 1e-4f) << buttonFirst;  // 0.2 if it listened twice
    }
}

}  // namespace
