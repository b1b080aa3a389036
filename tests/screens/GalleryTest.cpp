/*
 * Drives the gallery screen through Rig, with photo files, the store and the popups working in one
 * scene. Photos in the data folder are read by the store and become tiles in its order; a pressed
 * tile opens the viewer, which shows the preview first and the full picture some frames later. The
 * files have to be written before the store reads them, and the scene loaded before the gallery
 * can be opened. Deleting and sharing pass through a popup, so those tests answer the popup and
 * then check what became of tiles, viewer and files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GalleryTestSupport.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/PointerEventData.h"

using namespace GalleryTest;
using Engine::Testing::Harness;

TEST(GalleryTiles, OneTileForEachStoredPhotoAndTheEmptyPictureWhenThereIsNone) {
    for (int photos : {0, 1, 7}) {
        Harness h;
        Rig rig(h);
        rig.WritePhotos(photos);
        rig.Load();
        rig.Open();
        EXPECT_EQ(rig.VisibleTiles(), photos) << photos;
        EXPECT_EQ(rig.Shown(rig.view->FullRoot), photos > 0) << photos;
        EXPECT_EQ(rig.Shown(rig.view->EmtyRoot), photos == 0) << photos;
        // Each tile shows the store's own preview of its photo, in the store's order.
        const auto previews = rig.store->Previews();
        // Has to stop the test on a mismatch, since the loop below indexes the tiles by the number
        // of previews.
        ASSERT_EQ(rig.Tiles().size(), previews.size());
        for (size_t i = 0; i < previews.size(); ++i) {
            EXPECT_EQ(rig.Tiles()[i]->Path, previews[i].first);
            // Compares pointers, not pixels: the tile has to use the very texture the store holds,
            // not a copy of its own.
            EXPECT_EQ(rig.Tiles()[i]->Preview->texture.get(), previews[i].second);
        }
    }
}

TEST(GalleryTiles, APhotoTakenWhileClosedIsTheLastTileAtTheNextOpening) {
    Harness h;
    Rig rig(h);
    rig.WritePhotos(2);
    rig.Load();
    rig.Open();
    rig.gallery->OnBtnBack();
    EXPECT_FALSE(rig.gallery->gameObject()->activeSelf());
    rig.store->TakeScreenshot({}, {});
    // The new photo needs a few frames before the store lists it; the gallery stays closed
    // meanwhile, so its tile can only come from the next opening.
    h.Steps(3);
    rig.Open();
    const auto previews = rig.store->Previews();
    ASSERT_EQ(rig.Tiles().size(), previews.size());
    EXPECT_EQ(rig.Tiles().back()->Path, previews.back().first);
}

TEST(GalleryTiles, BrokenPhotoFoldersShowWhatCanBeShownAndNothingElse) {
    Harness h;
    Rig rig(h);
    rig.WritePhoto(0);
    rig.WritePhoto(1, /*preview=*/true, /*full=*/false);  // no full-size file
    rig.WritePhoto(2, /*preview=*/false, /*full=*/true);  // no preview: not a photo
    // The name fits a preview but the bytes do not decode, so this one gets no tile, and its file
    // has to survive the deletion below.
    std::ofstream(rig.Preview(3), std::ios::binary) << "not a jpeg at all";
    std::ofstream(h.dataDir() + "/" + PhotoName(4)) << "outside the photo folders";
    rig.Load();
    rig.Open();
    std::vector<std::string> paths;
    for (GaleryItem* tile : rig.Tiles())
        paths.push_back(tile->Path);
    // Sorted so that the check is about which photos are listed, not about their order.
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{rig.Preview(0), rig.Preview(1)}));
    EXPECT_EQ(rig.VisibleTiles(), 2);

    // The photo without its full-size file opens on its preview and deletes cleanly.
    const size_t lone = rig.Tiles()[0]->Path == rig.Preview(1) ? 0 : 1;
    rig.OpenTile(lone);
    // OpenTile has already run three frames, so the preview is still there after the time in which
    // a full picture would have replaced it.
    EXPECT_EQ(rig.view->PreviewImg->texture.get(), rig.store->FindPreview(rig.Preview(1)));
    rig.gallery->DeletePreview();
    rig.deletePopup->OnBtnYes();
    h.Step();
    EXPECT_FALSE(fs::exists(rig.Preview(1)));
    EXPECT_EQ(rig.VisibleTiles(), 1);
    // Nothing else was touched.
    EXPECT_TRUE(fs::exists(rig.Full(2)));
    EXPECT_TRUE(fs::exists(rig.Preview(3)));
    EXPECT_TRUE(fs::exists(h.dataDir() + "/" + PhotoName(4)));
}

