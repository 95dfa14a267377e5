/*
 * Keeps the home screen's top counters in step with the profile and turns waiting time into
 * energy. Refills come through the static InitTopBanner into Fill, which resets the shown values,
 * schedules the last run's coins and settles the energy due through GrantDueEnergy. Rewards go
 * from AddItemToHomeScreen through ShootIcon to Landed, which raises a displayed number and leaves
 * the profile alone. The energy clock is entry 1 of userCountDown: the tick at which the current
 * wait began, or -1 when the energy is full; Fill, restoreEnergy and EnergyPointEarned share it.
 */
#include "screens/home/HomeTopBanner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/tween/Tween.h"
#include "battle/effects/QV_SoundUtils.h"
#include "battle/effects/SoundHandler.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/QV_TimeUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/rules/QV_PlayerExp.h"
#include "data/text/FontPro.h"
#include "screens/battle_ui/QV_FailedResult.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/roots/PersistentRoots.h"
#include "screens/shop/QV_PopupBuyEnergy.h"

namespace {

constexpr int64_t kEnergyTicks = HomeTopBanner::kEnergySeconds * eng::kTicksPerSecond;

void SetLabel(const eng::Handle<FontPro>& label, const std::string& text) {
    if (FontPro* shown = label.get()) shown->SetText(text);
}

void Punch(const eng::Handle<SelfPunchUI>& punch) {
    if (SelfPunchUI* p = punch.get()) p->currentScale = 1.5f;
}

void LockStart(bool locked) {
    QV_MissionPanel* panel = QV_MissionPanel::instance;
    if (panel && panel->StartButton) panel->StartButton->SetInteractable(!locked);
}

void NoticeTabs() {
    if (HomeTab* tab = HomeTab::Instance())
        tab->NoticeSet();
    else
        HomeTab::NoticeSet_Skill();
}

}  // namespace

void HomeTopBanner::Awake() { instance = this; }

void HomeTopBanner::Start() {
    // after the scene's first frame, so that the music starts with the screen drawn
    Invoke([] { SoundHandler::PlayBackgroundMusic("Home_BGM", 1.0f); }, 0.1f, "music");
}

// The delayed call holds this banner, so it has to be cancelled before the banner goes. The
// instance is cleared only if it is still this one, so that a newer banner that has already
// registered keeps its place.
void HomeTopBanner::OnDestroy() {
    if (winningsCall_ != 0) eng::Tween::Cancel(winningsCall_);
    if (instance == this) instance = nullptr;
}

// Focus regained before isReady is set grants nothing here; the time is not lost, since the stored
// start stays and the next Fill counts it.
void HomeTopBanner::OnApplicationFocus(bool focused) {
    if (focused && DontDestroy::isReady) restoreEnergy();
}

void HomeTopBanner::InitTopBanner() {
    if (instance)
        instance->Fill();
    else
        NoticeTabs();
}

void HomeTopBanner::SetEnergyText(int shown, int max) {
    SetLabel(energy, std::to_string(shown) + "/" + std::to_string(max));
}

void HomeTopBanner::RefreshEnergyBars() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) return;
    if (eng::Image* bar = energyBar.get())
        bar->SetFillAmount(profile->playerEnergyMax > 0
                               ? static_cast<float>(profile->playerEnergy) / static_cast<float>(profile->playerEnergyMax)
                               : 0.0f);
    SetEnergyText(profile->playerEnergy, profile->playerEnergyMax);
}

