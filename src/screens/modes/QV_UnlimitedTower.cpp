/*
 * Builds and runs the page from which the tower is entered: the player picks a main and a sub
 * hero, buys skill levels with tower coins and starts a run. Levels, coins, the sub hero and the
 * entry count live in the user profile; the cells change it, save it and then have the page redraw
 * its labels or portraits. A run goes from OnClickGo, through a video or the start-floor dialog
 * where needed, to EnterTower, which counts the entry and loads the battle scene. The static mode
 * tells which of the two towers the best floor and the points belong to, so it must be set before
 * the page is drawn.
 */
#include "screens/modes/QV_UnlimitedTower.h"

#include <cstdio>
#include <limits>

#include "battle/effects/QV_SoundUtils.h"
#include "battle/effects/QV_StaticImage.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleScreens.h"
#include "battle/session/MapManager.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/InventoryDataManager.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/StaticHelper.h"
#include "data/profile/UserProfile.h"
#include "data/services/OneAdsManager.h"
#include "data/stages/StaticUnlimitedTowerData.h"
#include "data/text/GameLanguageManager.h"
#include "platform/tween/Tween.h"
#include "screens/home/HomePopupGuard.h"
#include "screens/roots/GameResourceStartManager.h"
#include "screens/roots/PersistentRoots.h"
#include "screens/ui/QV_MiddleJumpNotice.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

QV_UnlimitedSelectHero* QV_UnlimitedSelectHero::instance = nullptr;

