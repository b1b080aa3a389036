// The painting screen of the main canvas in front of a viewer on a tiny character: the layer
// toggles, the tutorial's highlights and hand, revert, the exit question and the photo limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../painting/VVTestSupport.h"
#include "GalleryTestSupport.h"
#include "ScreensTestSupport.h"
#include "data/PrefsData.h"
#include "painting/Palette.h"
#include "platform/core/SceneLoader.h"
#include "screens/PaintingController.h"
#include "screens/PopupPaintingExitView.h"
#include "screens/PopupPaintingRevertView.h"
#include "screens/PopupPhotoJustTakenView.h"
#include "screens/PopupScreenLimitView.h"
#include "screens/ScreenPoint.h"
#include "ui/PopupManager.h"

using Project::Core::PrefsData;
using Project::Core::TutorialPrefs;
using Project::UI::PaintingController;
using Project::UI::PaintingView;
using Project::UI::PopupManager;
using ScreensTest::Screens;
using VVTesting::TinyPart;
namespace fs = std::filesystem;

namespace {

// Hair (index 3) is the viewer's tutorial part; Skin can never be painted.
const std::vector<TinyPart> kParts = {
    {"Shoes", 3}, {"Legs", 2}, {"Body", 5}, {"Hair", 3}, {"Skin", 1, true}};

// Sets up the screen for one test: the painting scene is loaded, the viewer shows the character
// Tiny in Pose1, and the painting screen has been opened from the main menu. Tests press the
// screen's buttons by calling its handlers on painting, then read the results from view() and
// vv(). Without an argument the tutorial is already over, so only the tests about it pass their
// own flags.
struct Stage {
    explicit Stage(const TutorialPrefs& tutorial = Ended()) : rig(h) {
        // Written before the scene loads, so whatever reads the record during loading or at the
        // first showing already finds this test's flags.
        PrefsData::Instance()->Tutorial() = tutorial;
        std::string error;
        // A failed load is reported with its error text but does not stop the constructor, and
        // painting may then stay null.
        EXPECT_TRUE(Engine::SceneLoader::LoadText(ScreensTest::CanvasScene(), "PaintingScene",
                                                  Engine::SceneManager::GetActiveScene(), &error))
            << error;
        painting = Screens::Find<PaintingController>("Painting");
        rig.vv->UIPaintingController = nullptr;  // the painting screen takes it
        rig.Adopt(rig.AddCharacter("Tiny", kParts));
        // One frame runs with the character adopted before the viewer is asked to show it.
        h.Step();
        // Name and pose together make the key TinyPose1, under which the leaving test looks for
        // the stored painting. The preset stays in rig.presets, so that test can show it a second
        // time.
        rig.vv->ShowCharacterByPreset(rig.MakePreset("Tiny", Project::Core::PoseType::Pose1));
        Screens::Find<Project::UI::MainMenuController>("MainMenu")->ShowPainting();
        h.Steps(3);
    }
    // All four flags have to be set. With IsTutorEnded false the screen keeps its revert, photo,
    // camera and background buttons disabled, even when both colours are done.
    static TutorialPrefs Ended() {
        TutorialPrefs t;
        t.IsTutorEnded = t.IsColor1Select = t.IsColor2Select = t.IsSwipeEnded = true;
        return t;
    }
    PaintingView& view() { return *painting->View(); }
    VV& vv() { return *rig.vv; }
    // Selects a part by its object name directly on the viewer, without a simulated touch, then
    // runs two frames for the screen to follow. Empty entries in Objects are skipped.
    void Select(const std::string& part) {
        for (const auto& object : vv().Objects)
            if (object && object->gameObject()->name() == part) {
                vv().SelectObject(object->gameObject());
                h.Steps(2);
                return;
            }
        // Marks the test as failed but lets it go on, so later checks then run without the
        // intended selection.
        ADD_FAILURE() << "no part " << part;
    }
    // The shown layer toggles and which of them is on, as "1000" for four toggles, 0 on.
    std::string Toggles() {
        std::string out;
        // Hidden toggles add nothing, so the length is the number of layers offered: Hair with its
        // first toggle on gives "100", and a closed palette gives an empty string.
        for (const auto& toggle : view().PresetToggle)
            if (toggle->gameObject()->activeInHierarchy()) out += toggle->IsOn() ? '1' : '0';
        return out;
    }
    // Counts an object under a hidden parent as not shown, and an unset reference too. A check
    // that something is not shown therefore also passes when the scene never wired it up.
    static bool Shows(const Engine::Ref<Engine::GameObject>& object) {
        return object && object->activeInHierarchy();
    }
    // How far the hand's point is from `target`'s, in pixels.
    float PointerDistance(const Engine::GameObject& target) {
        // Both positions go through ScreenPointOf, so the hand and its target are compared in the
        // same pixels wherever each sits in the hierarchy.
        const Engine::Vector2 a =
            Project::UI::ScreenPointOf(*view().TutorialIconPointer->transform());
        const Engine::Vector2 b = Project::UI::ScreenPointOf(*target.transform());
        return (a - b).magnitude();
    }

