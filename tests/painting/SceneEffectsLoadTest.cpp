/*
 * Writes a small JSON scene into a temporary folder, loads it through the test harness, and checks
 * that five effect components arrive with their authored numbers and with references bound to live
 * objects. The folder is filled first and handed to the harness as an extra asset root, which lets
 * the scene be loaded by its path without the extension. A failed load or object lookup ends the
 * test early, because later lines dereference the result.
 */
#include <gtest/gtest.h>

#include "painting/BlinkColor.h"
#include "painting/BoneVisualiser.h"
#include "painting/Flash.h"
#include "painting/MovePostition.h"
#include "painting/SpiralController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TempFolder.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;
using Engine::Testing::TempFolder;

namespace {

// An "@" string names an object by its path, and the type of the field decides what it binds to:
// "@Light" ends as a Light component, "@Spinner/Blade" as a transform. Blade is listed after the
// component that refers to it, so binding must not depend on the target having been read first.
const char* const kScene = R"({"objects": [
  {"name": "Light", "components": [{"type": "Light", "intensity": 0.3}]},
  {"name": "Flash", "active": false,
   "components": [{"type": "Flash", "SplashLightIntensity": 3.5, "time": 0.25, "light": "@Light"}]},
  {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
    {"name": "Glow", "rect": {},
     "components": [{"type": "Image", "color": [1, 1, 1, 0.4]},
                    {"type": "BlinkColor", "speed": 0.1, "alphaStart": 0.25, "alphaEnd": 0.75,
                     "image": "@Canvas/Glow", "positive": false}]}]},
  {"name": "Spinner", "components": [{"type": "SpiralController", "Elements": [
      {"Target": "@Spinner/Blade", "Speed": 120}, {"Target": "@Spinner", "Speed": -15}]}],
   "children": [{"name": "Blade"}]},
  {"name": "Mover", "transform": {"position": [1, 2, 0]},
   "components": [{"type": "MovePostition", "speed": 0.05, "distancePositiveX": 1.5,
                   "distanceNegativeX": 0.5, "distancePositiveY": 0.25, "distanceNegativeY": 2}]},
  {"name": "Bone", "components": [{"type": "BoneVisualiser"}]}
]})";

// Finds inactive objects too: the flash is authored switched off.
GameObject* Root(Scene* scene, const std::string& name) {
    for (GameObject* object : scene->GetRootGameObjects())
        if (object->name() == name) return object;
    return nullptr;
}

TEST(SceneEffects, LoadFromASceneFileWithTheirFieldsAndReferences) {
    // Declared before the harness, so it is destroyed after it and outlives whatever loads from
    // it.
    TempFolder assets("brushling-effects");
    assets.Write("Scenes/Effects.json", kScene);
    HarnessOptions o;
    o.extraAssetRoots = {assets.path()};
    Harness h(o);
    Scene* scene = h.LoadScene("Scenes/Effects");
    ASSERT_NE(scene, nullptr) << h.lastError;

    GameObject* lightObject = Root(scene, "Light");
    GameObject* flashObject = Root(scene, "Flash");
    ASSERT_TRUE(lightObject && flashObject);
    auto* flash = flashObject->GetComponent<Flash>();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->SplashLightIntensity, 3.5f);
    EXPECT_EQ(flash->time, 0.25f);
    EXPECT_EQ(flash->light.get(), lightObject->GetComponent<Light>());
    EXPECT_EQ(flash->light->intensity, 0.3f) << "an authored-off flash has not run";

    GameObject* glow = GameObject::Find("Canvas/Glow");
    ASSERT_NE(glow, nullptr);
    auto* blink = glow->GetComponent<BlinkColor>();
    ASSERT_NE(blink, nullptr);
    // 0.1 has no exact binary form, so this equality holds only if loading rounds to the same
    // float as the literal.
    EXPECT_EQ(blink->speed, 0.1f);
    EXPECT_EQ(blink->alphaStart, 0.25f);
    EXPECT_EQ(blink->alphaEnd, 0.75f);
    EXPECT_EQ(blink->image.get(), glow->GetComponent<UI::Image>());
    EXPECT_FALSE(blink->positive);

    GameObject* spinner = GameObject::Find("Spinner");
    ASSERT_NE(spinner, nullptr);
    auto* spiral = spinner->GetComponent<SpiralController>();
    ASSERT_NE(spiral, nullptr);
    ASSERT_EQ(spiral->Elements.size(), 2u);
    EXPECT_EQ(spiral->Elements[0].Target.get(), spinner->transform()->Find("Blade"));
    EXPECT_EQ(spiral->Elements[0].Speed, 120);
    EXPECT_EQ(spiral->Elements[1].Target.get(), spinner->transform());
    EXPECT_EQ(spiral->Elements[1].Speed, -15);

    GameObject* moverObject = GameObject::Find("Mover");
    ASSERT_NE(moverObject, nullptr);
    auto* mover = moverObject->GetComponent<MovePostition>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->speed, 0.05f);
    EXPECT_EQ(mover->distancePositiveX, 1.5f);
    EXPECT_EQ(mover->distanceNegativeX, 0.5f);
    EXPECT_EQ(mover->distancePositiveY, 0.25f);
    EXPECT_EQ(mover->distanceNegativeY, 2);
    // Switched on by the load, at its authored place.
    EXPECT_FLOAT_EQ(mover->startX, 0.5f);
    // The range runs from the authored position minus the negative distance to the position plus
    // the positive one: x from 1 - 0.5 = 0.5 to 1 + 1.5 = 2.5, y from 2 - 2 = 0 to 2 + 0.25 =
    // 2.25.
    EXPECT_FLOAT_EQ(mover->endX, 2.5f);
    EXPECT_FLOAT_EQ(mover->startY, 0);
    EXPECT_FLOAT_EQ(mover->endY, 2.25f);

    GameObject* bone = GameObject::Find("Bone");
    ASSERT_NE(bone, nullptr);
    // The scene gives this component no fields, so its presence is all there is to check.
    EXPECT_NE(bone->GetComponent<BoneVisualiser>(), nullptr);
}

}  // namespace