namespace {

// These statics outlive any one page, so they need a reset of their own.
const bool kReset = eng::StaticReset::Add([] {
    QV_UnlimitedTower::mode = EventMode::None;
    QV_UnlimitedTower::canStartFloor = 0;
    QV_UnlimitedSelectHero::instance = nullptr;
});

// Key in the profile's userCountDown under which the start of the current entry day is looked up.
constexpr int kDayMarkCountDown = 11000;
// Key of the hero in the equip-slot map, cast to EquipmentType where it is used.
constexpr int kHeroSlot = 100;
// The swap and the portraits take a sub hero as chosen only when its id is above this number.
constexpr int kFirstHeroId = 15000;
constexpr int kHeroCells = 11;
constexpr float kExitSeconds = 0.25f;

UserProfile* Profile() { return SaveDataManager::GetProfile(); }

std::string Text(int id) { return GameLanguageManager::GetStringById(id); }

void Notice(int textId) {
    if (QV_MiddleJumpNotice* toast = QV_MiddleJumpNotice::instance()) toast->ShowMsg(textId);
}

void SetShown(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Zero when no hero is equipped, which matches no hero cell.
int EquippedHeroId() {
    GameItemPtr hero = HalvoUtils::GetCurrentEq(EquipSlot::Hero);
    return hero ? hero->getItemId() : 0;
}

// Changes the slot without saving; the caller has to save the profile afterwards.
void SetEquippedHero(int heroId) {
    HalvoUtils::GetEquipSlot()[static_cast<EquipmentType>(kHeroSlot)] = heroId;
}

// A hero counts as owned only with a main level above zero, so an entry at level 0 is treated like
// a missing one.
GameItemPtr OwnedHero(int heroId) {
    UserProfile* profile = Profile();
    if (!profile) return nullptr;
    auto it = profile->userHeroMap.find(heroId);
    if (it == profile->userHeroMap.end() || !it->second || it->second->getItemMainLevel() <= 0) return nullptr;
    return it->second;
}

void SetPortrait(eng::Image* image, const GameItem* hero) {
    if (!image) return;
    // With no hero the image is switched off, so the portrait of an earlier choice does not stay
    // on screen.
    image->set_enabled(hero != nullptr);
    if (!hero) return;
    std::string portrait, background;
    QV_StaticImage::instance()->GetHeroSet(*hero, portrait, background);
    image->SetSprite(portrait);
}

}  // namespace

// Hours are not wrapped into days: 90061 seconds give "25:01:01". A moment already past gives
// "00:00:00".
std::string QV_UnlimitedTower::TimeLeftUntil(DateTime until) {
    int64_t left = std::max<int64_t>(0, until.ticks - QV_TimeUtils::GetTimeNow().ticks) / eng::kTicksPerSecond;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                  static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
    return text;
}

namespace {

// A skill without an entry is at level 0, which the page treats as still locked.
int SkillLevel(UnlimitedTowerSkill skill) {
    UserProfile* profile = Profile();
    if (!profile) return 0;
    auto it = profile->unlimitedTowerSkill.find(static_cast<int>(skill));
    return it == profile->unlimitedTowerSkill.end() ? 0 : it->second;
}

std::string ValueText(float value) {
    std::string text = std::to_string(value);
    // the value in its short form: 5.5, not 5.500000
    text.erase(text.find_last_not_of('0') + 1);
    // Twelve arrives as "12.000000" and is cut to "12." above, so the dot has to go too. The dot
    // also stops the cut, which is why 10 keeps its own zero.
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// Replaces the first match only, and gives the text back unchanged when there is none.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    if (size_t at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

}  // namespace

// ---- skill cell ----

void QV_UnlimitedSkill::Setup(UnlimitedTowerSkill skill) {
    // Stored before the rule is looked up, because OnClickUpgrade buys for whichever skill the
    // cell was last set to.
    mySkill = skill;
    const int level = SkillLevel(skill);
    const auto& rules = StaticUnlimitedTowerData::skillRequire();
    auto rule = rules.find(skill);
    if (rule == rules.end()) {
        eng::Log::ErrorF("The tower page has no rule for skill {0}", static_cast<int>(skill));
        return;
    }
    // At the top level the upgrade button and the price both disappear, and the level reads "MAX".
    const bool top = level >= rule->second.maxLv;
    if (mainLv) mainLv->SetText(top ? std::string("MAX") : Text(QV_UnlimitedTower::kLevelText) + std::to_string(level));
    SetShown(UpgradeBtn, !top);
    // With a base of 5 and a step of 0.5, level 3 shows 6.5. A locked skill, at level 0, shows its
    // base value.
    const float value = rule->second.baseEffect + rule->second.upgradeEffect * static_cast<float>(level);
    if (mainText)
        mainText->SetText(Replace(Text(QV_UnlimitedTower::kSkillTextBase + static_cast<int>(skill)), "<VALUE>",
                                  "<color=green>" + ValueText(value) + "</color>"));
    // The first level costs unlockReq, and after that the price grows with the level: an
    // upgradeReq of 10 asks 30 at level 3. OnClickUpgrade charges what NextLevelCost returns, so a
    // change to one formula needs the same change in the other.
    const int cost = level <= 0 ? rule->second.unlockReq : rule->second.upgradeReq * level;
    if (requirement) requirement->SetText(top ? std::string() : "x" + std::to_string(cost));
    SetShown(lockedObj, level <= 0);
}

void QV_UnlimitedSkill::OnClickUpgrade() {
    UserProfile* profile = Profile();
    if (!profile) return;
    const int level = SkillLevel(mySkill);
    // The level is read from the profile at each press, not from the label, and an empty cost
    // means that no further level can be bought. Both refusals leave before anything is changed.
    std::optional<int> cost = StaticUnlimitedTowerData::NextLevelCost(mySkill, level);
    if (!cost) {
        Notice(QV_UnlimitedTower::kMaxLevelText);
        return;
    }
    if (profile->UTCoin < *cost) {
        Notice(QV_UnlimitedTower::kNoCoinsText);
        return;
    }
    profile->unlimitedTowerSkill[static_cast<int>(mySkill)] = level + 1;
    profile->UTCoin -= *cost;
    // The new levels are installed and saved after both the level and the coins have changed, so
    // the save cannot hold one without the other.
    StaticUnlimitedTowerData::InstallUnlimitedSkill(profile->unlimitedTowerSkill);
    SaveDataManager::SaveUserProfile_Locally(true);
    Setup(mySkill);
    // The cell redraws itself, while the coin labels belong to the page and are refreshed through
    // it.
    if (QV_UnlimitedTower* page = on_demand::Live<QV_UnlimitedTower>()) page->SetupUI();
}

// ---- hero choice ----

void QV_UnlimitedSelectHero::Awake() { instance = this; }

void QV_UnlimitedSelectHero::OnDestroy() {
    // Cleared only when it still points here; a newer choice page may already have registered
    // itself.
    if (instance == this) instance = nullptr;
}

// Keeps main and sub from being the same hero by swapping them. From main 15001 and sub 15003,
// choosing 15001 as sub gives main 15003 and sub 15001, and choosing 15003 as main gives the same
// pair. Choosing 15005 replaces just the place being chosen. If the main hero is picked as sub
// while there is no sub, nothing changes, since the main place would be left without a hero.
QV_UnlimitedSelectHero::Pair QV_UnlimitedSelectHero::Choose(bool choosingSub, int chosen, Pair now) {
    const bool hasSub = now.sub > kFirstHeroId;
    if (choosingSub) {
        if (chosen == now.main) return hasSub ? Pair{now.sub, chosen} : now;
        return {now.main, chosen};
    }
    if (chosen == now.sub) return {chosen, now.main};
    return {chosen, now.sub};
}

// Position 0 chooses the main hero, any other the sub hero. The two portraits lie on the same
// spot, so one of them has to be hidden.
void QV_UnlimitedSelectHero::Setup(int position) {
    currentPos = position;
    if (mainC) mainC->gameObject()->SetActive(position == 0);
    if (subC) subC->gameObject()->SetActive(position != 0);
    for (size_t j = 0; j < heroList.size(); ++j) {
        if (!heroList[j]) continue;
        // The cell's index is its offset from kFirstHero. Cells of heroes not owned are hidden,
        // not removed, so the offsets hold and a hero gained later appears at the next Setup.
        GameItemPtr hero = OwnedHero(kFirstHero + static_cast<int>(j));
        heroList[j]->gameObject()->SetActive(hero != nullptr);
        if (hero) heroList[j]->Setup(hero);
    }
    SetPortrait(mainC.get(), HalvoUtils::GetCurrentEq(EquipSlot::Hero).get());
    const UserProfile* profile = Profile();
    SetPortrait(subC.get(), profile && profile->usingSubHero > kFirstHeroId ? OwnedHero(profile->usingSubHero).get() : nullptr);
}

// A null hero is stored before the early return, so that a press on the cell then does nothing.
void QV_UnlimitedHeroPf::Setup(GameItemPtr hero) {
    cacheItem = std::move(hero);
    if (!cacheItem) return;
    std::string portrait, background;
    QV_StaticImage::instance()->GetHeroSet(*cacheItem, portrait, background);
    if (icon) icon->SetSprite(portrait);
    if (BG) BG->SetSprite(background);
    const UserProfile* profile = Profile();
    const int id = cacheItem->getItemId();
    // Main and sub hero both get the tick, whichever of the two is being chosen.
    SetShown(selected, id == EquippedHeroId() || (profile && id == profile->usingSubHero));
}

void QV_UnlimitedHeroPf::OnClickMe() {
    UserProfile* profile = Profile();
    QV_UnlimitedSelectHero* choice = QV_UnlimitedSelectHero::instance;
    if (!profile || !cacheItem || !choice) return;
    // The current pair is read from the profile and the equip slot at the press, so two quick
    // presses build on each other.
    const auto next = QV_UnlimitedSelectHero::Choose(choice->currentPos != 0, cacheItem->getItemId(),
                                                     {EquippedHeroId(), profile->usingSubHero});
    profile->usingSubHero = next.sub;
    SetEquippedHero(next.main);
    SaveDataManager::SaveUserProfile_Locally(true);
    // Redraws all cells, not just this one, because a choice can move the tick of another hero or
    // swap both portraits.
    choice->Setup(choice->currentPos);
    if (QV_UnlimitedTower* page = on_demand::Live<QV_UnlimitedTower>()) page->SetHero();
}

// ---- page ----

void QV_UnlimitedTower::Lay(eng::GameObject& root, QV_UnlimitedTower* page) {
    using namespace popup_layout;
    // Creates the whole page in code: a panel with three sub-pages on top of each other and a
    // dialog. All of them are built active; Start hides what should not show at first.
    MakeCanvas(root, kFirstLayer);
    page->animations = AddClipPlayer(root, kExitSeconds);
    const eng::Vector2 mid{0.5f, 0.5f};
    page->landscapeImage1 = AddImage(Stretch("Landscape", root.transform()), eng::Color(0.2f, 0.24f, 0.3f, 1));
    eng::RectTransform* panel = Place("Panel", root.transform(), mid, {0, 0}, {1180, 660});
    AddImage(panel, eng::Color(0.1f, 0.13f, 0.2f, 0.92f));
    KeepInside(panel);
    page->title = CentredLabel(panel, "Title", {0, 295}, {700, 56}, 40, eng::Color(1.0f, 0.85f, 0.3f, 1));
    page->closeButton = AddButton(Place("Close", panel, {1, 1}, {-50, -40}, {70, 60}), eng::Color(0.7f, 0.2f, 0.2f, 1), "X");
    // Listeners on the page's own buttons may hold the bare pointer, as those buttons sit below
    // the object that carries the page.
    page->closeButton->onClick.AddListener([page] { page->ExitPage(); });

    // main sub-page
    eng::RectTransform* main = Stretch("MainPage", panel);
    page->mainPage = main->gameObject();
    page->highestFloor = CentredLabel(main, "HighestFloor", {0, 220}, {600, 48}, 32);
    page->myUTCoin = CentredLabel(main, "Coins", {0, 170}, {600, 44}, 30, eng::Color(1.0f, 0.9f, 0.4f, 1));
    auto heroButton = [&](const char* name, float x, int position, eng::Handle<eng::Image>& portrait) {
        eng::RectTransform* box = Place(name, main, mid, {x, 20}, {200, 200});
        eng::Button* press = AddButton(box, eng::Color(0.2f, 0.28f, 0.42f, 1));
        portrait = AddImage(Place("Portrait", box, mid, {0, 0}, {170, 170}), eng::Color::white());
        press->onClick.AddListener([page, position] { page->OnClickSelectHero(position); });
    };
    // The positions 0 and 1 are handed on through OnClickSelectHero to the hero choice, which
    // reads 0 as main.
    heroButton("MainHero", -160, 0, page->mainHero);
    heroButton("SubHero", 160, 1, page->subHero);
    AddButton(Place("Skills", main, mid, {-360, 20}, {180, 70}), eng::Color(0.3f, 0.4f, 0.65f, 1), "Skills")
        ->onClick.AddListener([page] { page->OnClickUpgrade(); });
    // The three go buttons share one place, and ShowEntryButton leaves one of them visible. They
    // all call OnClickGo, which checks the entries itself, so the closed one answers with a
    // notice.
    auto goButton = [&](const char* name, eng::Color color, const std::string& caption, std::function<void()> press) {
        eng::RectTransform* rect = Place(name, main, mid, {0, -200}, {320, 90});
        AddButton(rect, color, caption)->onClick.AddListener(std::move(press));
        return rect;
    };
    page->normalGo = goButton("NormalGo", eng::Color(0.2f, 0.6f, 0.3f, 1), "GO", [page] { page->OnClickGo(); })->gameObject();
    page->adsGo = goButton("AdsGo", eng::Color(0.25f, 0.45f, 0.75f, 1), "GO (video)", [page] { page->OnClickGo(); })->gameObject();
    eng::RectTransform* closed = goButton("CannotGo", eng::Color(0.35f, 0.35f, 0.35f, 1), "", [page] { page->OnClickGo(); });
    page->cannotGo = closed->gameObject();
    page->cannotGoText = AddFontLabel(Stretch("FontPro1", closed), 30, eng::TextAnchor::MiddleCenter);

    // skill sub-page: 19 cells
    eng::RectTransform* skills = Stretch("SkillPage", panel);
    page->skillPage = skills->gameObject();
    page->myUTCoin2 = CentredLabel(skills, "Coins", {0, 240}, {600, 44}, 30, eng::Color(1.0f, 0.9f, 0.4f, 1));
    for (int i = 0; i < kTowerSkillCount; ++i) {
        // Five cells to a row: index 7 is column 2 of row 1, at x = -450 + 450 = 0 and y = 160 -
        // 110 = 50. Index 18, the last, lands in the fourth row at x = 225, y = -170.
        const float x = -450.0f + 225.0f * static_cast<float>(i % 5);
        const float y = 160.0f - 110.0f * static_cast<float>(i / 5);
        eng::RectTransform* cellRect = Place("Skill" + std::to_string(i + 1), skills, mid, {x, y}, {215, 100});
        AddImage(cellRect, eng::Color(0.18f, 0.24f, 0.36f, 1));
        auto* cell = cellRect->gameObject()->AddComponent<QV_UnlimitedSkill>();
        cell->mainIcon = AddImage(Place("Icon", cellRect, {0, 0.5f}, {30, 10}, {44, 44}), eng::Color(0.6f, 0.7f, 0.9f, 1));
        cell->mainLv = AddFontLabel(Place("Lv", cellRect, {0, 1}, {40, -14}, {70, 24}), 18, eng::TextAnchor::MiddleLeft);
        cell->mainText = AddFontLabel(Place("Text", cellRect, mid, {30, 12}, {150, 60}), 15, eng::TextAnchor::MiddleLeft);
        eng::RectTransform* up = Place("Upgrade", cellRect, {0.5f, 0}, {30, 18}, {140, 30});
        eng::Button* upButton = AddButton(up, eng::Color(0.25f, 0.55f, 0.3f, 1));
        cell->requirement = AddFontLabel(Stretch("Requirement", up), 18, eng::TextAnchor::MiddleCenter);
        cell->UpgradeBtn = up->gameObject();
        eng::Handle<QV_UnlimitedSkill> handle = cell;
        upButton->onClick.AddListener([handle] {
            if (handle) handle->OnClickUpgrade();
        });
        eng::RectTransform* locked = Place("Locked", cellRect, {0, 0.5f}, {30, 10}, {44, 44});
        AddImage(locked, eng::Color(0, 0, 0, 0.6f));
        cell->lockedObj = locked->gameObject();
        // The order matters: RefreshSkills gives the cell at index i the skill numbered i + 1.
        page->utSkill.emplace_back(cell);
    }
    AddButton(Place("Reset", skills, mid, {-150, -270}, {220, 60}), eng::Color(0.55f, 0.4f, 0.2f, 1), "Reset")
        ->onClick.AddListener([page] { page->OnClickReset(); });
    AddButton(Place("Back", skills, mid, {150, -270}, {220, 60}), eng::Color(0.35f, 0.35f, 0.4f, 1), "Back")
        ->onClick.AddListener([page] { page->BackSkill(); });

    // hero sub-page: 11 cells
    eng::RectTransform* heroes = Stretch("SelectHeroPage", panel);
    page->selectHeroPage = heroes->gameObject();
    auto* choice = heroes->gameObject()->AddComponent<QV_UnlimitedSelectHero>();
    choice->mainC = AddImage(Place("MainC", heroes, mid, {0, 200}, {130, 130}), eng::Color::white());
    choice->subC = AddImage(Place("SubC", heroes, mid, {0, 200}, {130, 130}), eng::Color::white());
    for (int j = 0; j < kHeroCells; ++j) {
        // Seven cells to a row: index 9 is column 2 of row 1, at x = -450 + 300 = -150 and y = 20
        // - 160 = -140.
        const float x = -450.0f + 150.0f * static_cast<float>(j % 7);
        const float y = 20.0f - 160.0f * static_cast<float>(j / 7);
        eng::RectTransform* cellRect = Place("Hero" + std::to_string(j), heroes, mid, {x, y}, {140, 140});
        eng::Button* press = AddButton(cellRect, eng::Color(0.2f, 0.26f, 0.4f, 1));
        auto* cell = cellRect->gameObject()->AddComponent<QV_UnlimitedHeroPf>();
        cell->BG = AddImage(Stretch("BG", cellRect), eng::Color(0.3f, 0.35f, 0.5f, 1));
        cell->icon = AddImage(Place("Icon", cellRect, mid, {0, 0}, {120, 120}), eng::Color::white());
        eng::RectTransform* tick = Place("Selected", cellRect, {1, 1}, {-18, -18}, {30, 30});
        AddImage(tick, eng::Color(0.3f, 0.9f, 0.3f, 1));
        cell->selected = tick->gameObject();
        eng::Handle<QV_UnlimitedHeroPf> handle = cell;
        press->onClick.AddListener([handle] {
            if (handle) handle->OnClickMe();
        });
        // Added in the order of hero ids, which QV_UnlimitedSelectHero::Setup relies on.
        choice->heroList.emplace_back(cell);
    }
    AddButton(Place("Back", heroes, mid, {0, -270}, {220, 60}), eng::Color(0.35f, 0.35f, 0.4f, 1), "Back")
        ->onClick.AddListener([page] { page->BackSelectHero(); });

    // the start-floor dialog
    eng::RectTransform* dialog = Place("ShowMsg", panel, mid, {0, 0}, {640, 320});
    AddImage(dialog, eng::Color(0.08f, 0.1f, 0.16f, 0.98f));
    page->showMsg = dialog->gameObject();
    page->StartMsgText = CentredLabel(dialog, "StartMsgText", {0, 80}, {600, 90}, 28);
    // This button's floor is fixed at 0, so its caption never changes. The floor on the other one
    // is written by OnClickGo.
    AddButton(Place("NormalGo", dialog, mid, {-150, -90}, {260, 80}), eng::Color(0.2f, 0.6f, 0.3f, 1), "0")
        ->onClick.AddListener([page] { page->NormalGo(); });
    eng::RectTransform* ads = Place("AdsGo", dialog, mid, {150, -90}, {260, 80});
    AddButton(ads, eng::Color(0.25f, 0.45f, 0.75f, 1))->onClick.AddListener([page] { page->AdsGo(); });
    page->adsStartFloorText = AddFontLabel(Stretch("Floor", ads), 26, eng::TextAnchor::MiddleCenter);
}

void QV_UnlimitedTower::RegisterTemplate() {
    // A second call finds the template and leaves it alone.
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        Lay(root, root.AddComponent<QV_UnlimitedTower>());
    });
}

