// A screen of 100 tiles on real headless GL (1280 x 800): each a 9-sliced button sprite with a
// text label, placed by hand in a 10 x 10 grid. Each iteration is one whole frame (layout,
// batching, drawing on llvmpipe):
//   first      - a frame of the freshly built screen: layout, shaping every label, rasterising
//                its glyphs, packing sprites and the first batch build;
//   one_label  - a frame after one label's text changed (that label shaped again, one rebuild);
//   unchanged  - a frame of the same screen again (expected: no rebuild, nothing shaped).
// Counters: rebuilds and layouts per frame, draw calls per frame, and frame_share_%, the frame's
// time as a share of a 60 Hz frame (16.7 ms), from the CPU time of the app's thread (llvmpipe's
// rasterising threads show in the wall time only). BM_EmptyFrame is the frame without a canvas.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace Engine;

namespace {

GameObject* UiObject(const std::string& name, GameObject* parent, float x, float y, float w,
                     float h) {
    GameObject* g = GameObject::Create(name, GameObject::TransformKind::Rect);
    if (parent) g->transform()->SetParent(parent->transform(), false);
    auto* rt = dynamic_cast<RectTransform*>(g->transform());
    rt->SetAnchorMin(Vector2::zero());
    rt->SetAnchorMax(Vector2::zero());
    rt->SetPivot(Vector2::zero());
    rt->SetAnchoredPosition(Vector2(x, y));
    rt->SetSizeDelta(Vector2(w, h));
    return g;
}

struct Grid {
    std::unique_ptr<Testing::Harness> harness;
    GameObject* canvas = nullptr;
    UI::Text* firstLabel = nullptr;
};

std::unique_ptr<Testing::Harness> MakeHarness() {
    Testing::HarnessOptions options;
    options.width = 1280;
    options.height = 800;
    options.graphics = true;
    auto harness = std::make_unique<Testing::Harness>(options);
    harness->NewScene();
    return harness;
}

// The screen's objects, in the current scene; labels numbered from `first`.
void BuildScreen(Grid& grid, int first = 1) {
    GameObject* canvas = GameObject::Create("Canvas", GameObject::TransformKind::Rect);
    grid.canvas = canvas;
    canvas->AddComponent<Canvas>();
    UiObject("Panel", canvas, 10, 10, 1260, 780)->AddComponent<UI::Image>()->sprite = "UI/Panel";
    canvas->transform()->GetChild(0)->gameObject()->GetComponent<UI::Image>()->type =
        UI::ImageType::Sliced;
    for (int i = 0; i < 100; ++i) {
        GameObject* tile =
            UiObject("Tile", canvas, 30 + float(i % 10) * 122, 30 + float(i / 10) * 75, 114, 68);
        auto* image = tile->AddComponent<UI::Image>();
        image->sprite = "UI/ButtonRect";
        image->type = UI::ImageType::Sliced;
        GameObject* labelObject = UiObject("Label", tile, 0, 0, 114, 68);
        auto* label = labelObject->AddComponent<UI::Text>();
        label->text = "Tile " + std::to_string(i + first);
        label->fontSize = 24;
        label->alignment = TextAnchor::MiddleCenter;
        label->color = Color(0.15f, 0.2f, 0.35f, 1);
        if (i == 0) grid.firstLabel = label;
    }
}

Grid BuildGrid() {
    Grid grid;
    grid.harness = MakeHarness();
    BuildScreen(grid);
    return grid;
}

void Report(benchmark::State& state, CanvasRenderer* renderer, int rebuilds, int layouts, int calls,
            int64_t frames) {
    state.counters["rebuilds_per_frame"] =
        double(renderer->rebuildCount() - rebuilds) / double(frames);
    state.counters["layouts_per_frame"] =
        double(renderer->textLayoutCount() - layouts) / double(frames);
    state.counters["draw_calls_per_frame"] =
        double(renderer->drawCallCount() - calls) / double(frames);
    state.counters["frame_share_%"] = benchmark::Counter(
        0.0167 / 100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Cold: a new app whose first frame is this screen (font and sprites loaded, shader built,
// every glyph rasterised). Warm: the screen built anew in an app that already drew one like it
// with other numbers, so fonts, sprites and most glyphs are there; what is left is the layout
// and batch build of a new screen.
void BM_GridFirstFrame(benchmark::State& state) {
    const bool warm = state.range(0) != 0;
    Grid grid;
    if (warm) {
        grid = BuildGrid();
        grid.harness->Step();
    }
    double rebuilds = 0, layouts = 0, calls = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (warm) {
            Object::DestroyImmediate(grid.canvas);
            BuildScreen(grid, 100 * (++round % 2));
        } else {
            grid = BuildGrid();
        }
        CanvasRenderer* renderer = CanvasRenderer::Of(grid.harness->runtime());
        const int r0 = renderer ? renderer->rebuildCount() : 0;
        const int l0 = renderer ? renderer->textLayoutCount() : 0;
        const int c0 = renderer ? renderer->drawCallCount() : 0;
        state.ResumeTiming();
        grid.harness->Step();
        state.PauseTiming();
        renderer = CanvasRenderer::Of(grid.harness->runtime());
        rebuilds += renderer->rebuildCount() - r0;
        layouts += renderer->textLayoutCount() - l0;
        calls += renderer->drawCallCount() - c0;
        if (!warm) grid = Grid();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.SetLabel(warm ? "new screen, warm app" : "new app");
    state.counters["rebuilds_per_frame"] = rebuilds / n;
    state.counters["layouts_per_frame"] = layouts / n;
    state.counters["draw_calls_per_frame"] = calls / n;
    state.counters["frame_share_%"] = benchmark::Counter(
        0.0167 / 100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_GridFrame(benchmark::State& state) {
    const bool changeLabel = state.range(0) != 0;
    Grid grid = BuildGrid();
    grid.harness->Steps(3);
    CanvasRenderer* renderer = CanvasRenderer::Of(grid.harness->runtime());
    const int rebuilds = renderer->rebuildCount(), layouts = renderer->textLayoutCount();
    const int calls = renderer->drawCallCount();
    int n = 0;
    for (auto _ : state) {
        if (changeLabel) grid.firstLabel->text = "Tile " + std::to_string(++n % 2 ? 1000 : 1);
        grid.harness->Step();
    }
    state.SetLabel(changeLabel ? "one label changed" : "unchanged screen");
    Report(state, renderer, rebuilds, layouts, calls, state.iterations());
}

// The same frame with no interface at all: what the cameras, resolve and present cost, to
// subtract from the figures above.
void BM_EmptyFrame(benchmark::State& state) {
    auto harness = MakeHarness();
    harness->Steps(3);
    for (auto _ : state)
        harness->Step();
    state.counters["frame_share_%"] = benchmark::Counter(
        0.0167 / 100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridFirstFrame)->Arg(0)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridFirstFrame)->Arg(1)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
