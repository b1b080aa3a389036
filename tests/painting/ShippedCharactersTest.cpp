// Every character the build generates: sound parts, distinct poses, and a picture that fills the
// frame sensibly.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "painting/CharacterModel.h"
#include "painting/CharacterPreview.h"
#include "painting/PartMarkers.h"
#include "platform/anim/Animator.h"
#include "platform/anim/GltfImporter.h"
#include "platform/core/Resources.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

// The names are returned as strings, so they outlive this short-lived harness, which is gone
// before a test builds its own for each character.
std::vector<std::string> Characters() {
    Harness h;
    return CharacterPreview::CharacterNames(h.runtime().resources());
}

// One sum covers all six numbers: a NaN or an infinity in any of them carries through, and
// opposite infinities add up to NaN, which is not finite either.
bool Finite(const Bounds& b) {
    return std::isfinite(b.center.x + b.center.y + b.center.z + b.extents.x + b.extents.y +
                         b.extents.z);
}

// World positions of the hands and feet, which every pose places differently.
std::vector<Vector3> Limbs(GameObject& character) {
    std::vector<Vector3> out;
    // Each bone gets its own depth-first walk from the character's root, so the result follows
    // this list's order and index i means the same limb in every pose. A bone that is not found
    // adds nothing, which is why the caller checks for exactly four entries.
    for (const char* bone : {"Hand.L", "Hand.R", "Foot.L", "Foot.R"}) {
        std::vector<Transform*> stack{character.transform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            if (t->gameObject()->name() == bone) out.push_back(t->position());
            for (Transform* c : t->children())
                stack.push_back(c);
        }
    }
    return out;
}

}  // namespace

TEST(ShippedCharacters, AtLeastFourAreGenerated) {
    // Also keeps the other tests honest: they loop over the same list and would pass without
    // checking anything if it were empty.
    EXPECT_GE(Characters().size(), 4u);
}

TEST(ShippedCharacters, PartsAreSoundAndTheTutorialPartIsPaintable) {
    for (const std::string& name : Characters()) {
        SCOPED_TRACE(name);
        Harness h;
        h.NewScene();
        std::string error;
        GameObject* character = CharacterPreview::InstantiateCharacter(name, nullptr, &error);
        ASSERT_NE(character, nullptr) << error;
        auto* model = character->GetComponent<CharacterModel>();
        ASSERT_NE(model, nullptr) << "the prefab carries the character model";
        EXPECT_TRUE(model->Model);
        EXPECT_TRUE(model->Animator);
        // Without this, an empty list would slip through the loop below.
        EXPECT_FALSE(model->PointsByType.empty());
        for (const PointByType& p : model->PointsByType)
            EXPECT_TRUE(p.point) << int(p.Type);

        const auto* gltf = Resources::Load<GltfModel>("Characters/" + name);
        ASSERT_NE(gltf, nullptr);
        const auto parts = character->GetComponentsInChildren<SkinnedMeshRenderer>();
        // Index 3 is read next, so at least four parts are needed. The check depends on the order
        // in which the renderers are returned.
        ASSERT_GT(parts.size(), 3u);
        EXPECT_EQ(parts[3]->GetComponent<UnSelectRender>(), nullptr)
            << "part 3 is the tutorial part";
        int selectable = 0;
        for (SkinnedMeshRenderer* part : parts) {
            SCOPED_TRACE(part->gameObject()->name());
            Mesh* mesh = part->sharedMesh.get();
            ASSERT_NE(mesh, nullptr);
            EXPECT_GE(mesh->triangles.size(), 3u);
            EXPECT_TRUE(Finite(part->bounds()));
            // A squared diagonal of 1e-8 is a length of 0.0001, so only a part collapsed to
            // practically a point fails.
            EXPECT_GT(part->bounds().size().sqrMagnitude(), 1e-8f) << "not degenerate";
            // Parts marked this way cannot be selected, so they need sound geometry but no layer
            // mask or paint material.
            if (part->GetComponent<UnSelectRender>()) continue;
            ++selectable;
            // Its layers come from its mask, read at the vertices' texture coordinates.
            const Material* material = part->sharedMaterial.get();
            ASSERT_NE(material, nullptr);
            EXPECT_EQ(material->shader, "Part");
            EXPECT_TRUE(material->IsKeywordEnabled("_LAYER_MASK"));
            EXPECT_TRUE(mesh->layerIds.empty());
            ASSERT_EQ(mesh->uv.size(), mesh->vertices.size());
            for (const Vector2& uv : mesh->uv)
                ASSERT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1)
                    << uv.x << "," << uv.y;
            // Looked up by object name, so the instantiated part must keep the name it has in the
            // model.
            const GltfModel::PartInfo* info = gltf->PartOf(part->gameObject()->name());
            ASSERT_TRUE(info && info->layerMask);
            EXPECT_GE(info->layerCount, 1);
            EXPECT_LE(info->layerCount, 5);
            EXPECT_LE(std::max(info->layerMask->width(), info->layerMask->height()), 512);
        }
        // Stops the skip above from hiding a character with hardly anything to paint.
        EXPECT_GE(selectable, 3);
        // The harness is new for each character, so the count covers this one alone.
        EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
    }
}