// Pays whole steps and keeps the remainder. With 750 seconds elapsed, steps is 2 and the start
// moves on by 600 seconds, so the 150 already waited still count towards the next point. When ran
// is false the clock entry was not touched.
HomeTopBanner::Restore HomeTopBanner::GrantDueEnergy() {
    Restore r;
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile || profile->playerEnergy >= profile->playerEnergyMax) return r;
    r.ran = true;
    // no stored start reads as "never": the energy is filled at once
    auto it = profile->userCountDown.find(1);
    const int64_t start = it != profile->userCountDown.end() ? it->second : -1;
    const int64_t now = QV_TimeUtils::Now().ticks;
    r.elapsed = static_cast<double>(now - start) / static_cast<double>(eng::kTicksPerSecond);
    if (r.elapsed > kEnergySeconds) {
        r.steps = static_cast<long long>(std::floor(static_cast<float>(r.elapsed) / static_cast<float>(kEnergySeconds)));
        // added in a wide type: a start of -1 gives more steps than any energy can hold
        const long long raised = static_cast<long long>(profile->playerEnergy) + r.steps;
        profile->playerEnergy = static_cast<int>(std::min<long long>(raised, profile->playerEnergyMax));
        RefreshEnergyBars();
        // Moved on by the paid steps, not set to now, which would throw away the part of a step
        // already waited.
        profile->userCountDown[1] = start + static_cast<int64_t>(r.steps) * kEnergyTicks;
    }
    return r;
}

void HomeTopBanner::Fill() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) {
        eng::Log::Error("The top banner has no profile to show");
        return;
    }
    // the shown values are reset from the profile, which already holds what is in the air
    for (auto& icon : flying_)
        if (icon) eng::Object::Destroy(icon.get());
    flying_.clear();

    SetLabel(mainLevel, std::to_string(profile->userLv));
    const float next = static_cast<float>(QV_PlayerExp::NextExp(profile->userLv));
    // A next-level need of 0 leaves the bar empty. The percentage is cut, not rounded: 45 of 120
    // points gives a share of 0.375 and the text 37%.
    const float share = next > 0 ? static_cast<float>(profile->userExp) / next : 0.0f;
    if (eng::Image* bar = mainLevelExpBar.get()) bar->SetFillAmount(share);
    SetLabel(ExpValue, std::to_string(static_cast<int>(share * 100.0f)) + "%");

    SetEnergyText(profile->playerEnergy, profile->playerEnergyMax);
    RefreshEnergyBars();

    // The profile already includes the last run's coins, so they are held back here and the icons
    // bring them in: with 500 coins and winnings of 80 the counter starts at 420 and the landings
    // raise it back to 500.
    const int winnings = QV_FailedResult::lastWinningExp;
    SetLabel(coinValue, std::to_string(profile->userCoin - winnings));
    SetLabel(gemValue, std::to_string(profile->userGem));
    gemForDisplay = profile->userGem;
    coinForDisplay = profile->userCoin - winnings;
    energyForDisplay = profile->playerEnergy;
    maxEnergyForDisplay = profile->playerEnergyMax;

    if (winnings > 0) {
        LockStart(true);
        // a refill while the coins wait replaces the waiting fly-in, so they fly once
        if (winningsCall_ != 0) eng::Tween::Cancel(winningsCall_);
        winningsCall_ = eng::Tween::DelayedCall(this, kWinningsDelay, [this] {
                            winningsCall_ = 0;
                            AddItemToHomeScreen(QV_FailedResult::lastWinningExp, ItemType::Coin, nullptr);
                            LockStart(false);
                            // Zeroed after the icons took their amount; from here a refill shows
                            // the full coin count and schedules no second spray.
                            QV_FailedResult::lastWinningExp = 0;
                            QV_SoundUtils::PlayPickCoin();
                            HalvoUtils::ShowRateApp();
                        }).id();
    }

    const Restore due = GrantDueEnergy();
    if (due.ran) {
        if (profile->playerEnergy < profile->playerEnergyMax) {
            // Seconds to the next point: the paid steps less the elapsed time, plus one whole
            // step. For 750 seconds elapsed this is 2 * 300 - 750 + 300 = 150.
            const double left = static_cast<double>(due.steps) * kEnergySeconds - due.elapsed + kEnergySeconds;
            if (QV_CountDown* countDown = energyCountDown.get()) {
                countDown->InitTimer(left, [this] { EnergyPointEarned(); });
                // shown at once, not only from the count-down's first frame
                if (FontPro* label = countDown->label.get()) label->SetText(QV_CountDown::TimeText(static_cast<float>(left)));
            }
            if (due.steps > 0) SaveDataManager::SaveUserProfile_Locally(true);
        } else {
            // The grant reached the maximum, so no wait is running and the clock entry is marked
            // as stopped.
            profile->userCountDown[1] = -1;
            SaveDataManager::SaveUserProfile_Locally(true);
        }
    }
    NoticeTabs();
}