QV_UnlimitedTower* QV_UnlimitedTower::instance() { return on_demand::Instance<QV_UnlimitedTower>(); }

bool QV_UnlimitedTower::IsOpen() { return on_demand::Live<QV_UnlimitedTower>() != nullptr; }

void QV_UnlimitedTower::Awake() {
    QV_PopBase::Awake();
    GoScreenSpace();
    // counted, so that the tower page opened over the Christmas page keeps the missions page hidden
    if (!hid_) home_popups::Opened();
    // Marks that this page still owes a Closed call. ExitPage and OnDestroy both check and clear
    // the mark, so the count goes down once.
    hid_ = true;
}

void QV_UnlimitedTower::Setup() {
    mode = EventMode::UTTower;
    SetupForMode();
}

// Leaves mode as it is, so a caller that wants the other tower sets mode first and comes here
// instead of to Setup.
void QV_UnlimitedTower::SetupForMode() {
    Show();
    RefreshSkills();
}

void QV_UnlimitedTower::Start() {
    if (landscapeImage1 && BattleScreens::Get().LandscapeArea()) {
        // Area 3 gives "Maps/Landscape_800003", or the same name under "Maps/Dark/" in dark mode.
        // Without an area the plain colour from Lay stays.
        const int area = 800000 + *BattleScreens::Get().LandscapeArea();
        landscapeImage1->SetSprite((BattleManager::isDarkMode ? "Maps/Dark/Landscape_" : "Maps/Landscape_") +
                                   std::to_string(area));
    }
    ShowOnly(mainPage.get());
    SetShown(showMsg, false);
    // Redraws from the profile and stores nothing there, so it does no harm that SetupForMode may
    // have done the same already.
    RefreshSkills();
}

