/*
 * Lets the player collect an already cleared area's rewards again without a battle, through a page
 * with one cell per area. The state that counts is kept in the profile: a map from area to raids
 * done, in which a missing area is locked. Setup fills the cells, and filling first enters newly
 * cleared areas in the map, then turns each count into a kind of button. A click works out the
 * kind afresh; a raid then rolls its rewards, stores them, raises the count and saves, and the
 * cell fills itself again.
 */
#include "screens/modes/QV_Raid.h"

#include <string>

#include "battle/effects/QV_SoundUtils.h"
#include "battle/session/BattleManager.h"
#include "data/content/StaticWeaponData.h"
#include "data/profile/InventoryDataManager.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/services/OneAdsManager.h"
#include "data/stages/AreaDesign.h"
#include "data/text/GameLanguageManager.h"
#include "platform/anim/AnimationClip.h"
#include "screens/home/HomePopupGuard.h"
#include "screens/home/HomeTopBanner.h"
#include "screens/home/QV_MapLandscape.h"
#include "screens/ui/QVBasicPage.h"
#include "screens/ui/QV_ItemGet.h"
#include "screens/ui/QV_MiddleJumpNotice.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace {

constexpr const char* kCloseClip = "PopupItem_Off";
constexpr int kFreeRaids = 1;
// Has to stay the sum of kFreeRaids and kAdRaids, because a cell shows the video raids left as
// this number minus the count, over kAdRaids.
constexpr int kRaidsPerDay = 3;
constexpr int kAdRaids = 2;
// Stands in for an area's last stage when the area design names none, and is the total shown on
// the progress cover.
constexpr int kProgressStages = 40;
constexpr int kCoinId = 10000;
constexpr int kMaterials[] = {10002, 10003, 10004, 10005, 10006, 10008};
constexpr int kRareMaterial = 10009;
// "Video"
constexpr int kVideoText = 252004;

UserProfile* Profile() { return SaveDataManager::GetProfile(); }

