/*
 * Drives the photo store against real files in the harness's data folder and checks memory, disk
 * and log together. Each test calls Start, which builds a harness with a scene and fetches the
 * store, and most then place JPEGs and run LoadAll before asking for anything. Loads that are not
 * cached, and captures, finish only while frames are stepped, so the tests step a limited number
 * of frames before they look at the result. Full and Preview build the two paths that one photo
 * name stands for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "PhotoTestSupport.h"
#include "photos/ScreenshotsController.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/testing/Harness.h"

using namespace Project::App;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;
namespace fs = std::filesystem;

namespace {

HarnessOptions Headless() {
    return {};
}

// The window size is also the size of a captured photo, so 1080 by 1920 gives a JPEG of that size.
HarnessOptions Graphics(int width, int height) {
    HarnessOptions o;
    o.graphics = true;
    o.width = width;
    o.height = height;
    return o;
}

// The name the first capture gets after Start has set the clock, which lets a test look for the
// file without asking the store.
const std::string FirstName = "Screenshot 17-12-2024-15-08-05-042.jpg";

// The harness must outlive every use of the store, which is held here by plain pointer and fetched
// again by each Start.
class StoreTest : public ::testing::Test {
protected:
    void Start(HarnessOptions options = Headless()) {
        // Assigning builds the new harness before the old one is destroyed, so tests that call
        // Start in a loop reset h at the end of each pass to keep two from being alive together.
        h = std::make_unique<Harness>(options);
        h->NewScene();
        store = ScreenshotsController::Instance();
        store->SetClock(PhotoTest::SteppingClock());
        // The folders, as a first Load would make them, for photos placed before loading.
        fs::create_directories(store->PathToScreenshots());
        fs::create_directories(store->PathToPreviews());
    }
    // Plain joining works because the store's folder paths end with a separator.
    std::string Full(const std::string& name) const { return store->PathToScreenshots() + name; }
    std::string Preview(const std::string& name) const { return store->PathToPreviews() + name; }
    // A photo on disk: both files, or the preview alone.
    std::string PlacePhoto(int i, bool withFullSize = true) {
        // The number follows a fixed 0, so i has to stay between 1 and 9: 3 gives "03-01-2025",
        // while 10 would give "010-01-2025".
        const std::string name = "Screenshot 0" + std::to_string(i) + "-01-2025-10-00-00-000.jpg";
        // The two files differ in size, 4 by 6 against 16 by 24, so a test can tell from the width
        // which one it was given.
        PhotoTest::WriteJpeg(Preview(name), 4, 6);
        if (withFullSize) PhotoTest::WriteJpeg(Full(name), 16, 24);
        return name;
    }
    // A failed assertion here leaves only this helper, and the calling test runs on. The limit of
    // 300 frames leaves ample room for the 99 photos of the largest test.
    void LoadAll() {
        store->Load();
        ASSERT_TRUE(h->StepUntil([&] { return store->LoadingProgress() == 1; }, 300));
    }
    // With nothing else to draw, the camera fills its picture with the background colour, which
    // the tests then look for in the saved photo.
    Engine::Camera* MakeCamera(const char* name, Engine::Color background) {
        auto* camera = h->Create(name)->AddComponent<Engine::Camera>();
        camera->backgroundColor = background;
        return camera;
    }

    std::unique_ptr<Harness> h;
    ScreenshotsController* store = nullptr;
};

struct Capture {
    int calls = 0;
    // Stays at -1 until the callback runs, so it cannot be mistaken for a real frame.
    int frame = -1;
    std::string path;
    std::unique_ptr<Engine::Texture2D> texture;
};

ScreenshotsController::CaptureCallback Into(std::shared_ptr<Capture> capture) {
    // The callback keeps its own share of the record, so a late call would still write to live
    // memory. The texture arrives as a unique_ptr: the receiver owns it, and here it lives as long
    // as the record.
    return [capture](const std::string& path, std::unique_ptr<Engine::Texture2D> texture) {
        ++capture->calls;
        capture->frame = Engine::Time::frameCount();
        capture->path = path;
        capture->texture = std::move(texture);
    };
}

}  // namespace

TEST_F(StoreTest, AnEmptyFolderIsLoadedWithinLoadAndASecondLoadDoesNothing) {
    Start();
    // Start has already made both folders, so one is taken away to show that Load makes it again.
    fs::remove_all(store->PathToPreviews());
    store->Load();
    // No frame has been stepped: with no files to read, progress reaches 1 inside the call.
    EXPECT_EQ(store->LoadingProgress(), 1.0f);
    EXPECT_TRUE(store->Previews().empty());
    EXPECT_TRUE(fs::is_directory(store->PathToPreviews()));
    EXPECT_TRUE(fs::is_directory(store->PathToScreenshots()));

    // Placed after the first load, this photo would turn up within the five frames if the second
    // call listed the folder again.
    PlacePhoto(1);
    store->Load();
    h->Steps(5);
    EXPECT_TRUE(store->Previews().empty());
}

TEST_F(StoreTest, TheListingSkipsADamagedPreviewAndStillFinishes) {
    Start();
    // Photo a has both files, b gets its preview overwritten below, and c has a preview only,
    // which is enough to be listed.
    const std::string a = PlacePhoto(1), b = PlacePhoto(2), c = PlacePhoto(3, false);
    std::string error;
    ASSERT_TRUE(WriteFileWhole(Preview(b), {0xFF, 0xD8, 0xFF, 0x00, 1, 2, 3}, &error));
    ASSERT_TRUE(WriteFileWhole(Preview("notes.txt"), {1}, &error));
    PhotoTest::WriteJpeg(Full("Screenshot orphan.jpg"), 4, 4);  // no preview: not a photo
    std::vector<std::pair<std::string, Engine::Texture2D*>> raised;
    store->OnScreenLoad += [&](const std::string& path, Engine::Texture2D* texture) {
        // When the event is raised the store already holds the texture, so a listener may look it
        // up by the same path.
        EXPECT_EQ(store->FindPreview(path), texture);
        raised.emplace_back(path, texture);
    };

    store->Load();
    // Load only lists the files when there are some; decoding waits for the frames that follow.
    EXPECT_EQ(store->LoadingProgress(), 0.0f);
    std::vector<float> progress;
    ASSERT_TRUE(h->StepUntil(
        [&] {
            // Runs at each check of the condition and records only changes, so a frame without
            // progress adds no entry.
            if (progress.empty() || progress.back() != store->LoadingProgress())
                progress.push_back(store->LoadingProgress());
            return store->LoadingProgress() == 1;
        },
        20));
    // Three JPEG previews make the steps thirds. The damaged one counts as done when it fails,
    // otherwise progress would stop at 2/3, while notes.txt and the orphan are not counted at all.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 1.0f / 3, 2.0f / 3, 1.0f}));
    EXPECT_TRUE(h->log().Contains("Cannot load photo " + Preview(b) + ": "));
    ASSERT_EQ(raised.size(), 2u);
    for (const std::string& name : {a, c}) {
        ASSERT_NE(store->FindPreview(Preview(name)), nullptr) << name;
        EXPECT_EQ(store->FindPreview(Preview(name))->width(), 4);
    }
    EXPECT_EQ(store->Previews().size(), 2u);
    EXPECT_TRUE(store->IsFreeSpace());
}

TEST_F(StoreTest, ACaptureWritesBothJpegsAndCallsBackAFrameLater) {
    Start(Graphics(1080, 1920));
    store->Load();
    auto capture = std::make_shared<Capture>();
    // The call only queues the capture, so the camera must still exist when the frame ends.
    store->TakeScreenshot({MakeCamera("Photo Camera", Engine::Color(1, 0, 0, 1))}, Into(capture));
    h->Step();  // captured at the end of this frame
    const int captureFrame = Engine::Time::frameCount();
    EXPECT_EQ(capture->calls, 0);
    // The file is already on disk in the capture frame, although the callback waits for the next
    // one.
    ASSERT_TRUE(fs::exists(Full(FirstName)));
    h->Step();
    ASSERT_EQ(capture->calls, 1);
    EXPECT_EQ(capture->frame, captureFrame + 1);
    EXPECT_EQ(capture->path, Full(FirstName));
    EXPECT_TRUE(h->log().Contains("Saved screenshot at " + Full(FirstName)));

    const auto full = PhotoTest::ReadJpeg(Full(FirstName));
    const auto preview = PhotoTest::ReadJpeg(Preview(FirstName));
    EXPECT_EQ(full.width, 1080);
    EXPECT_EQ(full.height, 1920);
    // The preview is a quarter of the photo each way: 1080 / 4 = 270 and 1920 / 4 = 480.
    EXPECT_EQ(preview.width, 270);
    EXPECT_EQ(preview.height, 480);
    // JPEG is lossy, so the red is compared with a margin and not exactly.
    EXPECT_GT(full.center.r, 0.9f);
    EXPECT_LT(full.center.g, 0.1f);
    EXPECT_GT(preview.center.r, 0.9f);
    ASSERT_TRUE(capture->texture);
    EXPECT_EQ(capture->texture->width(), 1080);
    ASSERT_NE(store->FindPreview(Preview(FirstName)), nullptr);
    EXPECT_EQ(store->FindPreview(Preview(FirstName))->height(), 480);
    EXPECT_EQ(store->CachedFullScreenPaths().size(), 0u);  // the caller's texture is not cached
}

// The inactive camera draws into the photo and is put back; the one with a target of its own
// (drawn after it, in green) stays out of the photo.
TEST_F(StoreTest, ACaptureUsesInactiveCamerasAndSkipsThoseWithTheirOwnTarget) {
    Start(Graphics(64, 48));
    store->Load();
    Engine::Camera* hidden = MakeCamera("Hidden", Engine::Color(1, 0, 0, 1));
    hidden->gameObject()->SetActive(false);
    Engine::Camera* own = MakeCamera("Own", Engine::Color(0, 1, 0, 1));
    Engine::RenderTexture ownTarget(8, 8, 0);
    own->targetTexture = &ownTarget;
    auto capture = std::make_shared<Capture>();
    store->TakeScreenshot({hidden, own}, Into(capture));
    // The first step captures and the second calls back.
    h->Steps(2);
    ASSERT_EQ(capture->calls, 1);
    const auto photo = PhotoTest::ReadJpeg(capture->path);
    EXPECT_GT(photo.center.r, 0.9f);
    EXPECT_LT(photo.center.g, 0.1f);
    EXPECT_FALSE(hidden->gameObject()->activeSelf());
    EXPECT_EQ(own->targetTexture.get(), &ownTarget);
}

TEST_F(StoreTest, NinetyNinePhotosLeaveSpaceForOneMore) {
    Start(Graphics(32, 32));
    // Previews alone are enough, since a photo is counted by its preview.
    for (int i = 0; i < 99; ++i)
        PhotoTest::WriteJpeg(Preview("Screenshot " + std::to_string(i) + ".jpg"), 1, 1);
    LoadAll();
    EXPECT_TRUE(store->IsFreeSpace());
    // A capture may be asked for without a callback. This one is the hundredth photo, and at 100
    // the store reports no more space.
    store->TakeScreenshot({MakeCamera("Camera", Engine::Color::white())}, nullptr);
    h->Steps(2);
    EXPECT_EQ(store->Previews().size(), 100u);
    EXPECT_FALSE(store->IsFreeSpace());
}

// Writes fail when a folder has been replaced by a plain file (as root, permissions would not).
TEST_F(StoreTest, AFailedWriteAddsNothingCallsNothingAndLeavesNoTemporaryFile) {
    for (const bool previewFails : {false, true}) {
        SCOPED_TRACE(previewFails ? "preview write fails" : "full-size write fails");
        // A new harness in each pass starts the clock again, so both passes expect FirstName.
        Start(Graphics(32, 32));
        store->Load();
        const std::string broken =
            previewFails ? store->PathToPreviews() : store->PathToScreenshots();
        fs::remove_all(broken);
        // The last character is the separator. Without it the plain file takes the folder's own
        // name, and writes below that name must fail.
        std::ofstream(broken.substr(0, broken.size() - 1)) << "not a folder";
        auto capture = std::make_shared<Capture>();
        store->TakeScreenshot({MakeCamera("Camera", Engine::Color::white())}, Into(capture));
        // One frame more than a successful capture needs, so a late callback would be seen.
        h->Steps(3);
        EXPECT_EQ(capture->calls, 0);
        EXPECT_TRUE(store->Previews().empty());
        EXPECT_TRUE(h->log().Contains("Cannot save screenshot: "));
        EXPECT_FALSE(h->log().Contains("Saved screenshot at "));
        // A full-size file written before the preview failed is whole, and ignored by the store.
        std::vector<std::string> left;
        // The whole data folder is searched, as a temporary file could be left beside either of
        // the two images.
        for (auto& entry : fs::recursive_directory_iterator(h->dataDir()))
            if (entry.is_regular_file()) left.push_back(entry.path().filename().string());
        for (const std::string& name : left)
            EXPECT_EQ(name.find(".part"), std::string::npos) << name;
        // The full-size image is written first: it stays when the preview fails and is missing
        // when its own write fails. Asking for a path below a plain file gives false and does not
        // throw.
        EXPECT_EQ(fs::exists(Full(FirstName)), previewFails);
        h.reset();
    }
}

TEST_F(StoreTest, TheSixthFullSizeLoadEvictsTheLowestSlot) {
    Start();
    // Indices start at 0 while photo numbers start at 1, so names[0] is photo 1.
    std::vector<std::string> names;
    for (int i = 1; i <= 8; ++i)
        names.push_back(PlacePhoto(i));
    const std::string previewOnly = PlacePhoto(9, false);
    LoadAll();
    // These references turn null when their texture is destroyed, which shows an eviction without
    // touching freed memory.
    std::vector<Engine::Ref<Engine::Texture2D>> loaded(9);
    // Opens one photo and waits for it. The wait matters, because a new request drops a load that
    // is still running.
    auto open = [&](int i, const std::string& path) {
        bool called = false;
        store->GetFullScreenByPreviewPath(path, [&](Engine::Texture2D* texture) {
            called = true;
            loaded[i] = texture;
        });
        ASSERT_TRUE(h->StepUntil([&] { return called; }, 5)) << path;
        EXPECT_EQ(loaded[i]->width(), 16);
    };
    for (int i = 0; i < 5; ++i)
        open(i, Preview(names[i]));
    auto cached = [&](std::vector<int> order) {
        std::vector<std::string> paths;
        for (int i : order)
            paths.push_back(Full(names[i]));
        return paths;
    };
    EXPECT_EQ(store->CachedFullScreenPaths(), cached({0, 1, 2, 3, 4}));

    // Cached: delivered before the call returns, and a full-size path works as well.
    Engine::Texture2D* again = nullptr;
    store->GetFullScreenByPreviewPath(Full(names[2]), [&](Engine::Texture2D* t) { again = t; });
    EXPECT_EQ(again, loaded[2].get());

    open(5, Preview(names[5]));
    // The list is in slot order and not in order of use. With all five slots taken, photo 5
    // replaces photo 0 in the first slot; photo 6 then replaces photo 5 there, although that was
    // the newest.
    EXPECT_EQ(store->CachedFullScreenPaths(), cached({5, 1, 2, 3, 4}));
    EXPECT_FALSE(loaded[0]) << "the evicted texture is destroyed";
    open(6, Preview(names[6]));
    EXPECT_EQ(store->CachedFullScreenPaths(), cached({6, 1, 2, 3, 4}));

    // A removal frees a slot; the next image takes it without evicting anything.
    store->RemoveScreenshot(Preview(names[3]));
    open(7, Preview(names[7]));
    EXPECT_EQ(store->CachedFullScreenPaths(), cached({6, 1, 2, 7, 4}));

    // A second request stops the first load: only the second calls back.
    int first = 0, second = 0;
    // Photos 0 and 5 have both been evicted by now, so each request needs a real load and the
    // first can still be stopped.
    store->GetFullScreenByPreviewPath(Preview(names[0]), [&](Engine::Texture2D*) { ++first; });
    store->GetFullScreenByPreviewPath(Preview(names[5]), [&](Engine::Texture2D*) { ++second; });
    h->Steps(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // A preview without its full-size file never calls back.
    bool called = false;
    store->GetFullScreenByPreviewPath(Preview(previewOnly),
                                      [&](Engine::Texture2D*) { called = true; });
    h->Steps(3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(h->log().Contains("Cannot load photo " + Full(previewOnly)));

    // Destroying the store destroys every texture it holds.
    Engine::Ref<Engine::Texture2D> preview(store->FindPreview(Preview(names[1])));
    Engine::Ref<Engine::Texture2D> full(loaded[1]);
    ASSERT_TRUE(preview && full);
    // Takes effect within the call, so no frame is needed before the checks. The store pointer
    // must not be used afterwards.
    Engine::Object::DestroyImmediate(store);
    EXPECT_FALSE(preview);
    EXPECT_FALSE(full);
}

TEST_F(StoreTest, RemovalByEitherPathDeletesBothFilesAndTextures) {
    for (const bool byPreview : {true, false}) {
        SCOPED_TRACE(byPreview ? "preview path" : "full-size path");
        Start();
        const std::string gone = PlacePhoto(1), kept = PlacePhoto(2);
        LoadAll();
        Engine::Ref<Engine::Texture2D> full;
        store->GetFullScreenByPreviewPath(Preview(gone), [&](Engine::Texture2D* t) { full = t; });
        ASSERT_TRUE(h->StepUntil([&] { return bool(full); }, 5));
        Engine::Ref<Engine::Texture2D> preview(store->FindPreview(Preview(gone)));

        const std::string path = byPreview ? Preview(gone) : Full(gone);
        // Files and textures are gone when the call returns, which is why no frame is stepped
        // before the checks.
        store->RemoveScreenshot(path);
        EXPECT_FALSE(fs::exists(Preview(gone)));
        EXPECT_FALSE(fs::exists(Full(gone)));
        EXPECT_FALSE(preview);
        EXPECT_FALSE(full);
        EXPECT_EQ(store->FindPreview(Preview(gone)), nullptr);
        EXPECT_TRUE(store->CachedFullScreenPaths().empty());
        EXPECT_TRUE(h->log().Contains("Removed screenshot at " + path));
        EXPECT_TRUE(fs::exists(Full(kept)));
        EXPECT_EQ(store->Previews().size(), 1u);

        // A photo the store does not hold: nothing happens, nothing is logged.
        const size_t lines = h->log().lines().size();
        // The path still lies in a store folder, so unlike a path outside it brings no warning.
        store->RemoveScreenshot(path);
        EXPECT_EQ(h->log().lines().size(), lines);
        h.reset();
    }
}

TEST_F(StoreTest, PathsOutsideTheStoreFoldersTouchNothing) {
    Start();
    const auto shares = std::make_shared<PhotoTest::RecordedShares>();
    PhotoTest::RecordShares(h->runtime(), shares, h->dataDir() + "/Pictures");
    const std::string photo = PlacePhoto(1);
    LoadAll();
    const fs::path outside = fs::path(h->dataDir()) / "outside";
    fs::create_directories(outside);
    // The outside file has the same name as a photo the store holds, so comparing file names alone
    // would wrongly match it.
    PhotoTest::WriteJpeg((outside / photo).string(), 4, 4);
    // Made after loading, so it is not in the listing. It lies in the previews folder but leads
    // out of it.
    fs::create_symlink(outside / photo, Preview("Screenshot link.jpg"));

    // The first path ends at a real photo and is still refused for its "..". The others leave the
    // folder by "..", lie outside it, go through a link, or name no folder.
    const std::vector<std::string> refused = {
        Preview("../Previews/" + photo),
        store->PathToPreviews() + "../outside/" + photo,
        (outside / photo).string(),
        Preview("Screenshot link.jpg"),
        photo,
    };
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        // Cleared for each path so that the warning count below starts at 0.
        h->log().Clear();
        bool called = false;
        store->RemoveScreenshot(path);
        store->ShareScreenshotWithText("", path);
        store->GetFullScreenByPreviewPath(path, [&](Engine::Texture2D*) { called = true; });
        h->Steps(3);
        EXPECT_FALSE(called);
        // One warning from each of the three calls: remove, share and open.
        EXPECT_EQ(h->log().Count(Engine::LogLevel::Warning), 3);
        EXPECT_FALSE(h->log().Contains("Removed screenshot"));
        EXPECT_TRUE(fs::exists(outside / photo));
        EXPECT_TRUE(fs::is_symlink(Preview("Screenshot link.jpg")));
        EXPECT_TRUE(fs::exists(Preview(photo)) && fs::exists(Full(photo)));
        EXPECT_EQ(store->Previews().size(), 1u);
        EXPECT_TRUE(store->CachedFullScreenPaths().empty());
    }
    EXPECT_TRUE(shares->urls.empty());
    // A share copies the photo into this folder first, so its absence shows that no copy was
    // started.
    EXPECT_FALSE(fs::exists(h->dataDir() + "/Pictures"));
}

TEST_F(StoreTest, SharingHandsTheFullSizeFileOrTheTextToTheShareSheet) {
    Start();
    const auto shares = std::make_shared<PhotoTest::RecordedShares>();
    const std::string pictures = h->dataDir() + "/Pictures/Brushling";
    PhotoTest::RecordShares(h->runtime(), shares, pictures);
    const std::string photo = PlacePhoto(1), previewOnly = PlacePhoto(2, false);
    LoadAll();

    store->ShareScreenshotWithText("", Preview(photo));
    store->ShareScreenshotWithText("", Full(photo));
    // This photo has no full-size file, so the third call adds nothing and two addresses remain.
    store->ShareScreenshotWithText("", Preview(previewOnly));
    const std::string copy = pictures + "/" + photo;
    // Both paths of a photo lead to the same copy, which keeps the photo's name, so the two
    // addresses are equal.
    EXPECT_EQ(shares->urls, std::vector<std::string>(2, Engine::ShareSheet::FileUrl(copy)));
    EXPECT_EQ(PhotoTest::ReadJpeg(copy).width, 16) << "the full-size file is shared";
    EXPECT_TRUE(shares->clipboard.empty());

    // Empty text leaves the clipboard as it was.
    store->ShareText("");
    EXPECT_TRUE(shares->clipboard.empty());
    store->ShareText("Look at my fairy");
    EXPECT_EQ(shares->clipboard, std::vector<std::string>{"Look at my fairy"});
    // Sharing text goes through the clipboard alone and opens no address.
    EXPECT_EQ(shares->urls.size(), 2u);
}
