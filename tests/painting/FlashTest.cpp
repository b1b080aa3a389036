#include "painting/Flash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;

namespace {

constexpr double kDt = 1.0 / 60.0;

// A flash on an object of its own, switched off, lighting a light on another object that starts
// brightly lit (the flash must put it out first).
struct Rig {
    Harness h;
    Light* light = nullptr;
    Flash* flash = nullptr;
    explicit Rig(float splash = 2, float time = 0.7f, bool withLight = true) {
        h.NewScene();
        h.Step(kDt);  // a frame behind us, so the frame time is the stepped one
        light = h.Create("Light")->AddComponent<Light>();
        light->intensity = 5;
        GameObject* object = h.Create("Flash");
        object->SetActive(false);
        flash = object->AddComponent<Flash>();
        flash->SplashLightIntensity = splash;
        flash->time = time;
        if (withLight) flash->light = light;
    }
    GameObject* object() { return flash->gameObject(); }
};

TEST(Flash, FadesLinearlyOverItsTimeThenSwitchesItselfOffAndReplaysWhenSwitchedOnAgain) {
    Rig r;
    for (int round = 0; round < 2; ++round) {
        r.object()->SetActive(true);
        std::vector<float> intensity{r.light->intensity};  // [k]: after k frames
        std::vector<bool> active{true};
        for (int frame = 1; frame <= 50; ++frame) {
            r.h.Step(kDt);
            intensity.push_back(r.light->intensity);
            active.push_back(r.object()->activeSelf());
        }
        EXPECT_FLOAT_EQ(intensity[0], 2) << "round " << round;
        for (int k : {1, 21, 35, 41})
            EXPECT_NEAR(intensity[k], 2 * (1 - k / 42.0), 1e-4) << "frame " << k;
        EXPECT_EQ(intensity[42], 0);
        EXPECT_TRUE(active[42]) << "still on in the frame it reaches 0";
        EXPECT_FALSE(active[43]) << "off in the frame after";
        EXPECT_EQ(intensity[50], 0);
    }
}

TEST(Flash, OddSettingsEndInTheDarkWithTheObjectOff) {
    const struct {
        const char* name;
        float splash, time;
        bool withLight;
        int framesToOff;  // frames stepped after switching on until the object is off
    } cases[] = {
        // No time to fade: dark at once (not a light of undefined intensity), off a frame later.
        {"time 0", 2, 0, true, 1},
        {"negative time", 2, -1, true, 1},
        // Nothing to fade: off while being switched on.
        {"splash 0", 0, 0.7f, true, 0},
        {"negative splash", -1, 0.7f, true, 0},
        // No light: it still takes its time and switches off.
        {"no light", 2, 0.7f, false, 43},
    };
    for (const auto& c : cases) {
        Rig r(c.splash, c.time, c.withLight);
        r.object()->SetActive(true);
        for (int frame = 0; frame < c.framesToOff; ++frame) {
            EXPECT_TRUE(r.object()->activeSelf()) << c.name << ", frame " << frame;
            if (c.withLight)
                EXPECT_FALSE(std::isnan(r.light->intensity)) << c.name << ", frame " << frame;
            r.h.Step(kDt);
        }
        EXPECT_FALSE(r.object()->activeSelf()) << c.name;
        if (c.withLight) EXPECT_EQ(r.light->intensity, 0) << c.name;
    }
}

TEST(Flash, SwitchedOffHalfwayPutsTheLightOutAndStopsFading) {
    Rig r;
    r.object()->SetActive(true);
    r.h.Steps(10, kDt);
    ASSERT_GT(r.light->intensity, 1);
    r.object()->SetActive(false);
    EXPECT_EQ(r.light->intensity, 0);
    // The scene lights it for something else: the stopped flash leaves it alone.
    r.light->intensity = 0.8f;
    r.h.Steps(60, kDt);
    EXPECT_FLOAT_EQ(r.light->intensity, 0.8f);
}

}  // namespace
