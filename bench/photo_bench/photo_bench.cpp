// The photo store's costs: a whole 1080×1920 capture (render, read back, scale, two JPEG encodes,
// two writes) beside libjpeg-turbo encoding the same pixels alone; the start-up listing of 100
// stored previews; and the memory those previews hold, compressed and not.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "photos/PhotoFiles.h"
#include "photos/ScreenshotsController.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/testing/Harness.h"

namespace {

using namespace Engine;
using Project::App::PhotoTime;
using Project::App::ScreenshotsController;

// A quarter of each side gives the 270×480 preview used by the listing benchmark.
constexpr int kWidth = 1080, kHeight = 1920;

// The listing benchmark passes 64 by 64 instead, since its pictures come from a Texture2D and not
// from the rendered frame.
Testing::HarnessOptions Portrait(int width = kWidth, int height = kHeight) {
    Testing::HarnessOptions o;
    o.graphics = true;
    o.width = width;
    o.height = height;
    return o;
}

// A clock a millisecond further on at each call, so every photo gets its own name.
// A camera looking at a lit ball, enough to give the encoder a real picture.
Camera* BuildScene(Testing::Harness& h) {
    h.NewScene();
    GameObject* eye = h.Create("Main Camera");
    eye->transform()->SetPosition({0, 0, -3});
    auto* camera = eye->AddComponent<Camera>();
    camera->backgroundColor = Color(0.8f, 0.88f, 0.98f, 1);
    h.Create("Sun")->AddComponent<Light>();
    GameObject* ball = h.Create("Ball");
    auto* renderer = ball->AddComponent<MeshRenderer>();
    renderer->mesh = Resources::Load<Mesh>("Builtin/Sphere");
    return camera;
}

// The count sits behind a shared_ptr so that copies of the returned clock go on counting together
// instead of each starting again from its own number.
Project::App::PhotoClock Ticking() {
    auto ms = std::make_shared<long>(0);
    return [ms] {
        // Call number 61,005 gives minute 1, second 1, millisecond 5. Day and hour both move on
        // every 3,600,000 calls, so the pair repeats only after 168 such hours, the least common
        // multiple of 28 and 24. Days stay within 1 to 28, which every month has.
        const long t = (*ms)++;
        return PhotoTime{2025,
                         1,
                         1 + int(t / 3600000 % 28),
                         int(t / 3600000 % 24),
                         int(t / 60000 % 60),
                         int(t / 1000 % 60),
                         int(t % 1000)};
    };
}

void BM_CaptureWhole1080x1920(benchmark::State& state) {
    Testing::Harness h(Portrait());
    Camera* camera = BuildScene(h);
    ScreenshotsController* store = ScreenshotsController::Instance();
    // The clock is replaced before any photo is taken, so all names come from the ticking one.
    store->SetClock(Ticking());
    store->Load();
    h.Step();
    const std::vector<Ref<Camera>> cameras{Ref<Camera>(camera)};
    for (auto _ : state) {
        // An empty string means the photo is not done yet. The callback writes to this local by
        // reference, so the loop below must step frames until it has run, before the string goes
        // out of scope.
        std::string saved;
        store->TakeScreenshot(
            cameras, [&](const std::string& path, std::unique_ptr<Texture2D>) { saved = path; });
        while (saved.empty())
            h.Step();
        // Deleting the photo is left out of the time, and it keeps stored photos from piling up
        // from one iteration to the next.
        state.PauseTiming();
        store->RemoveScreenshot(saved);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CaptureWhole1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TurboJpegAlone1080x1920(benchmark::State& state) {
    Testing::Harness h(Portrait());
    BuildScene(h);
    // A frame is stepped first so that Capture has a drawn picture to read.
    h.Step();
    const Image frame = h.Capture();
    tjhandle tj = tjInitCompress();
    for (auto _ : state) {
        // With a null buffer tjCompress2 allocates the output itself, so each pass starts from
        // null and gives the buffer back with tjFree. That allocation is part of the measured
        // time; the compressor handle is made once, outside it.
        unsigned char* jpeg = nullptr;
        unsigned long size = 0;
        // The row pitch is in bytes: 1080 pixels of 4 bytes make 4320.
        tjCompress2(tj, frame.rgba.data(), kWidth, kWidth * 4, kHeight, TJPF_RGBA, &jpeg, &size,
                    TJSAMP_420, 75, 0);
        benchmark::DoNotOptimize(size);
        tjFree(jpeg);
    }
    tjDestroy(tj);
}
BENCHMARK(BM_TurboJpegAlone1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime();

// 100 photos on disk (a 270×480 preview each, as the store writes them), listed at start-up.
void BM_ListHundredPreviews(benchmark::State& state) {
    Texture2D preview(kWidth / 4, kHeight / 4);
    for (int y = 0; y < preview.height(); ++y)
        for (int x = 0; x < preview.width(); ++x)
            preview.SetPixel(
                x, y, Color(float(x) / preview.width(), float(y) / preview.height(), 0.6f, 1));
    // The picture is encoded once, and the same bytes serve for all 200 files written in each
    // iteration.
    const std::vector<uint8_t> jpeg = preview.EncodeToJPG(75);
    double frames = 0, bytesPlain = 0, bytesHeld = 0;
    for (auto _ : state) {
        // Making a new harness and writing the files is set-up, so the clock stands still until
        // Load.
        state.PauseTiming();
        Testing::Harness h(Portrait(64, 64));
        h.NewScene();
        ScreenshotsController* store = ScreenshotsController::Instance();
        std::filesystem::create_directories(store->PathToPreviews());
        std::filesystem::create_directories(store->PathToScreenshots());
        for (int i = 0; i < 100; ++i) {
            char name[64];
            // The last two fields keep the names distinct: i = 37 ends in 03-007 and i = 99 in
            // 09-009.
            std::snprintf(name, sizeof name, "01-01-2025-10-00-%02d-%03d.jpg", i / 10, i % 10);
            std::string error;
            Project::App::WriteFileWhole(store->PathToPreviews() + "/" + name, jpeg, &error);
            Project::App::WriteFileWhole(store->PathToScreenshots() + "/" + name, jpeg, &error);
        }
        state.ResumeTiming();
        store->Load();
        int stepped = 0;
        // Loading is spread over frames, so frames are stepped until progress reaches 1. The limit
        // of 1000 ends the loop even if it never does.
        while (store->LoadingProgress() < 1 && stepped < 1000) {
            h.Step();
            ++stepped;
        }
        state.PauseTiming();
        // These values are overwritten and not added up, so the counters describe the last
        // iteration alone.
        frames = stepped;
        bytesPlain = bytesHeld = 0;
        for (auto& [path, texture] : store->Previews()) {
            const double pixels = double(texture->width()) * texture->height();
            // A 270×480 preview takes 518,400 bytes as RGBA, so a hundred come to about 49.4 MiB,
            // against about 12.4 MiB when all are compressed.
            bytesPlain += pixels * 4;
            bytesHeld +=
                texture->isCompressed() ? pixels : pixels * 4;  // DXT5/BC7: one byte a pixel
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["previews_MiB_rgba"] = bytesPlain / (1 << 20);
    state.counters["previews_MiB_held"] = bytesHeld / (1 << 20);
}
// The count is fixed because the library would otherwise choose it from the timed part alone, and
// the untimed writing of 200 files would be repeated that many times.
BENCHMARK(BM_ListHundredPreviews)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
