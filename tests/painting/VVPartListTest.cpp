// The viewer's part list, hiding characters and the backgrounds.
#include <set>

#include "VVTestSupport.h"
#include "painting/LayerMaskExtensions.h"
#include "platform/physics/MeshCollider.h"

using namespace Engine;
using namespace VVTesting;
using Engine::Testing::Harness;

namespace {

// Initialised before the tests run, and looked up by name so that the expected layer follows the
// layer table rather than a fixed number.
const int kSceneCharacterLayer = LayerMask::NameToLayer("Character");

TEST(VVPartList, ActivePartsInHierarchyOrderWithACollidedBakedMeshEach) {
    Harness h;
    ViewerRig rig(h);
    // The model is switched off before the first step, so when the list is built its one part must
    // be passed over.
    rig.AddCharacter("Hidden", {{"HiddenBody"}})->Model->SetActive(false);
    CharacterModel* shown = rig.AddCharacter(
        "Shown", {{"Body"}, {"Eyes", 1, true}, {"Hair", 3}, {"Shoes", 2, false, 0.5f}});
    GameObject* eyes = shown->Model->transform()->Find("Eyes")->gameObject();
    eyes->SetLayer(3);
    h.Step();  // start: builds the list from what is active
    VV& vv = *rig.vv;

    std::vector<std::string> names;
    for (const auto& part : vv.Objects)
        names.push_back(part->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Body", "Eyes", "Hair", "Shoes"}));
    // These lists run parallel to Objects: index i means the same part in each. The sizes are
    // asserted, not just expected, because the loop below indexes Colliders and Meshs with the
    // same i and would run past a shorter one.
    ASSERT_EQ(vv.Colliders.size(), 4u);
    ASSERT_EQ(vv.Meshs.size(), 4u);
    ASSERT_EQ(vv.isPaintingParts.size(), 4u);
    ASSERT_EQ(vv.CurMaterials.size(), 4u);
    EXPECT_EQ(vv.CharacterLayerID, kSceneCharacterLayer);

    for (size_t i = 0; i < vv.Objects.size(); ++i) {
        GameObject* object = vv.Objects[i]->gameObject();
        SCOPED_TRACE(object->name());
        // An unselectable part still takes up an index, with empty entries for its collider and
        // mesh. Leaving it out of those two lists would shift the entries of the parts after it.
        if (object == eyes) {
            EXPECT_FALSE(vv.Colliders[i]);
            EXPECT_FALSE(vv.Meshs[i]);
            EXPECT_EQ(object->layer(), 3) << "an unselectable part keeps its layer";
            EXPECT_TRUE(object->GetComponents<MeshCollider>().empty());
            continue;
        }
        ASSERT_TRUE(vv.Colliders[i]);
        ASSERT_TRUE(vv.Meshs[i]);
        EXPECT_EQ(vv.Colliders[i]->gameObject(), object);
        EXPECT_EQ(vv.Colliders[i]->sharedMesh(), vv.Meshs[i].get());
        EXPECT_EQ(vv.Meshs[i]->vertices.size(), vv.Objects[i]->sharedMesh->vertices.size());
        EXPECT_EQ(object->layer(), kSceneCharacterLayer);
        // The shape stands where the part is drawn.
        const Bounds drawn = vv.Objects[i]->bounds(), hit = vv.Colliders[i]->bounds();
        EXPECT_NEAR((drawn.center - hit.center).magnitude(), 0, 1e-4f);
        EXPECT_NEAR((drawn.extents - hit.extents).magnitude(), 0, 1e-3f);
    }
}

TEST(VVPartList, RebuildingReplacesCollidersAndMeshesOnePerSelectablePart) {
    Harness h;
    ViewerRig rig(h);
    rig.AddCharacter("Tiny", {{"A"}, {"B", 1, true}, {"C", 2}});
    h.Step();
    VV& vv = *rig.vv;
    // A Ref does not keep its mesh alive, and it reads as null once the mesh is destroyed. The
    // entry for B is empty from the start, since an unselectable part has no baked mesh.
    std::vector<Ref<Mesh>> firstMeshes;
    for (auto& mesh : vv.Meshs)
        firstMeshes.emplace_back(mesh.get());
    // Raised by hand so that the reset done by the rebuild can be seen.
    vv.isPlaing = true;

    // Two rebuilds run with no frame between them. The counts below are taken before the next
    // step, so a collider left waiting for the end of the frame would show up as more than one.
    vv.SetCurCharacterSettings();
    vv.SetCurCharacterSettings();

    EXPECT_FALSE(vv.isPlaing) << "a rebuild lets the win sequence play again";
    for (size_t i = 0; i < vv.Objects.size(); ++i) {
        GameObject* object = vv.Objects[i]->gameObject();
        SCOPED_TRACE(object->name());
        // A and C must hold exactly one collider each, B none.
        const size_t expected = object->GetComponent<UnSelectRender>() ? 0 : 1;
        EXPECT_EQ(object->GetComponents<MeshCollider>().size(), expected);
        EXPECT_FALSE(firstMeshes[i]) << "the first baked meshes are gone";
        EXPECT_FALSE(vv.isPaintingParts[i]);
    }
    // Counted again after a frame, in case the next update adds colliders of its own.
    h.Step();
    for (const auto& part : vv.Objects)
        EXPECT_LE(part->gameObject()->GetComponents<MeshCollider>().size(), 1u);
}

TEST(VVPartList, WithoutARootThereAreNoParts) {
    Harness h;
    ViewerRig rig(h);
    // Cleared before the first step, because the viewer builds its list when it starts.
    rig.vv->RootObject = nullptr;
    h.Step();
    EXPECT_TRUE(rig.vv->Objects.empty());
    EXPECT_TRUE(rig.vv->isPaintingComplie()) << "an empty list counts as complete";
}

TEST(VVPartList, HidingCharactersHidesModelsAndBackgroundsAndClearsTheSelection) {
    Harness h;
    ViewerRig rig(h);
    CharacterModel* a = rig.AddCharacter("A", {{"A1"}});
    CharacterModel* b = rig.AddCharacter("B", {{"B1"}});
    rig.Adopt(a);
    rig.Adopt(b);
    h.Step();
    VV& vv = *rig.vv;
    // One background is switched on first, so that hiding has something to undo.
    vv.ShowBackground(1);
    vv.CurentCharacter = a;
    vv.selectIndex = 0;
    vv.selectOldIndex = 0;

    vv.HideCharacters();

    EXPECT_FALSE(a->Model->activeSelf());
    EXPECT_FALSE(b->Model->activeSelf());
    for (GameObject* background : rig.backgrounds)
        EXPECT_FALSE(background->activeSelf()) << background->name();
    EXPECT_FALSE(vv.CurentCharacter);
    EXPECT_EQ(vv.selectIndex, -1);
    // The two resting values differ, so after the call the old index does not equal the current
    // one.
    EXPECT_EQ(vv.selectOldIndex, -2);
    EXPECT_EQ(vv.Objects.size(), 2u) << "the part list is not rebuilt by hiding";
}

// Which backgrounds are on after each call, from all three hidden.
TEST(VVPartList, Backgrounds) {
    struct Case {
        const char* name;
        std::vector<int> calls;  // ShowBackground(n); 100 stands for ChangeBackground()
        int expectedCurrent;
        std::vector<bool> expectedActive;
    };
    // ChangeBackground moves one on from the current index and hides the one it leaves: 0, 1, 2,
    // then 0 again. An index at or past the count goes to the first and is not wrapped by
    // remainder: 7 gives 0, where 7 % 3 would give 1. ShowBackground does not hide what is already
    // on, so 0 followed by 2 leaves both showing.
    const std::vector<Case> cases = {
        {"show 0", {0}, 0, {true, false, false}},
        {"change from 0", {0, 100}, 1, {false, true, false}},
        {"change twice from 0", {0, 100, 100}, 2, {false, false, true}},
        {"change wraps to the first", {0, 100, 100, 100}, 0, {true, false, false}},
        {"index equal to the count", {3}, 0, {true, false, false}},
        {"index past the count", {7}, 0, {true, false, false}},
        {"show leaves the others alone", {0, 2}, 2, {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own scene and viewer, so it begins with no background left on by the
        // case before.
        Harness h;
        ViewerRig rig(h);
        h.Step();
        VV& vv = *rig.vv;
        for (int call : c.calls)
            call == 100 ? vv.ChangeBackground() : vv.ShowBackground(call);
        EXPECT_EQ(vv.curentBackground, c.expectedCurrent);
        for (size_t i = 0; i < rig.backgrounds.size(); ++i)
            EXPECT_EQ(rig.backgrounds[i]->activeSelf(), c.expectedActive[i]) << i;
    }
}

TEST(VVPartList, ANegativeBackgroundIndexShowsOneAtRandomWithinRange) {
    Harness h;
    ViewerRig rig(h);
    h.Step();
    VV& vv = *rig.vv;
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        // ShowBackground leaves earlier backgrounds on, so without this the count of active ones
        // would climb above one as the rounds go by.
        vv.HideBackgrounds();
        vv.ShowBackground(-1);
        ASSERT_GE(vv.curentBackground, 0);
        ASSERT_LT(vv.curentBackground, 3);
        seen.insert(vv.curentBackground);
        int active = 0;
        for (GameObject* background : rig.backgrounds)
            active += background->activeSelf();
        ASSERT_EQ(active, 1);
        EXPECT_TRUE(rig.backgrounds[size_t(vv.curentBackground)]->activeSelf());
    }
    // With three equally likely choices, the chance that 60 draws all agree is 3 to the power of
    // -59, so this does not fail by bad luck.
    EXPECT_GT(seen.size(), 1u) << "not always the same one";
}

TEST(VVPartList, NoBackgroundsIsHarmless) {
    Harness h;
    ViewerRig rig(h);
    // Emptied before the first step, so the viewer's start meets the empty list too.
    rig.vv->Backgrounds.clear();
    h.Step();
    rig.vv->ShowBackground(-1);
    rig.vv->ChangeBackground();
    // The index stays off the list: -1 names no background.
    EXPECT_EQ(rig.vv->curentBackground, -1);
}

TEST(LayerMaskExtensions, FirstSetLayer) {
    struct Case {
        unsigned bits;
        int expected;
    };
    // The result is the lowest set bit above bit 0. Bits 3 and 5 give 3, bits 0 and 2 give 2, and
    // all bits set give 1. Bit 0 alone gives -1, while an empty mask gives 0, so the two must not
    // be confused.
    const Case cases[] = {
        {(1u << 3) | (1u << 5), 3}, {0, 0},       {1u, -1},         {1u << 31, 31},
        {1u | (1u << 2), 2},        {1u << 1, 1}, {0xFFFFFFFFu, 1}, {1u << 8, 8},
    };
    for (const Case& c : cases) {
        LayerMask mask;
        // For bit 31 the stored int is negative, so the search also has to work when the sign bit
        // is the one it is looking for.
        mask.value = int(c.bits);
        EXPECT_EQ(LayerMaskExtensions::FirstSetLayer(mask), c.expected) << std::hex << c.bits;
    }
}

}  // namespace
