// The lucky wheel's template: coloured quads, pie wedges and the default font until the wheel
// has its art. A box of 680 x 700 layout units in the middle fits the 1280 x 720 landscape
// layout and the 720 x 1280 portrait one. The pointer stands above the wheel; segment i sits at
// 90 + 60 i degrees on the wheel, so turning the wheel by -60 i degrees brings it under the
// pointer.
#include <cmath>
#include <string>

#include "data/text/GameLanguageManager.h"
#include "platform/anim/Animation.h"
#include "screens/battle_ui/QV_LuckyWheel.h"
#include "screens/ui/QV_PopBaseLayout.h"

namespace {

// Above the battle interface; below the notices and the popups it may open.
constexpr int kSortingOrder = 30200;
constexpr float kWheelSize = 460;
constexpr eng::Vector2 kWheelCentre{0, 10};
// How far from the wheel's centre a segment's reward sits.
constexpr float kRewardRadius = 150;
// "Watch a video", "Close", "Spinning..."
constexpr int kVideoText = 3315;
constexpr int kCloseText = 3395;
constexpr int kSpinningText = 3224;

std::string Text(int id) { return GameLanguageManager::GetStringById(id); }

FontPro* Label(eng::Transform* parent, const char* name, eng::Vector2 offset, eng::Vector2 size, float fontSize,
               eng::Color color = eng::Color::white()) {
    return popup_layout::CentredLabel(parent, name, offset, size, fontSize, color);
}

eng::Image* Quad(eng::Transform* parent, const char* name, eng::Vector2 offset, eng::Vector2 size, eng::Color color) {
    eng::Image* image = popup_layout::AddImage(popup_layout::Place(name, parent, {0.5f, 0.5f}, offset, size), color);
    image->SetRaycastTarget(false);
    return image;
}

// The wheel's face: six wedges of alternating colours, wedge i centred on its segment.
void AddWedges(eng::Transform* wheel) {
    const eng::Color colours[2] = {eng::Color(0.95f, 0.78f, 0.25f, 1), eng::Color(0.85f, 0.35f, 0.3f, 1)};
    for (int i = 0; i < QV_LuckyWheel::kSegments; ++i) {
        eng::RectTransform* rect = popup_layout::Stretch("Wedge_" + std::to_string(i), wheel);
        eng::Image* wedge = popup_layout::AddImage(rect, colours[i % 2]);
        wedge->SetRaycastTarget(false);
        wedge->SetType(eng::ImageType::Filled);
        wedge->SetFillMethod(eng::FillMethod::Radial360);
        wedge->SetFillOrigin(eng::FillOrigin::RadialTop);
        wedge->SetFillClockwise(true);
        wedge->SetFillAmount(1.0f / QV_LuckyWheel::kSegments);
        // the fill covers 90 to 30 degrees; turned so that its middle is at 90 + 60 i
        rect->SetLocalEulerAngles({0, 0, QV_LuckyWheel::kSectorDegrees * i + QV_LuckyWheel::kSectorDegrees / 2});
    }
}

std::shared_ptr<eng::AnimationClipData> Clip(const char* name, float seconds) {
    return eng::AnimationClipData::Make(name, seconds);
}

}  // namespace

