/*
 * Checks how characters are listed by name and how a preview scene is built around one of them.
 * The listing test needs only a resource cache over a temporary folder, while the display test
 * renders with graphics on. It lets the animator settle, projects the character's bounds through
 * the camera, then compares a picture with the character to one without it.
 */
#include <gtest/gtest.h>

#include "../platform/anim/TinyCharacter.h"
#include "data/ElementType.h"
#include "painting/CharacterPreview.h"
#include "painting/PartMarkers.h"
#include "platform/anim/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

TEST(CharacterPreview, ListsTheGlbFilesOfCharactersSorted) {
    TinyCharacter assets;
    assets.WriteGlb("Princess");
    assets.WriteGlb("Astronaut");
    assets.WriteText("Characters/Princess.json", "{}");
    assets.WriteText("Characters/Notes.txt", "not a character");
    // This cache sees the temporary folder alone, so characters from other asset roots cannot turn
    // up in the list.
    const ResourceCache only({assets.root()});
    // Princess has both a model and a JSON file yet appears once, and the names come back sorted
    // although Princess was written first.
    EXPECT_EQ(CharacterPreview::CharacterNames(only),
              (std::vector<std::string>{"Astronaut", "Princess"}));
    EXPECT_TRUE(CharacterPreview::Exists(only, "Princess"));
    EXPECT_FALSE(CharacterPreview::Exists(only, "Notes"));
}

TEST(CharacterPreview, ShowsTheCharacterPosedAndFramedWhole) {
    TinyCharacter assets;
    assets.WriteGlb("Tiny");
    HarnessOptions o;
    o.graphics = true;
    o.width = 320;
    o.height = 240;
    o.extraAssetRoots = {assets.root()};
    Harness h(o);
    h.NewScene();
    std::string error;
    GameObject* character = CharacterPreview::Build("Tiny", 2, &error);
    ASSERT_NE(character, nullptr) << error;
    // The pose is reached through the animator, so frames have to pass before its state and the
    // bounds are checked.
    h.Steps(30);
    auto* animator = character->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Pose2"));

    Camera* camera = GameObject::Find("Main Camera")->GetComponent<Camera>();
    Bounds whole;
    bool first = true;
    for (Renderer* r : character->GetComponentsInChildren<Renderer>()) {
        // The first box is copied, not merged, because a default one would pull its own position
        // into the result.
        if (first)
            whole = r->bounds();
        else
            whole.Encapsulate(r->bounds());
        first = false;
    }
    float low = 1e9f, high = -1e9f;
    // Each bit of the index picks a side on one axis: corner 5 is binary 101, which gives +x, -y,
    // +z. If all eight corners land inside the 320 by 240 picture, so does everything in the box.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 e = whole.extents;
        const Vector3 p = whole.center + Vector3(corner & 1 ? e.x : -e.x, corner & 2 ? e.y : -e.y,
                                                 corner & 4 ? e.z : -e.z);
        const Vector3 s = camera->WorldToScreenPoint(p);
        EXPECT_GE(s.x, 0);
        EXPECT_LE(s.x, 320);
        EXPECT_GE(s.y, 0);
        EXPECT_LE(s.y, 240);
        low = std::min(low, s.y);
        high = std::max(high, s.y);
    }
    // At a height of 240 the corners must span more than 192 pixels, so a character framed from
    // too far away fails.
    EXPECT_GT(high - low, 0.8f * 240) << "the character should fill the frame's height";
    // Imported without a prefab, the parts take their components from the materials' extras.
    GameObject* body = character->transform()->Find("Model/Body")->gameObject();
    GameObject* hair = character->transform()->Find("Model/Hair")->gameObject();
    ASSERT_NE(body->GetComponent<Project::Core::ElementType>(), nullptr);
    EXPECT_EQ(body->GetComponent<Project::Core::ElementType>()->Type, OverviewType::Body);
    EXPECT_EQ(body->GetComponent<UnSelectRender>(), nullptr);
    EXPECT_NE(hair->GetComponent<UnSelectRender>(), nullptr);
    EXPECT_NE(hair->GetComponent<IgnoreAutoFocus>(), nullptr);
    // The first background is behind it.
    EXPECT_NE(GameObject::Find("Meadow"), nullptr);
    // It is drawn: hiding it changes a fair share of the picture.
    const Image with = h.Capture();
    character->SetActive(false);
    // The second picture is taken after another frame, with the character already hidden.
    h.Step();
    const Image without = h.Capture();
    ASSERT_EQ(with.rgba.size(), without.rgba.size());
    size_t changed = 0;
    // Four bytes make a pixel, and one counts as changed when its red or green differs. The limit
    // is one pixel in a hundred, or 768 for 320 by 240.
    for (size_t i = 0; i < with.rgba.size(); i += 4)
        changed += with.rgba[i] != without.rgba[i] || with.rgba[i + 1] != without.rgba[i + 1];
    EXPECT_GT(changed, with.rgba.size() / 4 / 100);
}

TEST(CharacterPreview, AnUnknownCharacterIsAnError) {
    Harness h;
    h.NewScene();
    std::string error;
    EXPECT_EQ(CharacterPreview::Build("Nobody", 1, &error), nullptr);
    // The message has to quote the name that was asked for.
    EXPECT_NE(error.find("\"Nobody\""), std::string::npos) << error;
}

}  // namespace
