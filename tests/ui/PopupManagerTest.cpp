/*
 * Checks how the popup manager keeps two separate records: the popup registered for each type, and
 * the list of open popups with the top one last. The fixture puts two hidden popups under a
 * manager, and the tests mostly drive it by activating, closing or destroying popups, as the
 * popups themselves report these changes. Some tests call the manager directly to cover null,
 * closed and replaced popups. The last two read the open list through the runtime's state
 * snapshot.
 */
#include <gtest/gtest.h>

#include "PopupTestSupport.h"
#include "platform/core/FindObjects.h"
#include "platform/core/StateProviders.h"
#include "platform/testing/Harness.h"
#include "ui/PopupManager.h"
#include "ui/PopupsState.h"

using namespace Engine;
using namespace Project::UI;
using namespace PopupTests;

namespace {

class PopupManagerTest : public ::testing::Test {
protected:
    PopupManagerTest() {
        h.NewScene();
        GameObject* holder = h.Create("Popups");
        // The holder is off while it is filled, so when it is switched on the manager starts with
        // both popups already beneath it.
        holder->SetActive(false);
        a = AddPopup<PopupA>(holder, "A");
        b = AddPopup<PopupB>(holder, "B");
        manager = holder->AddComponent<PopupManager>();
        holder->SetActive(true);
        h.Step();
    }
    // Only activates the object; the manager has to learn of it from the popup, which is the path
    // these tests rely on.
    void Open(PopupView* popup) { popup->gameObject()->SetActive(true); }

