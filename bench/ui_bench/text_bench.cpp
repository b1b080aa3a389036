// Laying out a screen of text: 100 labels of 20 characters in Comfortaa at 28 px, each in its
// own 240 x 60 rectangle. "first" starts from an empty atlas, so it rasterises every glyph;
// "cached" lays the same labels out again with the atlas warm, which is what a screen that
// changes its text pays. "frame_share_%" is the time of one screen as a share of a 60 Hz frame
// (16.7 ms).
#include <benchmark/benchmark.h>

#include "platform/testing/Harness.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Utf8.h"

using namespace Engine;

namespace {

std::string Utf8Of(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6)), s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xE0 | (c >> 12)), s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
    return s;
}

std::vector<std::string> Labels(bool russian) {
    const char* words[] = {"Paint", "the", "fairy", "gallery", "photo", "music", "sound", "back"};
    const char* russianWords[] = {"Раскрась", "фею", "галерея", "фото", "музыка", "звук", "назад"};
    std::vector<std::string> labels;
    for (int i = 0; i < 100; ++i) {
        std::string label;
        for (int w = i; DecodeUtf8(label).size() < 20; ++w) {
            if (!label.empty()) label += ' ';
            label += russian ? russianWords[w % 7] : words[w % 8];
        }
        // Exactly 20 characters, the last ones numbering the label.
        std::u32string text = DecodeUtf8(label).substr(0, 17);
        const std::string number = std::to_string(100 + i);
        std::string out;
        for (char32_t c : text)
            out += Utf8Of(c);
        labels.push_back(out + number);
    }
    return labels;
}

void LayOut(const std::vector<std::string>& labels, const TextSettings& settings,
            GlyphAtlas& atlas) {
    for (size_t i = 0; i < labels.size(); ++i) {
        const TextLayoutResult r = TextLayout::Build(
            labels[i], settings, Rect(float(i % 10) * 250, float(i / 10) * 64, 240, 60), atlas);
        benchmark::DoNotOptimize(r.quads.data());
    }
}

void BM_Labels(benchmark::State& state) {
    const bool cached = state.range(0) != 0, russian = state.range(1) != 0;
    Testing::Harness harness;
    TextSettings settings;
    settings.font = Font::Load("Fonts/Comfortaa-Regular");
    settings.fontSize = 28;
    const std::vector<std::string> labels = Labels(russian);
    GlyphAtlas warm;
    LayOut(labels, settings, warm);
    for (auto _ : state) {
        if (cached) {
            LayOut(labels, settings, warm);
        } else {
            state.PauseTiming();
            auto atlas = std::make_unique<GlyphAtlas>();
            state.ResumeTiming();
            LayOut(labels, settings, *atlas);
            state.PauseTiming();
            atlas.reset();
            state.ResumeTiming();
        }
    }
    state.SetLabel(std::string(cached ? "cached" : "first") + (russian ? " russian" : " english"));
    state.counters["frame_share_%"] = benchmark::Counter(
        0.0167 / 100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_Labels)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
