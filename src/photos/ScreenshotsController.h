#pragma once
// ScreenshotsController: the child's photo store. Each photo is two JPEG files of one name,
// "Screenshot dd-MM-yyyy-HH-mm-ss-fff.jpg", the full-size picture in "<data>/Screenshots/" and a
// quarter-size preview in "<data>/Previews/". The store keeps every preview in memory, loads
// full-size pictures on demand into a cache of five, takes new photos from a set of cameras,
// removes photos and hands them to the share sheet. Its textures, and the full-size one handed
// to the caller of a capture, hold their pixels on the GPU only; a reader of their pixels gets
// the file decoded again (Texture2D::MakeNoLongerReadable).
//
//     auto* store = ScreenshotsController::Instance();
//     store->Load();                                  // once, at start-up
//     if (store->IsFreeSpace())
//         store->TakeScreenshot(cams, [](const std::string& path, auto texture) { ... });
//
// Paths are a photo's identity; either of its two paths names it. Paths handed in by callers
// must name a file directly inside one of the two folders (no "..", no link leading out);
// others are refused with a warning and touch nothing. One file load runs at a time. The
// folders the store makes and the photo files it writes are its user's alone (0700 and 0600).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/DontDestroyMonoSingleton.h"
#include "photos/PhotoPaths.h"
#include "photos/PhotoTime.h"
#include "photos/SlotOrderedMap.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

namespace Project::App {

class ScreenshotsController
    : public Project::Core::DontDestroyMonoSingleton<ScreenshotsController> {
public:
    static constexpr int limitScreenshots = 100;
    static constexpr int limitFullScreenScreenshots = 5;
    static constexpr int JpegQuality = 75;
    static constexpr const char* ShareTitle = "Select App To Share With";

    // The caller of TakeScreenshot owns the full-size texture it is handed.
    using CaptureCallback =
        std::function<void(const std::string& fullPath, std::unique_ptr<Engine::Texture2D>)>;
    // The texture stays the store's (it may be evicted from the cache later).
    using FullScreenCallback = std::function<void(Engine::Texture2D*)>;

    // Raised for each preview read from disk at start, after it joined the previews.
    Engine::Event<const std::string&, Engine::Texture2D*> OnScreenLoad;

    // Once only: makes both folders and starts reading every "*.jpg" of the preview folder, one
    // file a frame. With none, LoadingProgress is 1 before this returns. Only plain files are
    // read (links and other entries are skipped with a warning); an image whose header claims
    // more than a preview of the largest screen is refused unread, and one larger than this
    // screen's preview decodes at a reduced scale. Every file that cannot be read is logged and
    // left out; the listing goes on.
    void Load();
    // 0..1 over the start-up list; 1 once every preview has been handled (or there were none).
    float LoadingProgress() const { return _loadingProgress; }
    // Fewer than limitScreenshots photos are held.
    bool IsFreeSpace() const { return static_cast<int>(_previews.size()) < limitScreenshots; }

    // At the end of this frame renders `cams` (inactive ones are activated for it; those with a
    // target of their own are skipped) into the store's screen-sized target, writes both files,
    // keeps the preview and, a frame later, hands (full path, full texture) to `callback`. The
    // name is the capture's time, or the next millisecond whose name is free. A failed write
    // ends there: nothing kept, no callback.
    void TakeScreenshot(const std::vector<Engine::Ref<Engine::Camera>>& cams,
                        CaptureCallback callback);

    // The full-size picture of a photo (preview or full path), from the cache before returning,
    // or loaded from disk (evicting one cached picture when five are held). A load in progress
    // is stopped; its callback never runs.
    void GetFullScreenByPreviewPath(const std::string& previewPath, FullScreenCallback callback);

    // Shares the full-size file of a photo (preview or full path) when it exists.
    void ShareScreenshotWithText(const std::string& text, const std::string& path);
    // Shares a non-empty text alone.
    void ShareText(const std::string& text);

    // Deletes both files and textures of a held photo (preview or full path). True when the
    // photo was held and is gone now. False for one not held, and, with the reason logged, when
    // its preview file cannot be deleted: the photo is then kept as it was. A full-size file
    // that cannot be deleted is logged and left behind; without its preview it is no photo.
    bool RemoveScreenshot(const std::string& path);

    // Every photo's preview path and texture, in the store's order.
    std::vector<std::pair<std::string, Engine::Texture2D*>> Previews() const;
    Engine::Texture2D* FindPreview(const std::string& previewPath) const;
    // Full paths of the cached pictures, in slot order (the first is evicted next).
    std::vector<std::string> CachedFullScreenPaths() const { return _screenshots.Keys(); }

    std::string PathToScreenshots() const;
    std::string PathToPreviews() const;

    // Where file names read the time from; the local wall clock unless replaced.
    void SetClock(PhotoClock clock) { _clock = std::move(clock); }

protected:
    void OnReleaseResource() override;

private:
    using TexturePtr = std::unique_ptr<Engine::Texture2D>;
    using LoadedCallback = std::function<void(const std::string&, TexturePtr)>;

    // The preview folder's "*.jpg" plain files; links and other entries are skipped with a
    // warning.
    std::vector<std::string> ListPreviews() const;
    Engine::Routine LoadTextures(std::vector<std::string> files);
    Engine::Routine LoadTexture(std::string filePath, LoadedCallback callback);
    Engine::Routine Capture(std::vector<Engine::Ref<Engine::Camera>> cams,
                            CaptureCallback callback);
    // The full-screen target with the cameras' picture; read it without discarding it again.
    Engine::RenderTexture* RenderCameras(const std::vector<Engine::Ref<Engine::Camera>>& cams);
    // The kept target, its contents marked discardable: for drawing into, never for reading.
    Engine::RenderTexture* GetFullScreenTarget();
    // The photo name of `time`, or of the first later millisecond whose name neither folder
    // has (a second's worth is tried): two photos in one millisecond must not share a name.
    std::optional<std::string> FreeName(PhotoTime time) const;
    // Both paths, or empty ones when a file could not be written.
    std::pair<std::string, std::string> SaveScreenshot(const Engine::Texture2D& full,
                                                       const Engine::Texture2D& preview);
    PhotoFolders Folders() const;
    // The photo a caller's path names, or nothing (with a warning) when it is refused.
    std::optional<std::string> AcceptedFileName(const std::string& path,
                                                const char* operation) const;
    void StartLoad(std::string filePath, LoadedCallback callback);

    SlotOrderedMap<TexturePtr> _previews;
    SlotOrderedMap<TexturePtr> _screenshots;
    bool _isInit = false;
    float _loadingProgress = 0;
    std::unique_ptr<Engine::RenderTexture> _fullscreenRT;
    Engine::Vector2 _screenSize{0, 0};
    Engine::CoroutineId _runningLoad = 0;
    PhotoClock _clock = LocalNow;
};

}  // namespace Project::App
