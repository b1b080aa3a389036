// The model selection menu: one numbered item per preset, built once the presets are loaded,
// the start button held back until a model is chosen, the chosen item framed, and the panel kept
// within its list.
#include <gtest/gtest.h>

#include "app/startup/AppData.h"
#include "app/startup/DontDestroyPreloader.h"
#include "data/PresetsData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"
#include "platform/testing/Harness.h"
#include "screens/SelectMenuController.h"

using namespace Engine;
using Project::UI::ModelItem;
using Project::UI::SelectMenuController;

namespace {

// Inactive until the presets are loaded, as the menu must be made after the start-up routine.
const char* kMenuScene = R"({"objects": [
  {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
   "children": [
     {"name": "Menu", "active": false, "rect": {"sizeDelta": [600, 300]},
      "components": [{"type": "SelectMenuController", "BaseItemPrefab": "@Canvas/Menu/Template",
                      "SelectPanel": "@Canvas/Menu/Panel", "ButtonStart": "@Canvas/Menu/Start"}],
      "children": [
        {"name": "Template", "active": false, "rect": {"sizeDelta": [120, 140]},
         "components": [{"type": "ModelItem", "Image": "@Canvas/Menu/Template/Icon",
                         "Number": "@Canvas/Menu/Template/Number",
                         "Frame": "@Canvas/Menu/Template/Frame", "ID": 5}],
         "children": [
           {"name": "Icon", "rect": {}, "components": [{"type": "Image"}]},
           {"name": "Number", "rect": {}, "components": [{"type": "Text"}]},
           {"name": "Frame", "active": false, "rect": {}}]},
        {"name": "Panel", "rect": {"sizeDelta": [0, 140]}},
        {"name": "Start", "rect": {"sizeDelta": [100, 60]},
         "components": [{"type": "Image"}, {"type": "Button"}]}]}]}
]})";

// Loads the scene and brings the menu up in the order it depends on: scene, presets, activation,
// one step. The tests read the items after that step.
struct Menu {
    explicit Menu(Testing::Harness& h) {
        h.NewScene();
        std::string error;
        loaded =
            SceneLoader::LoadText(kMenuScene, "MenuScene", SceneManager::GetActiveScene(), &error);
        EXPECT_TRUE(loaded) << error;
        // The menu pointer is still null here, so a test has to check loaded before using it.
        if (!loaded) return;
        Project::App::DontDestroyPreloader::Load();
        // Menu is still inactive, so it is reached by path from the active Canvas.
        GameObject* object = GameObject::Find("Canvas")->transform()->Find("Menu")->gameObject();
        object->SetActive(true);
        menu = object->GetComponent<SelectMenuController>();
        h.Step();
    }
    bool loaded = false;
    SelectMenuController* menu = nullptr;
};

}  // namespace

// Goes through the presets and the items side by side, which checks the count, the order and the
// content together. Keys count from 0 and the printed numbers from 1, so the item under key 0
// shows "1".
TEST(SelectMenuTest, MakesOneNumberedItemPerPresetInPresetOrder) {
    Testing::Harness h;
    Menu m(h);
    ASSERT_TRUE(m.loaded);
    const auto& models = Project::Core::PresetsData::Instance()->Models();
    ASSERT_FALSE(models.empty());
    ASSERT_EQ(m.menu->Items().size(), models.size());
    // The template is 120 wide, so the size the menu reports is 4 more than that width. The
    // panel's limits are counted in this size.
    EXPECT_FLOAT_EQ(m.menu->ItemSize(), 124);
    for (size_t k = 0; k < models.size(); ++k) {
        SCOPED_TRACE(k);
        const ModelItem* item = m.menu->Items().at(int(k)).get();
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->gameObject()->activeSelf());
        EXPECT_EQ(item->transform()->parent(), m.menu->SelectPanel.get());
        EXPECT_EQ(item->Number->text, std::to_string(k + 1));
        // The image holds its sprite as a path, so the preset's sprite is turned into its path
        // before comparing.
        EXPECT_EQ(item->Image->sprite, Resources::PathOf(models[k]->Sprite.get()));
        EXPECT_EQ(item->ID, 5) << "the copies keep the template's ID";
    }
    // The template only serves to be copied: it stays hidden while its copies are active.
    EXPECT_FALSE(m.menu->BaseItemPrefab->gameObject()->activeSelf());
}

// Follows one choice from start to end: the button is enabled, an item is selected, the frames are
// cleared and the menu is closed. It needs at least two presets, as it selects the second item and
// checks that the first stays unframed.
TEST(SelectMenuTest, StartWaitsForAChoiceAndTheChosenItemIsFramed) {
    Testing::Harness h;
    Menu m(h);
    ASSERT_TRUE(m.loaded);
    EXPECT_FALSE(m.menu->ButtonStart->interactable);
    m.menu->OnBtnEnableStart();
    EXPECT_TRUE(m.menu->ButtonStart->interactable);

    ModelItem* second = m.menu->Items().at(1).get();
    // Every copy carries the template's ID of 5. With 2 set here, the check on CurModelID shows
    // that the selection hands over the item's ID, not its key, which is 1.
    second->ID = 2;
    second->SelectItem();
    EXPECT_TRUE(second->Frame->activeSelf());
    EXPECT_FALSE(m.menu->Items().at(0)->Frame->activeSelf());
    EXPECT_EQ(Project::App::AppData::Instance()->CurModelID, 2);
    m.menu->DeselectItems();
    for (const auto& [index, item] : m.menu->Items())
        EXPECT_FALSE(item->Frame->activeSelf());

    // Starting hides the menu's own object.
    m.menu->OnBtnStart();
    EXPECT_FALSE(m.menu->gameObject()->activeSelf());
}

// Moves the panel by hand and lets ValueChange() pull it back into its range, which runs from the
// last item's position on the left to one item size on the right. All rows share one menu, which
// works because each sets the position afresh.
TEST(SelectMenuTest, ThePanelStaysBetweenOneItemBeforeTheStartAndTheLastItem) {
    Testing::Harness h;
    Menu m(h);
    ASSERT_TRUE(m.loaded);
    const float size = m.menu->ItemSize();
    // The furthest left the panel may go. With an item size of 124 and, say, four items this is
    // -124 * 3 = -372, so -373 would come back to -372. The row for -size expects no correction,
    // which holds only with two or more items.
    const float last = -size * float(m.menu->Items().size() - 1);
    struct Case {
        float x, expected;
    } cases[] = {{0, 0},       {size, size},     {size + 30, size}, {-size, -size},
                 {last, last}, {last - 1, last}, {-1e6f, last}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // The y of 7 is not zero, so a correction that reset the whole position instead of x alone
        // would show.
        m.menu->SelectPanel->SetAnchoredPosition(Vector2(c.x, 7));
        m.menu->ValueChange();
        EXPECT_FLOAT_EQ(m.menu->SelectPanel->anchoredPosition().x, c.expected);
        EXPECT_FLOAT_EQ(m.menu->SelectPanel->anchoredPosition().y, 7) << "the height is kept";
    }
}