    Testing::Harness h;
    PopupA* a = nullptr;
    PopupB* b = nullptr;
    PopupManager* manager = nullptr;
};

TEST_F(PopupManagerTest, PopupsUnderTheManagerAreKnownBeforeTheyAreShown) {
    EXPECT_EQ(PopupManager::Instance(), manager);
    EXPECT_EQ(manager->GetRegisteredPopup<PopupA>(), a);
    EXPECT_EQ(manager->GetRegisteredPopup<PopupB>(), b);
    EXPECT_EQ(manager->GetRegisteredPopup(typeid(PopupB)), b);
    // Exactly the type: a base type names no popup.
    EXPECT_EQ(manager->GetRegisteredPopup<PlainPopup>(), nullptr);
    // Being registered doesn't run a popup's creation. That waits for the first activation, and
    // the second opening below must not repeat it.
    EXPECT_EQ(a->created, 0);

    Open(a);
    EXPECT_EQ(a->created, 1);
    a->Close();
    Open(a);
    EXPECT_EQ(a->created, 1);
}

TEST_F(PopupManagerTest, OpenListFollowsActivationWhateverOrderTheyClose) {
    EXPECT_FALSE(manager->IsShowing());
    EXPECT_EQ(manager->GetUpper(), nullptr);

    Open(a);
    Open(b);
    EXPECT_TRUE(manager->IsShowing());
    EXPECT_EQ(manager->GetUpper(), b);
    // Closes the lower of the two, so the list has to remove a popup from the middle and not just
    // drop its last entry.
    a->Close();
    EXPECT_EQ(manager->GetUpper(), b);
    EXPECT_EQ(manager->OpenPopups(), (std::vector<PopupView*>{b}));

    Open(a);  // shown again: now on top
    EXPECT_EQ(manager->OpenPopups(), (std::vector<PopupView*>{b, a}));
    // Only the parent is switched off, with no call to Close, yet both popups have to leave the
    // list.
    b->gameObject()->transform()->parent()->gameObject()->SetActive(false);  // the whole layer
    EXPECT_FALSE(manager->IsShowing());
}

TEST_F(PopupManagerTest, EachCloseOfTheCurrentPopupClosesTheOneBelowNext) {
    Open(a);
    Open(b);
    manager->CloseCurrentPopup();
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(manager->GetUpper(), a);
    manager->CloseCurrentPopup();
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(manager->IsShowing());
    manager->CloseCurrentPopup();  // nothing open: nothing happens
    EXPECT_FALSE(manager->IsShowing());
}

TEST_F(PopupManagerTest, ASecondPopupOfATypeReplacesTheFirstAndEitherUnregisters) {
    GameObject* other = h.Create("Other A");
    auto* second = other->AddComponent<PopupA>();  // registers itself at creation
    EXPECT_EQ(manager->GetRegisteredPopup<PopupA>(), second);
    EXPECT_EQ(second->created, 1);

    // Takes the type's entry back from second, so the call below that names second removes the
    // entry now holding a.
    manager->RegisterPopup(a);
    EXPECT_EQ(manager->GetRegisteredPopup<PopupA>(), a);
    manager->UnRegisterPopup(second);  // names the type's entry, whichever popup it holds
    EXPECT_EQ(manager->GetRegisteredPopup<PopupA>(), nullptr);
    EXPECT_EQ(manager->GetRegisteredPopup<PopupB>(), b);
}

TEST_F(PopupManagerTest, ADestroyedPopupIsForgottenAndLeavesTheOpenList) {
    Open(a);
    Open(b);
    // Destroys at once instead of at the end of the frame, so the checks can follow without a
    // step. The list goes from a, b to a.
    Object::DestroyImmediate(b->gameObject());
    EXPECT_EQ(manager->GetRegisteredPopup<PopupB>(), nullptr);
    EXPECT_EQ(manager->GetUpper(), a);
}

TEST_F(PopupManagerTest, AbsentPopupsAndAnEmptyListAreIgnored) {
    manager->RegisterPopup(nullptr);
    manager->UnRegisterPopup(nullptr);
    manager->OnShowPopup(nullptr);
    manager->OnClosePopup(a);  // empty list
    EXPECT_FALSE(manager->IsShowing());
    Open(a);
    manager->OnClosePopup(nullptr);
    // b is registered but was never opened, so a, the popup that is open, must stay in the list.
    manager->OnClosePopup(b);  // not open
    EXPECT_EQ(manager->OpenPopups(), (std::vector<PopupView*>{a}));
    manager->Clear();  // forgets without closing
    EXPECT_FALSE(manager->IsShowing());
    EXPECT_TRUE(a->gameObject()->activeSelf());
}

// A popup that goes after its manager (as at shutdown) makes no new manager.
TEST_F(PopupManagerTest, PopupsClosedOrDestroyedAfterTheManagerMakeNoNewOne) {
    // Made outside the manager's holder, since destroying that object would take its children with
    // it and leave no popup to close afterwards.
    GameObject* loose = h.Create("Loose");
    auto* popup = loose->AddComponent<PopupA>();
    Object::DestroyImmediate(manager->gameObject());
    ASSERT_FALSE(PopupManager::IsAlive());
    popup->Close();
    Object::DestroyImmediate(loose);
    EXPECT_FALSE(PopupManager::IsAlive());
    EXPECT_EQ(FindObjectOfType<PopupManager>(), nullptr);
    // The log also gives away a manager that was made and had gone again before the two checks
    // above.
    EXPECT_FALSE(h.log().Contains("DontDestroyMonoSingleton AddComponent PopupManager"));
}

}  // namespace

TEST_F(PopupManagerTest, TheStateSnapshotListsTheOpenPopupsTopLast) {
    AddPopupsState(h.runtime());
    // Takes a new snapshot at each call, so one lambda shows the list before and after every
    // change.
    auto popups = [&] { return StateProviders::Of(h.runtime()).Snapshot(0)["popups"].dump(); };
    EXPECT_EQ(popups(), "[]");
    // B opens before A, so the expected order can only be that of opening, not of registration or
    // of names.
    Open(b);
    Open(a);
    EXPECT_EQ(popups(), R"(["PopupB","PopupA"])");
    manager->CloseCurrentPopup();
    EXPECT_EQ(popups(), R"(["PopupB"])");
}

TEST(PopupsState, IsAbsentWithoutAManagerAndDoesNotMakeOne) {
    Testing::Harness h;
    h.NewScene();
    AddPopupsState(h.runtime());
    // The key is left out altogether, unlike the empty list reported when a manager exists with
    // nothing open.
    EXPECT_FALSE(StateProviders::Of(h.runtime()).Snapshot(0).contains("popups"));
    EXPECT_FALSE(PopupManager::IsAlive());
}