void Shown(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Only the first "<AREA>" is replaced, and a text without one comes back unchanged. An empty area
// simply removes the placeholder, which the page's heading relies on.
std::string WithArea(int textId, const std::string& area) {
    std::string text = GameLanguageManager::GetStringById(textId);
    if (auto at = text.find("<AREA>"); at != std::string::npos) text.replace(at, 6, area);
    return text;
}

// The area's last stage: what one cleared run of it has gone through.
int StageCount(int area, bool dark) {
    const std::optional<int> last = dark ? QV_AreaDesign::MaxDarkStage(area) : QV_AreaDesign::MaxStage(area);
    return last.value_or(kProgressStages);
}

// Gives each area whose reached stage is at or past its last one an entry with no raids done.
// try_emplace leaves an existing entry alone, so running this again on every fill never hands used
// raids back. An area the design has no last stage for is skipped and stays locked.
void Register(const std::map<int, int>& progress, bool dark, std::map<int, int>& raids) {
    for (const auto& [area, stage] : progress) {
        const std::optional<int> last = dark ? QV_AreaDesign::MaxDarkStage(area) : QV_AreaDesign::MaxStage(area);
        if (last && stage >= *last) raids.try_emplace(area, 0);
    }
}

// Makes a coloured sheet over the whole cell, hidden until FillInfo picks the one that fits the
// cell's state.
eng::GameObject* Cover(eng::RectTransform* cell, const char* name, eng::Color color) {
    eng::RectTransform* rect = popup_layout::Stretch(name, cell);
    popup_layout::AddImage(rect, color);
    rect->gameObject()->SetActive(false);
    return rect->gameObject();
}

// Lays the cells out in two columns, filled row by row: index 3 goes to the right column (x 245)
// of the second row, at y -36 - 70 = -106. The cell gets its area number only later, from
// FillInfo.
QV_RaidCell* BuildCell(eng::Transform* parent, int index, QV_Raid* page) {
    using namespace popup_layout;
    const float column = index % 2 == 0 ? -245.0f : 245.0f;
    eng::RectTransform* rect =
        Place(eng::Format("Cell{0}", index + 1), parent, {0.5f, 1.0f}, {column, -36.0f - 70.0f * static_cast<float>(index / 2)},
              {470, 62});
    eng::Button* button = AddButton(rect, eng::Color(0.2f, 0.3f, 0.42f, 1));
    auto* cell = rect->gameObject()->AddComponent<QV_RaidCell>();
    cell->page = page;
    // The listener holds a handle rather than the bare pointer, so a click that arrives after the
    // cell is gone does nothing.
    eng::Handle<QV_RaidCell> self = cell;
    button->onClick.AddListener([self] {
        if (self) self->OnClickRaid();
    });
    cell->areaId = CentredLabel(rect, "areaId", {-120, 0}, {200, 50}, 26, eng::Color(1.0f, 0.88f, 0.45f, 1));
    cell->raidTimes = CentredLabel(rect, "raidTimes", {140, 0}, {160, 50}, 26);
    eng::RectTransform* ads = Place("adsObj", rect, {0.5f, 0.5f}, {40, 0}, {70, 40});
    AddImage(ads, eng::Color(0.15f, 0.6f, 0.3f, 1));
    CentredLabel(ads, "Label", {0, 0}, {70, 40}, 20)->SetText(GameLanguageManager::GetStringById(kVideoText));
    cell->adsObj = ads->gameObject();
    eng::RectTransform* gem = Place("gemObj", rect, {0.5f, 0.5f}, {40, 0}, {40, 40});
    AddImage(gem, eng::Color(0.4f, 0.7f, 1.0f, 1));
    cell->gemObj = gem->gameObject();
    cell->lockObj = Cover(rect, "lockObj", eng::Color(0.05f, 0.05f, 0.08f, 0.85f));
    cell->lockObj2 = Cover(rect, "lockObj2", eng::Color(0.1f, 0.08f, 0.02f, 0.8f));
    cell->lock2Progress = CentredLabel(cell->lockObj2->transform(), "lock2Progress", {120, 0}, {200, 50}, 26);
    cell->lockObj3 = Cover(rect, "lockObj3", eng::Color(0.1f, 0.1f, 0.1f, 0.75f));
    CentredLabel(cell->lockObj3->transform(), "Label", {80, 0}, {300, 50}, 22, eng::Color(0.9f, 0.5f, 0.5f, 1))
        ->SetText(GameLanguageManager::GetStringById(QV_Raid::kNoRaidText));
    return cell;
}

}  // namespace

// Sets the cell up for an area and can be run again at any time; OnClickRaid does so after a raid
// to show the new count. Without a profile it stops with all covers hidden and the count label
// left as it was.
void QV_RaidCell::FillInfo(bool dark, int area) {
    myAreaId = area;
    isDark = dark;
    if (areaId) areaId->SetText(GameLanguageManager::GetStringById(QV_Raid::kAreaText) + " " + std::to_string(area));
    // Everything optional is hidden first and the switch turns on only what the present state
    // needs, or marks from the previous fill would remain.
    for (const auto* cover : {&lockObj, &lockObj2, &lockObj3, &adsObj, &gemObj}) Shown(*cover, false);
    if (raidTimes) raidTimes->gameObject()->SetActive(true);
    // Must come before the type is worked out: an area cleared since the last fill has no entry
    // yet and would still show as locked.
    QV_Raid::RegisterClearedAreas();
    const UserProfile* profile = Profile();
    if (!profile) return;
    const std::map<int, int>& record = BattleManager::isDarkMode ? profile->darkMissionRaid : profile->missionRaid;
    const int n = record.contains(area) ? record.at(area) : 0;
    _raidBtnType = QV_Raid::CheckRaidType(area);
    switch (_raidBtnType) {
        case RaidBtnType::FreeRaid:
            if (raidTimes) raidTimes->SetText("(" + std::to_string(kFreeRaids - n) + "/" + std::to_string(kFreeRaids) + ")");
            break;
        case RaidBtnType::AdsRaid:
            Shown(adsObj, true);
            // With one raid done this reads (2/2), with two done (1/2); the free raid has been
            // used by then and is left out of the total.
            if (raidTimes) raidTimes->SetText("(" + std::to_string(kRaidsPerDay - n) + "/" + std::to_string(kAdRaids) + ")");
            break;
        case RaidBtnType::NoRaid:
            Shown(lockObj3, true);
            if (raidTimes) raidTimes->gameObject()->SetActive(false);
            break;
        case RaidBtnType::GemRaid:
        case RaidBtnType::Locked: {
            const std::map<int, int>& reached = BattleManager::isDarkMode ? profile->userDarkMissionData : profile->userMissionData;
            // The size of the map is taken as the furthest area reached. With three entries, area
            // 3 shows its stage progress, while area 4 and those after it get the plain lock.
            if (area != static_cast<int>(reached.size())) {
                Shown(lockObj, true);
            } else {
                Shown(lockObj2, true);
                const int stage = reached.contains(area) ? reached.at(area) : 0;
                if (lock2Progress) lock2Progress->SetText("(" + std::to_string(stage) + "/" + std::to_string(kProgressStages) + ")");
            }
            break;
        }
    }
}

