// Laying out a gallery screen: a scroll view's content (a grid fitted to its 100 tiles), each
// tile a column of an icon and a label of 20 characters measured from its text. "changed" edits
// one label and updates the canvas, so the whole layout runs again (the labels' sizes are
// measured anew); "unchanged" updates a canvas where nothing changed, which must cost next to
// nothing. "frame_share_%" is the time of one update as a share of a 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace Engine;

namespace {

GameObject* Ui(const char* name, GameObject* parent) {
    GameObject* g = GameObject::Create(name, GameObject::TransformKind::Rect);
    if (parent) g->transform()->SetParent(parent->transform(), false);
    return g;
}

void BM_GalleryLayout(benchmark::State& state) {
    const bool changed = state.range(0) != 0;
    Testing::Harness harness;
    GameObject* root = Ui("Canvas", nullptr);
    auto* canvas = root->AddComponent<Canvas>();
    GameObject* content = Ui("Content", root);
    auto* rt = dynamic_cast<RectTransform*>(content->transform());
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 1});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {240, 200};
    grid->spacing = {10, 10};
    content->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    std::vector<UI::Text*> labels;
    for (int i = 0; i < 100; ++i) {
        GameObject* tile = Ui("Tile", content);
        tile->AddComponent<UI::Image>()->sprite = "UI/Panel";
        tile->AddComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
        Ui("Icon", tile)->AddComponent<LayoutElement>()->preferredHeight = 120;
        auto* label = Ui("Label", tile)->AddComponent<UI::Text>();
        label->text = "Gallery picture " + std::to_string(1000 + i);
        labels.push_back(label);
    }
    harness.Step();
    int n = 0;
    for (auto _ : state) {
        if (changed) {
            std::string& text = labels[size_t(n++ % 100)]->text;
            if (text.back() == '!')
                text.pop_back();
            else
                text += '!';
        }
        benchmark::DoNotOptimize(canvas->UpdateLayout());
    }
    state.SetLabel(changed ? "changed" : "unchanged");
    state.counters["frame_share_%"] = benchmark::Counter(
        0.0167 / 100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_GalleryLayout)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
