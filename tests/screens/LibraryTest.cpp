// The lobby and the library: the first-run tutorial's restrictions, pointers and highlights, and
// opening a character from its card.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "ScreensTestSupport.h"
#include "app/startup/DontDestroyPreloader.h"
#include "data/PrefsData.h"
#include "painting/VV.h"
#include "photos/ScreenshotsController.h"
#include "screens/LibraryItem.h"
#include "screens/RowOrGrid.h"

using namespace Engine;
using Project::Core::PrefsData;
using Project::UI::LibraryItem;
using ScreensTest::Screens;

namespace {

// Takes the main canvas of Screens past its loading phase, so that a test can show the lobby or
// the library right away. The helpers return one value per card in the order of Items, to be
// compared as a whole with the expected list.
struct Library : Screens {
    // `extra` as for Screens; with it, the start-up routine runs as the app runs it.
    explicit Library(Testing::Harness& h, const std::string& extra = "") : Screens(h, extra) {
        // After a failed load there is no menu to rely on; the tests check `loaded` themselves
        // before they go on.
        if (!loaded) return;
        if (extra.empty())
            Project::App::ScreenshotsController::Instance()->Load();
        else
            Project::App::DontDestroyPreloader::Load();
        // Cleared by hand, as the tests do not wait for the loading phase to end by itself.
        menu->loading = false;
        h.Step();
    }
    Project::UI::LibraryView* view() const { return library->View(); }
    // Changes only the stored flag and refreshes no screen, so the tests set it before they show
    // the lobby or the library.
    static void EndTutorial(bool ended) { PrefsData::Instance()->Tutorial().IsTutorEnded = ended; }
    void ShowLibrary() {
        menu->ShowLibrary();
        h.Step();
    }
    std::vector<bool> Interactable() const {
        std::vector<bool> out;
        for (const auto& item : view()->Items)
            out.push_back(item->Button()->interactable);
        return out;
    }
    std::vector<bool> Highlighted() const {
        std::vector<bool> out;
        for (const auto& item : view()->Items)
            out.push_back(item->TutorialBacklight->activeSelf());
        return out;
    }
    bool LibraryPointer() const { return view()->TutorialIconPointer->activeSelf(); }
};

// For n = 3, first = true and rest = false this gives {true, false, false}. With n = 0 the list
// stays empty, and the check keeps out[0] from being written.
std::vector<bool> OnlyFirst(size_t n, bool first, bool rest) {
    std::vector<bool> out(n, rest);
    if (n) out[0] = first;
    return out;
}

}  // namespace

TEST(LibraryTest, TheSceneHoldsEveryPresetOnANumberedCardWithItsIcon) {
    Testing::Harness h;
    Library s(h);
    ASSERT_TRUE(s.loaded);
    const auto& items = s.view()->Items;
    ASSERT_EQ(items.size(), 16u);
    std::set<std::string> presets;
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(items[i]->Preset);
        presets.insert(items[i]->Preset->Id);
        const auto* icon = items[i]->gameObject()->transform()->Find("Card/Icon");
        ASSERT_NE(icon, nullptr);
        // The image names its sprite by resource path while the preset holds the sprite itself, so
        // the preset's side is turned into a path before comparing.
        EXPECT_EQ(icon->gameObject()->GetComponent<UI::Image>()->sprite,
                  Resources::PathOf(items[i]->Preset->Sprite.get()));
        const auto* number = items[i]->gameObject()->transform()->Find("Badge/Number");
        ASSERT_NE(number, nullptr);
        // Numbers start at 1: the card at index 0 reads "1" and the last of the 16 reads "16".
        EXPECT_EQ(number->gameObject()->GetComponent<UI::Text>()->text, std::to_string(i + 1));
    }
    // The set drops repeated ids, so it is smaller than the card list as soon as two cards share
    // one.
    EXPECT_EQ(presets.size(), items.size()) << "two cards open the same preset";
}

TEST(LibraryTest, UpdateDataFillsEveryNumberAndPreviewOfTheCard) {
    Testing::Harness h;
    Library s(h);
    ASSERT_TRUE(s.loaded);
    LibraryItem* card = s.view()->Items[2].get();
    Project::Core::ModelPreset* other = s.view()->Items[5]->Preset.get();
    // The card at index 2 shows 3 and its own preset until now. The number 42 and the preset of
    // another card differ from that, so a part left out of the update would show.
    card->UpdateData(42, other->Sprite.get(), other);
    EXPECT_EQ(card->Preset.get(), other);
    EXPECT_EQ(card->gameObject()
                  ->transform()
                  ->Find("Badge/Number")
                  ->gameObject()
                  ->GetComponent<UI::Text>()
                  ->text,
              "42");
    EXPECT_EQ(card->gameObject()
                  ->transform()
                  ->Find("Card/Icon")
                  ->gameObject()
                  ->GetComponent<UI::Image>()
                  ->sprite,
              Resources::PathOf(other->Sprite.get()));
}

