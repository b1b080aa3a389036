/*
 * Keeps the photo store: it loads the saved previews, captures new photos from given cameras,
 * writes each as two JPEG files sharing one name, and loads, shares or removes photos by path.
 * _previews holds the textures of the known photos and _screenshots caches full-size ones, both
 * keyed by file path. File loads go through StartLoad, which records the coroutine in
 * _runningLoad, so that LoadTextures can wait for it and GetFullScreenByPreviewPath can replace
 * it. Paths given for loading, sharing or removing are cut down to a file name and rebuilt on the
 * store's own folders.
 */
#include "photos/ScreenshotsController.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "photos/PhotoBounds.h"
#include "photos/PhotoFiles.h"
#include "platform/core/Debug.h"
#include "platform/device/ShareSheet.h"
#include "platform/input/Input.h"
#include "platform/math/Rect.h"
#include "platform/storage/PersistentData.h"

namespace fs = std::filesystem;

namespace Project::App {

namespace {

// How a photo file of one role is read: the largest file and the bounds of its picture, for
// the screen's size when it is first read.
struct PhotoReading {
    size_t maxBytes;
    Engine::ImageBounds bounds;

    static PhotoReading For(bool preview) {
        const int width = Engine::Screen::width(), height = Engine::Screen::height();
        return preview ? PhotoReading{kMaxPreviewFileBytes, PreviewBounds(width, height)}
                       : PhotoReading{kMaxPhotoFileBytes, PhotoBounds(width, height)};
    }
};

// Every file of the folders is outside data, held to what the store writes for its role. Null
// with *error set when it cannot be read; nothing is thrown, so a listing always goes on.
std::unique_ptr<Engine::Texture2D> ReadPhotoTexture(const std::string& path,
                                                    const PhotoReading& reading,
                                                    std::string* error) {
    try {
        std::vector<uint8_t> bytes;
        auto texture = std::make_unique<Engine::Texture2D>(1, 1);
        // The test stops at the first failure, so a file that is unreadable or too large never
        // reaches the decoder.
        if (!ReadFileWhole(path, &bytes, error, reading.maxBytes) ||
            !texture->LoadImage(bytes, error, reading.bounds))
            return nullptr;
        texture->SetName(fs::path(path).filename().string());
        return texture;
    } catch (const std::exception& e) {
        *error = e.what();
        return nullptr;
    }
}

// The store's textures are drawn, not read: they keep their pixels on the GPU only. A reader
// that asks for them gets the file decoded again as it was first (or, with the file gone, the
// GPU copy read back).
void KeepOnGpuOnly(Engine::Texture2D& texture, std::string path, PhotoReading reading) {
    // The path and limits are held by value because this reader can run long after the call.
    // Keeping the first limits means a later change of screen size does not alter how the file is
    // decoded.
    texture.MakeNoLongerReadable([path = std::move(path), reading](Engine::Image* image) {
        std::string error;
        const auto again = ReadPhotoTexture(path, reading, &error);
        if (!again) return false;
        *image = again->ToImage();
        return true;
    });
}

}  // namespace

std::string ScreenshotsController::PathToScreenshots() const {
    return Engine::PersistentData::Path() + "/Screenshots/";
}

std::string ScreenshotsController::PathToPreviews() const {
    return Engine::PersistentData::Path() + "/Previews/";
}

PhotoFolders ScreenshotsController::Folders() const {
    return {PathToScreenshots(), PathToPreviews()};
}

void ScreenshotsController::Load() {
    if (_isInit) return;
    _isInit = true;
    // The folders are made before the listing, so a first launch finds an empty folder instead of
    // an error.
    Engine::PersistentData::EnsureFolder(PathToScreenshots());
    Engine::PersistentData::EnsureFolder(PathToPreviews());
    StartCoroutine(LoadTextures(ListPreviews()));
}

std::vector<std::string> ScreenshotsController::ListPreviews() const {
    std::vector<std::string> files;
    const std::string previews = PathToPreviews();
    std::error_code error;
    // The path ends in a slash, so parent_path gives the same folder without it. With the slash
    // left on, a link would be followed and its target examined instead.
    if (fs::is_symlink(fs::symlink_status(fs::path(previews).parent_path(), error))) {
        Engine::Debug::LogWarning("Skipped " + previews + ": a link");
        return files;
    }
    // The error_code forms keep the listing from throwing. An error while advancing ends the loop,
    // and the files found up to then are still returned.
    for (fs::directory_iterator it(previews, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() != ".jpg") continue;
        // Built from the folder string and the name, so that the key is spelled just as Capture
        // and RemoveScreenshot spell it for the same file.
        const std::string path = previews + it->path().filename().string();
        // Only plain files are read: a link may lead out of the folder, and a FIFO or a device
        // could keep the first read waiting for ever.
        std::error_code statusError;
        const fs::file_status status = it->symlink_status(statusError);
        if (statusError)
            Engine::Debug::LogWarning("Skipped " + path + ": " + statusError.message());
        else if (fs::is_symlink(status))
            Engine::Debug::LogWarning("Skipped " + path + ": a link");
        else if (!fs::is_regular_file(status))
            Engine::Debug::LogWarning("Skipped " + path + ": not a regular file");
        else
            files.push_back(path);
    }
    if (error) Engine::Debug::LogWarning("Cannot list " + previews + ": " + error.message());
    return files;
}

Engine::Routine ScreenshotsController::LoadTextures(std::vector<std::string> files) {
    _loadingProgress = 0;
    const size_t count = files.size();
    for (size_t i = 0; i < count; ++i) {
        const std::string& path = files[i];
        if (!_previews.Contains(path)) {
            StartLoad(path, [this](const std::string& loaded, TexturePtr texture) {
                // Taken before the move empties `texture`. Listeners only borrow the pointer;
                // _previews owns the picture.
                Engine::Texture2D* preview = texture.get();
                _previews.Insert(loaded, std::move(texture));
                if (!OnScreenLoad.empty()) OnScreenLoad.Invoke(loaded, preview);
            });
            // StartLoad has just stored this load's id. Waiting for any change, not for zero, ends
            // the wait both when the load finishes and when GetFullScreenByPreviewPath puts
            // another in its place.
            const Engine::CoroutineId load = _runningLoad;
            co_await Engine::Until{[this, load] { return _runningLoad != load; }};
        }
        // Four files give 0.25, 0.5, 0.75 and 1. A file that failed to load counts as well, so a
        // bad photo cannot hold the progress back.
        _loadingProgress = static_cast<float>(i + 1) / static_cast<float>(count);
    }
    // Needed for an empty list, where the loop never runs and the progress would stay at 0.
    _loadingProgress = 1;
}

void ScreenshotsController::StartLoad(std::string filePath, LoadedCallback callback) {
    // Ids are never zero, so zero stands for "no load running" before StartCoroutine returns.
    _runningLoad = StartCoroutine(LoadTexture(std::move(filePath), std::move(callback)));
}

Engine::Routine ScreenshotsController::LoadTexture(std::string filePath, LoadedCallback callback) {
    // StartLoad must store this coroutine's id before the body ends. If the body finished inside
    // StartCoroutine, its zero would be overwritten by the id and the load would seem to run for
    // ever.
    co_await Engine::NextFrame{};
    std::string error;
    // The folder alone decides the limits: a path under the previews folder is read as a preview,
    // any other as a full-size photo.
    const PhotoReading reading = PhotoReading::For(filePath.starts_with(PathToPreviews()));
    TexturePtr texture = ReadPhotoTexture(filePath, reading, &error);
    if (!texture) {
        Engine::Debug::LogError("Cannot load photo " + filePath + ": " + error);
    } else {
        texture->Compress(true);
        KeepOnGpuOnly(*texture, filePath, reading);
        callback(filePath, std::move(texture));
    }
    // Reached after a failed read too, so that whoever waits can go on. On success the callback
    // has already run, so LoadTextures resumes with the preview in place.
    _runningLoad = 0;
}

void ScreenshotsController::TakeScreenshot(const std::vector<Engine::Ref<Engine::Camera>>& cams,
                                           CaptureCallback callback) {
    StartCoroutine(Capture(cams, std::move(callback)));
}

// The parameters are taken by value because the body resumes at the end of the frame, when the
// caller's list may be gone.
Engine::Routine ScreenshotsController::Capture(std::vector<Engine::Ref<Engine::Camera>> cams,
                                               CaptureCallback callback) {
    co_await Engine::EndOfFrame{};
    std::vector<Engine::Ref<Engine::GameObject>> activated;
    for (auto& cam : cams) {
        // Only cameras whose own object is switched off are switched on for the picture and
        // remembered, so that the ones already on are not switched off afterwards.
        if (!cam || cam->gameObject()->activeSelf()) continue;
        activated.emplace_back(cam->gameObject());
        cam->gameObject()->SetActive(true);
    }
    Engine::RenderTexture* target = RenderCameras(cams);
    for (auto& object : activated)
        if (object) object->SetActive(false);

    const int width = Engine::Screen::width(), height = Engine::Screen::height();
    auto full = std::make_unique<Engine::Texture2D>(width, height, Engine::TextureFormat::RGB24);
    // Bound as it is: GetFullScreenTarget would discard what the cameras just drew.
    Engine::RenderTexture::SetActive(target);
    full->ReadPixels(Engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0,
                     0);
    full->Apply();
    Engine::RenderTexture::SetActive(nullptr);
    // The same pixels a second read of the target would give.
    auto preview = std::make_unique<Engine::Texture2D>(width, height, Engine::TextureFormat::RGB24);
    preview->SetPixels32(full->GetPixels32());
    // A quarter of each side: 1920x1080 becomes 480x270. A side under 4 pixels would divide to
    // zero, so it is held at 1.
    preview->Resize(std::max(1, width / 4), std::max(1, height / 4));

    // Saving comes before KeepOnGpuOnly, whose reader goes back to these files. Empty paths mean
    // that the save failed: no preview is added and the callback is not called.
    const auto [fullPath, previewPath] = SaveScreenshot(*full, *preview);
    if (fullPath.empty()) co_return;
    full->SetName(fs::path(fullPath).filename().string());
    preview->SetName(full->name());
    full->Compress(true);
    KeepOnGpuOnly(*full, fullPath, PhotoReading::For(false));
    KeepOnGpuOnly(*preview, previewPath, PhotoReading::For(true));
    // The store keeps just the preview. The full-size texture goes to the callback below, and a
    // later request by preview path reads it from its file.
    _previews.Insert(previewPath, std::move(preview));

    co_await Engine::NextFrame{};
    if (callback) callback(fullPath, std::move(full));
}

Engine::RenderTexture* ScreenshotsController::RenderCameras(
    const std::vector<Engine::Ref<Engine::Camera>>& cams) {
    Engine::RenderTexture* target = GetFullScreenTarget();
    target->DiscardContents();
    for (auto& cam : cams) {
        // Empty references are passed over, and a camera with a target of its own keeps it and
        // adds nothing to the photo. The others borrow the shared target in the order of the list,
        // each for one render.
        if (!cam || cam->targetTexture) continue;
        cam->targetTexture = target;
        cam->Render();
        cam->targetTexture = nullptr;
    }
    return target;
}

Engine::RenderTexture* ScreenshotsController::GetFullScreenTarget() {
    const Engine::Vector2 size(static_cast<float>(Engine::Screen::width()),
                               static_cast<float>(Engine::Screen::height()));
    if (_fullscreenRT && _screenSize.x == size.x && _screenSize.y == size.y) {
        _fullscreenRT->DiscardContents();
        return _fullscreenRT.get();
    }
    // Reached for the first photo, after a change of screen size and after OnReleaseResource. The
    // assignment frees any earlier target.
    _fullscreenRT = std::make_unique<Engine::RenderTexture>(Engine::Screen::width(),
                                                            Engine::Screen::height(), 24);
    _fullscreenRT->SetName("ScreenshotsTarget");
    _screenSize = size;
    return _fullscreenRT.get();
}

std::optional<std::string> ScreenshotsController::FreeName(PhotoTime time) const {
    // Anything but a clear "not found" counts as taken. A failed query reports another type, so
    // that name is passed over, and a broken link is seen as an entry because it is not followed.
    auto taken = [](const std::string& path) {
        std::error_code error;
        return fs::symlink_status(path, error).type() != fs::file_type::not_found;
    };
    // A thousand steps of one millisecond cover one second: a capture at 15:08:05.042 can be named
    // as late as 15:08:06.041.
    for (int i = 0; i < 1000; ++i, time = NextMillisecond(time)) {
        const std::string name = PhotoFileName(time);
        const std::string preview = PathToPreviews() + name;
        // The name must be free in both folders, since it is all that ties a preview to its
        // full-size photo. _previews is asked as well, as an entry can outlive its file.
        if (!_previews.Contains(preview) && !taken(preview) && !taken(PathToScreenshots() + name))
            return name;
    }
    return std::nullopt;
}

std::pair<std::string, std::string> ScreenshotsController::SaveScreenshot(
    const Engine::Texture2D& full, const Engine::Texture2D& preview) {
    // Both pictures are encoded before a name is chosen, which keeps the time between FreeName's
    // check and the writes short.
    const std::vector<uint8_t> fullBytes = full.EncodeToJPG(JpegQuality);
    const std::vector<uint8_t> previewBytes = preview.EncodeToJPG(JpegQuality);
    const std::optional<std::string> name = FreeName(_clock());
    if (!name) {
        Engine::Debug::LogError(
            "Cannot save screenshot: no free name within a second of the capture");
        return {};
    }
    // The full-size file is written first. ListPreviews finds photos by their preview, so a run
    // that stops between the two writes does not leave a listed photo without its picture.
    const std::string fullPath = PathToScreenshots() + *name;
    const std::string previewPath = PathToPreviews() + *name;
    std::string error;
    // Owner-only from the start, like their folders.
    if (!WriteFileWhole(fullPath, fullBytes, &error) ||
        !WriteFileWhole(previewPath, previewBytes, &error)) {
        Engine::Debug::LogError("Cannot save screenshot: " + error);
        return {};
    }
    Engine::Debug::Log("Saved screenshot at " + fullPath);
    return {fullPath, previewPath};
}

std::optional<std::string> ScreenshotsController::AcceptedFileName(const std::string& path,
                                                                   const char* operation) const {
    // Either file of a photo is accepted and gives the same name. The folder is dropped on
    // purpose: callers add the one they need.
    if (auto location = Folders().Locate(path)) return location->fileName;
    Engine::Debug::LogWarning(std::string(operation) +
                              ": refused a path outside the photo folders: " + path);
    return std::nullopt;
}

// A cached picture reaches the callback within this call, others in a later frame. The callback is
// not called when the path is refused, the load fails or a newer request replaces it.
void ScreenshotsController::GetFullScreenByPreviewPath(const std::string& previewPath,
                                                       FullScreenCallback callback) {
    const auto name = AcceptedFileName(previewPath, "GetFullScreenByPreviewPath");
    if (!name) return;
    const std::string path = PathToScreenshots() + *name;
    if (TexturePtr* cached = _screenshots.Find(path)) {
        if (callback) callback(cached->get());
        return;
    }
    if (static_cast<int>(_screenshots.size()) == limitFullScreenScreenshots) {
        // The key is copied because Remove destroys the entry that holds it.
        const std::string first = *_screenshots.FirstKey();
        _screenshots.Remove(first);
    }
    // The newest request wins over a load under way. A stopped coroutine never reaches its own
    // reset, so the id is cleared here.
    if (_runningLoad != 0) {
        StopCoroutine(_runningLoad);
        _runningLoad = 0;
    }
    StartLoad(path, [this, callback](const std::string& loaded, TexturePtr texture) {
        // The cache owns the texture and the callback borrows it: the pointer lasts until the
        // entry is pushed out, removed or cleared.
        Engine::Texture2D* full = _screenshots.Insert(loaded, std::move(texture)).get();
        if (callback) callback(full);
    });
}

void ScreenshotsController::ShareScreenshotWithText(const std::string& text,
                                                    const std::string& path) {
    const auto name = AcceptedFileName(path, "ShareScreenshotWithText");
    if (!name) return;
    // The full-size file is shared even when the caller passed the preview's path. If it is
    // missing or cannot be examined, nothing is shared.
    const std::string fullPath = PathToScreenshots() + *name;
    std::error_code error;
    if (!fs::is_regular_file(fullPath, error)) return;
    Engine::ShareSheet::Share({text, fullPath, true, ShareTitle});
}

void ScreenshotsController::ShareText(const std::string& text) {
    if (text.empty()) return;
    Engine::ShareSheet::Share({text, "", true, ShareTitle});
}

bool ScreenshotsController::RemoveScreenshot(const std::string& path) {
    const auto name = AcceptedFileName(path, "RemoveScreenshot");
    if (!name) return false;
    const std::string previewPath = PathToPreviews() + *name;
    const std::string fullPath = PathToScreenshots() + *name;
    // Only a photo whose preview is in memory can be removed, so one that LoadTextures has not
    // reached yet gives false.
    if (!_previews.Contains(previewPath)) return false;
    // The preview file is what makes a photo part of the store at the next launch, so it goes
    // first; while it stays, the photo stays whole.
    std::error_code error;
    // A file that is already missing is no error for fs::remove, so the entry of a preview deleted
    // by other means can still be cleared.
    fs::remove(previewPath, error);
    if (error) {
        Engine::Debug::LogError("Cannot remove screenshot at " + path + ": " + error.message());
        return false;
    }
    // Both textures are freed from here on, so pointers to them handed out earlier must no longer
    // be used.
    _previews.Remove(previewPath);
    _screenshots.Remove(fullPath);
    fs::remove(fullPath, error);
    if (error)
        Engine::Debug::LogError("Cannot remove " + fullPath + ": " + error.message() +
                                "; the photo is gone, the file stays");
    Engine::Debug::Log("Removed screenshot at " + path);
    return true;
}

// The list is a copy, but its pointers are borrowed: each is good only while the store keeps that
// entry.
std::vector<std::pair<std::string, Engine::Texture2D*>> ScreenshotsController::Previews() const {
    std::vector<std::pair<std::string, Engine::Texture2D*>> list;
    _previews.ForEach([&](const std::string& path, const TexturePtr& texture) {
        list.emplace_back(path, texture.get());
    });
    return list;
}

// The path is looked up as given, without resolving it, so it must be spelled as the store spells
// it: PathToPreviews() and the file name.
Engine::Texture2D* ScreenshotsController::FindPreview(const std::string& previewPath) const {
    const TexturePtr* found = _previews.Find(previewPath);
    return found ? found->get() : nullptr;
}

// Frees the pictures in memory and the render target, and leaves the files alone. Every texture
// pointer borrowed from the store ends here.
void ScreenshotsController::OnReleaseResource() {
    _previews.Clear();
    _screenshots.Clear();
    _fullscreenRT.reset();
}

}  // namespace Project::App