TEST(GalleryTiles, MoreThanAHundredPhotosAllShowAndTheStoreIsFull) {
    Harness h;
    Rig rig(h);
    rig.WritePhotos(103);
    rig.Load();
    rig.Open();
    // Photos already on disk all get a tile, even though the store reports no free space for
    // another.
    EXPECT_EQ(rig.VisibleTiles(), 103);
    EXPECT_FALSE(rig.store->IsFreeSpace());
}

TEST(GalleryViewer, StepButtonsAnswerOnlyWhereThereIsANeighbour) {
    struct Case {
        int photos, opened;
        bool prev, next;
    };
    for (const Case& c : {Case{1, 0, false, false}, Case{3, 0, false, true}, Case{3, 1, true, true},
                          Case{3, 2, true, false}}) {
        Harness h;
        Rig rig(h);
        rig.WritePhotos(c.photos);
        rig.Load();
        rig.Open();
        rig.OpenTile(size_t(c.opened));
        EXPECT_TRUE(rig.Shown(rig.view->PreviewRoot));
        EXPECT_EQ(rig.Current(), c.opened);
        EXPECT_EQ(rig.view->PreviewPrev->interactable, c.prev) << c.photos << " " << c.opened;
        EXPECT_EQ(rig.view->PreviewNext->interactable, c.next) << c.photos << " " << c.opened;
        // The steps themselves: a missing neighbour leaves the viewer where it is.
        rig.view->PreviewNext->Press();
        // Opened on photo 1 of 3 the press moves to index 2. Opened on index 2, where the button
        // is not interactable, the same press leaves the index at 2.
        EXPECT_EQ(rig.Current(), c.next ? c.opened + 1 : c.opened);
    }
}

TEST(GalleryViewer, ShowsThePreviewAtOnceAndTheFullPictureWhenItArrives) {
    Harness h;
    Rig rig(h);
    rig.WritePhotos(2);
    rig.Load();
    rig.Open();
    // Pressed directly instead of through OpenTile, which runs three frames and would skip the
    // moment when only the preview is up.
    rig.gallery->OccupiedItems()[1]->button()->Press();
    const std::string path = rig.Tiles()[1]->Path;
    EXPECT_EQ(rig.view->PreviewImg->texture.get(), rig.store->FindPreview(path));
    h.Steps(3);
    Engine::Texture* shown = rig.view->PreviewImg->texture.get();
    ASSERT_NE(shown, nullptr);
    // The width tells the two pictures apart: Rig writes previews 32 wide and full pictures 128
    // wide.
    EXPECT_EQ(shown->width(), 128);
    // Closing the gallery keeps the viewer on that photo for the next opening.
    rig.gallery->OnBtnBack();
    rig.Open();
    EXPECT_TRUE(rig.Shown(rig.view->PreviewRoot));
    EXPECT_EQ(rig.Current(), 1);
}

TEST(GalleryViewer, AHorizontalSwipeLongerThanSevenMillimetresStepsToTheNeighbour) {
    // 320 dpi: 0.7 cm is 88.2 px.
    struct Case {
        float dx, dy;
        int expected;
    };
    // All start on photo 1 of 0 to 2, and a move to the left goes forward. 88 px falls just short
    // of the limit and 101 px passes it. Only the horizontal part counts: (-30, -300) is a long
    // move but steps nowhere, while (101, 300) steps back although it is mostly vertical.
    for (const Case& c : {Case{-101, 0, 2}, Case{101, 0, 0}, Case{-88, 0, 1}, Case{88, 0, 1},
                          Case{-30, -300, 1}, Case{101, 300, 0}}) {
        Engine::Testing::HarnessOptions options;
        options.dpi = 320;
        Harness h(options);
        Rig rig(h);
        rig.WritePhotos(3);
        rig.Load();
        rig.Open();
        rig.OpenTile(1);
        // Hidden beforehand so that a swipe wrongly taken for a tap would show up as an opened
        // menu.
        rig.view->PreviewMenu->SetActive(false);
        const Engine::Vector2 from(640, 400);
        h.TouchDown(0, from);
        h.Step();
        // The finger travels in four parts with a frame after each, as a real drag does; for -101
        // it stands at -25.25, -50.5, -75.75 and -101.
        for (int step = 1; step <= 4; ++step) {
            h.TouchMove(0, from + Engine::Vector2(c.dx, c.dy) * (float(step) / 4));
            h.Step();
        }
        h.TouchUp(0);
        h.Steps(3);
        EXPECT_EQ(rig.Current(), c.expected) << c.dx << "," << c.dy;
        // A swipe is not a tap: the menu stays as it was.
        EXPECT_FALSE(rig.view->PreviewMenu->activeSelf()) << c.dx << "," << c.dy;
    }
}