    // Must stay declared before rig, which is constructed from it. Members are destroyed in
    // reverse order, so the harness also outlives the rig.
    Engine::Testing::Harness h;
    VVTesting::ViewerRig rig;
    // Not owned; it points at the component found in the loaded scene.
    PaintingController* painting = nullptr;
};

// One stage serves all four parts, so each case also proves that closing the palette after the
// previous part left nothing behind for the next.
TEST(PaintingScreen, ThePaletteShowsOneLayerToggleForEachLayerOfThePart) {
    struct Case {
        const char* part;
        std::string toggles;  // shown toggles, the on one marked 1
    };
    // The lengths repeat the layer counts in kParts, such as five for Body. Skin has no case
    // because it cannot be painted.
    const std::vector<Case> cases = {
        {"Body", "10000"}, {"Shoes", "100"}, {"Legs", "10"}, {"Hair", "100"}};
    Stage s;
    ASSERT_NE(s.painting, nullptr);
    EXPECT_FALSE(s.painting->IsPaletteOpen());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        s.Select(c.part);
        EXPECT_TRUE(s.painting->IsPaletteOpen());
        EXPECT_EQ(s.Toggles(), c.toggles);
        EXPECT_TRUE(Stage::Shows(s.view().PalletCloseState));
        EXPECT_FALSE(Stage::Shows(s.view().PalleteConfirmState));

        // The last layer chosen and painted: its toggle on, its swatch in the colour, and the
        // close button turned into the confirm button.
        const int last = int(c.toggles.size()) - 1;
        // The toggle and the screen's layer are set by two separate calls here and must get the
        // same index. For "100" that index is 2, and the toggles then read "001".
        s.view().PresetToggle[size_t(last)]->Toggle();
        s.painting->SetLayer(last);
        s.painting->SetColor(s.view().PaletteColors[2].get());
        EXPECT_EQ(s.Toggles(), std::string(size_t(last), '0') + "1");
        EXPECT_EQ(s.view().PresetColor[size_t(last)]->color, Palette::Colours()[2]);
        EXPECT_TRUE(Stage::Shows(s.view().PalleteConfirmState));
        EXPECT_FALSE(Stage::Shows(s.view().PalletCloseState));

        s.painting->OnBtnClosePalette();
        s.h.Step();
        EXPECT_FALSE(s.painting->IsPaletteOpen());
        // Closing also drops the viewer's selection; -1 means no part is selected.
        EXPECT_EQ(s.vv().selectIndex, -1);
        EXPECT_EQ(s.Toggles(), "") << "all hidden";
        // Toggles() skips hidden toggles, so they are read directly here. The first must be on
        // again, ready for the next part to open on layer 0.
        for (size_t i = 0; i < s.view().PresetToggle.size(); ++i)
            EXPECT_EQ(s.view().PresetToggle[i]->IsOn(), i == 0) << i;
    }
    // The dots carry the shipped colours, in order.
    ASSERT_EQ(s.view().PaletteColors.size(), Palette::Colours().size());
    for (size_t i = 0; i < Palette::Colours().size(); ++i)
        EXPECT_EQ(s.view().PaletteColors[i]->color, Palette::Colours()[i]) << i;
}