// Works the type out again instead of trusting _raidBtnType, which dates from the last fill. The
// free raid runs at once, the video one is handed over as a callback, and the other types only
// show a notice.
void QV_RaidCell::OnClickRaid() {
    // The video's callback may run when the page has already closed, so it holds a handle and
    // checks it before touching the cell.
    eng::Handle<QV_RaidCell> self = this;
    auto raid = [self] {
        if (!self) return;
        if (self->page) self->page->RaidMission(self->myAreaId);
        self->FillInfo(self->isDark, self->myAreaId);
    };
    switch (QV_Raid::CheckRaidType(myAreaId)) {
        case RaidBtnType::FreeRaid: raid(); break;
        case RaidBtnType::AdsRaid:
            // a video not watched pays and counts nothing
            OneAdsManager::PlayRewardVideo(raid, [] {}, QV_AdsType::RadiMission);
            break;
        case RaidBtnType::NoRaid:
            if (QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::instance()) notice->ShowMsg(QV_Raid::kNoRaidText);
            break;
        case RaidBtnType::GemRaid:
        case RaidBtnType::Locked:
            if (QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::instance())
                notice->ShowMsg(WithArea(QV_Raid::kClearAreaText, std::to_string(myAreaId)));
            break;
    }
    if (page) page->RefreshGems();
}

// Registers the page's layout once; later calls return at the Exists check. The component is added
// first because the cells built further down need a pointer to it.
void QV_Raid::RegisterTemplate() {
    if (eng::Resources::Exists(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        using namespace popup_layout;
        auto* page = root.AddComponent<QV_Raid>();
        MakeCanvas(root, kFirstLayer);
        page->animations = AddClipPlayer(root);
        // The clip is as long as the delay OnClickClose gives Destroy, so the page goes just as
        // the clip ends. Change both through kCloseSeconds.
        page->animations->AddClip(eng::AnimationClipData::Make(kCloseClip, kCloseSeconds));
        page->landscapeImage1 = AddImage(Stretch("Landscape", root.transform()), eng::Color(0.6f, 0.6f, 0.6f, 1));
        AddImage(Stretch("Shade", root.transform()), eng::Color(0, 0, 0, 0.55f));
        eng::RectTransform* panel = Place("Panel", root.transform(), {0.5f, 0.5f}, {0, 0}, {1060, 660});
        AddImage(panel, eng::Color(0.1f, 0.14f, 0.22f, 0.96f));
        KeepInside(panel);
        CentredLabel(panel, "Title", {0, 290}, {500, 56}, 38, eng::Color(1.0f, 0.88f, 0.45f, 1))
            ->SetText(GameLanguageManager::GetStringById(kTitleText));
        page->ChangeTitle = CentredLabel(panel, "ChangeTitle", {-300, 232}, {420, 36}, 22,
                                         eng::Color(0.8f, 0.85f, 0.9f, 1), eng::TextAnchor::MiddleLeft);
        page->Gems = CentredLabel(panel, "Gems", {330, 232}, {300, 36}, 26, eng::Color(0.5f, 0.8f, 1.0f, 1),
                                  eng::TextAnchor::MiddleRight);
        eng::RectTransform* normal = Place("NormalModePage", panel, {0.5f, 0.5f}, {0, -30}, {1000, 500});
        page->NormalModePage = normal->gameObject();
        for (int i = 0; i < kNormalAreas; ++i) page->normalCell.push_back(BuildCell(normal, i, page));
        eng::RectTransform* dark = Place("DarkModePage", panel, {0.5f, 0.5f}, {0, -30}, {1000, 500});
        page->DarkModePage = dark->gameObject();
        for (int i = 0; i < kDarkAreas; ++i) page->darkCell.push_back(BuildCell(dark, i, page));
        eng::RectTransform* close = Place("Close", panel, {1.0f, 1.0f}, {-50, -45}, {72, 72});
        page->closeButton = AddButton(close, eng::Color(0.7f, 0.2f, 0.2f, 1), "X");
        eng::Handle<QV_Raid> self = page;
        page->closeButton->onClick.AddListener([self] {
            if (self) self->OnClickClose();
        });
    });
}

