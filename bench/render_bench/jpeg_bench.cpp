// Photo capture cost: read a portrait 1080x1920 target back and encode it as JPEG 75, beside
// libjpeg-turbo encoding the same pixels alone. Their ratio is the overhead of readback and
// the engine's wrapping.
#include <benchmark/benchmark.h>

#include <turbojpeg.h>

#include <dlfcn.h>

#include <memory>

#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "platform/testing/Harness.h"

namespace {

using namespace Engine;

constexpr int kWidth = 1080, kHeight = 1920;

// One headless run with the target filled by a photo-like picture (ramps and soft noise, so the
// encoder has real work), shared by both benchmarks.
struct PhotoTarget {
    std::unique_ptr<Testing::Harness> harness;
    std::unique_ptr<RenderTexture> target;

    PhotoTarget() {
        Testing::HarnessOptions o;
        o.graphics = true;
        o.width = 64;
        o.height = 64;
        harness = std::make_unique<Testing::Harness>(o);
        Texture2D picture(kWidth, kHeight);
        std::vector<Color32> pixels(size_t(kWidth) * kHeight);
        uint32_t seed = 1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                seed = seed * 1664525u + 1013904223u;
                const uint8_t noise = uint8_t(seed >> 28);
                pixels[size_t(y) * kWidth + x] =
                    Color32(uint8_t(x * 255 / kWidth + noise), uint8_t(y * 255 / kHeight),
                            uint8_t((x ^ y) & 0x3f) + noise, 255);
            }
        picture.SetPixels32(pixels);
        picture.Apply();
        target = std::make_unique<RenderTexture>(kWidth, kHeight, 24);
        Graphics::Blit(&picture, target.get());
        RenderTexture::SetActive(nullptr);
    }
};

// The bench program does not link libturbojpeg itself; the engine library has loaded it, so its
// entry points are looked up there rather than through a second copy.
template <class Fn>
Fn* TurboJpeg(const char* name) {
    return reinterpret_cast<Fn*>(dlsym(RTLD_DEFAULT, name));
}

PhotoTarget& Shared() {
    static PhotoTarget shared;
    return shared;
}

void BM_ReadBackAndEncodeJpeg75(benchmark::State& state) {
    PhotoTarget& photo = Shared();
    if (!photo.harness->hasGraphics()) {
        state.SkipWithError("no headless GL");
        return;
    }
    Texture2D shot(kWidth, kHeight);
    size_t bytes = 0;
    for (auto _ : state) {
        RenderTexture::SetActive(photo.target.get());
        shot.ReadPixels(Rect(0, 0, kWidth, kHeight), 0, 0);
        RenderTexture::SetActive(nullptr);
        const std::vector<uint8_t> jpg = shot.EncodeToJPG(75);
        bytes = jpg.size();
        benchmark::DoNotOptimize(jpg.data());
    }
    state.counters["jpeg_bytes"] = double(bytes);
}
BENCHMARK(BM_ReadBackAndEncodeJpeg75)->Unit(benchmark::kMillisecond);

void BM_TurboJpegCompress2Alone(benchmark::State& state) {
    PhotoTarget& photo = Shared();
    if (!photo.harness->hasGraphics()) {
        state.SkipWithError("no headless GL");
        return;
    }
    Texture2D shot(kWidth, kHeight);
    RenderTexture::SetActive(photo.target.get());
    shot.ReadPixels(Rect(0, 0, kWidth, kHeight), 0, 0);
    RenderTexture::SetActive(nullptr);

    auto* init = TurboJpeg<decltype(tjInitCompress)>("tjInitCompress");
    auto* compress = TurboJpeg<decltype(tjCompress2)>("tjCompress2");
    auto* release = TurboJpeg<decltype(tjFree)>("tjFree");
    auto* destroy = TurboJpeg<decltype(tjDestroy)>("tjDestroy");
    if (!init || !compress || !release || !destroy) {
        state.SkipWithError("libturbojpeg is not loaded");
        return;
    }
    tjhandle tj = init();
    unsigned long size = 0;
    for (auto _ : state) {
        unsigned char* buffer = nullptr;
        // The same settings EncodeToJPG uses.
        compress(tj, shot.rawData(), kWidth, kWidth * 4, kHeight, TJPF_RGBA, &buffer, &size,
                 TJSAMP_420, 75, TJFLAG_FASTDCT | TJFLAG_BOTTOMUP);
        benchmark::DoNotOptimize(buffer);
        release(buffer);
    }
    destroy(tj);
    state.counters["jpeg_bytes"] = double(size);
}
BENCHMARK(BM_TurboJpegCompress2Alone)->Unit(benchmark::kMillisecond);

}  // namespace
