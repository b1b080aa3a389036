/*
 * Clones game objects and components with Instantiate and checks what a copy takes over, what it
 * redirects and what it leaves behind. Gallery builds a small UI tree with a hidden tile as
 * template, whose TileView holds references both into the tile and out of it. Two tests clone that
 * tile, first inactive under the grid, then active at the top of the scene, and compare copy with
 * original; both create the Harness before the Gallery. A last test clones an object carrying a
 * component type that was not registered.
 */
#include "platform/core/Instantiate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/RectTransform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace Engine;
using Engine::Testing::Harness;

namespace {

// A gallery tile's script: references into its own tile and out of it.
struct TileView : Behaviour {
    Ref<UI::Text> label;
    Ref<GameObject> icon;
    Ref<GameObject> gallery;
    // Gallery fills this with one image of the tile and one from outside it, so a copy has to
    // decide element by element which references to redirect.
    std::vector<Ref<UI::Image>> images;
    int number = 0;
    std::string caption;
    // Not fields: what the lifecycle did to this one.
    int awakes = 0, enables = 0;

    // Names the fields a copy must carry over. The two counters are left out, so a copy counts
    // from zero even when its original has already awoken.
    template <class V>
    void Reflect(V& v) {
        v.Field("label", label);
        v.Field("icon", icon);
        v.Field("gallery", gallery);
        v.Field("images", images);
        v.Field("number", number);
        v.Field("caption", caption);
    }

protected:
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
};

// Made by code only: no scene file names it, so it is not registered.
struct Unlisted : Behaviour {};

// Gives null for an object with a plain transform. Callers use the result unchecked, so pass
// objects made by MakeUi.
RectTransform* RectOf(GameObject* g) {
    return dynamic_cast<RectTransform*>(g->transform());
}

// A null parent leaves the object at the top level. Passing false to SetParent keeps the anchors
// and offsets as they are, so the rectangle is laid out afresh under the new parent.
GameObject* MakeUi(const std::string& name, GameObject* parent) {
    GameObject* g = GameObject::Create(name, GameObject::TransformKind::Rect);
    if (parent) g->transform()->SetParent(parent->transform(), false);
    return g;
}

struct Gallery {
    GameObject* canvas;
    GameObject* grid;
    UI::Image* header;
    GameObject* tile;  // the hidden template
    TileView* view;

    Gallery() {
        // Needed before cloning: Instantiate leaves out components of unregistered types, and the
        // copy would have no TileView.
        TypeRegistry::AddComponent<TileView>();
        canvas = MakeUi("Canvas", nullptr);
        canvas->AddComponent<Canvas>();
        header = MakeUi("Header", canvas)->AddComponent<UI::Image>();
        grid = MakeUi("Grid", canvas);
        // Four columns fit exactly: 4 × 100 for the cells plus 3 × 10 for the gaps is 430. The
        // three clones therefore share the first row.
        RectOf(grid)->SetSizeDelta({430, 600});
        auto* layout = grid->AddComponent<GridLayoutGroup>();
        layout->cellSize = {100, 100};
        layout->spacing = {10, 10};

        tile = MakeUi("Tile", grid);
        // Switched off before TileView is added, so the template's script does not awake and its
        // counters stay at zero.
        tile->SetActive(false);
        tile->SetLayer(5);
        RectOf(tile)->SetSizeDelta({100, 100});
        auto* back = tile->AddComponent<UI::Image>();
        back->sprite = "UI/Panel";
        back->type = UI::ImageType::Sliced;
        back->color = {0.5f, 0.25f, 1, 1};
        GameObject* labelObject = MakeUi("Label", tile);
        RectOf(labelObject)->SetAnchorMin({0, 0});
        RectOf(labelObject)->SetAnchorMax({1, 0.3f});
        auto* label = labelObject->AddComponent<UI::Text>();
        label->text = "Template";
        label->fontSize = 20;
        label->alignment = TextAnchor::MiddleCenter;
        GameObject* icon = MakeUi("Icon", tile);
        icon->AddComponent<UI::Image>()->sprite = "UI/Camera";
        GameObject* badge = MakeUi("Badge", icon);
        // An inactive object two levels below the tile, to show that active flags are copied deep
        // in the tree and not just at the root.
        badge->SetActive(false);

        view = tile->AddComponent<TileView>();
        view->label = label;
        view->icon = icon;
        view->gallery = canvas;
        view->images = {back, header};
        view->number = 7;
        view->caption = "Фото";
    }
};

TEST(Instantiate, ClonesAHiddenTemplateTileThreeTimesUnderAGrid) {
    Harness h;
    Gallery g;
    h.Step();
    std::vector<TileView*> clones;
    for (int i = 0; i < 3; ++i) {
        // Passing a component clones the whole object it sits on, children included, and returns
        // the matching component of the copy.
        TileView* copy = Instantiate(g.view, g.grid->transform());
        ASSERT_NE(copy, nullptr);
        // The copy inherits the template's inactive flag, which holds back Awake. That leaves room
        // to set the label before the script wakes in SetActive(true).
        EXPECT_FALSE(copy->gameObject()->activeSelf());
        EXPECT_EQ(copy->awakes, 0) << "an inactive copy awoke";
        ASSERT_TRUE(copy->label);
        EXPECT_NE(copy->label.get(), g.view->label.get());
        copy->label->text = std::to_string(i + 1);
        copy->gameObject()->SetActive(true);
        clones.push_back(copy);
    }
    // Runs a frame with the clones active, before their places in the grid are read.
    h.Step();

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("clone " + std::to_string(i));
        TileView* copy = clones[size_t(i)];
        GameObject* tile = copy->gameObject();
        EXPECT_EQ(tile->name(), "Tile(Clone)");
        EXPECT_EQ(tile->transform()->parent(), g.grid->transform());
        EXPECT_EQ(tile->layer(), 5);
        EXPECT_EQ(copy->awakes, 1);
        EXPECT_EQ(copy->enables, 1);
        // Fields, as the scene file would have set them.
        EXPECT_EQ(copy->number, 7);
        EXPECT_EQ(copy->caption, "Фото");
        auto* back = tile->GetComponent<UI::Image>();
        ASSERT_NE(back, nullptr);
        EXPECT_NE(back, g.tile->GetComponent<UI::Image>());
        EXPECT_EQ(back->sprite, "UI/Panel");
        EXPECT_EQ(back->type, UI::ImageType::Sliced);
        EXPECT_EQ(back->color, Color(0.5f, 0.25f, 1, 1));
        // References into the tile name the copy's own parts...
        Transform* label = tile->transform()->Find("Label");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(copy->label.get(), label->gameObject()->GetComponent<UI::Text>());
        EXPECT_EQ(copy->label->text, std::to_string(i + 1));
        EXPECT_EQ(copy->label->fontSize, 20);
        EXPECT_EQ(copy->label->alignment, TextAnchor::MiddleCenter);
        EXPECT_EQ(copy->icon.get(), tile->transform()->Find("Icon")->gameObject());
        ASSERT_TRUE(copy->icon);
        EXPECT_EQ(copy->icon->GetComponent<UI::Image>()->sprite, "UI/Camera");
        ASSERT_EQ(copy->images.size(), 2u);
        // The list keeps its order: the first entry now names the copy's own background, the
        // second still names the shared header.
        EXPECT_EQ(copy->images[0].get(), back);
        // ...and those out of it are kept.
        EXPECT_EQ(copy->images[1].get(), g.header);
        EXPECT_EQ(copy->gallery.get(), g.canvas);
        // Children, their rectangles and active flags.
        EXPECT_EQ(dynamic_cast<RectTransform*>(label)->anchorMax(), Vector2(1, 0.3f));
        EXPECT_FALSE(tile->transform()->Find("Icon/Badge")->gameObject()->activeSelf());
        // The grid places the clones in its first three cells; the hidden template takes none.
        const Rect cell = RectOf(tile)->WorldRect(), grid = RectOf(g.grid)->WorldRect();
        // Clones 0, 1 and 2 start 0, 110 and 220 from the grid's left edge, a cell plus a gap
        // apart. The template is the grid's first child; if it took a cell, clone 0 would start at
        // 110.
        EXPECT_NEAR(cell.x - grid.x, 110.0f * float(i), 1e-3f);
        EXPECT_NEAR(grid.yMax() - cell.yMax(), 0, 1e-3f);
        EXPECT_NEAR(cell.width, 100, 1e-3f);
    }