TEST(GalleryViewer, ATapTogglesTheMenuButNotWhileASwipeIsUnderway) {
    Harness h;
    Rig rig(h);
    rig.WritePhotos(2);
    rig.Load();
    rig.Open();
    rig.OpenTile(0);
    // The state is read rather than assumed, so the test holds whether the viewer opens with its
    // menu shown or hidden.
    const bool before = rig.view->PreviewMenu->activeSelf();
    h.Tap({640, 400});
    h.Step();
    EXPECT_NE(rig.view->PreviewMenu->activeSelf(), before);
    Engine::UI::PointerEventData drag;
    // The drag handlers are called directly to hold the viewer between start and end of a swipe; a
    // toggle in between is ignored, and the one after the end works again.
    rig.gallery->OnPreviewStartDrag(drag);
    rig.gallery->TogglePreviewMenu();
    EXPECT_NE(rig.view->PreviewMenu->activeSelf(), before);
    rig.gallery->OnPreviewEndDrag(drag);
    rig.gallery->TogglePreviewMenu();
    EXPECT_EQ(rig.view->PreviewMenu->activeSelf(), before);
    // Closing hides the menu too.
    rig.gallery->ClosePreview();
    EXPECT_FALSE(rig.Shown(rig.view->PreviewRoot));
    EXPECT_FALSE(rig.view->PreviewMenu->activeSelf());
}

// The viewer's full-size pictures are the store's: stepping through more photos than it caches
// frees the first picture, which then reads as absent to whoever held it; tiles keep previews.
TEST(GalleryViewer, APictureEvictedFromTheCacheIsNeverDrawnFromATileOrTheViewer) {
    Engine::Testing::HarnessOptions options;
    options.graphics = true;
    Harness h(options);
    Rig rig(h);
    rig.WritePhotos(7);
    rig.Load();
    rig.Open();
    rig.OpenTile(0);
    // This reference does not keep the picture alive, which is what lets the test see below that
    // it was freed.
    Engine::Ref<Engine::Texture> first = rig.view->PreviewImg->texture;
    ASSERT_TRUE(first);
    // Photo 0 plus one step for each place in the cache loads one picture more than fits. The
    // photos written above have to cover that: 7 of them are enough for a limit of up to 6.
    for (int i = 1; i <= ScreenshotsController::limitFullScreenScreenshots; ++i) {
        rig.gallery->NextPreview();
        h.Steps(3);
    }
    EXPECT_FALSE(first) << "the first picture left the cache";
    for (GaleryItem* tile : rig.Tiles())
        EXPECT_EQ(tile->Preview->texture.get(), rig.store->FindPreview(tile->Path));
    // Back to the first photo: its preview at once, then its picture loaded again.
    for (int i = 0; i < ScreenshotsController::limitFullScreenScreenshots; ++i)
        rig.gallery->PrevPreview();
    // The steps back ran no frames between them, so the index follows each call at once; only the
    // full picture needs the frames below.
    EXPECT_EQ(rig.Current(), 0);
    h.Steps(3);
    ASSERT_NE(rig.view->PreviewImg->texture.get(), nullptr);
    EXPECT_EQ(rig.view->PreviewImg->texture->width(), 128);
}