QV_Raid* QV_Raid::instance() { return on_demand::Instance<QV_Raid>(); }

bool QV_Raid::IsOpen() { return on_demand::Live<QV_Raid>() != nullptr; }

// Turns the number of raids done into the cell's type: no entry is locked, 0 is free, 1 and 2 ask
// for a video, 3 or more is refused. A missing profile counts as locked, so nothing can be raided
// before one is loaded.
RaidBtnType QV_Raid::CheckRaidType(int area) {
    const UserProfile* profile = Profile();
    if (!profile) return RaidBtnType::Locked;
    const std::map<int, int>& record = BattleManager::isDarkMode ? profile->darkMissionRaid : profile->missionRaid;
    const auto it = record.find(area);
    if (it == record.end()) return RaidBtnType::Locked;
    if (it->second <= 0) return RaidBtnType::FreeRaid;
    if (it->second < kRaidsPerDay) return RaidBtnType::AdsRaid;
    return RaidBtnType::NoRaid;
}

void QV_Raid::RegisterClearedAreas() {
    UserProfile* profile = Profile();
    if (!profile) return;
    // dark areas by the same rule as the start-up repair, or the dark page would stay locked
    Register(profile->userMissionData, false, profile->missionRaid);
    Register(profile->userDarkMissionData, true, profile->darkMissionRaid);
}

// Rolls gear, materials, runes, hero shards and coins into one list without touching the profile;
// RaidMission does the storing.
std::vector<GameItemPtr> QV_Raid::RaidReward(int area, bool dark) {
    // a raid stands for a cleared run of the area, whatever stage the last battle left behind
    const int s = StageCount(area, dark);
    std::vector<GameItemPtr> list;
    // Drops that come back null are left out here, which is why the loops over the list can use
    // each item unchecked.
    auto add = [&list](GameItemPtr item) {
        if (item) list.push_back(std::move(item));
    };
    const int gear = eng::Random::Range(0, 3);
    for (int i = 0; i < gear; ++i) add(BattleManager::RandomDropGear());
    // The upper bound grows with the area's last stage: for 40 stages it is 40 / 4 + 10 = 20 here
    // and 40 / 2 + 10 = 30 for the rare material.
    for (int id : kMaterials) add(StaticWeaponData::CloneItem(id, eng::Random::Range(0, s / 4 + 10), RarityType::NoRank));
    add(StaticWeaponData::CloneItem(kRareMaterial, eng::Random::Range(0, s / 2 + 10), RarityType::NoRank));
    const int runes = eng::Random::Range(0, 4);
    for (int i = 0; i < runes; ++i) add(BattleManager::DropRune());
    const int shards = eng::Random::Range(0, 5);
    for (int i = 0; i < shards; ++i) add(BattleManager::DropHeroShard());
    const int k = eng::Random::Range(1, 5);
    const int c = eng::Random::Range(area + 3, area + 10);
    // For area 2 with k = 3 and c = 6 this gives 2 * 3 * 100 + 6 * 25 = 750 coins.
    const int coins = area * k * 100 + c * 25;
    // If a drop was already coins, the sum is added to that entry, so the coins don't appear as a
    // second item in the list.
    for (const GameItemPtr& item : list) {
        if (item->getItemId() == kCoinId) {
            item->setCarryNumber(item->getCarryNumber() + coins);
            return list;
        }
    }
    add(StaticWeaponData::CloneItem(kCoinId, coins, RarityType::NoRank));
    return list;
}