    // The original is untouched.
    EXPECT_FALSE(g.tile->activeSelf());
    EXPECT_EQ(g.tile->name(), "Tile");
    EXPECT_EQ(g.view->awakes, 0);
    EXPECT_EQ(g.view->label->text, "Template");
    EXPECT_EQ(g.view->label->gameObject()->transform()->parent(), g.tile->transform());
    EXPECT_EQ(g.view->images[0].get(), g.tile->GetComponent<UI::Image>());
    // The template plus its three clones.
    EXPECT_EQ(g.grid->transform()->childCount(), 4);
}

TEST(Instantiate, AnActiveCopyWakesAtOnceAndKeepsDisabledComponentsDisabled) {
    Harness h;
    Gallery g;
    // Wakes the original first, so its counter stands at 1 before the copy is made.
    g.tile->SetActive(true);
    g.tile->GetComponent<UI::Image>()->SetEnabled(false);
    EXPECT_EQ(g.view->awakes, 1);
    // Without a parent: at the top of the scene, where the original is in the world.
    GameObject* copy = Instantiate(g.tile);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    // A copied counter would read 2 here, the original's 1 plus the copy's own Awake.
    EXPECT_EQ(copy->GetComponent<TileView>()->awakes, 1);
    EXPECT_EQ(copy->GetComponent<TileView>()->enables, 1);
    EXPECT_FALSE(copy->GetComponent<UI::Image>()->enabled());
    EXPECT_EQ(copy->transform()->position(), g.tile->transform()->position());
    // A copy of a copy still points into itself.
    GameObject* again = Instantiate(copy, g.grid->transform());
    // The suffix is added to the name of whatever was cloned, so it piles up with each generation.
    EXPECT_EQ(again->name(), "Tile(Clone)(Clone)");
    EXPECT_EQ(again->GetComponent<TileView>()->icon.get(),
              again->transform()->Find("Icon")->gameObject());
    // The cast picks the GameObject overload, since a bare nullptr names no type. Null in gives
    // null out.
    EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
}

// One component that cannot be copied does not spoil the clone: the object and its Image still
// arrive, with a single error for the one left out.
TEST(Instantiate, LeavesOutAnUnregisteredComponentWithAnErrorLine) {
    Harness h;
    GameObject* original = h.Create("Thing");
    original->AddComponent<Unlisted>();
    original->AddComponent<UI::Image>()->sprite = "UI/Tick";
    GameObject* copy = Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Unlisted>(), nullptr);
    ASSERT_NE(copy->GetComponent<UI::Image>(), nullptr);
    EXPECT_EQ(copy->GetComponent<UI::Image>()->sprite, "UI/Tick");
    EXPECT_EQ(h.log().Count(LogLevel::Error), 1);
    // The message names the original, which tells the reader of the log where the component sits.
    EXPECT_TRUE(h.log().Contains("Instantiate: Thing has a"));
    EXPECT_TRUE(h.log().Contains("not a registered component"));
}

}  // namespace
