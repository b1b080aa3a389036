/*
 * Tests the "screens" entry that is added to the runtime's state snapshot. Controllers are shown,
 * hidden through their object, or disabled, and the list must hold only the shown and enabled
 * ones. It is compared as JSON text, so the order counts too.
 */
#include <gtest/gtest.h>

#include "app/ScreensState.h"
#include "app/UIController.h"
#include "app/UIView.h"
#include "platform/core/StateProviders.h"
#include "platform/testing/Harness.h"

using Engine::GameObject;
using Engine::StateProviders;
using Engine::Testing::Harness;

namespace {

class PlainView : public Project::UI::UIView {};
class LobbyController : public Project::UI::UIController<PlainView> {};
class LibraryController : public Project::UI::UIController<PlainView> {};
class GalleryController : public Project::UI::UIController<PlainView> {};

TEST(ScreensStateTest, ListsTheScreensShownNowByTheirTypeNames) {
    Harness h;
    h.NewScene();
    Project::UI::AddScreensState(h.runtime());
    // With no screen the entry is present as an empty array, not missing or null.
    EXPECT_EQ(StateProviders::Of(h.runtime()).Snapshot(0)["screens"],
              StateProviders::Json::array());

    h.Create("Lobby")->AddComponent<LobbyController>();
    GameObject* library = h.Create("Library");
    library->AddComponent<LibraryController>();
    library->SetActive(false);  // hidden as screens are
    // Here the object stays active and only the component is disabled, which also keeps it off the
    // list.
    h.Create("Gallery")->AddComponent<GalleryController>()->SetEnabled(false);
    h.Step();
    EXPECT_EQ(StateProviders::Of(h.runtime()).Snapshot(1)["screens"].dump(),
              R"(["LobbyController"])");

    // No step follows, so the list must be worked out when the snapshot is taken.
    library->SetActive(true);
    EXPECT_EQ(StateProviders::Of(h.runtime()).Snapshot(2)["screens"].dump(),
              R"(["LobbyController","LibraryController"])");
}

}  // namespace
