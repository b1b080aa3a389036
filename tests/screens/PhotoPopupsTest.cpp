/*
 * Tests the popup that shows a photo just taken, the popup shown at the photo limit, and the
 * labels of these and of the gallery. The fixture takes a real photo through the store, whose
 * callback hands path and picture to the popup some frames later. From then on the popup owns the
 * picture, and the photo stays in the store only if it is saved. The tests press buttons by
 * calling their handlers, then compare the store's list, the files on disk and the popup manager's
 * state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GalleryTestSupport.h"
#include "localization/LocalizationText.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Text.h"

using namespace GalleryTest;
using Engine::Testing::Harness;

namespace {

// A photo just taken, as the store hands it over: its full path and its own full-size texture.
struct JustTaken {
    // Declared before rig, which is built from it, and so destroyed after it.
    Harness h;
    Rig rig{h};
    // Shared with the recorder installed in the constructor, so the tests can read the urls it
    // collects.
    std::shared_ptr<PhotoTest::RecordedShares> shares =
        std::make_shared<PhotoTest::RecordedShares>();
    std::string path;
    // Does not keep the picture alive: it tests false once the popup has let the texture go, which
    // is how the tests see that it was freed.
    Engine::Ref<Engine::Texture2D> texture;

    JustTaken() {
        PhotoTest::RecordShares(h.runtime(), shares, h.dataDir() + "/Pictures");
        rig.Load();
        // Runs during the frames stepped below, not at the call. The pointer must be taken before
        // the picture is moved into the popup, as the moved-from owner no longer holds it.
        rig.store->TakeScreenshot({}, [this](const std::string& full, auto picture) {
            path = full;
            texture = picture.get();
            rig.takenPopup->Show(full, std::move(picture));
        });
        h.Steps(3);
        // An empty path means the callback never ran. ASSERT macros cannot be used in a
        // constructor, so the test goes on after this failure.
        EXPECT_FALSE(path.empty());
    }
    size_t Photos() const { return rig.store->Previews().size(); }
};

}  // namespace

TEST(PhotoJustTaken, OnlySaveKeepsThePhoto) {
    enum class Way { Save, Cross, BackKey };
    for (Way way : {Way::Save, Way::Cross, Way::BackKey}) {
        JustTaken t;
        ASSERT_TRUE(t.rig.takenPopup->gameObject()->activeSelf());
        EXPECT_EQ(t.Photos(), 1u);
        if (way == Way::Save) t.rig.takenPopup->OnBtnSave();
        if (way == Way::Cross) t.rig.takenPopup->Close();
        // Stands in for the back key by closing whatever popup is current, without sending a key
        // press.
        if (way == Way::BackKey) PopupManager::Instance()->CloseCurrentPopup();
        t.h.Step();
        const bool kept = way == Way::Save;
        EXPECT_FALSE(t.rig.takenPopup->gameObject()->activeSelf());
        EXPECT_EQ(t.Photos(), kept ? 1u : 0u) << int(way);
        // Leaving without saving must remove the full picture and its preview from disk, not just
        // the entry in the store's list.
        EXPECT_EQ(t.rig.Files(t.rig.store->PathToScreenshots()), kept ? 1u : 0u);
        EXPECT_EQ(t.rig.Files(t.rig.store->PathToPreviews()), kept ? 1u : 0u);
        // The popup owned the picture it showed and let it go with it.
        EXPECT_FALSE(t.texture) << int(way);
        EXPECT_TRUE(t.rig.takenPopup->PathToScreenshot().empty());
    }
}

TEST(PhotoJustTaken, ShareGoesThroughTheGateAndLeavesThePopupOpen) {
    JustTaken t;
    t.rig.takenPopup->OnBtnShare();
    EXPECT_TRUE(t.rig.gate->gameObject()->activeSelf());
    EXPECT_EQ(PopupManager::Instance()->GetUpper(), t.rig.gate);
    // Nothing may be shared while the gate is still waiting for its answer.
    EXPECT_TRUE(t.shares->urls.empty());
    t.rig.PressGate("742");
    EXPECT_EQ(t.shares->urls.size(), 1u);
    EXPECT_FALSE(t.rig.gate->gameObject()->activeSelf());
    EXPECT_TRUE(t.rig.takenPopup->gameObject()->activeSelf());
    EXPECT_TRUE(t.texture);
    // Sharing is not keeping: closing now still deletes.
    t.rig.takenPopup->Close();
    EXPECT_EQ(t.Photos(), 0u);
}

// The photo pops in each time the popup shows: the panel grows from small past its size and
// settles at it within half a second, the buttons following; a second showing starts afresh.
TEST(PhotoJustTaken, ThePhotoPopsInAfreshEachTimeItShows) {
    JustTaken t;
    Engine::Transform* panel = t.rig.takenPopup->transform()->Find("Panel");
    Engine::Transform* save = panel ? panel->Find("Save") : nullptr;
    // The lookups above give null when a child is missing, so this fails the test before either is
    // dereferenced.
    ASSERT_TRUE(panel && save);
    // The first showing comes from the fixture; the second is started at the end of the first
    // pass.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        const float first = panel->localScale().x;
        EXPECT_LT(first, 0.9f) << "shown at once at full size";
        EXPECT_LT(save->localScale().x, 0.9f);
        float largest = first;
        for (int frame = 0; frame < 30; ++frame) {  // half a second
            t.h.Step();
            largest = std::max(largest, panel->localScale().x);
        }
        EXPECT_GT(largest, 1.02f) << "no bounce";
        EXPECT_NEAR(panel->localScale().x, 1, 1e-4f);
        EXPECT_NEAR(save->localScale().x, 1, 1e-4f);
        EXPECT_NEAR(panel->localEulerAngles().z, 0, 1e-3f);
        if (showing == 0) {
            t.rig.takenPopup->OnBtnSave();
            t.h.Step();
            // A negative start value tells a callback that never ran from one that read a scale of
            // zero.
            float atShow = -1;
            // The scale is read straight after Show(), before another frame can move it. The
            // captured locals stay valid because the frames that run the callback are stepped
            // inside this block.
            t.rig.store->TakeScreenshot({}, [&](const std::string& full, auto picture) {
                t.rig.takenPopup->Show(full, std::move(picture));
                atShow = panel->localScale().x;
            });
            t.h.Steps(3);
            ASSERT_TRUE(t.rig.takenPopup->gameObject()->activeSelf());
            // The frame that shows it draws the start of the entrance, not the popup at rest.
            EXPECT_GE(atShow, 0);
            EXPECT_LT(atShow, 0.5f);
        }
    }
}

TEST(PhotoScreenLimit, BothButtonsCloseAndOnlyYesRunsItsAction) {
    for (bool yes : {true, false}) {
        Harness h;
        Rig rig(h);
        rig.Load();
        int ran = 0;
        rig.limitPopup->OnYesAction = [&] { ++ran; };
        rig.limitPopup->Show();
        EXPECT_EQ(PopupManager::Instance()->GetUpper(), rig.limitPopup);
        if (yes)
            rig.limitPopup->OnBtnYes();
        else
            rig.limitPopup->OnBtnNo();
        // No frame is run first: the popup closes within the button's own call.
        EXPECT_FALSE(rig.limitPopup->gameObject()->activeSelf());
        EXPECT_FALSE(PopupManager::Instance()->IsShowing());
        EXPECT_EQ(ran, yes ? 1 : 0);
    }
}

// Every label of the gallery and of the photo popups is a key the table has in each language.
TEST(PhotoTexts, EveryLabelReadsInEnglishAndRussian) {
    for (const char* language : {"en-US", "ru-RU"}) {
        Harness h;
        Rig rig(h, language);
        rig.Load();
        std::vector<Engine::GameObject*> roots = {
            rig.gallery->gameObject(), rig.deletePopup->gameObject(), rig.takenPopup->gameObject(),
            rig.limitPopup->gameObject()};
        int labels = 0;
        for (Engine::GameObject* root : roots) {
            // The roots are switched on directly rather than through Show(), since only their
            // labels matter here.
            root->SetActive(true);
            if (root == rig.gallery->gameObject()) {
                // The empty and the preview parts are both turned on, so the labels of both are
                // read in one pass.
                rig.view->EmtyRoot->SetActive(true);
                rig.view->PreviewRoot->SetActive(true);
            }
            h.Step();
            for (auto* localized :
                 root->GetComponentsInChildren<Project::Core::Localization::LocalizationText>(
                     true)) {
                auto* label = localized->gameObject()->GetComponent<Engine::UI::Text>();
                ASSERT_NE(label, nullptr);
                // Inactive labels are found as well but not judged, and they do not add to the
                // count.
                if (!localized->gameObject()->activeInHierarchy()) continue;
                ++labels;
                // An underscore in the shown text is taken as the sign of a raw key that was not
                // replaced by its translation.
                EXPECT_EQ(label->text.find('_'), std::string::npos)
                    << language << ": " << localized->gameObject()->name() << " shows "
                    << label->text;
            }
            root->SetActive(false);
        }
        // Without a lower bound the test would pass with no label visited at all.
        EXPECT_GE(labels, 6) << "title, empty text, share, delete and the two questions";
    }
}
