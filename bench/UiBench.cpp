// An interface of 2,000 widgets (40 panels of 50 buttons) hit-tested every frame while the
// pointer moves: one world frame, the hit test on its own, and the draw lists the renderer
// builds from it each frame.
#include <benchmark/benchmark.h>

#include "platform/render/UiRenderer.h"
#include "platform/ui/Ui.h"
#include "support/TestWorld.h"

namespace {

using namespace eng;

constexpr int kPanels = 40;
constexpr int kButtonsPerPanel = 50;

RectTransform* Box(const std::string& name, Transform* parent, Rect r) {
    auto* rt = GameObject::Create(name, parent)->UseTransform<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({r.width, r.height});
    rt->SetAnchoredPosition({r.x, r.y});
    return rt;
}

// Panels in a 8 x 5 grid over a 1280 x 720 screen, each with 10 x 5 buttons.
void BuildInterface() {
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    const float pw = 160, ph = 144;
    for (int p = 0; p < kPanels; ++p) {
        RectTransform* panel = Box("panel", canvas->rectTransform(), {(p % 8) * pw, (p / 8) * ph, pw, ph});
        panel->gameObject()->AddComponent<Image>();
        panel->gameObject()->AddComponent<CanvasGroup>();
        for (int b = 0; b < kButtonsPerPanel; ++b) {
            RectTransform* rt = Box("button", panel, {(b % 10) * 16.0f, (b / 10) * 28.0f, 14, 26});
            rt->gameObject()->AddComponent<Image>();
            rt->gameObject()->AddComponent<Button>();
        }
    }
}

Vector2 PointerAt(long long frame) {
    return {static_cast<float>((frame * 37) % 1280), static_cast<float>((frame * 23) % 720)};
}

void BM_UiFrameWithMovingPointer(benchmark::State& state) {
    testing_support::TestWorld tw;
    BuildInterface();
    tw.RunFrames(2);
    long long frame = 0;
    for (auto _ : state) {
        InputState& in = tw.world().input();
        in.BeginFrame();
        in.mousePosition = PointerAt(++frame);
        in.MouseButton(0, frame % 20 < 10);  // presses and releases too
        tw.world().Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * kPanels * (kButtonsPerPanel + 1));
}
BENCHMARK(BM_UiFrameWithMovingPointer)->Unit(benchmark::kMicrosecond);

void BM_UiRaycastAll(benchmark::State& state) {
    testing_support::TestWorld tw;
    BuildInterface();
    tw.RunFrames(2);
    auto& ui = tw.world().GetSystem<UiSystem>();
    std::vector<RaycastResult> hits;
    long long frame = 0;
    for (auto _ : state) {
        ui.RaycastAll(PointerAt(++frame), hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.SetItemsProcessed(state.iterations() * kPanels * (kButtonsPerPanel + 1));
}
BENCHMARK(BM_UiRaycastAll)->Unit(benchmark::kMicrosecond);

void BM_UiDrawLists(benchmark::State& state) {
    testing_support::TestWorld tw;
    BuildInterface();
    tw.RunFrames(2);
    auto& ui = tw.world().GetSystem<UiSystem>();
    UiRenderer renderer;
    std::vector<UiDrawList> lists;
    for (auto _ : state) {
        // as the renderer does each frame: build, draw, hand the lists back
        renderer.Build(ui, lists);
        benchmark::DoNotOptimize(lists.data());
        renderer.Recycle(lists);
    }
    state.SetItemsProcessed(state.iterations() * kPanels * (kButtonsPerPanel + 1));
}
BENCHMARK(BM_UiDrawLists)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