// The glow depends on the stored flags and the current layer together. Colour 1 belongs on layer 0
// and colour 2 on layer 1; on the wrong layer the toggle of the right one glows first. For
// example, with colour 1 still to do on layer 1, Toggle0 glows rather than Colour1.
TEST(PaintingScreen, TheTutorialHighlightsWhatItsStepAsksFor) {
    // Per step: the flags stored before, the layer chosen, and what glows with the hand on it.
    enum Glow { Colour1, Colour2, Toggle0, Toggle1, Confirm };
    struct Case {
        const char* name;
        bool colour1, colour2;
        int layer;  // -1: the palette just opened
        Glow glow;
    };
    // Opening the palette has to act like choosing layer 0: with colour 1 done, both cases expect
    // Toggle1.
    const std::vector<Case> cases = {
        {"opened, nothing done", false, false, -1, Colour1},
        {"opened after colour 1", true, false, -1, Toggle1},
        {"opened after both", true, true, -1, Confirm},
        {"layer 1 after colour 1", true, false, 1, Colour2},
        {"layer 1 before colour 1", false, false, 1, Toggle0},
        {"back to layer 0 after colour 1", true, false, 0, Toggle1},
        {"layer 0 before colour 1", false, false, 0, Colour1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialPrefs tutorial;
        tutorial.IsColor1Select = c.colour1;
        tutorial.IsColor2Select = c.colour2;
        // Each case needs its own stage, because the flags must be in place before the screen
        // opens.
        Stage s(tutorial);
        // Shown with a colour to do, the hand is on the part and the camera held; with both
        // done, the swipe hint asks for a turn.
        const bool colourToDo = !c.colour1 || !c.colour2;
        EXPECT_EQ(s.vv().lockRotation, colourToDo);
        EXPECT_EQ(Stage::Shows(s.view().TutorialIconPointer), colourToDo);
        EXPECT_EQ(Stage::Shows(s.view().TutorialIconSwipe), !colourToDo);
        // The buttons stay disabled in every case, also with both colours done, since IsTutorEnded
        // is still false until the swipe.
        for (auto* button : {s.view().ButtonRevert.get(), s.view().ButtonPhoto.get(),
                             s.view().ButtonCamMode.get(), s.view().ButtonChangeBG.get()})
            EXPECT_FALSE(button->interactable) << button->gameObject()->name();

        s.Select("Hair");
        // The -1 cases leave the palette as it opened. The check also keeps a negative layer from
        // being cast to a huge index.
        if (c.layer >= 0) {
            s.view().PresetToggle[size_t(c.layer)]->Toggle();
            s.painting->SetLayer(c.layer);
        }
        s.h.Step();
        PaintingView& v = s.view();
        const std::vector<std::pair<Glow, Engine::GameObject*>> glows = {
            {Colour1, v.TutorialColor1Backlight.get()},
            {Colour2, v.TutorialColor2Backlight.get()},
            {Toggle0, v.PresetTutorialBacklight[0].get()},
            {Toggle1, v.PresetTutorialBacklight[1].get()},
            {Confirm, v.TutorialConfirmBacklight.get()}};
        // Indexed by the value of Glow, so the order here must match the enum: Confirm is 4 and
        // picks the confirm button. A new glow needs an entry in both lists.
        const std::vector<Engine::GameObject*> targets = {
            v.TutorialColor1->gameObject(), v.TutorialColor2->gameObject(),
            v.PresetToggle[0]->gameObject(), v.PresetToggle[1]->gameObject(),
            v.PalleteConfirmState.get()};
        // Goes through all five glows, so a highlight left over from another step fails as surely
        // as a missing one.
        for (size_t g = 0; g < glows.size(); ++g)
            EXPECT_EQ(glows[g].second->activeInHierarchy(), glows[g].first == c.glow) << g;
        EXPECT_TRUE(Stage::Shows(v.TutorialIconPointer));
        EXPECT_LT(s.PointerDistance(*targets[size_t(c.glow)]), 1.0f);
    }
}

// Walks one stage through the whole tutorial. The reference named tutorial follows the live
// record, while stored is a separate copy that changes only when Load() is called, so it has to be
// loaded again after each step.
TEST(PaintingScreen, OnlyTheAskedColoursAdvanceTheTutorialAndEachStepIsStoredAtOnce) {
    Stage s(TutorialPrefs{});
    s.Select("Hair");
    PaintingView& v = s.view();
    const TutorialPrefs& tutorial = PrefsData::Instance()->Tutorial();

    // Another colour paints but does not count; colour 2 before colour 1 does not either.
    s.painting->SetColor(v.PaletteColors[4].get());
    // Objects[3] is Hair, and layer 0 is painted through the material's _Color property.
    EXPECT_EQ(s.vv().Objects[3]->material()->GetColor("_Color"), Palette::Colours()[4]);
    EXPECT_FALSE(tutorial.IsColor1Select);
    s.painting->SetColor(v.TutorialColor1.get());
    EXPECT_TRUE(tutorial.IsColor1Select);
    EXPECT_FALSE(tutorial.IsColor2Select);
    // Checked without running a frame: the highlight moves to layer 1's toggle as soon as colour 1
    // is taken.
    EXPECT_TRUE(Stage::Shows(v.PresetTutorialBacklight[1]));

    // Stored as it happened: a fresh read of the record has the step.
    TutorialPrefs stored;
    stored.Load();
    EXPECT_TRUE(stored.IsColor1Select);
    EXPECT_FALSE(stored.IsColor2Select);

    // Colour 2 counts only on layer 1, so the layer is changed before the colour is picked.
    v.PresetToggle[1]->Toggle();
    s.painting->SetLayer(1);
    s.painting->SetColor(v.TutorialColor2.get());
    stored.Load();
    EXPECT_TRUE(stored.IsColor2Select);
    EXPECT_TRUE(Stage::Shows(v.TutorialConfirmBacklight));

    // Confirm: the palette closes, the camera may turn, the swipe hint shows.
    s.painting->OnBtnClosePalette();
    // The palette's closing is followed by a frame before the camera lock and the hints are read.
    s.h.Step();
    EXPECT_FALSE(s.vv().lockRotation);
    EXPECT_TRUE(Stage::Shows(v.TutorialIconSwipe));
    EXPECT_FALSE(Stage::Shows(v.TutorialIconPointer));

    // The viewer ends the swipe lesson: the tutorial ends and the buttons answer.
    s.vv().CheckTutorialSwipeEnd();
    s.h.Step();
    EXPECT_TRUE(tutorial.IsTutorEnded);
    stored.Load();
    EXPECT_TRUE(stored.IsTutorEnded);
    EXPECT_FALSE(Stage::Shows(v.TutorialIconSwipe));
    EXPECT_TRUE(v.ButtonRevert->interactable);
    EXPECT_TRUE(v.ButtonPhoto->interactable);
}

TEST(PaintingScreen, RevertClearsThePaintingAndHidesTheWinButtonUntilItIsDoneAgain) {
    Stage s;
    PaintingView& v = s.view();
    // Skin is left out, yet the painting must still count as complete: a part that cannot be
    // painted does not hold it back.
    for (const char* part : {"Shoes", "Legs", "Body", "Hair"}) {
        s.Select(part);
        // The bound takes in layer GetLayerCount() itself, so the value is used as the last
        // layer's index. Dropping the + 1 would leave that layer unpainted and the painting
        // incomplete.
        for (int layer = 0; layer < s.vv().GetLayerCount() + 1; ++layer) {
            s.painting->SetLayer(layer);
            s.painting->SetColor(v.PaletteColors[size_t(layer)].get());
        }
        s.painting->OnBtnClosePalette();
        s.h.Step();
    }
    EXPECT_TRUE(s.vv().IsPaintingComplete());
    EXPECT_TRUE(Stage::Shows(v.ButtonEndAnim));

    // The button asks first; nothing changes until yes.
    s.painting->OnBtnReset(true);
    auto* question =
        PopupManager::Instance()->GetRegisteredPopup<Project::UI::PopupPaintingRevertView>();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->gameObject()->activeSelf());
    EXPECT_TRUE(s.vv().IsPaintingComplete());
    question->OnBtnYes();
    s.h.Step();
    EXPECT_FALSE(question->gameObject()->activeSelf());
    EXPECT_FALSE(s.vv().IsPaintingComplete());
    EXPECT_FALSE(Stage::Shows(v.ButtonEndAnim));
    // Objects[0] is Shoes, whose layer 0 was given palette colour 0 above; this grey is its colour
    // with the paint gone.
    EXPECT_EQ(s.vv().Objects[0]->material()->GetColor("_Color"),
              Engine::Color(0.75f, 0.75f, 0.75f, 0.75f));
    EXPECT_TRUE(PrefsData::Instance()->Characters().ByName.empty()) << "revert stores nothing";
}

