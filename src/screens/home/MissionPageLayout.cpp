#include "screens/home/MissionPageLayout.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/EventTrigger.h"
#include "data/text/FontPro.h"
#include "data/text/GameLanguageManager.h"
#include "screens/home/QV_BattlePassPage.h"
#include "screens/home/QV_DrawTreasureBox.h"
#include "screens/home/QV_MapLandscape.h"
#include "screens/home/QV_MissionAreaSelector.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/home/QV_SimRankingPage.h"
#include "screens/ui/QV_PopBaseLayout.h"

namespace mission_page {

namespace {

using eng::Color;
using eng::TextAnchor;
using eng::Vector2;
using popup_layout::AddButton;
using popup_layout::AddImage;
using popup_layout::Place;
using popup_layout::Stretch;

const Color kPlate{0.05f, 0.07f, 0.12f, 0.72f};
const Color kCard{0.08f, 0.10f, 0.16f, 0.97f};
const Color kStartFace{0.96f, 0.70f, 0.16f, 1.0f};
const Color kNormalFace{0.30f, 0.62f, 0.92f, 1.0f};
const Color kDarkFace{0.42f, 0.20f, 0.55f, 1.0f};
const Color kStepFace{0.18f, 0.22f, 0.32f, 0.92f};
const Color kConfirmFace{0.28f, 0.72f, 0.35f, 1.0f};
const Color kLockFace{0.0f, 0.0f, 0.0f, 0.62f};
const Color kGold{1.0f, 0.88f, 0.45f, 1.0f};
constexpr float kSwitchSeconds = 0.25f;
// The doors' captions.
constexpr int kRaidCaption = 240001;
constexpr int kMazeCaption = 240002;
constexpr int kFishGameCaption = 240003;
constexpr int kXmasTowerCaption = 240017;
constexpr int kEventCaption = 240005;
constexpr int kTimeAttackCaption = 240006;
constexpr int kEventWeekCaption = 240007;
constexpr int kLuckyWalkCaption = 240008;
constexpr int kOfflineCaption = 240010;
constexpr int kPackageCaption = 240022;
constexpr int kSettingCaption = 240013;
constexpr int kDailyCaption = 240014;
constexpr int kInviteCaption = 240015;
constexpr int kLoginCaption = 240016;
constexpr int kLockedCaption = 240018;
constexpr int kTowerCaption = 240009;
constexpr int kAchievementCaption = 240011;
constexpr float kFallbackSeconds = 0.25f;

FontPro* Label(eng::RectTransform* rect, float size, TextAnchor alignment, Color color = Color::white()) {
    return popup_layout::AddFontLabel(rect, size, alignment, color);
}

FontPro* Caption(eng::RectTransform* parent, const std::string& text, float size, Color color = Color::white()) {
    FontPro* label = Label(Stretch("Caption", parent), size, TextAnchor::MiddleCenter, color);
    label->SetText(text);
    return label;
}

eng::GameObject* Hidden(eng::GameObject* object) {
    object->SetActive(false);
    return object;
}

// A placeholder of an entry button or status panel: present under its own name and hidden
// until the page's entry rules show it.
eng::RectTransform* HiddenRect(eng::Transform* parent, const std::string& name) {
    eng::RectTransform* rect = Place(name, parent, {0.5f, 0.5f}, {0, 0}, {120, 120});
    Hidden(rect->gameObject());
    return rect;
}

eng::Button* HiddenButton(eng::Transform* parent, const std::string& name) {
    eng::RectTransform* rect = HiddenRect(parent, name);
    eng::Button* button = AddButton(rect, kStepFace);
    Caption(rect, name, 18);
    return button;
}

FontPro* HiddenLabel(eng::Transform* parent, const std::string& name) {
    return Label(HiddenRect(parent, name), 22, TextAnchor::MiddleCenter);
}

const Color kDoorFace{0.14f, 0.26f, 0.44f, 0.95f};
const Color kHintDot{0.92f, 0.16f, 0.16f, 1.0f};
constexpr Vector2 kDoorSize{86, 72};
// One door's cell: the door and the gap around it.
constexpr Vector2 kDoorCell{88, 78};

// The doors stand in slots around the start button, kept clear of the area plate, the reach
// dots, the status panels on the side edges and the start button with its toggle. A landscape
// window has room beside the middle: two columns on each side between the side panels and the
// plate. An upright one has it above and below the side panels: rows across the page.
class DoorDeck final : public eng::Behaviour {
public:
    std::vector<eng::Handle<eng::RectTransform>> slots;

protected:
    void LateUpdate() override {
        auto* own = eng::RectTransform::Of(transform());
        if (!own) return;
        const eng::Rect room = own->rect();
        if (room.width <= 0 || room.height <= 0) return;
        // only the doors shown take a place, so that the shown ones stand together
        std::vector<bool> shown;
        for (const auto& slot : slots) shown.push_back(slot && ShowsADoor(*slot));
        if (room.width == laidWidth_ && room.height == laidHeight_ && shown == laidShown_) return;
        laidWidth_ = room.width;
        laidHeight_ = room.height;
        laidShown_ = shown;
        const float w = room.width, h = room.height;
        struct Band {
            float left, bottom, right, top;
        };
        std::vector<Band> bands;
        if (w >= h) {
            // beside the side panels (to 220 from each edge) and short of the reach dots, the
            // plate and the start button (all within 236 either side of the middle), from the
            // pager's tabs to the banner: the doors of a player who has come far take six rows
            const float inner = w / 2 - 236;
            bands.push_back({226, 110, std::min(226 + 2 * kDoorCell.x, inner), h - 110});
            bands.push_back({std::max(w - 226 - 2 * kDoorCell.x, w - inner), 110, w - 226, h - 110});
        } else {
            // above the side panels (their top 95 over the middle) up to the reach dots, and
            // below them (their bottom 135 under it) down to the start button
            bands.push_back({16, h / 2 + 100, w - 16, h - 340});
            bands.push_back({16, 262, w - 16, h / 2 - 140});
        }
        std::vector<eng::RectTransform*> placed;
        for (size_t i = 0; i < slots.size(); ++i) {
            if (shown[i]) placed.push_back(slots[i].get());
        }
        size_t next = 0;
        Vector2 last{w / 2, h / 2};
        for (const Band& band : bands) {
            const int cols = static_cast<int>((band.right - band.left) / kDoorCell.x);
            const int rows = static_cast<int>((band.top - band.bottom) / kDoorCell.y);
            if (cols <= 0 || rows <= 0) continue;
            const float x0 = band.left + (band.right - band.left - static_cast<float>(cols) * kDoorCell.x) / 2;
            for (int row = 0; row < rows && next < placed.size(); ++row) {
                for (int col = 0; col < cols && next < placed.size(); ++col) {
                    eng::RectTransform* slot = placed[next++];
                    last = {x0 + (static_cast<float>(col) + 0.5f) * kDoorCell.x,
                            band.top - (static_cast<float>(row) + 0.5f) * kDoorCell.y};
                    slot->SetAnchors({0, 0}, {0, 0});
                    slot->SetAnchoredPosition(last);
                }
            }
        }
        // a window too small for every door stacks the rest on the last slot, clear of the
        // backdrop's middle
        for (; next < placed.size(); ++next) placed[next]->SetAnchoredPosition(last);
    }

private:
    static bool ShowsADoor(const eng::RectTransform& slot) {
        for (int i = 0; i < slot.childCount(); ++i) {
            if (slot.GetChild(i)->gameObject()->activeSelf()) return true;
        }
        return false;
    }

