/*
 * Builds a single panel of UI objects at run time and keeps its text in step with an ad service's
 * call list. Open creates the canvas, sheet, text and button and hands them to the component,
 * LateUpdate rebuilds the lines from the service, and Close destroys the root and runs the
 * caller's action. A file-level handle names the open panel: a second Open reuses that panel, and
 * Close and OnDestroy both clear the handle.
 */
#include "platform/services/AdInspector.h"

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/services/AdService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace eng {

namespace {
Handle<AdInspector> gOpen;
const bool kReset = StaticReset::Add([] { gOpen.reset(); });

RectTransform* Box(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rect = go->UseTransform<RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

Text* Label(RectTransform* rect, float size, TextAnchor alignment) {
    auto* text = rect->gameObject()->AddComponent<Text>();
    text->SetFontSize(size);
    text->SetAlignment(alignment);
    text->SetColor(Color::white());
    // The caption covers the whole Close box, so text must leave pointer hits to the button's
    // face.
    text->SetRaycastTarget(false);
    return text;
}
}  // namespace

AdInspector* AdInspector::Current() { return gOpen.get(); }

AdInspector* AdInspector::Open(AdService& ads, std::function<void()> closed) {
    if (AdInspector* open = Current()) {
        // The earlier close action is dropped here without being run.
        open->ads_ = &ads;
        open->closed_ = std::move(closed);
        open->Refresh();
        return open;
    }
    GameObject* root = GameObject::Create("AdInspector");
    root->UseTransform<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280.0f, 720.0f};
    scaler->matchWidthOrHeight = 0.5f;

    // the dimmed sheet also keeps the pointer off the screen below
    RectTransform* sheet = Box("Sheet", root->transform(), {0.1f, 0.1f}, {0.9f, 0.9f});
    sheet->gameObject()->AddComponent<Image>()->SetColor(Color(0.05f, 0.05f, 0.08f, 0.92f));
    Label(Box("Title", sheet, {0.03f, 0.88f}, {0.97f, 0.98f}), 30, TextAnchor::MiddleLeft)->SetText("Ad inspector");

    auto* inspector = root->AddComponent<AdInspector>();
    inspector->list_ = Label(Box("Requests", sheet, {0.03f, 0.14f}, {0.97f, 0.86f}), 20, TextAnchor::UpperLeft);
    RectTransform* close = Box("Close", sheet, {0.4f, 0.02f}, {0.6f, 0.12f});
    auto* face = close->gameObject()->AddComponent<Image>();
    face->SetColor(Color(0.7f, 0.2f, 0.2f, 1.0f));
    inspector->closeButton_ = close->gameObject()->AddComponent<Button>();
    inspector->closeButton_->SetTargetGraphic(face);
    Label(Box("Caption", close, {0, 0}, {1, 1}), 24, TextAnchor::MiddleCenter)->SetText("Close");
    inspector->closeButton_->onClick.AddListener([inspector] { inspector->Close(); });

    inspector->ads_ = &ads;
    inspector->closed_ = std::move(closed);
    inspector->Refresh();
    gOpen = inspector;
    return inspector;
}

std::string AdInspector::Describe(int number, const AdCall& call) {
    return Format("{0}. {1}, kind {2}: {3}", number, AdFormatName(call.format), call.placement,
                  AdResultName(call.result));
}

void AdInspector::Refresh() {
    if (!ads_) return;
    const std::vector<AdCall>& calls = ads_->Calls();
    lines_.clear();
    // Comparing before subtracting keeps the unsigned difference from wrapping. With 20 calls and
    // 16 lines, first is 4 and the panel shows requests 5 to 20 under their own numbers.
    const size_t first = calls.size() > kMaxLines ? calls.size() - kMaxLines : 0;
    std::string text;
    for (size_t i = first; i < calls.size(); ++i) {
        lines_.push_back(Describe(static_cast<int>(i + 1), calls[i]));
        text += lines_.back() + "\n";
    }
    // The notice goes to the text only; Lines() stays empty.
    if (calls.empty()) text = "No ad requests yet";
    if (list_) list_->SetText(text);
}

void AdInspector::LateUpdate() {
    // a request still pending changes its result in place, so every frame reads them again
    Refresh();
}

void AdInspector::Close() {
    if (IsDestroyPending()) return;
    // The action moves to a local and runs last, after the handle is cleared, so it can call Open
    // and get a new panel instead of this one.
    auto closed = std::move(closed_);
    closed_ = nullptr;
    if (gOpen.get() == this) gOpen.reset();
    Object::Destroy(gameObject());
    if (closed) closed();
}

void AdInspector::OnDestroy() {
    // Covers a panel destroyed without Close. The comparison leaves the handle alone if the close
    // action has already opened another panel.
    if (gOpen.get() == this) gOpen.reset();
}

}  // namespace eng