void QV_UnlimitedTower::RefreshSkills() {
    if (title) title->SetText(Text(kTitleText));
    if (UserProfile* profile = Profile()) {
        auto mark = profile->userCountDown.find(kDayMarkCountDown);
        // The next entry day begins one day after the stored mark. Without a mark, today's date is
        // taken, which puts the reset at the coming midnight.
        refreshTime = DateTime::FromTicks(mark == profile->userCountDown.end() ? QV_TimeUtils::GetTimeNow().Date().ticks
                                                                               : mark->second)
                          .AddDays(1);
    }
    ShowEntryButton();
    // Bounded by the cells and by the skill count, so that no cell is given a skill number beyond
    // the last one.
    for (int i = 0; i < static_cast<int>(utSkill.size()) && i < kTowerSkillCount; ++i)
        if (utSkill[i]) utSkill[i]->Setup(static_cast<UnlimitedTowerSkill>(i + 1));
    SetupUI();
    SetHero();
}

// The first entry of the day is free, the second costs a video, and after two the countdown shows.
// Without a profile the free button shows, but OnClickGo then returns without doing anything.
void QV_UnlimitedTower::ShowEntryButton() {
    const int entries = Profile() ? Profile()->unlimitedTimes : 0;
    SetShown(normalGo, entries == 0);
    SetShown(adsGo, entries == 1);
    SetShown(cannotGo, entries >= 2);
}