void QV_Raid::Awake() {
    QV_PopBase::Awake();
    GoScreenSpace();
}

// Takes the backdrop of the area the map stands on, or area 1's when there is no map.
void QV_Raid::Start() {
    const int area = QV_MapLandscape::instance ? QV_MapLandscape::instance->currentArea : 1;
    if (landscapeImage1) landscapeImage1->SetSprite(QVBasicPage::LandscapePath(area, BattleManager::isDarkMode));
    if (ChangeTitle) ChangeTitle->SetText(WithArea(kClearAreaText, ""));
}

// Covers a page that goes without its close button. After OnClickClose hid_ is already false, so
// the home popups are not brought back a second time.
void QV_Raid::OnDestroy() {
    home_popups::ShowIfHidden(hid_);
    hid_ = false;
    on_demand::Forget(this);
    QV_PopBase::OnDestroy();
}

// Whoever opens the page has to call this, since the cells stay empty until one of the two modes
// is filled.
void QV_Raid::Setup(bool dark) {
    isDark = dark;
    Show();
    home_popups::HideOnce(hid_);
    RefreshGems();
    if (dark)
        SetDark();
    else
        SetNormal();
}

void QV_Raid::RefreshGems() {
    if (const UserProfile* profile = Profile(); profile && Gems) Gems->SetText(std::to_string(profile->userGem));
}

// Hides all the cells, then shows and fills the first `count` of them; the cell at index j stands
// for area j + 1. Fewer cells than areas is allowed, and the areas beyond them are not shown.
void QV_Raid::Fill(std::vector<eng::Handle<QV_RaidCell>>& cells, int count, bool dark) {
    for (auto& cell : cells)
        if (cell) cell->gameObject()->SetActive(false);
    for (int j = 0; j < count && j < static_cast<int>(cells.size()); ++j) {
        if (!cells[static_cast<std::size_t>(j)]) continue;
        cells[static_cast<std::size_t>(j)]->gameObject()->SetActive(true);
        cells[static_cast<std::size_t>(j)]->FillInfo(dark, j + 1);
    }
}

void QV_Raid::SetNormal() {
    Shown(NormalModePage, true);
    Shown(DarkModePage, false);
    Fill(normalCell, kNormalAreas, false);
}

void QV_Raid::SetDark() {
    Shown(DarkModePage, true);
    Shown(NormalModePage, false);
    Fill(darkCell, kDarkAreas, true);
}

// Does not check whether a raid is still allowed; OnClickRaid decides that before calling. The
// area's count is raised here, and the caller refills the cell afterwards to show it.
void QV_Raid::RaidMission(int area) {
    UserProfile* profile = Profile();
    if (!profile) return;
    const std::vector<GameItemPtr> list = RaidReward(area, isDark);
    for (const GameItemPtr& item : list)
        InventoryDataManager::AddItemToInventory(item->getItemId(), item->getCarryNumber(), item->getItemRarity());
    HomeTopBanner::InitTopBanner();
    if (QV_ItemGet* popup = QV_ItemGet::instance()) popup->Setup(list);
    (isDark ? profile->darkMissionRaid : profile->missionRaid)[area] += 1;
    // Comes after the count is raised, so that the saved profile includes the raid just used.
    SaveDataManager::SaveUserProfile_Locally(true);
}

void QV_Raid::OnClickClose() {
    // The page lives on for kCloseSeconds after the first click, and a second click in that time
    // must not start the clip and sound again.
    if (IsDestroyPending() || gameObject()->IsDestroyPending()) return;
    // The home popups come back as the closing clip starts, not when the page is finally
    // destroyed.
    home_popups::ShowIfHidden(hid_);
    hid_ = false;
    if (animations) animations->Play(kCloseClip);
    eng::Object::Destroy(gameObject(), kCloseSeconds);
    QV_SoundUtils::PlayCloseMenu();
}