TEST(LibraryTest, DuringTheTutorialOnlyTheFirstCardIsOpenAndHighlighted) {
    Testing::Harness h;
    Library s(h);
    ASSERT_TRUE(s.loaded);
    Library::EndTutorial(false);
    s.ShowLibrary();
    const size_t n = s.view()->Items.size();
    EXPECT_EQ(s.Interactable(), OnlyFirst(n, true, false));
    EXPECT_EQ(s.Highlighted(), OnlyFirst(n, true, false));
    EXPECT_FALSE(s.view()->GalleryButton->interactable);
    EXPECT_FALSE(s.view()->ScrollView->enabled()) << "the row scrolls during the tutorial";
    // The pointer waits for the entrance animation to play through once.
    EXPECT_FALSE(s.LibraryPointer());
    ASSERT_TRUE(h.StepUntil([&] { return s.LibraryPointer(); }, 120));
    // One full pass of the animation counts as 1, so a value above 1 means the entrance has ended
    // before the pointer came.
    EXPECT_GT(s.view()->UILibraryAnimator->GetCurrentStateInfo(0).normalizedTime, 1);
    // A tap on a locked card does nothing.
    s.view()->Items[1]->Button()->Press();
    h.Step();
    EXPECT_EQ(s.Shown(), std::vector<std::string>{"Library"});
}

TEST(LibraryTest, AfterTheTutorialEveryCardIsOpenWithoutHighlightOrPointer) {
    Testing::Harness h;
    Library s(h);
    ASSERT_TRUE(s.loaded);
    Library::EndTutorial(false);
    s.ShowLibrary();
    // Waits until the tutorial's restrictions and its pointer are really up, so that the checks
    // below prove they are taken back and not merely never set.
    ASSERT_TRUE(h.StepUntil([&] { return s.LibraryPointer(); }, 120));
    // The tutorial ends elsewhere (on the painting screen) while the library is hidden.
    s.library->OnBtnBack();
    Library::EndTutorial(true);
    h.Step();
    s.ShowLibrary();
    const size_t n = s.view()->Items.size();
    EXPECT_EQ(s.Interactable(), std::vector<bool>(n, true));
    EXPECT_EQ(s.Highlighted(), std::vector<bool>(n, false));
    EXPECT_TRUE(s.view()->GalleryButton->interactable);
    EXPECT_TRUE(s.view()->ScrollView->enabled());
    // During the tutorial the pointer comes only after the entrance, so a check right after
    // opening would prove nothing; these frames give it time to appear.
    h.Steps(90);
    EXPECT_FALSE(s.LibraryPointer());
}

TEST(LibraryTest, TheLobbyPointerFollowsTheStartButtonOnlyDuringTheTutorial) {
    struct Case {
        bool tutorial;
        bool pointer;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tutorial);
        Testing::Harness h;
        Library s(h);
        ASSERT_TRUE(s.loaded);
        // The flag says the tutorial has ended, hence the negation of the case's value.
        Library::EndTutorial(!c.tutorial);
        GameObject* pointer = s.Child("Lobby/Pointer");
        GameObject* backlight = s.Child("Lobby/Backlight");
        s.menu->ShowLobby();
        h.Step();
        EXPECT_FALSE(pointer->activeSelf()) << "before the entrance has played";
        EXPECT_FALSE(backlight->activeSelf());
        h.Steps(60);
        EXPECT_EQ(pointer->activeSelf(), c.pointer);
        EXPECT_EQ(backlight->activeSelf(), c.pointer);
        // Without the tutorial there is no pointer to follow the button, so the rest applies to
        // the first case only.
        if (!c.pointer) continue;
        // The start button moves (as an animation would move it): the pointer goes with it.
        Transform* start = s.lobby->ButtonStart->transform();
        // Moved by different amounts on both axes, so a pointer that follows only one of them is
        // caught.
        start->SetPosition(start->position() + Vector3(37, -21, 0));
        h.Step();
        EXPECT_NEAR((pointer->transform()->position() - start->position()).magnitude(), 0, 1e-3f);
        // Shown again: hidden until the entrance has played again.
        s.lobby->gameObject()->SetActive(false);
        s.menu->ShowLobby();
        // Checked before any frame runs: the pointer left over from the last showing has to be
        // hidden by the showing itself.
        EXPECT_FALSE(pointer->activeSelf());
    }
}