void QV_UnlimitedTower::Update() {
    // The text is rebuilt only while the closed button is visible.
    if (cannotGo && cannotGo->activeSelf() && cannotGoText) cannotGoText->SetText(TimeLeftUntil(refreshTime));
}

void QV_UnlimitedTower::OnDestroy() {
    on_demand::Forget(this);
    // Covers a page destroyed without ExitPage, for example along with its scene; otherwise the
    // count would stay raised.
    if (hid_) home_popups::Closed();
    hid_ = false;
    QV_PopBase::OnDestroy();
}

// Each tower keeps its own best floor, so the answer depends on mode as well as on the profile.
int QV_UnlimitedTower::BestFloor() {
    const UserProfile* profile = Profile();
    if (!profile) return 0;
    return mode == EventMode::XmasTower ? profile->XmasTowerFloor : profile->unlimitedTowerFloor;
}

void QV_UnlimitedTower::SetupUI() {
    const UserProfile* profile = Profile();
    if (!profile) return;
    if (highestFloor) highestFloor->SetText(Text(kBestFloorText) + " " + std::to_string(BestFloor()));
    // the skill page spends tower coins in either tower, so its label always shows them; the
    // Christmas tower's main page shows its points
    const int coins = profile->UTCoin;
    const int shown = mode == EventMode::XmasTower ? InventoryDataManager::GetNumberOfRequireItem(kChristmasPointsId) : coins;
    if (myUTCoin) myUTCoin->SetText(std::to_string(shown));
    if (myUTCoin2) myUTCoin2->SetText(std::to_string(coins));
}