// Unlike GrantDueEnergy, this starts the next wait at the present moment, since the expiry itself
// marks the end of a step.
void HomeTopBanner::EnergyPointEarned() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) return;
    // a point is earned only up to the maximum; energy above it from a purchase stays
    if (profile->playerEnergy < profile->playerEnergyMax) ++profile->playerEnergy;
    RefreshEnergyBars();
    if (profile->playerEnergy < profile->playerEnergyMax) {
        profile->userCountDown[1] = QV_TimeUtils::Now().ticks;
        if (QV_CountDown* countDown = energyCountDown.get()) countDown->InitTimer(kEnergySeconds);
    } else {
        profile->userCountDown[1] = -1;
    }
}

void HomeTopBanner::restoreEnergy() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile || profile->playerEnergy >= profile->playerEnergyMax) return;
    GrantDueEnergy();
    // Needed here because InitTopBanner below then finds the energy full: GrantDueEnergy returns
    // with ran false and Fill leaves the clock entry alone.
    if (profile->playerEnergy >= profile->playerEnergyMax) profile->userCountDown[1] = -1;
    SaveDataManager::SaveUserProfile_Locally(true);
    InitTopBanner();
}

// The shares add up to the total. For 95 the share is 3, so thirty icons carry 90 and a
// thirty-first brings the remaining 5; for 60 the thirty-first carries 0. Up to 30, the first
// icons carry 1 each and the others 0, so a reward of 7 still sends a full spray of thirty.
std::vector<int> HomeTopBanner::IconShares(int totalValue) {
    if (totalValue > kIcons) {
        const int share = totalValue / kIcons;
        std::vector<int> shares(kIcons, share);
        shares.push_back(totalValue - kIcons * share);
        return shares;
    }
    std::vector<int> shares(kIcons, 0);
    for (int i = 0; i < totalValue; ++i) shares[i] = 1;
    return shares;
}

int HomeTopBanner::flyingIcons() const {
    return static_cast<int>(std::count_if(flying_.begin(), flying_.end(),
                                          [](const eng::Handle<eng::GameObject>& icon) { return static_cast<bool>(icon); }));
}

void HomeTopBanner::AddItemToHomeScreen(int totalValue, ItemType itemType, eng::GameObject* fromObject) {
    HomeCollectItem* from = itemType == ItemType::EnergyBar ? energyRef.get()
                            : itemType == ItemType::GameGem ? gemRef.get()
                                                            : coinRef.get();
    if (!from) {
        eng::Log::ErrorF("The top banner has no icon template for item type {0}; {1} shown at once",
                         static_cast<int>(itemType), totalValue);
        Landed(nullptr, 0);
        return;
    }
    const eng::Vector3 position = fromObject ? fromObject->transform()->position() : from->transform()->position();
    std::erase_if(flying_, [](const eng::Handle<eng::GameObject>& icon) { return !icon; });
    for (int value : IconShares(totalValue)) ShootIcon(position, from, value);
}