TEST(GalleryDelete, TheViewerMovesOnToTheNextOrElseThePreviousPhoto) {
    struct Case {
        int photos, deleted;
        int shownAfter;  // index in the shortened order; -1: the viewer closed
    };
    // Of three photos, deleting index 1 lets the next one slide into index 1. Deleting index 2
    // leaves no next one, so the viewer falls back to index 1. Deleting the only photo closes the
    // viewer.
    for (const Case& c : {Case{3, 1, 1}, Case{3, 2, 1}, Case{3, 0, 0}, Case{1, 0, -1}}) {
        Harness h;
        Rig rig(h);
        rig.WritePhotos(c.photos);
        rig.Load();
        rig.Open();
        std::vector<std::string> paths;
        for (GaleryItem* tile : rig.Tiles())
            paths.push_back(tile->Path);
        rig.OpenTile(size_t(c.deleted));
        rig.gallery->DeletePreview();
        EXPECT_TRUE(rig.deletePopup->gameObject()->activeSelf());
        EXPECT_EQ(PopupManager::Instance()->GetUpper(), rig.deletePopup);
        rig.deletePopup->OnBtnYes();
        h.Step();
        EXPECT_FALSE(rig.deletePopup->gameObject()->activeSelf());
        // The expected order is the old one with a single gap closed, so the remaining tiles may
        // not be reshuffled.
        paths.erase(paths.begin() + c.deleted);
        std::vector<std::string> left;
        for (GaleryItem* tile : rig.Tiles())
            left.push_back(tile->Path);
        EXPECT_EQ(left, paths);
        EXPECT_EQ(rig.VisibleTiles(), c.photos - 1);
        // Both files of the photo have to go, the preview and the full-size one.
        EXPECT_EQ(rig.Files(rig.store->PathToPreviews()), size_t(c.photos - 1));
        EXPECT_EQ(rig.Files(rig.store->PathToScreenshots()), size_t(c.photos - 1));
        EXPECT_EQ(rig.Current(), c.shownAfter) << c.photos << " " << c.deleted;
        EXPECT_EQ(rig.Shown(rig.view->PreviewRoot), c.shownAfter >= 0);
        EXPECT_EQ(rig.Shown(rig.view->EmtyRoot), c.photos == 1);
        if (c.shownAfter >= 0) {
            EXPECT_EQ(rig.view->PreviewPrev->interactable, c.shownAfter > 0);
            // After the deletion c.photos - 1 photos are left. For {3, 1, 1} that is 2, and 1 + 1
            // < 2 is false, so the viewer stands on the last photo and the next button is off.
            EXPECT_EQ(rig.view->PreviewNext->interactable, c.shownAfter + 1 < c.photos - 1);
        }
    }
}

TEST(GalleryDelete, AFreedTileIsReusedFirstByTheNextPhoto) {
    Harness h;
    Rig rig(h);
    rig.WritePhotos(2);
    rig.Load();
    rig.Open();
    GaleryItem* freed = rig.Tiles()[0];
    rig.OpenTile(0);
    rig.gallery->DeletePreview();
    rig.deletePopup->OnBtnYes();
    // Checked without a frame in between: the tile is emptied and hidden within the confirmation
    // itself.
    EXPECT_TRUE(freed->Path.empty());
    EXPECT_FALSE(freed->gameObject()->activeSelf());
    rig.gallery->OnBtnBack();
    rig.store->TakeScreenshot({}, {});
    h.Steps(3);
    rig.Open();
    ASSERT_EQ(rig.Tiles().size(), 2u);
    // The freed tile was the first and comes back as the second: which object is reused does not
    // decide its place, the photo's position in the store does.
    EXPECT_EQ(rig.Tiles()[1], freed);
    EXPECT_FALSE(freed->Path.empty());
}

TEST(GalleryDelete, CancellingOrAFileThatCannotGoKeepsEverything) {
    for (bool undeletable : {false, true}) {
        Harness h;
        Rig rig(h);
        rig.WritePhotos(2);
        rig.Load();
        rig.Open();
        rig.OpenTile(0);
        // Read while the photo is still intact; the file is swapped for a folder only after the
        // store has read it and the viewer has opened it, so just the deletion meets the obstacle.
        const std::string path = rig.Tiles()[0]->Path;
        rig.gallery->DeletePreview();
        if (undeletable) {
            // Tests run as root: a non-empty folder in the file's place cannot be unlinked.
            fs::remove(path);
            fs::create_directories(path + "/keep");
            rig.deletePopup->OnBtnYes();
            EXPECT_TRUE(h.log().Contains("Cannot remove screenshot at " + path));
        } else {
            rig.deletePopup->OnBtnNo();
        }
        h.Step();
        // The popup closes on either answer, even when the removal has failed; the tiles and the
        // viewer stay as they were.
        EXPECT_FALSE(rig.deletePopup->gameObject()->activeSelf());
        EXPECT_EQ(rig.VisibleTiles(), 2) << undeletable;
        EXPECT_EQ(rig.Tiles()[0]->Path, path);
        EXPECT_EQ(rig.Current(), 0);
        EXPECT_TRUE(rig.Shown(rig.view->PreviewRoot));
    }
}