void QV_UnlimitedTower::SetHero() {
    SetPortrait(mainHero.get(), HalvoUtils::GetCurrentEq(EquipSlot::Hero).get());
    const UserProfile* profile = Profile();
    // A sub hero that is stored but not owned shows no portrait, just like none at all.
    SetPortrait(subHero.get(), profile && profile->usingSubHero > kFirstHeroId ? OwnedHero(profile->usingSubHero).get() : nullptr);
}

// Passing null hides all three sub-pages.
void QV_UnlimitedTower::ShowOnly(eng::GameObject* sub) {
    for (eng::GameObject* page : {mainPage.get(), skillPage.get(), selectHeroPage.get()})
        if (page) page->SetActive(page == sub);
}

void QV_UnlimitedTower::OnClickUpgrade() { ShowOnly(skillPage.get()); }
void QV_UnlimitedTower::BackSkill() { ShowOnly(mainPage.get()); }
void QV_UnlimitedTower::BackSelectHero() { ShowOnly(mainPage.get()); }

void QV_UnlimitedTower::OnClickSelectHero(int position) {
    ShowOnly(selectHeroPage.get());
    // Set up at each opening, so the ticks, the portraits and the owned heroes match the profile
    // at that moment.
    if (QV_UnlimitedSelectHero::instance) QV_UnlimitedSelectHero::instance->Setup(position);
}