// Builds a fresh object from the template's shape, picture and rotation instead of cloning it. The
// icon shares the template's parent, which is why the end point {0, 0} below is the template's own
// place. Burst and return together last between 1.35 and 2.15 seconds, depending on the random
// delays.
void HomeTopBanner::ShootIcon(eng::Vector3 position, HomeCollectItem* from, int value) {
    eng::Transform* parent = from->transform()->parent();
    eng::GameObject* go = eng::GameObject::Create(from->gameObject()->name(), parent);
    auto* rect = go->UseTransform<eng::RectTransform>();
    if (auto* shape = dynamic_cast<eng::RectTransform*>(from->transform())) {
        rect->SetAnchors(shape->anchorMin(), shape->anchorMax());
        rect->SetPivot(shape->pivot());
        rect->SetSizeDelta(shape->sizeDelta());
    }
    if (eng::Image* picture = from->mainIcon.get()) {
        auto* image = go->AddComponent<eng::Image>();
        image->SetSprite(picture->sprite());
        image->SetColor(picture->color());
    }
    auto* icon = go->AddComponent<HomeCollectItem>();
    icon->itemType = from->itemType;
    icon->coinCarryValue = value;
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(from->transform()->rotation());
    go->transform()->SetLocalScale({0, 0, 0});
    go->SetActive(true);
    flying_.emplace_back(go);

    const eng::Vector2 burst{eng::Random::Range(-200.0f, 200.0f), eng::Random::Range(-200.0f, 200.0f)};
    // A handle, as the template may be destroyed while the icon flies; Landed then gets null and
    // adds nothing.
    eng::Handle<HomeCollectItem> source = from;
    eng::Tween::AnchoredMove(rect, burst, 0.6f)
        .SetRelative(true)
        .SetEase(eng::Ease::OutSine)
        .SetDelay(eng::Random::Range(0.0f, 0.2f))
        .OnComplete([this, rect, source, value] {
            eng::Tween::AnchoredMove(rect, {0, 0}, 0.75f)
                .SetEase(eng::Ease::OutSine)
                .SetDelay(eng::Random::Range(0.0f, 0.6f))
                .OnComplete([this, rect, source, value] {
                    Landed(source.get(), value);
                    eng::Object::Destroy(rect->gameObject());
                });
        });
    eng::Tween::Scale(go->transform(), 1.0f, 0.5f).SetEase(eng::Ease::OutSine);
}

// The counter is chosen by which template the icon came from, not by an item type; a template that
// is neither the energy nor the gem one counts as coins.
void HomeTopBanner::Landed(HomeCollectItem* from, int value) {
    if (!from) return;
    if (from == energyRef.get())
        AddEnergyValue(value);
    else if (from == gemRef.get())
        AddGemValue(value);
    else
        AddCoinValue(value);
    SoundHandler::Play("MenuEffect/digitcount", false, 1.0f);
}

void HomeTopBanner::AddCoinValue(int value) {
    coinForDisplay += value;
    SetLabel(coinValue, std::to_string(coinForDisplay));
    Punch(coinPunch);
}

void HomeTopBanner::AddGemValue(int value) {
    gemForDisplay += value;
    SetLabel(gemValue, std::to_string(gemForDisplay));
    Punch(gemPunch);
}

// Changes the text only; the bar keeps the fill last set from the profile. The sum is not capped,
// so the text can pass the maximum.
void HomeTopBanner::AddEnergyValue(int value) {
    energyForDisplay += value;
    SetEnergyText(energyForDisplay, maxEnergyForDisplay);
    Punch(energyPunch);
}

// Page 3 is HomeTab::kSkillPage, and 0.3 seconds matches kTabSeconds. Without a pager the press
// just makes its sound.
void HomeTopBanner::PressExp() {
    if (HomeTab* tab = HomeTab::Instance()) tab->goToTabById(3, 0.3f);
    QV_SoundUtils::PlayClick();
    QV_SoundUtils::PlayClick();
}

void HomeTopBanner::PressCoin() {
    if (HomeTab* tab = HomeTab::Instance()) tab->goToTabById(0, 0.3f);
    QV_SoundUtils::PlayClick();
    QV_SoundUtils::PlayClick();
}

void HomeTopBanner::PressGem() {
    if (HomeTab* tab = HomeTab::Instance()) tab->goToTabById(0, 0.3f);
    QV_SoundUtils::PlayClick();
    QV_SoundUtils::PlayClick();
}

void HomeTopBanner::PressEn() {
    if (QV_PopupBuyEnergy* popup = QV_PopupBuyEnergy::instance()) popup->Setup();
    QV_SoundUtils::PlayClickAndOpenMenu();
}
