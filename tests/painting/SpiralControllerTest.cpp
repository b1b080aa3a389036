/*
 * Checks that a spiral element turns its target about the target's own forward axis by minus its
 * speed times the elapsed time. The first test lets the controller do this frame by frame, the
 * second calls the element's Rotate directly.
 */
#include "painting/SpiralController.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;

namespace {

TEST(SpiralController, EachElementTurnsAboutItsOwnForwardAxisBySpeedTimesFrameTime) {
    Harness h;
    h.NewScene();
    // Tilted under a turned parent, so that turning about world z or about the parent's z would
    // show.
    GameObject* parent = h.Create("Parent");
    parent->transform()->SetLocalRotation(Quaternion::Euler(Vector3(0, 70, 0)));
    const Quaternion tilt = Quaternion::Euler(Vector3(30, 40, 10));
    const struct {
        const char* name;
        float speed;
        // Minus the speed times 0.5 s, so 540 gives -270.
        float degreesAfterHalfASecond;
    } cases[] = {
        {"90 per second", 90, -45},
        {"backwards", -60, 30},
        {"still", 0, 0},
        {"a turn and a half per second", 540, -270},
    };
    auto* spiral = h.Create("Spiral")->AddComponent<SpiralController>();
    std::vector<Transform*> blades;
    for (const auto& c : cases) {
        Transform* blade = h.Create(c.name)->transform();
        blade->SetParent(parent->transform(), false);
        blade->SetLocalRotation(tilt);
        blades.push_back(blade);
        spiral->Elements.push_back({blade, c.speed});
    }
    // An element without an object is skipped; those after it still turn.
    spiral->Elements.insert(spiral->Elements.begin() + 1, SpiralElement{nullptr, 90});
    // Taken before any turning. All blades share one tilt and parent, so the first one's forward
    // serves for all, and a spin about that axis must leave it unchanged.
    const Vector3 forward = blades[0]->forward();

    h.Steps(30, 1.0 / 60.0);
    for (size_t i = 0; i < blades.size(); ++i) {
        // Multiplying on the right applies the spin in the blade's own tilted frame.
        const Quaternion expected =
            tilt * Quaternion::Euler(Vector3(0, 0, cases[i].degreesAfterHalfASecond));
        EXPECT_LT(Quaternion::Angle(blades[i]->localRotation(), expected), 0.01f) << cases[i].name;
        EXPECT_LT(Vector3::Distance(blades[i]->forward(), forward), 1e-4f) << cases[i].name;
    }
}

TEST(SpiralElement, RotateTurnsBySpeedTimesTheGivenTime) {
    Harness h;
    h.NewScene();
    Transform* blade = h.Create("Blade")->transform();
    SpiralElement element{blade, 90};
    element.Rotate(0.5f);
    // 90 * 0.5 turns it from 0 to -45, which reads back as 315.
    EXPECT_NEAR(blade->localEulerAngles().z, 315, 1e-3f);
    element.Rotate(-1);
    // Negative time turns it the other way: 315 + 90 = 405, read back as 45.
    EXPECT_NEAR(blade->localEulerAngles().z, 45, 1e-3f);
}

}  // namespace