void QV_UnlimitedTower::OnClickGo() {
    UserProfile* profile = Profile();
    if (!profile) return;
    // The sub hero is checked before the entries, so a player lacking both is told about the hero
    // first. Neither refusal uses up an entry.
    if (profile->usingSubHero == 0) {
        Notice(kNoSubHeroText);
        return;
    }
    if (profile->unlimitedTimes >= 2) {
        Notice(kNoEntryText);
        return;
    }
    const int best = BestFloor();
    // Half the best floor, rounded down: a best of 27 offers floor 13. It is set before the branch
    // below, so it also holds for a run that starts without the dialog.
    canStartFloor = best / 2;
    if (adsStartFloorText) adsStartFloorText->SetText(std::to_string(canStartFloor) + " " + Text(kBestFloorText));
    if (StartMsgText) StartMsgText->SetText(Replace(Text(kStartFloorText), "<VALUE>", std::to_string(canStartFloor)));
    // The video can outlast the page, so the step after it works through a handle and tests it.
    eng::Handle<QV_UnlimitedTower> self = this;
    auto enterOrAsk = [self, best] {
        if (!self) return;
        if (best < kDialogFromBest)
            self->EnterTower();
        else
            SetShown(self->showMsg, true);
    };
    if (profile->unlimitedTimes == 1) {
        // The second entry shows the video first and then goes on like a free one. If the video
        // gives no reward, the empty callback leaves everything as it was and the entry is not
        // used.
        OneAdsManager::PlayRewardVideo(enterOrAsk, [] {}, QV_AdsType::UnlimitedTowerEnter);
        return;
    }
    enterOrAsk();
}

void QV_UnlimitedTower::NormalGo() {
    // Drops the floor OnClickGo worked out, so the run starts from the bottom.
    canStartFloor = 0;
    EnterTower();
}

// Keeps the canStartFloor set by OnClickGo and asks a video for it. On the day's second entry this
// comes on top of the video for the entry itself.
void QV_UnlimitedTower::AdsGo() {
    eng::Handle<QV_UnlimitedTower> self = this;
    OneAdsManager::PlayRewardVideo([self] {
        if (self) self->EnterTower();
    }, [] {}, QV_AdsType::UnlimitedTowerEnter);
}