void QV_LuckyWheel::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, kSortingOrder);
        auto* popup = root.AddComponent<QV_LuckyWheel>();
        popup->TheResize = root.AddComponent<eng::CanvasGroup>();
        eng::Transform* top = root.transform();
        // the shade takes the presses that miss the box, so the battle below stays still
        popup_layout::AddImage(popup_layout::Stretch("Shade", top), eng::Color(0, 0, 0, 0.7f));
        eng::RectTransform* box = popup_layout::Place("Box", top, {0.5f, 0.5f}, {0, 0}, {680, 700});
        popup_layout::AddImage(box, eng::Color(0.12f, 0.16f, 0.26f, 0.95f));

        auto close = Clip(kCloseClip, 0.2f);
        auto* openAni = root.AddComponent<eng::Animation>();
        openAni->set_playAutomatically(false);
        auto open = Clip(kOpenClip, 0.25f);
        openAni->AddClip(open);
        openAni->AddClip(close);
        openAni->set_clip(open);
        popup->OpenAni = openAni;
        auto* openAni2 = box->gameObject()->AddComponent<eng::Animation>();
        openAni2->set_playAutomatically(false);
        auto open2 = Clip("LuckyWheel_On", 0.4f);
        openAni2->AddClip(open2);
        openAni2->AddClip(close);
        openAni2->set_clip(open2);
        popup->OpenAni2 = openAni2;
        popup->fakeClip = {close};

        // the top bar of the video wheel: gems, coins, energy with its bar
        eng::RectTransform* bar = popup_layout::Place("Top_Rect", box, {0.5f, 0.5f}, {0, 305}, {640, 60});
        popup_layout::AddImage(bar, eng::Color(0.06f, 0.08f, 0.14f, 1))->SetRaycastTarget(false);
        popup->Top_Rect = bar->gameObject();
        eng::Image* gemIcon = Quad(bar, "Top_GemIcon", {-285, 0}, {44, 44}, eng::Color(0.55f, 0.85f, 1.0f, 1));
        popup->Top_GemIcon = gemIcon;
        popup->Top_Gem = Label(bar, "Top_Gem", {-185, 0}, {150, 50}, 26, eng::Color(0.55f, 0.85f, 1.0f, 1));
        Quad(bar, "Top_CoinIcon", {-80, 0}, {44, 44}, eng::Color(1.0f, 0.85f, 0.3f, 1));
        popup->Top_Coin = Label(bar, "Top_Coin", {20, 0}, {150, 50}, 26, eng::Color(1.0f, 0.85f, 0.3f, 1));
        eng::RectTransform* energyBack = popup_layout::Place("EnergyBar", bar, {0.5f, 0.5f}, {215, 0}, {190, 36});
        popup_layout::AddImage(energyBack, eng::Color(0.05f, 0.07f, 0.12f, 1))->SetRaycastTarget(false);
        eng::Image* filled = popup_layout::AddImage(popup_layout::Stretch("Top_Energy_Bar", energyBack),
                                                    eng::Color(0.35f, 0.85f, 0.35f, 1));
        filled->SetRaycastTarget(false);
        filled->SetType(eng::ImageType::Filled);
        filled->SetFillMethod(eng::FillMethod::Horizontal);
        popup->Top_Energy_Bar = filled;
        popup->Top_Energy = Label(energyBack, "Top_Energy", {0, 0}, {190, 36}, 22);

        // the wheel with its six segments, and the pointer above it
        eng::RectTransform* rim = popup_layout::Place("Rim", box, {0.5f, 0.5f}, kWheelCentre, {kWheelSize + 24, kWheelSize + 24});
        popup_layout::AddImage(rim, eng::Color(0.35f, 0.22f, 0.12f, 1))->SetRaycastTarget(false);
        eng::RectTransform* wheel = popup_layout::Place("Wheel", box, {0.5f, 0.5f}, kWheelCentre, {kWheelSize, kWheelSize});
        popup->Wheel = wheel;
        AddWedges(wheel);
        for (int i = 0; i < kSegments; ++i) {
            const float degrees = 90.0f + kSectorDegrees * i;
            const float radians = degrees * 3.14159265f / 180.0f;
            const eng::Vector2 at{kRewardRadius * std::cos(radians), kRewardRadius * std::sin(radians)};
            eng::RectTransform* segment =
                popup_layout::Place("Segment_" + std::to_string(i), wheel, {0.5f, 0.5f}, at, {130, 150});
            // upright when it stands under the pointer
            segment->SetLocalEulerAngles({0, 0, degrees - 90.0f});
            popup->RewardIcon.push_back(Quad(segment, "RewardIcon", {0, 20}, {84, 84}, eng::Color::white()));
            popup->RewardText.push_back(Label(segment, "RewardText", {0, -48}, {130, 40}, 26));
        }
        Quad(box, "Pointer", {kWheelCentre.x, kWheelCentre.y + kWheelSize / 2 + 8}, {36, 48},
             eng::Color(0.95f, 0.95f, 0.95f, 1));

        // the hub of the wheel is the spin button; it does not turn with the wheel
        eng::Handle<QV_LuckyWheel> self = popup;
        eng::RectTransform* hub = popup_layout::Place("SpinBtn", box, {0.5f, 0.5f}, kWheelCentre, {130, 130});
        popup->SpinBtn = popup_layout::AddButton(hub, eng::Color(0.25f, 0.6f, 0.3f, 1));
        popup->SpinBtn->onClick.AddListener([self] {
            if (self) self->PressStart();
        });
        eng::RectTransform* videoSign = popup_layout::Place("Ads_Group", hub, {0.5f, 0.5f}, {0, 0}, {130, 130});
        popup->Ads_Group = videoSign->gameObject();
        popup->Ads_TimeLeft = Label(videoSign, "Ads_TimeLeft", {0, 0}, {120, 44}, 28);
        eng::RectTransform* off = popup_layout::Place("SpinBtnOff", box, {0.5f, 0.5f}, kWheelCentre, {130, 130});
        popup_layout::AddImage(off, eng::Color(0.35f, 0.35f, 0.35f, 1));
        Label(off, "Spinning", {0, 0}, {124, 44}, 20)->SetText(Text(kSpinningText));
        popup->SpinBtnOff = off->gameObject();
        popup->SpinBtnOff->SetActive(false);

        // under the wheel on the video wheel: the spins left today, and its exit
        eng::RectTransform* left = popup_layout::Place("Ads_Group2", box, {0.5f, 0.5f}, {0, -262}, {420, 38});
        popup->Ads_Group2 = left->gameObject();
        Label(left, "VideoCaption", {-60, 0}, {290, 38}, 24)->SetText(Text(kVideoText));
        popup->Ads_TimeLeft2 = Label(left, "Ads_TimeLeft2", {150, 0}, {110, 38}, 26);
        popup->GemExit = popup_layout::AddButton(popup_layout::Place("GemExit", box, {0.5f, 0.5f}, {0, -315}, {200, 52}),
                                                 eng::Color(0.55f, 0.25f, 0.25f, 1), Text(kCloseText));
        popup->GemExit->onClick.AddListener([self] {
            if (self) self->Exit();
        });
        popup->GemExit->gameObject()->SetActive(false);
        popup->Ads_Group->SetActive(false);
        popup->Ads_Group2->SetActive(false);
    });
}