TEST(PaintingScreen, LeavingAsksOnlyAboutAChangedPaintingAndYesStoresIt) {
    Stage s;
    auto* exit = PopupManager::Instance()->GetRegisteredPopup<Project::UI::PopupPaintingExitView>();
    ASSERT_NE(exit, nullptr);
    // A reference to the live map, so the later checks see a record as soon as the screen stores
    // it.
    const auto& stored = PrefsData::Instance()->Characters().ByName;

    // Unchanged: the menu leaves at once for the library.
    s.painting->OnBtnMenu(true);
    s.h.Step();
    EXPECT_FALSE(exit->gameObject()->activeSelf());
    EXPECT_FALSE(s.painting->gameObject()->activeSelf());
    EXPECT_TRUE(Screens::Child("Library")->activeSelf());
    EXPECT_TRUE(stored.empty());

    // Changed: it asks; no stays, yes stores under the character and pose and leaves.
    Screens::Find<Project::UI::LibraryController>("Library")->gameObject()->SetActive(false);
    // The menu button left the painting screen for the library, so the same preset is shown again
    // and the screen reopened, this time to be changed.
    s.vv().ShowCharacterByPreset(s.rig.presets.back().get());
    Screens::Find<Project::UI::MainMenuController>("MainMenu")->ShowPainting();
    s.h.Step();
    // A part counts as painted, and the painting as changed, once each of its layers is.
    s.Select("Legs");
    // The palette opens on layer 0, so this colour needs no SetLayer first. Legs has two layers,
    // and both must be painted before leaving asks anything.
    s.painting->SetColor(s.view().PaletteColors[5].get());
    s.painting->SetLayer(1);
    s.painting->SetColor(s.view().PaletteColors[6].get());
    s.painting->OnBtnMenu(true);
    s.h.Step();
    EXPECT_TRUE(exit->gameObject()->activeSelf());
    EXPECT_TRUE(s.painting->gameObject()->activeSelf());
    exit->OnBtnNo();
    s.h.Step();
    EXPECT_FALSE(exit->gameObject()->activeSelf());
    EXPECT_TRUE(s.painting->gameObject()->activeSelf());
    EXPECT_TRUE(stored.empty());

    // Answering no kept the change, so the same press has to ask again.
    s.painting->OnBtnMenu(true);
    s.h.Step();
    exit->OnBtnYes();
    s.h.Step();
    EXPECT_FALSE(s.painting->gameObject()->activeSelf());
    ASSERT_EQ(stored.count("TinyPose1"), 1u);
    const auto& record = stored.at("TinyPose1");
    // The record has an entry for every part, Skin included, which makes five here.
    ASSERT_EQ(record.IsPaintingParts.size(), kParts.size());
    // Index 1 is Legs, and _Color holds its layer 0, painted with palette colour 5.
    EXPECT_EQ(record.ObjectsColors[1].ByProperty.at("_Color"), Palette::Colours()[5]);
}