void QV_UnlimitedTower::EnterTower() {
    UserProfile* profile = Profile();
    if (!profile) return;
    SetShown(showMsg, false);
    // Checked before the entry is counted, so a start that cannot happen costs the player nothing.
    GameResourceStartManager* loader = GameResourceStartManager::instance;
    if (!loader) {
        eng::Log::Error("The tower cannot start: the home scene has no shared-object loader");
        return;
    }
    // the run is counted at once, so a second press while the battle loads is the second entry
    profile->unlimitedTimes += 1;
    SaveDataManager::SaveUserProfile_Locally(true);
    MapManager::isResumeMission = false;
    // The coroutine belongs to the loader and its callback captures nothing from the page, so
    // loading does not depend on the page staying open.
    loader->StartCoroutine(loader->StartInitPrefab(nullptr, [] {
        if (PlayerMaster::instance) PlayerMaster::instance->AssignPlayer();
        DontDestroyScript::MasterStart();
        // Floor and session are set before TeleportFloor, so the scene finds them in place when it
        // loads. The floor chosen on this page is not passed here; it stays in the static
        // canStartFloor.
        BattleManager::missionFloorNumber = 1;
        BattleManager::missionSessionId = 0;
        // a snapshot of an earlier run must not mix into the tower's
        MapManager::DelResumeSave();
        if (MapManager::instance)
            MapManager::instance->TeleportFloor(std::string(kTowerScene));
        else
            eng::Log::ErrorF("The scene {0} cannot load: the shared objects have no map loader", kTowerScene);
        if (BattleManager::instance) BattleManager::instance->CurrentGameMode = MultiPlayMode::UnlimitedTower;
    }));
    // The profile's count has already gone up, so the page offers the next kind of entry while the
    // battle is still loading.
    ShowEntryButton();
}

int QV_UnlimitedTower::GetTotalUTCoin(UnlimitedTowerSkill skill, int level) {
    return static_cast<int>(StaticUnlimitedTowerData::CoinsSpent(skill, level));
}

// Gives back what the present levels cost and returns the amount. It needs the profile but no open
// page.
int QV_UnlimitedTower::RefundSkills() {
    UserProfile* profile = Profile();
    if (!profile) return 0;
    // Summed in 64 bits, because the totals of all skills together could exceed an int.
    int64_t sum = 0;
    for (int i = 1; i <= kTowerSkillCount; ++i) {
        const auto skill = static_cast<UnlimitedTowerSkill>(i);
        // The level must be read before the next line sets it to zero, or nothing would be
        // refunded.
        sum += GetTotalUTCoin(skill, SkillLevel(skill));
        profile->unlimitedTowerSkill[i] = 0;
    }
    // First the refund is cut to what an int can hold, then ClampedAdd joins it to the coins
    // already there.
    const int given = static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int>::max()));
    profile->UTCoin = StaticHelper::ClampedAdd(profile->UTCoin, given);
    StaticUnlimitedTowerData::InstallUnlimitedSkill(profile->unlimitedTowerSkill);
    SaveDataManager::SaveUserProfile_Locally(true);
    // A caller has to expect this change: BestFloor and SetupUI use the ordinary tower's figures
    // afterwards, even if the page was opened for the Christmas one.
    mode = EventMode::UTTower;
    return given;
}

void QV_UnlimitedTower::OnClickReset() {
    eng::Handle<QV_UnlimitedTower> self = this;
    OneAdsManager::PlayRewardVideo([self] {
        // The refund does not depend on the page, so a player who closed it during the video still
        // gets the coins; only the redraw needs it. Without the reward nothing is reset.
        RefundSkills();
        // the cells and labels show the levels and coins given back
        if (self) self->RefreshSkills();
    }, [] {}, QV_AdsType::UnlimitedTowerSkillReset);
}

void QV_UnlimitedTower::ExitPage() {
    QV_SoundUtils::PlayClickAndCloseMenu();
    if (animations) animations->Play("PopupItem_Off");
    // The home popups are told at once, not when the object goes a quarter of a second later. With
    // hid_ cleared, neither a second press in that time nor OnDestroy counts the closing again.
    if (hid_) home_popups::Closed();
    hid_ = false;
    // The delay equals the length given to the clip player in Lay, so the closing clip can finish
    // before the page disappears.
    eng::Object::Destroy(gameObject(), kExitSeconds);
}