    float laidWidth_ = -1, laidHeight_ = -1;
    std::vector<bool> laidShown_;
};

// A door: a plate under its object name with its caption, its Button calling `press`.
eng::RectTransform* Door(eng::Transform* parent, const char* name, int captionText, Color face,
                         std::function<void()> press) {
    eng::RectTransform* rect = Place(name, parent, {0.5f, 0.5f}, {0, 0}, kDoorSize);
    AddButton(rect, face)->onClick.AddListener(std::move(press));
    FontPro* caption = Label(Place("Caption", rect, {0.5f, 0.5f}, {0, 4}, {kDoorSize.x - 4, kDoorSize.y - 14}), 15,
                             TextAnchor::MiddleCenter);
    caption->SetText(GameLanguageManager::GetStringById(captionText));
    return rect;
}

// A locked face lying over its door's slot: the door's caption and "Locked" on a dark plate.
eng::RectTransform* LockedDoor(eng::Transform* slot, const char* name, int captionText, std::function<void()> press) {
    eng::RectTransform* rect = Door(slot, name, captionText, kLockFace, std::move(press));
    FontPro* lock = Label(Place("Lock", rect, {0.5f, 0.0f}, {0, 12}, {kDoorSize.x - 6, 22}), 15,
                          TextAnchor::MiddleCenter, kGold);
    lock->SetText(GameLanguageManager::GetStringById(kLockedCaption));
    return rect;
}

// A small red dot on the top right corner of a door, hidden until its hint rule shows it.
eng::GameObject* HintDot(eng::Transform* door, const char* name) {
    eng::RectTransform* dot = Place(name, door, {1.0f, 1.0f}, {-8, -8}, {22, 22});
    AddImage(dot, kHintDot)->SetRaycastTarget(false);
    return Hidden(dot->gameObject());
}

// An empty slot holding a door and its locked face in one place.
eng::RectTransform* Slot(DoorDeck& deck, const char* doorName) {
    eng::RectTransform* slot =
        Place(std::string(doorName) + "_Slot", deck.transform(), {0.0f, 0.0f}, {0, 0}, kDoorSize);
    deck.slots.push_back(slot);
    return slot;
}

// The entry buttons (doors) of the page with their locked faces and hint marks; the page's
// rules show them. Doors the rules do not cover stay shown.
void BuildLaterPanels(QV_MissionPanel& page, eng::Transform* root) {
    eng::Handle<QV_MissionPanel> self = &page;
    auto call = [self](void (QV_MissionPanel::*handler)()) {
        return [self, handler] {
            if (self) (self.get()->*handler)();
        };
    };
    auto object = [&](const char* name) { return HiddenRect(root, name)->gameObject(); };
    page.currentMissionName = HiddenLabel(root, "currentMissionName");
    page.GiftFinger = object("GiftFinger");

    eng::RectTransform* deckRect = Stretch("Doors", root);
    auto* deck = deckRect->gameObject()->AddComponent<DoorDeck>();
    auto door = [&](const char* name, int text, void (QV_MissionPanel::*handler)()) {
        return Door(Slot(*deck, name), name, text, kDoorFace, call(handler));
    };

    eng::RectTransform* raid = door("RaidBtn", kRaidCaption, &QV_MissionPanel::OnClickRaid);
    auto* raidBox = raid->gameObject()->AddComponent<SuperBoxData>();
    raidBox->Obj2 = Place("Timer", raid, {0.5f, 0.0f}, {0, 12}, {kDoorSize.x, 22})->gameObject();
    raidBox->FontPro2 = Label(Stretch("TimerLabel", raidBox->Obj2->transform()), 15, TextAnchor::MiddleCenter, kGold);
    raidBox->FontPro2->SetText("00:00:00");
    page.RaidBtn = raidBox;
    Hidden(raid->gameObject());

    door("Maze_Btn", kMazeCaption, &QV_MissionPanel::OnClickMaze);
    door("FishGame_Btn", kFishGameCaption, &QV_MissionPanel::OnClickFishGame);
    page.Tower_Btn = door("Tower_Btn", kTowerCaption, &QV_MissionPanel::OnClickUnlimitedTower);
    page.UnlimitedTowerHints = HintDot(page.Tower_Btn.get(), "UnlimitedTowerHints");
    page.XmasTower_Btn = door("XmasTower_Btn", kXmasTowerCaption, &QV_MissionPanel::OnClickXmas);
    page.XmasTowerHints = HintDot(page.XmasTower_Btn.get(), "XmasTowerHints");

    eng::RectTransform* events = door("EventBtn", kEventCaption, &QV_MissionPanel::OnClickEventMenu);
    page.EventBtn = Hidden(events->gameObject());
    page.Event_Hints = HintDot(events, "Event_Hints");
    page.EventBtn_Locked = Hidden(
        LockedDoor(events->parent(), "EventBtn_Locked", kEventCaption, call(&QV_MissionPanel::OnClickEventMenuLocked))
            ->gameObject());
    door("TimeAttack_Btn", kTimeAttackCaption, &QV_MissionPanel::OnClickTimeAttackMenu);
    eng::RectTransform* week = door("EventWeek_Btn", kEventWeekCaption, &QV_MissionPanel::OnClickSpecialDayMenu);
    page.EventWeek_Btn = Hidden(week->gameObject());
    page.EventWeek_Hints = HintDot(week, "EventWeek_Hints");
    eng::RectTransform* walk = door("LuckyWalkBtn", kLuckyWalkCaption, &QV_MissionPanel::OnClickLuckyWalkMenu);
    page.LuckyWalkBtn = Hidden(walk->gameObject());
    page.LuckyWalk_Hints = HintDot(walk, "LuckyWalk_Hints");
    page.LuckyWalkBtn_Locked = Hidden(LockedDoor(walk->parent(), "LuckyWalkBtn_Locked", kLuckyWalkCaption,
                                                 call(&QV_MissionPanel::OnClickLuckyWalkLocked))
                                          ->gameObject());

    page.OfflineReward = door("OfflineReward", kOfflineCaption, &QV_MissionPanel::PressOffline);
    page.offineHints = HintDot(page.OfflineReward.get(), "offineHints");
    Hidden(page.OfflineReward->gameObject());
    eng::RectTransform* package = door("SideB_Package_Btn", kPackageCaption, &QV_MissionPanel::PressPackage);
    page.SideB_Package_Btn = package->gameObject()->GetComponent<eng::Button>();
    page.packageHints = HintDot(package, "packageHints");
    eng::RectTransform* daily = door("Daily_Btn", kDailyCaption, &QV_MissionPanel::PressDaily);
    page.dailyHints = HintDot(daily, "dailyHints");
    door("Achievement_Btn", kAchievementCaption, &QV_MissionPanel::PressAchievement);
    page.Invite_Btn = door("Invite_Btn", kInviteCaption, &QV_MissionPanel::PressInvite);
    eng::RectTransform* setting = door("SideB_Setting_Btn", kSettingCaption, &QV_MissionPanel::PressOption);
    page.SideB_Setting_Btn = setting->gameObject()->GetComponent<eng::Button>();
    eng::RectTransform* login = door("Facebook_Btn", kLoginCaption, &QV_MissionPanel::PressFB);
    page.Facebook_Btn = Hidden(login->gameObject());
    page.FacebookHint = HintDot(login, "FacebookHint");

    // the marks of the status panels, pinned on them once they are built
    page.BattlePassHints = object("BattlePassHints");
    page.rankingHints = object("rankingHints");

    // the regional side bar's faces: no rule shows them
    page.SideB_Package = HiddenRect(root, "SideB_Package");
    page.SideB_Login = HiddenRect(root, "SideB_Login");
    page.SideB_OffRe = HiddenRect(root, "SideB_OffRe");
    page.SideB_Setting = HiddenRect(root, "SideB_Setting");
    page.SideB_Login_Btn = HiddenButton(root, "SideB_Login_Btn");
    page.SideB_OffRe_Btn = HiddenButton(root, "SideB_OffRe_Btn");
}

// Pins a mark built with the doors on the top right corner of a status panel.
void PinMark(const eng::Handle<eng::GameObject>& mark, eng::Transform* panel) {
    if (!mark || !panel) return;
    auto* rect = eng::RectTransform::Of(mark->transform());
    rect->SetParent(panel, false);
    rect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({22, 22});
    rect->SetAnchoredPosition({-8, -8});
    AddImage(rect, kHintDot)->SetRaycastTarget(false);
}

void PinStatusMarks(QV_MissionPanel& page) {
    PinMark(page.BattlePassHints, page.BP_Rect.get());
    PinMark(page.rankingHints, page.Ranking_Btn.get());
}

const Color kDotFace{0.25f, 0.28f, 0.36f, 1.0f};
const Color kDotGreen{0.30f, 0.85f, 0.40f, 1.0f};
const Color kBarBack{0.0f, 0.0f, 0.0f, 0.55f};
const Color kBarFill{0.95f, 0.62f, 0.18f, 1.0f};

eng::Image* Fill(eng::RectTransform* rect, Color color) {
    eng::Image* bar = AddImage(rect, color);
    bar->SetType(eng::ImageType::Filled);
    bar->SetFillMethod(eng::FillMethod::Horizontal);
    bar->SetRaycastTarget(false);
    return bar;
}

// The status panels: the battle pass tier and kills, the player's rank and the reach dots with
// the gift, always shown; the treasure box being opened, shown by the entry rules.
void BuildStatusPanels(QV_MissionPanel& page, eng::Transform* root) {
    eng::Handle<QV_MissionPanel> self = &page;

    // the battle pass on the left edge at mid height, clear of the area plate and the start
    // button in a landscape and an upright window: tier, crown, kills and their bar
    eng::RectTransform* bp = Place("BP_Rect", root, {0.0f, 0.5f}, {115, 40}, {210, 110});
    page.BP_Rect = bp;
    page.BP_Btn = AddButton(bp, kPlate);
    page.BP_Btn->onClick.AddListener([] { QV_BattlePassPage::instance()->Setup(); });
    page.BP_Crown = AddImage(Place("BP_Crown", bp, {0.0f, 1.0f}, {32, -32}, {48, 48}), Color::white());
    page.BP_Crown->SetRaycastTarget(false);
    page.BP_Tier = Label(Place("BP_Tier", bp, {0.0f, 1.0f}, {120, -32}, {120, 48}), 34, TextAnchor::MiddleCenter, kGold);
    page.BP_Tier->SetText("0");
    AddImage(Place("BP_KillBarBack", bp, {0.5f, 0.0f}, {0, 30}, {190, 36}), kBarBack)->SetRaycastTarget(false);
    page.BP_KillBar = Fill(Place("BP_KillBar", bp, {0.5f, 0.0f}, {0, 30}, {186, 32}), kBarFill);
    page.BP_Kill = Label(Place("BP_Kill", bp, {0.5f, 0.0f}, {0, 30}, {190, 36}), 24, TextAnchor::MiddleCenter);
    page.BP_Kill->SetText("0/50");

    // the treasure box under it: a box waiting, the one opening with its time, the ready mark
    eng::RectTransform* tb = Place("DrawTreasureBoxBtn", root, {0.0f, 0.5f}, {115, -80}, {210, 110});
    page.DrawTreasureBoxBtn = tb->gameObject();
    AddButton(tb, kPlate)->onClick.AddListener([] { QV_DrawTreasureBox::instance()->ShowPage(); });
    eng::RectTransform* haveBox = Place("TB_HaveBoxIcon", tb, {0.5f, 0.5f}, {0, 12}, {64, 64});
    AddImage(haveBox, kBarFill)->SetRaycastTarget(false);
    page.TB_HaveBoxIcon = Hidden(haveBox->gameObject());
    eng::RectTransform* canGet = Place("TB_CanGet", tb, {1.0f, 1.0f}, {-18, -18}, {28, 28});
    AddImage(canGet, Color(0.9f, 0.2f, 0.2f, 1.0f))->SetRaycastTarget(false);
    page.TB_CanGet = Hidden(canGet->gameObject());
    eng::RectTransform* opening = Stretch("TB_OpeningGroup", tb);
    page.TB_OpeningGroup = Hidden(opening->gameObject());
    AddImage(Place("TB_OpeningBarBack", opening, {0.5f, 0.0f}, {0, 30}, {190, 36}), kBarBack)->SetRaycastTarget(false);
    page.TB_OpeningBarIcon = Fill(Place("TB_OpeningBarIcon", opening, {0.5f, 0.0f}, {0, 30}, {186, 32}), kBarFill);
    page.TB_OpeningTime =
        Label(Place("TB_OpeningTime", opening, {0.5f, 0.0f}, {0, 30}, {190, 36}), 24, TextAnchor::MiddleCenter);
    page.TB_OpeningTime->SetText("00:00:00");
    Hidden(tb->gameObject());

    // the ranking on the right edge at mid height: the player's icon and rank
    eng::RectTransform* rank = Place("Ranking_Btn", root, {1.0f, 0.5f}, {-115, 40}, {210, 110});
    page.Ranking_Btn = rank;
    AddButton(rank, kPlate)->onClick.AddListener([] { QV_SimRankingPage::instance()->Setup(); });
    page.playerIcon = AddImage(Place("playerIcon", rank, {0.0f, 0.5f}, {50, 0}, {72, 72}), Color::white());
    page.playerIcon->SetRaycastTarget(false);
    page.ranking = Label(Place("ranking", rank, {1.0f, 0.5f}, {-60, 0}, {110, 60}), 36, TextAnchor::MiddleCenter, kGold);
    page.ranking->SetText("1");

    // the reach dots under the area plate: the best stage, eight dots lit from the left, the
    // marker on the dot reached, and the gift at the end
    eng::RectTransform* dots = Place("ReachDots", root, {0.5f, 1.0f}, {0, -300}, {460, 70});
    AddImage(dots, kPlate)->SetRaycastTarget(false);
    page.bestResult = Label(Place("bestResult", dots, {0.0f, 0.5f}, {32, 0}, {56, 50}), 28, TextAnchor::MiddleCenter, kGold);
    page.bestResult->SetText("0");
    for (int i = 0; i < QV_MissionPanel::kDotCount; ++i) {
        eng::RectTransform* point =
            Place(eng::Format("Dot_Point{0}", i), dots, {0.0f, 0.5f}, {84.0f + 40.0f * static_cast<float>(i), 0}, {24, 24});
        AddImage(point, kDotFace)->SetRaycastTarget(false);
        page.Dot_Point.push_back(point);
        eng::RectTransform* green = Stretch(eng::Format("Dot_Green{0}", i), point);
        AddImage(green, kDotGreen)->SetRaycastTarget(false);
        Hidden(green->gameObject());
        page.Dot_Green.push_back(green);
    }
    page.Dot_Progress = Place("Dot_Progress", page.Dot_Point[0].get(), {0.5f, 0.5f}, {0, 0}, {34, 34});
    AddImage(page.Dot_Progress.get(), Color(1, 1, 1, 0.9f))->SetRaycastTarget(false);
    eng::RectTransform* gift = Place("Gift_Progress", dots, {1.0f, 0.5f}, {-45, 0}, {70, 64});
    page.Gift_Progress = gift;
    AddButton(gift, Color(1, 1, 1, 0))->onClick.AddListener([self] {
        if (self) self->OnClickTreasureBox();
    });
    page.Gift_Close = Stretch("Gift_Close", gift);
    AddImage(page.Gift_Close.get(), Color(0.75f, 0.35f, 0.20f, 1.0f))->SetRaycastTarget(false);
    page.Gift_Open = Stretch("Gift_Open", gift);
    AddImage(page.Gift_Open.get(), kGold)->SetRaycastTarget(false);
    Hidden(page.Gift_Open->gameObject());
    page.Gift_CloseTick = Place("Gift_CloseTick", gift, {1.0f, 1.0f}, {-8, -8}, {22, 22});
    AddImage(page.Gift_CloseTick.get(), Color(0.9f, 0.2f, 0.2f, 1.0f))->SetRaycastTarget(false);
    Hidden(page.Gift_CloseTick->gameObject());
}

std::shared_ptr<eng::AnimationClipData> Clip(const char* name, float seconds) {
    return eng::AnimationClipData::Make(name, seconds);
}

}  // namespace

QV_MissionPanel* BuildMissionPanel(eng::Transform* parent) {
    eng::RectTransform* root = Stretch("MissionPanel", parent);
    auto* page = root->gameObject()->AddComponent<QV_MissionPanel>();
    eng::Handle<QV_MissionPanel> self = page;

    auto* animations = root->gameObject()->AddComponent<eng::Animation>();
    animations->set_playAutomatically(false);
    animations->AddClip(Clip(QV_MissionPanel::kGoSwitchAreaClip, kSwitchSeconds));
    animations->AddClip(Clip(QV_MissionPanel::kBackSwitchAreaClip, kSwitchSeconds));
    page->animations = animations;

    // the touch area over the backdrop, between the banner and the start button; first, so
    // that everything else of the page lies over it
    eng::RectTransform* touch = Stretch("ChangeSceneTouchScreen", root);
    touch->SetAnchors({0.0f, 0.28f}, {1.0f, 0.80f});
    page->ChangeSceneTouchScreen = AddButton(touch, Color(1, 1, 1, 0));
    page->ChangeSceneTouchScreen->onClick.AddListener([self] {
        if (self) self->OnClickAreaBackground();
    });

    // area number and reach text, centred under the banner
    eng::RectTransform* plate = Place("AreaPlate", root, {0.5f, 1.0f}, {0, -190}, {420, 120});
    AddImage(plate, kPlate)->SetRaycastTarget(false);
    eng::RectTransform* areaRect = Place("currentAreaId", plate, {0.5f, 1.0f}, {0, -36}, {400, 60});
    page->currentAreaId = Label(areaRect, 44, TextAnchor::MiddleCenter, kGold);
    page->currentAreaId->SetText(GameLanguageManager::GetStringById(2101) + " 1");
    eng::RectTransform* reachRect = Place("ST_StageReach", plate, {0.5f, 0.0f}, {0, 30}, {400, 44});
    page->ST_StageReach = Label(reachRect, 30, TextAnchor::MiddleCenter);
    page->ST_StageReach->SetText(GameLanguageManager::GetStringById(2105) + " : 0/40");

    // the start button, centred above the pager's tabs
    eng::RectTransform* start = Place("StartButton", root, {0.5f, 0.0f}, {0, 200}, {320, 112});
    page->StartButton = AddButton(start, kStartFace);
    Caption(start, GameLanguageManager::GetStringById(241032), 46, Color(0.18f, 0.10f, 0.02f, 1.0f));
    page->StartButton->onClick.AddListener([self] {
        if (self) self->OnClickMissionStart();
    });

    // the dark-mode toggle beside it, one face per mode
    eng::RectTransform* toggle = Place("DarkModeBtn", root, {1.0f, 0.0f}, {-100, 200}, {140, 112});
    eng::Button* toggleButton = AddButton(toggle, Color(1, 1, 1, 0));
    toggleButton->onClick.AddListener([self] {
        if (self) self->OnClickDarkMode();
    });
    page->DarkModeBtn = toggle->gameObject();
    eng::RectTransform* normalFace = Stretch("DarkModeBtn_Normal", toggle);
    AddImage(normalFace, kNormalFace)->SetRaycastTarget(false);
    Caption(normalFace, GameLanguageManager::GetStringById(2101), 26);
    page->DarkModeBtn_Normal = normalFace->gameObject();
    eng::RectTransform* darkFace = Stretch("DarkModeBtn_Dark", toggle);
    AddImage(darkFace, kDarkFace)->SetRaycastTarget(false);
    Caption(darkFace, GameLanguageManager::GetStringById(210023), 26);
    page->DarkModeBtn_Dark = darkFace->gameObject();
    Hidden(darkFace->gameObject());
    // shown from the fourth normal area reached on
    Hidden(toggle->gameObject());

    eng::RectTransform* later = Stretch("EntriesAndPanels", root);
    BuildLaterPanels(*page, later);
    BuildStatusPanels(*page, Stretch("StatusPanels", root));
    PinStatusMarks(*page);
    return page;
}

QV_MissionAreaSelector* BuildAreaSelector(eng::Transform* parent, QV_MissionPanel* page) {
    eng::RectTransform* root = Stretch("MissionAreaSelector", parent);
    // built inactive: the panel's waking needs its widgets in place, and it opens on a press
    root->gameObject()->SetActive(false);
    auto* selector = root->gameObject()->AddComponent<QV_MissionAreaSelector>();
    eng::Handle<QV_MissionAreaSelector> self = selector;
    eng::Handle<QV_MissionPanel> owner = page;
    if (page) page->areaSelector = selector;

    auto* animations = root->gameObject()->AddComponent<eng::Animation>();
    animations->set_playAutomatically(false);
    auto shown = Clip("MissionPanel_Show", 0.2f);
    animations->AddClip(shown);
    animations->set_clip(shown);
    auto fallback = Clip(QV_MissionAreaSelector::kFallbackClip, kFallbackSeconds);
    fallback->AddEvent(kFallbackSeconds, "DisableObject");
    animations->AddClip(fallback);
    selector->animations = animations;

    // the dimmed screen takes the sideways drags that step through the areas
    eng::Image* dim = AddImage(Stretch("Dim", root), Color(0, 0, 0, 0.35f));
    auto* drags = dim->gameObject()->AddComponent<eng::EventTrigger>();
    drags->AddListener(eng::EventKind::BeginDrag, [owner](const eng::BaseEventData& data) {
        if (owner) owner->BeginDrag(static_cast<const eng::PointerEventData&>(data));
    });
    drags->AddListener(eng::EventKind::Drag, [](const eng::BaseEventData&) {});
    drags->AddListener(eng::EventKind::EndDrag, [owner](const eng::BaseEventData& data) {
        if (owner) owner->EngDrag(static_cast<const eng::PointerEventData&>(data));
    });

    // the card: picture, number, name, description and its buttons, narrow enough for a
    // portrait window and low enough for a landscape one
    eng::RectTransform* card = Place("Card", root, {0.5f, 0.5f}, {0, 10}, {560, 540});
    AddImage(card, kCard)->SetRaycastTarget(false);
    eng::RectTransform* picture = Place("LockedLandscapeImage1", card, {0.5f, 1.0f}, {0, -155}, {500, 270});
    selector->LockedLandscapeImage1 = AddImage(picture, Color::white());
    selector->LockedLandscapeImage1->SetPreserveAspect(true);
    selector->LockedLandscapeImage1->SetRaycastTarget(false);
    selector->areaIdLabel = Label(Place("areaIdLabel", card, {0.5f, 0.0f}, {0, 225}, {520, 50}), 40,
                                  TextAnchor::MiddleCenter, kGold);
    selector->areaName = Label(Place("areaName", card, {0.5f, 0.0f}, {0, 180}, {520, 40}), 30, TextAnchor::MiddleCenter);
    selector->areaDescription =
        Label(Place("areaDescription", card, {0.5f, 0.0f}, {0, 125}, {520, 64}), 22, TextAnchor::MiddleCenter);

    // the lock: the locked area's picture under a shade, and the area to clear first
    eng::RectTransform* locked = Stretch("lockedPart", picture);
    selector->LockedLandscapeImage2 = AddImage(locked, Color(0.45f, 0.45f, 0.50f, 1.0f));
    selector->LockedLandscapeImage2->SetPreserveAspect(true);
    selector->LockedLandscapeImage2->SetRaycastTarget(false);
    eng::RectTransform* shade = Stretch("lockedPart2", picture);
    AddImage(shade, kLockFace)->SetRaycastTarget(false);
    selector->lockedLabel = Label(Stretch("lockedLabel", shade), 34, TextAnchor::MiddleCenter);
    selector->lockedPart = locked->gameObject();
    selector->lockedPart2 = shade->gameObject();

    eng::RectTransform* confirm = Place("selectButton", card, {0.5f, 0.0f}, {0, 55}, {220, 80});
    AddButton(confirm, kConfirmFace)->onClick.AddListener([self] {
        if (self) self->ConfirmEnter();
    });
    Caption(confirm, GameLanguageManager::GetStringById(210095), 38);
    selector->selectButton = confirm->gameObject();

    eng::RectTransform* prev = Place("prevButton", card, {0.0f, 0.0f}, {75, 55}, {110, 80});
    AddButton(prev, kStepFace)->onClick.AddListener([self] {
        if (self) self->ClickPrev();
    });
    Caption(prev, "<", 56);
    selector->prevButton = prev->gameObject();
    eng::RectTransform* next = Place("nextButton", card, {1.0f, 0.0f}, {-75, 55}, {110, 80});
    AddButton(next, kStepFace)->onClick.AddListener([self] {
        if (self) self->ClickNext();
    });
    Caption(next, ">", 56);
    selector->nextButton = next->gameObject();

    // closing without a choice keeps the area the page shows
    eng::RectTransform* close = Place("Close", root, {1.0f, 1.0f}, {-80, -180}, {100, 100});
    AddButton(close, kStepFace)->onClick.AddListener([owner] {
        if (owner) owner->OnClickExitSelectArea();
    });
    Caption(close, "X", 52);
    return selector;
}

QV_MapLandscape* BuildBackdrop(eng::Transform* parent) {
    eng::RectTransform* root = Stretch("MapLandscape", parent);
    // built inactive: showing the backdrop loads its landscape, which needs the folder in place
    root->gameObject()->SetActive(false);
    auto* backdrop = root->gameObject()->AddComponent<QV_MapLandscape>();

    // the picture of the area, which the pages laid over the backdrop copy; the backdrop itself
    // draws the 3D landscape, so its picture stays hidden behind it
    eng::RectTransform* picture = Stretch("landscapeImage1", root);
    backdrop->landscapeImage1 = AddImage(picture, Color::white());
    backdrop->landscapeImage1->SetPreserveAspect(true);
    backdrop->landscapeImage1->SetRaycastTarget(false);
    Hidden(picture->gameObject());

    // the 3D landscape stands apart from the interface, seen by its own camera only; the camera
    // draws first, so the interface lies over it
    eng::GameObject* folder = eng::GameObject::Create("landscape3DFolder");
    folder->transform()->SetPosition({0.0f, -1000.0f, 0.0f});
    backdrop->landscape3DFolder = folder;
    eng::GameObject* cameraObject = eng::GameObject::Create("LandscapeCamera", folder->transform());
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->set_cullingMask(1 << QV_MapLandscape::LandscapeLayer());
    camera->set_depth(kBackdropCameraDepth);
    camera->clearFlags = eng::CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.46f, 0.66f, 0.86f, 1.0f);
    camera->set_fieldOfView(40.0f);
    cameraObject->transform()->SetLocalPosition({0.0f, 9.0f, -14.0f});
    cameraObject->transform()->LookAt(folder->transform()->position() + eng::Vector3(0.0f, 0.5f, 0.0f));
    // a sun of its own, lighting the landscape only
    eng::GameObject* sunObject = eng::GameObject::Create("LandscapeSun", folder->transform());
    sunObject->transform()->SetLocalRotation(eng::Quaternion::Euler(50.0f, -30.0f, 0.0f));
    auto* sun = sunObject->AddComponent<eng::Light>();
    sun->cullingMask = 1 << QV_MapLandscape::LandscapeLayer();
    sun->intensity = 1.1f;

    auto controller = std::make_shared<eng::AnimatorController>("MapLandscape");
    eng::AnimatorControllerLayer& layer = controller->AddLayer("Base Layer");
    layer.AddState("Idle");
    controller->AddParameter("Fast", eng::AnimatorControllerParameterType::Trigger);
    layer.AddState("Fast");
    layer.AddAnyStateTransition("Fast").If("Fast").CanTransitionToSelf(false);
    for (int pageNumber = 1; pageNumber <= 5; ++pageNumber) {
        const std::string trigger = std::to_string(pageNumber);
        const std::string state = "Page" + trigger;
        controller->AddParameter(trigger, eng::AnimatorControllerParameterType::Trigger);
        layer.AddState(state);
        layer.AddAnyStateTransition(state).If(trigger).CanTransitionToSelf(false);
    }
    backdrop->AniController = root->gameObject()->AddComponent<eng::Animator>(controller);

    root->gameObject()->SetActive(true);
    return backdrop;
}

}  // namespace mission_page