TEST(PaintingScreen, TheCameraBackgroundAndWinButtonsDriveTheViewer) {
    Stage s;
    PaintingView& v = s.view();
    // Joins the names of all active icons, so two icons shown at once, or none, fail the
    // comparison as well as a wrong one.
    const auto shownMode = [&] {
        std::string out;
        for (const auto& icon : v.IconsCamRotate)
            if (icon.Icon->activeSelf()) out += icon.Icon->name();
        return out;
    };
    EXPECT_EQ(shownMode(), "Orbital");
    // Three presses cover the change both ways and the return to Plane, with the icon and the
    // viewer's mode checked after each.
    for (const char* expected : {"Plane", "Orbital", "Plane"}) {
        s.painting->OnBtnChangeCameraMode();
        EXPECT_EQ(shownMode(), expected);
        EXPECT_EQ(s.vv().CamRotateMode == VV::CameraRotateMode::Plane,
                  std::string(expected) == "Plane");
    }
    // Three backgrounds, the first shown with the character: round they go.
    for (int expected : {1, 2, 0}) {
        s.painting->OnBtnChangeBack();
        EXPECT_EQ(s.vv().curentBackground, expected);
        EXPECT_TRUE(s.rig.backgrounds[size_t(expected)]->activeSelf());
    }
    s.painting->OnBtnPlayWinAnim();
    EXPECT_EQ(s.rig.director->state(), Engine::PlayState::Playing);
}