TEST(GalleryShare, OnlyThePassedGateSendsThePhotoToTheShareSheet) {
    Harness h;
    Rig rig(h);
    auto shares = std::make_shared<PhotoTest::RecordedShares>();
    const std::string pictures = h.dataDir() + "/Pictures";
    PhotoTest::RecordShares(h.runtime(), shares, pictures);
    rig.WritePhotos(3);
    rig.Load();
    rig.Open();
    rig.OpenTile(1);
    const std::string path = rig.Tiles()[1]->Path;

    rig.gallery->SharePreview();
    EXPECT_TRUE(rig.gate->gameObject()->activeSelf());
    rig.gate->Close();  // a grown-up was not asked
    // These digits pass the gate further down, so nothing being shared here shows that closing the
    // gate dropped the request.
    rig.PressGate("742");
    EXPECT_TRUE(shares->urls.empty());

    rig.gallery->SharePreview();
    rig.PressGate("742");
    EXPECT_FALSE(rig.gate->gameObject()->activeSelf());
    // Exactly one: the request given up earlier must not be carried out along with this one.
    ASSERT_EQ(shares->urls.size(), 1u);
    const std::string name = path.substr(path.rfind('/') + 1);
    // The picture has been placed in the pictures folder under the file name it has in the store.
    EXPECT_EQ(PhotoTest::FileNames(pictures), std::vector<std::string>{name});
    EXPECT_TRUE(h.log().Contains("ShareScreenshot = " + path));
}

// Opened while the store still reads its photos at start: the tiles come as each is read, and
// the grid replaces the empty picture with the first of them.
TEST(GalleryTiles, PhotosReadWhileTheGalleryIsOpenShowInTheGrid) {
    Harness h;
    Rig rig(h);
    rig.WritePhotos(3);
    // The reverse of Load: the scene comes first and the gallery is opened before the store has
    // read a single photo. ReadPhotos then runs the frames in which the tiles arrive.
    rig.LoadScene();
    rig.Open();
    EXPECT_TRUE(rig.Shown(rig.view->EmtyRoot));
    rig.ReadPhotos();
    EXPECT_EQ(rig.VisibleTiles(), 3);
    EXPECT_TRUE(rig.Shown(rig.view->FullRoot));
    EXPECT_FALSE(rig.Shown(rig.view->EmtyRoot));
}

// A tile has the screen's shape, and the photo in it keeps its own: a landscape and a portrait
// photo each show whole and undistorted, as large as their tile's frame allows, on a wide and on
// a tall screen.
TEST(GalleryTiles, TilesTakeTheScreensShapeAndPhotosKeepTheirOwn) {
    struct Screen {
        int width, height;
        float dpi;
    };
    // The aspects are 1.6 and 0.5625, the same as those of the two photos below (32x20 and 18x32).
    // So on each screen one photo matches its tile's shape and the other has to leave bars.
    for (const Screen& screen : {Screen{1280, 800, 96}, Screen{1080, 1920, 192}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        Engine::Testing::HarnessOptions options;
        options.width = screen.width;
        options.height = screen.height;
        options.dpi = screen.dpi;
        Harness h(options);
        Rig rig(h);
        const Engine::Color grey(0.5f, 0.5f, 0.5f, 1);
        PhotoTest::WriteJpeg(rig.Preview(0), 32, 20, grey);
        PhotoTest::WriteJpeg(rig.Full(0), 128, 80, grey);
        PhotoTest::WriteJpeg(rig.Preview(1), 18, 32, grey);
        PhotoTest::WriteJpeg(rig.Full(1), 72, 128, grey);
        rig.Load();
        rig.Open();
        h.Steps(2);  // laid out
        const float screenAspect = float(screen.width) / float(screen.height);
        const auto aspect = [](const Engine::Rect& r) { return r.width / r.height; };
        ASSERT_EQ(rig.Tiles().size(), 2u);
        for (GaleryItem* tile : rig.Tiles()) {
            SCOPED_TRACE(tile->Path);
            const Engine::Texture* photo = tile->Preview->texture.get();
            ASSERT_NE(photo, nullptr);
            const float photoAspect = float(photo->width()) / float(photo->height());
            auto* cell = dynamic_cast<Engine::RectTransform*>(tile->transform());
            auto* frame = dynamic_cast<Engine::RectTransform*>(tile->transform()->Find("Frame"));
            auto* picture = dynamic_cast<Engine::RectTransform*>(tile->Preview->transform());
            ASSERT_TRUE(cell && frame && picture);
            // The tolerance is 3 percent of the expected aspect, about 0.048 on the wide screen,
            // which leaves room for rounding and the tile's layout.
            EXPECT_NEAR(aspect(cell->rect()), screenAspect, 0.03f * screenAspect);
            EXPECT_NEAR(aspect(picture->rect()), photoAspect, 0.03f * photoAspect);
            const Engine::Rect p = picture->rect(), f = frame->rect();
            EXPECT_LE(p.width, f.width + 1) << "cut off at the sides";
            EXPECT_LE(p.height, f.height + 1) << "cut off at the top and bottom";
            // Together with the two limits above this pins the fit: neither side exceeds the frame
            // by more than 1, and at least one side fills over 97 percent of it.
            EXPECT_GT(std::max(p.width / f.width, p.height / f.height), 0.97f) << "not filling";
        }
    }
}