// The viewer of the main scene with every shipped character, set up as the start-up routine
// leaves it.
TEST(LibraryTest, ACardOpensItsCharacterInTheViewerAndThePaintingScreen) {
    Testing::Harness h;
    // Passing extra objects also makes the constructor run the start-up routine instead of only
    // loading the photo store.
    Library s(h, R"(
      {"name": "Viewer", "components": [{"type": "VV"}], "children": [{"name": "Root"}]},)");
    ASSERT_TRUE(s.loaded);
    VV* viewer = VV::Current();
    ASSERT_NE(viewer, nullptr);
    Library::EndTutorial(true);
    s.ShowLibrary();
    struct Case {
        size_t card;
        // The card is an index from 0, so index 1 is the card numbered 2.
        const char* character;
    } cases[] = {{1, "Fairy"},  {2, "Princess"}, {7, "Astronaut"}, {8, "Dinosaur"},
                 {11, "Robot"}, {12, "Pirate"},  {15, "Knight"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        LibraryItem* item = s.view()->Items[c.card].get();
        item->Button()->Press();
        h.Step();
        EXPECT_EQ(viewer->CurrentModelPreset.get(), item->Preset.get());
        ASSERT_TRUE(viewer->CurentCharacter);
        EXPECT_EQ(viewer->CurentCharacter->gameObject()->name(), c.character);
        EXPECT_EQ(s.Shown(), std::vector<std::string>{"Painting"});
        EXPECT_EQ(viewer->paintingScreen(), s.painting) << "the viewer knows the screen in front";
        // The big menu button goes back to the library with the character hidden.
        s.painting->OnBtnMenu(true);
        h.Step();
        // Also the starting point of the next round, which presses a card without showing the
        // library again.
        EXPECT_EQ(s.Shown(), std::vector<std::string>{"Library"});
        // Holds if there is no character, if it has no model, or if the model is inactive; which
        // of these hides it is left open.
        EXPECT_FALSE(viewer->CurentCharacter && viewer->CurentCharacter->Model &&
                     viewer->CurentCharacter->Model->activeInHierarchy());
    }
    // A card's preset is read at the tap: a changed preset opens the new one.
    LibraryItem* first = s.view()->Items[0].get();
    // Card 0 gets the preset of card 3 after the library was set up, so a preset remembered from
    // then would open the wrong one.
    first->Preset = s.view()->Items[3]->Preset;
    first->Button()->Press();
    h.Step();
    EXPECT_EQ(viewer->CurrentModelPreset.get(), s.view()->Items[3]->Preset.get());
}

// The cards in a row on a wide screen, in two columns on a phone held upright, every card on
// screen side by side and none overlapping.
TEST(LibraryTest, TheCardsFormARowOnAWideScreenAndAGridOnATallOne) {
    struct Case {
        int width, height;
        bool grid;
    } cases[] = {{1280, 800, false}, {1080, 1920, true}, {800, 1280, true}, {2048, 1536, false}};
    // Width over height is 1.6 and 1.33 for the two row cases, 0.56 and 0.625 for the two grids.
    // The 2048x1536 screen is the one closest to square and still takes the row.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Testing::HarnessOptions options;
        options.width = c.width;
        options.height = c.height;
        Testing::Harness h(options);
        Library s(h);
        ASSERT_TRUE(s.loaded);
        s.ShowLibrary();
        h.Step();
        auto* layout = s.Child("Library/Scroll")->GetComponent<Project::UI::RowOrGrid>();
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->IsGrid(), c.grid);
        std::vector<Rect> cards;
        // Three cards are enough to tell the layouts apart: with two columns the third is the
        // first to wrap.
        for (size_t i = 0; i < 3; ++i) {
            const auto& item = s.view()->Items[i];
            Rect r;
            // These are screen rectangles, so they can be compared with the screen's width in
            // pixels below.
            ASSERT_TRUE(item->Button()->ControlScreenRect(&r));
            cards.push_back(r);
        }
        // The second card beside the first; in a grid the third under the first.
        EXPECT_NEAR(cards[1].y, cards[0].y, 0.5f);
        // The half pixel lets neighbouring cards touch after rounding without counting as
        // overlapping.
        EXPECT_GT(cards[1].x, cards[0].x + cards[0].width - 0.5f);
        if (c.grid) {
            // The absolute value makes the check independent of whether y grows upwards or
            // downwards.
            EXPECT_GE(std::abs(cards[2].y - cards[0].y), cards[0].height - 0.5f);
            EXPECT_NEAR(cards[2].x, cards[0].x, 0.5f);
        } else {
            EXPECT_NEAR(cards[2].y, cards[0].y, 0.5f);
        }
        // The first cards lie inside the screen.
        for (int i = 0; i < 2; ++i) {
            // Only the first two are checked: in a row the later cards may lie beyond the edge, to
            // be reached by scrolling.
            EXPECT_GE(cards[i].x, 0);
            EXPECT_LE(cards[i].x + cards[i].width, float(c.width));
        }
    }
}