// The cases sit on either side of the limit: with 99 stored the new photo becomes the hundredth,
// and with 100 stored it is refused.
TEST(PaintingScreen, APhotoIsTakenWhileTheStoreHasRoomElseTheLimitPopupShows) {
    struct Case {
        int stored;
        bool taken;
    };
    for (const Case& c : {Case{99, true}, Case{100, false}}) {
        SCOPED_TRACE(c.stored);
        Stage s;
        auto* store = Project::App::ScreenshotsController::Instance();
        store->SetClock(PhotoTest::SteppingClock());
        fs::create_directories(store->PathToScreenshots());
        fs::create_directories(store->PathToPreviews());
        // Each stored photo is a preview and a full picture under the same name.
        for (int i = 0; i < c.stored; ++i) {
            const std::string name = GalleryTest::PhotoName(i);
            PhotoTest::WriteJpeg(store->PathToPreviews() + name, 8, 5, Engine::Color::white());
            PhotoTest::WriteJpeg(store->PathToScreenshots() + name, 8, 5, Engine::Color::white());
        }
        store->Load();
        // The files must be on disk before Load(). Previews are read over several frames, so up to
        // 400 frames are allowed for as many as 100 of them.
        ASSERT_TRUE(s.h.StepUntil([&] { return store->LoadingProgress() == 1; }, 400));
        auto* popups = PopupManager::Instance();
        auto* taken = popups->GetRegisteredPopup<Project::UI::PopupPhotoJustTakenView>();
        auto* limit = popups->GetRegisteredPopup<Project::UI::PopupScreenLimitView>();
        ASSERT_TRUE(taken && limit);

        s.painting->OnBtnTakeScreenShot();
        // Checked before any frame runs: the canvas appears at the press when a photo is being
        // taken, and must be gone again once the popup shows.
        EXPECT_EQ(Stage::Shows(s.view().ScreenshotCanvas), c.taken);
        // The result is left unchecked on purpose of the second case, where the popup must not
        // appear and all ten frames simply pass.
        s.h.StepUntil([&] { return taken->gameObject()->activeSelf(); }, 10);
        EXPECT_EQ(taken->gameObject()->activeSelf(), c.taken);
        EXPECT_EQ(limit->gameObject()->activeSelf(), !c.taken);
        EXPECT_FALSE(Stage::Shows(s.view().ScreenshotCanvas));
        // Counts the full pictures on disk, each comparison adding 0 or 1. Both cases end at 100:
        // 99 plus the new one, or 100 unchanged.
        size_t files = 0;
        for (const auto& entry : fs::directory_iterator(store->PathToScreenshots()))
            files += entry.path().extension() == ".jpg";
        EXPECT_EQ(files, size_t(c.stored + (c.taken ? 1 : 0)));
    }
}

}  // namespace