TEST(ShippedCharacters, FivePosesDiffer) {
    for (const std::string& name : Characters()) {
        SCOPED_TRACE(name);
        Harness h;
        h.NewScene();
        std::string error;
        GameObject* character = CharacterPreview::InstantiateCharacter(name, nullptr, &error);
        ASSERT_NE(character, nullptr) << error;
        Animator* animator = character->GetComponent<CharacterModel>()->Animator.get();
        std::vector<std::vector<Vector3>> poses;
        for (int pose = 1; pose <= 5; ++pose) {
            animator->SetInteger("PaintPose_ID", pose);
            // 30 steps of 1/30 s make one second per pose. The same character runs through all
            // five, so each pose is entered from the one before it.
            h.Steps(30, 1.0 / 30);  // past the crossfade, at the same point of each idle
            poses.push_back(Limbs(*character));
            ASSERT_EQ(poses.back().size(), 4u);
        }
        for (int a = 0; a < 5; ++a)
            for (int b = a + 1; b < 5; ++b) {
                float furthest = 0;
                for (int i = 0; i < 4; ++i)
                    furthest = std::max(furthest, Vector3::Distance(poses[a][i], poses[b][i]));
                // Only the limb that moved furthest counts: two poses pass if a single hand or
                // foot differs by more than 0.05, even when the other three coincide.
                EXPECT_GT(furthest, 0.05f) << "poses " << a + 1 << " and " << b + 1;
            }
    }
}

TEST(ShippedCharacters, EachFillsASensibleShareOfTheFrame) {
    for (const std::string& name : Characters()) {
        SCOPED_TRACE(name);
        HarnessOptions o;
        o.graphics = true;
        o.width = 120;
        o.height = 160;
        Harness h(o);
        h.NewScene();
        std::string error;
        GameObject* character = CharacterPreview::Build(name, 1, &error);
        ASSERT_NE(character, nullptr) << error;
        h.Steps(3);
        const Image with = h.Capture();
        // Hiding the character and capturing again gives the bare background, so the comparison
        // needs no knowledge of its colour.
        character->SetActive(false);
        h.Step();
        const Image without = h.Capture();
        int covered = 0;
        // Four bytes make a pixel and alpha is ignored. The red, green and blue differences must
        // total more than 12, so a change of (5, 4, 3) is not counted but (5, 4, 4) is.
        for (size_t i = 0; i < with.rgba.size(); i += 4)
            if (std::abs(int(with.rgba[i]) - int(without.rgba[i])) +
                    std::abs(int(with.rgba[i + 1]) - int(without.rgba[i + 1])) +
                    std::abs(int(with.rgba[i + 2]) - int(without.rgba[i + 2])) >
                12)
                ++covered;
        // The divisor must match the width and height set above. Of 19200 pixels, more than 2304
        // and fewer than 16320 have to be covered.
        const double share = double(covered) / (120.0 * 160.0);
        EXPECT_GT(share, 0.12) << "too small to paint";
        EXPECT_LT(share, 0.85) << "cut off";
    }
}
