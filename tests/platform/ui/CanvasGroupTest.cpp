/*
 * Builds chains of nested objects, some with a CanvasGroup, and checks the combined effect
 * computed for the innermost one. EffectOn walks from an object up through its parents,
 * multiplying alphas and requiring each flag to hold in all the groups that count. No frame is
 * stepped between setting the fields and asking, so the answer comes from their current values.
 */
#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;

namespace {

// The defaults change nothing when combined, so a case spells out only the leading fields it
// needs.
struct GroupSpec {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    bool enabled = true;
};

TEST(CanvasGroup, NestedGroupsMultiplyAlphaAndAndTheirFlags) {
    struct Case {
        const char* name;
        // Outermost first; an empty entry is an object with no group.
        std::vector<std::optional<GroupSpec>> chain;
        CanvasGroup::Effect expected;
    };
    // Worked values: 0.5 * 0.5 * 0.8 = 0.2 for the multiplied alphas; with ignoreParentGroups the
    // outer 0.1 drops out and 0.5 * 0.5 = 0.25 remains; an alpha of 2 counts as 1, giving 0.5. The
    // disabled group also sets ignoreParentGroups, and the 0.5 above it still applies, so a
    // disabled group does not cut the chain either.
    const std::vector<Case> cases = {
        {"no group", {std::nullopt, std::nullopt}, {1, true, true}},
        {"one group on the object",
         {std::nullopt, GroupSpec{0.5f, true, true}},
         {0.5f, true, true}},
        {"a group above", {GroupSpec{0.5f, false, true}, std::nullopt}, {0.5f, false, true}},
        {"alphas multiply",
         {GroupSpec{0.5f}, GroupSpec{0.5f}, GroupSpec{0.8f}},
         {0.2f, true, true}},
        {"one refusal is enough",
         {GroupSpec{1, true, false}, GroupSpec{1, false, true}, GroupSpec{}},
         {1, false, false}},
        {"ignoreParentGroups cuts off what is above",
         {GroupSpec{0.1f, false, false}, GroupSpec{0.5f, true, true, true}, GroupSpec{0.5f}},
         {0.25f, true, true}},
        {"a disabled group counts for nothing",
         {GroupSpec{0.5f}, GroupSpec{0, false, false, true, false}},
         {0.5f, true, true}},
        {"alpha outside 0..1 is clamped", {GroupSpec{2}, GroupSpec{0.5f}}, {0.5f, true, true}},
        {"a transparent group still blocks", {GroupSpec{0}}, {0, true, true}},
    };
    for (const Case& c : cases) {
        Harness h;
        GameObject* object = nullptr;
        for (const std::optional<GroupSpec>& spec : c.chain) {
            // Each new object hangs under the one before, so after the loop `object` is the
            // innermost.
            GameObject* next = GameObject::Create("Level", GameObject::TransformKind::Rect);
            if (object) next->transform()->SetParent(object->transform(), false);
            object = next;
            // An entry without a group still adds its object, so the walk has to pass through it.
            if (!spec) continue;
            auto* group = object->AddComponent<CanvasGroup>();
            group->alpha = spec->alpha;
            group->interactable = spec->interactable;
            group->blocksRaycasts = spec->blocksRaycasts;
            group->ignoreParentGroups = spec->ignoreParentGroups;
            group->SetEnabled(spec->enabled);
        }
        const CanvasGroup::Effect e = CanvasGroup::EffectOn(object);
        // Products such as the one with 0.8 are not exact in float, hence the tolerance.
        EXPECT_NEAR(e.alpha, c.expected.alpha, 1e-5f) << c.name;
        EXPECT_EQ(e.interactable, c.expected.interactable) << c.name;
        EXPECT_EQ(e.blocksRaycasts, c.expected.blocksRaycasts) << c.name;
    }
}

TEST(CanvasGroup, NoObjectHasNoEffect) {
    // A null object gives the neutral effect, the same as a chain without groups.
    const CanvasGroup::Effect e = CanvasGroup::EffectOn(nullptr);
    EXPECT_EQ(e.alpha, 1);
    EXPECT_TRUE(e.interactable);
    EXPECT_TRUE(e.blocksRaycasts);
}

}  // namespace
