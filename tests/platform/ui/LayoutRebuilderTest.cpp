/*
 * Builds small canvases, steps a harness frame by frame and reads back where layout put things.
 * Each test edits fields or the tree first, then steps, then measures, because the expected layout
 * appears with the step. The first test also watches the canvas's rebuild counter, which shows
 * wasted passes that correct heights would hide. The others cover child order, nested groups and
 * components loaded from scene text.
 */
#include "platform/ui/LayoutRebuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "LayoutTestSupport.h"
#include "platform/core/SceneLoader.h"
#include "platform/testing/Harness.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Font.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace Engine;
using namespace Engine::UiTesting;
using Engine::Testing::Harness;

namespace {

// A column fitted to its content: boxes A and B (50 high), label C ("Hi"), 10 apart.
struct Column {
    // These pointers own nothing. After the case that destroys B, b must not be used again; the
    // checks that follow read only the canvas, column and label.
    Canvas* canvas;
    GameObject* column;
    VerticalLayoutGroup* group;
    GameObject *a, *b, *c;
    UI::Text* text;

    Column() {
        GameObject* root = MakeLayoutCanvas();
        canvas = root->GetComponent<Canvas>();
        column = MakeBox("Column", root, {200, 10});
        group = column->AddComponent<VerticalLayoutGroup>();
        group->spacing = 10;
        group->childForceExpandHeight = false;
        // The column starts 10 high and takes its content's height instead: 50 + 10 + 50 + 10 +
        // one line of text.
        column->AddComponent<ContentSizeFitter>()->verticalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        a = Box("A", 50);
        b = Box("B", 50);
        c = MakeBox("C", column, {10, 10});
        text = c->AddComponent<UI::Text>();
        text->text = "Hi";
    }
    GameObject* Box(const char* name, float height) {
        GameObject* g = MakeBox(name, column, {10, 10});
        g->AddComponent<LayoutElement>()->preferredHeight = height;
        return g;
    }
    float height() const { return RectOf(column)->rect().height; }
};

TEST(LayoutRebuilder, RunsOnlyWhenSomethingUnderTheLayoutChanged) {
    struct Case {
        const char* name;
        std::function<void(Column&)> change;
        bool rebuilds;
        // The column's height after the change, less its height before.
        std::function<float(float lineHeight)> growth;
    };
    // Fixed growths ignore the line height. D adds 30 + 10 = 40, losing or hiding a 50 high box
    // takes 60 with its gap, and closing both gaps takes 20. Disabling A's layout element takes
    // only 50, since A stays a child and keeps its gap.
    auto by = [](float d) { return [d](float) { return d; }; };
    const std::vector<Case> cases = {
        {"nothing", [](Column&) {}, false, by(0)},
        {"a child added", [](Column& k) { k.Box("D", 30); }, true, by(40)},
        {"a child destroyed", [](Column& k) { Object::DestroyImmediate(k.b); }, true, by(-60)},
        {"a child hidden", [](Column& k) { k.a->SetActive(false); }, true, by(-60)},
        {"a child resized",
         [](Column& k) { k.a->GetComponent<LayoutElement>()->preferredHeight = 80; }, true, by(30)},
        {"the spacing changed", [](Column& k) { k.group->spacing = 0; }, true, by(-20)},
        {"the label's text grew a line", [](Column& k) { k.text->text = "Hi\nthere"; }, true,
         [](float line) { return line; }},
        {"the label's font size changed", [](Column& k) { k.text->fontSize = 56; }, true,
         [](float) { return -1.0f; }},  // checked apart: it grows
        {"a layout element disabled",
         [](Column& k) { k.a->GetComponent<LayoutElement>()->SetEnabled(false); }, true, by(-50)},
        {"a layout element added",
         [](Column& k) { k.c->AddComponent<LayoutElement>()->minHeight = 100; }, true,
         [](float) { return -1.0f; }},
        {"the label recoloured",
         [](Column& k) {
             // Colour alters no measurement, so this edit must leave both the counter and the
             // height as they were.
             k.text->color = {1, 0, 0, 1};
         },
         false, by(0)},
        {"a field set to its own value", [](Column& k) { k.group->spacing = 10; }, false, by(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Column k;
        h.Steps(2);
        const int before = k.canvas->layoutRebuildCount();
        const float height = k.height();
        // A step with nothing edited must not move the counter, or the single rebuild expected
        // below could not be put down to the change.
        h.Step();
        EXPECT_EQ(k.canvas->layoutRebuildCount(), before) << "an unchanged frame rebuilt";
        c.change(k);
        h.Step();
        EXPECT_EQ(k.canvas->layoutRebuildCount(), before + (c.rebuilds ? 1 : 0));
        // Only the two-line case uses this. It sets no font size, so its expected growth relies on
        // an untouched label having the line height of size 28.
        const FontMetrics m = Font::Load(k.text->font)->Metrics(28);
        const float want = c.growth(m.lineHeight);
        // A growth of -1 marks a case that only has to get taller. The literal comes through
        // unchanged, so the exact comparison finds it, but a real growth of -1 could not be
        // expressed here.
        if (want < 0 && c.rebuilds && want == -1.0f)
            EXPECT_GT(k.height(), height);
        else
            EXPECT_NEAR(k.height() - height, want, 1e-3f);
        h.Step();
        EXPECT_EQ(k.canvas->layoutRebuildCount(), before + (c.rebuilds ? 1 : 0))
            << "the frame after the change rebuilt again";
    }
}

// With A hidden, B moves up to 0; with A back, B sits at 50 + 10 = 60; with B first among the
// siblings, the two 50 high boxes swap places.
TEST(LayoutRebuilder, ShowingAHiddenChildAndReorderingPlaceItAgain) {
    Harness h;
    Column k;
    k.a->SetActive(false);
    h.Step();
    EXPECT_NEAR(PlaceInParent(k.b).y, 0, 1e-3f);
    k.a->SetActive(true);
    h.Step();
    EXPECT_NEAR(PlaceInParent(k.a).y, 0, 1e-3f);
    EXPECT_NEAR(PlaceInParent(k.b).y, 60, 1e-3f);
    k.b->transform()->SetSiblingIndex(0);
    h.Step();
    EXPECT_NEAR(PlaceInParent(k.b).y, 0, 1e-3f);
    EXPECT_NEAR(PlaceInParent(k.a).y, 60, 1e-3f);
}

TEST(LayoutRebuilder, NestedGroupsAskForTheirChildrensSizes) {
    // A column of rows; each row holds a 60 x 20 and a 30 x 40 element, 5 apart.
    Harness h;
    GameObject* column = MakeBox("Column", MakeLayoutCanvas(), {300, 10});
    auto* v = column->AddComponent<VerticalLayoutGroup>();
    v->childForceExpandHeight = false;
    v->padding = {0, 0, 8, 8};
    column->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    std::vector<GameObject*> rows, cells;
    for (int r = 0; r < 3; ++r) {
        GameObject* row = MakeBox("Row", column, {1, 1});
        auto* hg = row->AddComponent<HorizontalLayoutGroup>();
        hg->spacing = 5;
        // Unforced, the cells keep their preferred sizes: 60 + 5 + 30 = 95 of the row's 300 is
        // used, and the 20 high cell stays 20 in a 40 high row.
        hg->childForceExpandWidth = hg->childForceExpandHeight = false;
        rows.push_back(row);
        for (Vector2 size : {Vector2(60, 20), Vector2(30, 40)}) {
            auto* e = MakeBox("Cell", row, {1, 1})->AddComponent<LayoutElement>();
            e->preferredWidth = size.x, e->preferredHeight = size.y;
            cells.push_back(e->gameObject());
        }
    }
    // A hidden row takes no space, so the third row starts at 8 + 40 = 48. Each row is as high as
    // its tallest cell, max(20, 40) = 40.
    rows[1]->SetActive(false);
    h.Step();
    EXPECT_NEAR(RectOf(column)->rect().height, 8 + 40 + 40 + 8, 1e-3f);
    EXPECT_NEAR(PlaceInParent(rows[0]).y, 8, 1e-3f);
    EXPECT_NEAR(PlaceInParent(rows[2]).y, 48, 1e-3f);
    EXPECT_NEAR(PlaceInParent(rows[2]).width, 300, 1e-3f);  // the column's width is forced
    // Each row adds two cells, so 4 and 5 are the third row's.
    const Rect first = PlaceInParent(cells[4]), second = PlaceInParent(cells[5]);
    EXPECT_NEAR(first.x, 0, 1e-3f);
    EXPECT_NEAR(first.width, 60, 1e-3f);
    EXPECT_NEAR(first.height, 20, 1e-3f);
    EXPECT_NEAR(second.x, 65, 1e-3f);
    EXPECT_NEAR(second.height, 40, 1e-3f);
    // A cell that grows makes its row, then the column, taller.
    cells[5]->GetComponent<LayoutElement>()->preferredHeight = 70;
    // The edit lies two levels below the column, and one step must carry it up: the row becomes 70
    // and the column 126.
    h.Step();
    EXPECT_NEAR(RectOf(column)->rect().height, 8 + 40 + 70 + 8, 1e-3f);
}

TEST(LayoutRebuilder, SceneFilesSetTheLayoutComponentsFields) {
    Harness h;
    // Skip ignores layout, so it adds neither height nor a gap: B starts at 6 + 30 + 4 = 40 and
    // the grid at 40 + 20 + 4 = 64. B's minimum height alone is enough to make it 20 high.
    const char* scene = R"({"objects": [{"name": "Canvas", "rect": {},
        "components": [{"type": "Canvas"}],
        "children": [{"name": "List", "rect": {"sizeDelta": [300, 10]},
            "components": [{"type": "VerticalLayoutGroup", "spacing": 4,
                            "padding": {"left": 3, "right": 0, "top": 6, "bottom": 2},
                            "childForceExpandHeight": false},
                           {"type": "ContentSizeFitter", "verticalFit": 2}],
            "children": [
                {"name": "A", "rect": {}, "components": [
                    {"type": "LayoutElement", "preferredHeight": 30}]},
                {"name": "Skip", "rect": {}, "components": [
                    {"type": "LayoutElement", "ignoreLayout": true}]},
                {"name": "B", "rect": {}, "components": [
                    {"type": "LayoutElement", "minHeight": 20},
                    {"type": "RatioFitter", "aspectMode": 0}]},
                {"name": "Grid", "rect": {}, "components": [
                    {"type": "GridLayoutGroup", "cellSize": [10, 10], "constraint": 1,
                     "constraintCount": 1},
                    {"type": "HorizontalLayoutGroup", "enabled": false}]}]}]}]})";
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadText(scene, "Layout.json", h.NewScene(), &error)) << error;
    h.Step();
    GameObject* list = GameObject::Find("Canvas/List");
    ASSERT_NE(list, nullptr);
    // Padding 6 above and 2 below, A 30, B 20 and the empty grid 0 high, 4 apart.
    EXPECT_NEAR(RectOf(list)->rect().height, 66, 1e-3f);
    const Rect b = PlaceInParent(GameObject::Find("Canvas/List/B"));
    EXPECT_NEAR(PlaceInParent(GameObject::Find("Canvas/List/A")).y, 6, 1e-3f);
    EXPECT_NEAR(b.y, 40, 1e-3f);
    EXPECT_NEAR(b.x, 3, 1e-3f);
    EXPECT_NEAR(b.height, 20, 1e-3f);
    EXPECT_NEAR(PlaceInParent(GameObject::Find("Canvas/List/Grid")).y, 64, 1e-3f);
}

}  // namespace
