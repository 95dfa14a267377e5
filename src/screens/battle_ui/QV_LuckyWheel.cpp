/*
 * Runs the lucky wheel popup: a wheel of six segments that pays coins, pickups, gems or battle
 * skills. SetUp picks the wheel from the static drawType, fills currentWheelReward and fixes
 * finalResult before anything turns. A press leads through toRoll and startRoll to scaleResult and
 * returnResult, which pays and then calls Exit; the video wheel first plays its video and counts
 * the spin. In the reward table x is the reward id, negative for coins and gems and zero or above
 * for a skill, and y is its weight. isRotating and closing_ keep presses out while a spin or the
 * close is under way.
 */
#include "screens/battle_ui/QV_LuckyWheel.h"

#include <algorithm>
#include <string>

#include "battle/combat/CollectItemHandler.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/effects/QV_SoundUtils.h"
#include "battle/effects/SoundHandler.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleManager.h"
#include "battle/skills/BattleSkillManager.h"
#include "battle/skills/QV_SkillDataFilter.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/QV_CountItem.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/StaticHelper.h"
#include "data/profile/UserProfile.h"
#include "data/profile/InventoryDataManager.h"
#include "data/services/OneAdsManager.h"
#include "data/types/MultiPlayMode.h"
#include "platform/core/StaticReset.h"
#include "platform/tween/Tween.h"
#include "screens/battle_ui/EncounterPopup.h"
#include "screens/battle_ui/QV_CoinMeter.h"
#include "screens/ui/InterfaceManager.h"
#include "screens/ui/QV_MiddleJumpNotice.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

bool QV_LuckyWheel::showing = false;

namespace {

// drawType is static and outlives the popup, and Exit may leave it at gem, so it has to be chosen
// before each SetUp.
const bool kReset = eng::StaticReset::Add([] {
    QV_LuckyWheel::showing = false;
    QV_LuckyWheel::drawType = QV_LuckyWheel::DrawType::coin;
});

// The profile's counters are keyed by plain numbers; this is the same counter that adsRoll raises.
constexpr int kCountId = static_cast<int>(QV_CountItem::InGame_WheelAdv);

bool IsFishGame() {
    const BattleManager* hub = BattleManager::instance;
    return hub && hub->CurrentGameMode == MultiPlayMode::FishGame;
}

// The ids are negative and the larger purse has the lower number, so the small purse is the upper
// bound.
bool IsPurse(int id) { return id <= QV_LuckyWheel::kPurseSmall && id >= QV_LuckyWheel::kPurseLarge; }
bool IsPickups(int id) { return id >= QV_LuckyWheel::kPickupsFirst && id <= QV_LuckyWheel::kPickupsLast; }
bool IsGems(int id) { return id >= QV_LuckyWheel::kGemsFirst && id <= QV_LuckyWheel::kGemsLast; }

std::string AmountLabel(float amount) { return "x" + std::to_string(static_cast<int>(amount)); }

void SetShown(const eng::Handle<eng::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// A flying gem: the picture, size and tint of the top bar's gem icon.
eng::GameObject* CopyOfIcon(const eng::Image& icon, eng::Transform* parent) {
    eng::GameObject* go = eng::GameObject::Create("FlyingGem", parent);
    // Stays hidden until ShootGem has placed it, or it would show for a moment in the wrong spot.
    go->SetActive(false);
    auto* rect = go->UseTransform<eng::RectTransform>();
    if (const auto* from = dynamic_cast<const eng::RectTransform*>(icon.transform())) rect->SetSizeDelta(from->sizeDelta());
    auto* image = go->AddComponent<eng::Image>();
    image->SetSprite(icon.sprite());
    image->SetColor(icon.color());
    image->SetRaycastTarget(false);
    return go;
}

}  // namespace

// ---- the tables ----

std::vector<eng::Vector2> QV_LuckyWheel::GetWheelStyle(WheelStyle style) {
    // The start wheel's weights add up to 100, so its -103 segment, with 5, is the rarest. The
    // order of the entries is the order of the segments on the wheel, and finalResult is an index
    // into it.
    switch (style) {
        case WheelStyle::startGameWheel:
            return {{-101, 15}, {-102, 20}, {-101, 20}, {-102, 20}, {-101, 20}, {-103, 5}};
        case WheelStyle::bossWheel: {
            // The skills are drawn anew on each call, so the rest of the code must read the copy
            // in currentWheelReward; a second call could name other skills than those shown. The
            // ids are stored as floats and cast back to whole numbers on use.
            const std::vector<int> pool = QV_SkillDataFilter::GetCurrentProgressAvailableSkillList();
            // three independent draws: two segments may offer the same skill
            const float a = static_cast<float>(QV_SkillDataFilter::GetNewSkillById(pool));
            const float b = static_cast<float>(QV_SkillDataFilter::GetNewSkillById(pool));
            const float c = static_cast<float>(QV_SkillDataFilter::GetNewSkillById(pool));
            return {{-201, kSixth}, {a, kSixth}, {-202, kSixth}, {b, kSixth}, {-203, kSixth}, {c, kSixth}};
        }
        case WheelStyle::adsWheel:
            return {{-10002, 10}, {-101, 10}, {-10002, 10}, {-102, 10}, {-10003, 10}, {-103, 10}};
    }
    eng::Log::ErrorF("The lucky wheel has no style {0}; the start wheel is used", static_cast<int>(style));
    // The start style returns its table directly, so this call goes no deeper than one level.
    return GetWheelStyle(WheelStyle::startGameWheel);
}

// Gem and pickup amounts are fixed, purses depend on the battle, and other ids, skills included,
// give 0.
float QV_LuckyWheel::GetRewardAmount(int rewardId) {
    switch (rewardId) {
        case -10005: return 100;
        case -10004: return 50;
        case -10003: return 20;
        case -10002: return 10;
        case -10001: return 5;
        case -203:
        case -202:
        case -201: return 6;
        default: break;
    }
    if (!IsPurse(rewardId)) return 0;
    // Gives 5000, 10000 or 15000, drawn anew on each call, since the upper bound is left out as in
    // startRoll.
    if (IsFishGame()) return 5000.0f * static_cast<float>(eng::Random::Range(1, 4));
    // On floor 3 the base is 2, so the purses -101, -102 and -103 hold 600, 900 and 1200. In dark
    // mode it is 5, for 1500, 2250 and 3000. On floor 1 outside dark mode it is 0, and the
    // minimums of 100, 200 and 300 apply.
    const int base = BattleManager::missionFloorNumber + (BattleManager::isDarkMode ? 2 : -1);
    switch (rewardId) {
        case -103: return std::max(600.0f * base, 300.0f);
        case -102: return std::max(300.0f * base * 1.5f, 200.0f);
        default: return std::max(300.0f * base, 100.0f);
    }
}

// ---- the popup's life ----

QV_LuckyWheel* QV_LuckyWheel::instance() { return on_demand::Instance<QV_LuckyWheel>(); }

QV_LuckyWheel* QV_LuckyWheel::Current() { return on_demand::Live<QV_LuckyWheel>(); }

void QV_LuckyWheel::Awake() {
    SetShown(Top_Rect, false);
    // The limit has to be set before SetUp, since the button text, PressStart and Exit compare the
    // spin count with it.
    useTimes = kVideoSpinsADay;
}

void QV_LuckyWheel::Start() {
    // This icon stays hidden and serves as the model that ShootGem copies for the flying gems.
    if (Top_GemIcon) Top_GemIcon->gameObject()->SetActive(false);
    OneAdsManager::Play5SecVideo(nullptr);
}

void QV_LuckyWheel::OnDestroy() {
    on_demand::Forget(this);
    showing = false;
}

// A missing profile or counter reads as no spins used.
int QV_LuckyWheel::SpinsToday() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) return 0;
    const auto found = profile->userCountDown.find(kCountId);
    return found == profile->userCountDown.end() ? 0 : static_cast<int>(found->second);
}

// The follow-up is stored here and not in SetupStyle, so it survives when Exit turns the boss
// wheel into the video wheel.
void QV_LuckyWheel::SetUp(std::function<void()> followUpAction) {
    encounter_popup::Open(showing);
    followUp = std::move(followUpAction);
    closing_ = false;
    isRotating = false;
    switch (drawType) {
        case DrawType::gem: Setup_Gem(); break;
        case DrawType::coin_skill: Setup_CoinSkill(); break;
        case DrawType::coin: Setup_StartCoin(); break;
    }
}

// The order matters: dataSetup fills the table, and uiSetup then draws the segments and the result
// from it.
void QV_LuckyWheel::SetupStyle(WheelStyle style) {
    currentWheelStyle = style;
    dataSetup();
    uiSetup();
    opening();
    // The boss wheel's spin leaves this set; without the reset the video wheel that replaces it
    // would ignore every press.
    isRotating = false;
}

void QV_LuckyWheel::Setup_StartCoin() { SetupStyle(WheelStyle::startGameWheel); }
void QV_LuckyWheel::Setup_CoinSkill() { SetupStyle(WheelStyle::bossWheel); }

void QV_LuckyWheel::Setup_Gem() {
    setTop();
    SetupStyle(WheelStyle::adsWheel);
}

void QV_LuckyWheel::dataSetup() { currentWheelReward = GetWheelStyle(currentWheelStyle); }

// Shows the profile's current totals, or zeros without a profile. ShootGem calls it again once the
// gems have landed, to show the new total.
void QV_LuckyWheel::setTop() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    const int coins = profile ? profile->userCoin : 0;
    const int gems = profile ? profile->userGem : 0;
    const int energy = profile ? profile->playerEnergy : 0;
    if (Top_Coin) Top_Coin->SetText(std::to_string(coins));
    if (Top_Gem) Top_Gem->SetText(std::to_string(gems));
    // With energy above kEnergyShownAgainst the text keeps the real number while the bar stops at
    // full.
    if (Top_Energy) Top_Energy->SetText(std::to_string(energy) + "/" + std::to_string(kEnergyShownAgainst));
    if (Top_Energy_Bar)
        Top_Energy_Bar->SetFillAmount(std::clamp(static_cast<float>(energy) / kEnergyShownAgainst, 0.0f, 1.0f));
    SetShown(Top_Rect, true);
}

// Gives back the spin button that toRoll disabled, then draws the wheel and a fresh result, so
// each setup prepares one new spin.
void QV_LuckyWheel::uiSetup() {
    if (SpinBtn) SpinBtn->SetInteractable(true);
    SetShown(SpinBtnOff, false);
    setWheel();
    setbtnWord();
    makeReuslt();
}

void QV_LuckyWheel::setWheel() {
    // startRoll turns to an angle counted from zero, with segment 0 as the starting point, so a
    // wheel used before has to be turned back first.
    if (Wheel) Wheel->SetLocalEulerAngles({0, 0, 0});
    for (int i = 0; i < static_cast<int>(RewardIcon.size()) && i < static_cast<int>(currentWheelReward.size()); ++i)
        setReward(i, static_cast<int>(currentWheelReward[static_cast<size_t>(i)].x));
}

// The index must lie within RewardIcon, which setWheel ensures; the label and amount lists are
// checked here and may be shorter.
void QV_LuckyWheel::setReward(int index, int rewardId) {
    const size_t i = static_cast<size_t>(index);
    eng::Image* icon = RewardIcon[i].get();
    FontPro* label = i < RewardText.size() ? RewardText[i].get() : nullptr;
    // the label and the payment of a segment read one amount, drawn here once (the fish game's
    // purse amounts are random)
    const float amount = rewardId >= 0 ? 0 : GetRewardAmount(rewardId);
    if (i < segmentAmount.size()) segmentAmount[i] = amount;
    if (icon) {
        icon->transform()->SetLocalScale({1, 1, 1});
        if (rewardId >= 0)
            icon->SetSprite(InterfaceManager::GetSkillSprite(rewardId));
        else if (IsGems(rewardId))
            icon->SetSprite(InterfaceManager::GetSpriteDirectly(InventoryDataManager::kGemId));
        else
            icon->SetSprite(InterfaceManager::GetSpriteDirectly(InventoryDataManager::kCoinId));
    }
    if (!label) return;
    // Pickups and skills get an empty label, which also wipes the amount left there by the wheel
    // shown before.
    label->SetText(IsPurse(rewardId) || IsGems(rewardId) ? AmountLabel(amount) : std::string());
}

// Only the video wheel shows the spins left. With a limit of 3 and one spin used the text is
// "2/3", and a count past the limit shows 0 left instead of a negative number.
void QV_LuckyWheel::setbtnWord() {
    const bool videoWheel = currentWheelStyle == WheelStyle::adsWheel;
    SetShown(Ads_Group, videoWheel);
    SetShown(Ads_Group2, videoWheel);
    if (!videoWheel) return;
    // Shown again here because toRoll hides it on each spin, the boss wheel's included.
    if (GemExit) GemExit->gameObject()->SetActive(true);
    const std::string left = std::to_string(std::max(0, useTimes - SpinsToday())) + "/" + std::to_string(useTimes);
    if (Ads_TimeLeft) Ads_TimeLeft->SetText(left);
    if (Ads_TimeLeft2) Ads_TimeLeft2->SetText(left);
}

// A negative answer from the draw becomes segment 0. On the start wheel a result of 5 means the
// last entry, the purse -103.
void QV_LuckyWheel::makeReuslt() {
    // the outcome is fixed before any spin; the spin only shows it
    finalResult = std::max(0, HalvoUtils::GetRandomByPercent(currentWheelReward));
}

void QV_LuckyWheel::opening() {
    if (OpenAni) OpenAni->Play();
    if (OpenAni2) OpenAni2->Play();
}

// ---- the spin ----

void QV_LuckyWheel::PressStart() {
    if (isRotating || closing_) return;
    // The start and boss wheels spin without a video and leave the daily count alone.
    if (currentWheelStyle != WheelStyle::adsWheel) {
        toRoll();
        return;
    }
    // Checked before the video, so nobody watches one without a spin left to win.
    if (SpinsToday() >= useTimes) {
        if (QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::instance()) notice->ShowMsg(kNoSpinsLeftText);
        return;
    }
    // Set while the video is still to come, so a second press cannot ask for another; a failed
    // video clears it again.
    isRotating = true;
    // with no video ready the gate answers neither way: the wheel is left as after a failure
    const bool ready = OneAdsManager::IsRewardedVideoReady();
    eng::Handle<QV_LuckyWheel> self = this;
    OneAdsManager::PlayRewardVideo(
        [self] {
            if (!self) return;
            // toRoll would hide this only after kVideoRollDelay; hiding it now closes the way out
            // between the video and the roll.
            if (self->GemExit) self->GemExit->gameObject()->SetActive(false);
            eng::Tween::DelayedCall(self.get(), kVideoRollDelay, [self] {
                if (self) self->adsRoll();
            });
        },
        [self] {
            if (self) self->isRotating = false;
        },
        QV_AdsType::BossLuckyWheel);
    if (!ready) isRotating = false;
}

void QV_LuckyWheel::adsRoll() {
    // The spin is counted and saved before the wheel turns, so leaving the game during the roll
    // does not give it back.
    HalvoUtils::SetCountDownValue(QV_CountItem::InGame_WheelAdv, SpinsToday() + 1);
    SaveDataManager::SaveUserProfile_Locally(true);
    toRoll();
}

// The free and the video wheels meet here. A roll leaves isRotating set, so the wheel turns once
// until SetupStyle prepares the next one.
void QV_LuckyWheel::toRoll() {
    if (SpinBtn) SpinBtn->SetInteractable(false);
    SetShown(SpinBtnOff, true);
    if (GemExit) GemExit->gameObject()->SetActive(false);
    startRoll();
    isRotating = true;
}

void QV_LuckyWheel::startRoll() {
    const int offset = eng::Random::Range(kMinOffset, kMaxOffset + 1);
    // The full turns are only for show: the wheel stops where finalResult says. A result of 2 with
    // an offset of 7 adds two sectors and 7 degrees to them, and the offset varies the resting
    // point.
    calDegree = kFullTurnsDegrees + kSectorDegrees * static_cast<float>(finalResult) + static_cast<float>(offset);
    QV_SoundUtils::PlayRoll1();
    eng::Tween::DelayedCall(this, kSecondRollSoundAt, [] {
        QV_SoundUtils::StopRoll1();
        QV_SoundUtils::PlayRoll2();
    });
    if (!Wheel) {
        eng::Log::Warning("The lucky wheel has no wheel to turn; the reward is paid at once");
        scaleResult();
        return;
    }
    eng::Handle<QV_LuckyWheel> self = this;
    eng::Tween::LocalRotate(Wheel.get(), {0, 0, -calDegree}, kRollSeconds)
        .SetEase(CircleRotate)
        .SetLink(this)
        .OnComplete([self] {
            // The reward is paid at the end of the animations, so a popup destroyed during the
            // spin pays nothing.
            if (!self) return;
            SoundHandler::Play(kWinSound, 1.0f);
            self->scaleResult();
        });
}

// Scales the icon's parent, so the segment pulses as a whole, twice in half a second, and pays
// afterwards. A segment without an icon is paid at once.
void QV_LuckyWheel::scaleResult() {
    const size_t i = static_cast<size_t>(finalResult);
    eng::Transform* segment = i < RewardIcon.size() && RewardIcon[i] ? RewardIcon[i]->transform()->parent() : nullptr;
    if (!segment) {
        returnResult();
        return;
    }
    eng::Handle<QV_LuckyWheel> self = this;
    eng::Tween::Sequence()
        .Append(eng::Tween::Scale(segment, 1.5f, 0.1f))
        .Append(eng::Tween::Scale(segment, 1.0f, 0.15f))
        .Append(eng::Tween::Scale(segment, 1.5f, 0.1f))
        .Append(eng::Tween::Scale(segment, 1.0f, 0.15f))
        .SetLink(this)
        .OnComplete([self] {
            if (self) self->returnResult();
        });
}

void QV_LuckyWheel::returnResult() {
    const size_t i = static_cast<size_t>(finalResult);
    if (i >= currentWheelReward.size()) {
        eng::Log::ErrorF("The lucky wheel's result {0} names no segment; nothing is paid", finalResult);
        Exit();
        return;
    }
    PayRewardResult(static_cast<int>(currentWheelReward[i].x));
    // Read after the payment, which sets it for gems, so that they have time to fly to the top bar
    // before the popup closes.
    if (!isDelayExit) {
        Exit();
        return;
    }
    eng::Handle<QV_LuckyWheel> self = this;
    eng::Tween::DelayedCall(this, kDelayedExitSeconds, [self] {
        if (self) self->Exit();
    });
}

// Pays the amount written on the segment. In the fish game the label may say x10000 while a new
// call of GetRewardAmount gives 5000. An id other than the drawn one has no stored amount and is
// worked out anew.
float QV_LuckyWheel::AmountToPay(int rewardId) const {
    const size_t i = static_cast<size_t>(finalResult);
    if (i < currentWheelReward.size() && static_cast<int>(currentWheelReward[i].x) == rewardId)
        return segmentAmount[i];
    return GetRewardAmount(rewardId);
}

void QV_LuckyWheel::PayRewardResult(int rewardId) {
    if (rewardId >= 0) {
        BattleSkillManager::AddSkill(rewardId);
        HalvoUtils::ShowGetSkillTop(rewardId);
        return;
    }
    isDelayExit = false;
    if (IsGems(rewardId)) {
        // The profile is credited before the gems fly, so the flight is only for show; the top bar
        // keeps the old total until setTop runs.
        StaticHelper::AddOrReduceGem(static_cast<int>(AmountToPay(rewardId)));
        const size_t i = static_cast<size_t>(finalResult);
        eng::Transform* from = i < RewardIcon.size() && RewardIcon[i] ? RewardIcon[i]->transform() : transform();
        ShootGem(from, kFlyingGems);
        isDelayExit = true;
    } else if (IsPickups(rewardId)) {
        BattleManager* hub = BattleManager::instance;
        DetectorHandler* hero = hub ? hub->player.get() : nullptr;
        // The pickups are dropped at the hero's feet, so without a hero there is no place for
        // them.
        if (!hub || !hero) {
            eng::Log::Warning("The lucky wheel's coin pickups found no battle hero; none are dropped");
            return;
        }
        // six pickups worth one coin each, pulled to the hero a second later
        hub->DropCoin(1, hero->transform()->position(), 0.3f, static_cast<int>(AmountToPay(rewardId)));
        // Not tied to the popup, which may be destroyed before this runs; the pickups are still
        // collected.
        eng::Tween::DelayedCall(kCollectPickupsAfter, [] { CollectItemHandler::CollectAllItem(); });
    } else if (IsPurse(rewardId)) {
        const float amount = AmountToPay(rewardId);
        if (QV_CoinMeter* meter = QV_CoinMeter::instance)
            meter->FlyCoinToThis(transform()->position(), kFlyingCoins, amount);
        // The setter replaces the total, so the old gold is added in. This happens with or without
        // a meter for the coins to fly to.
        BattleBase::setRewardGold(BattleBase::RewardGold() + amount);
    } else {
        eng::Log::WarningF("The lucky wheel's reward {0} is not a reward; nothing is paid", rewardId);
    }
}

// The copies share the hidden icon's parent and fly to its local origin, so that is where the gems
// land.
void QV_LuckyWheel::ShootGem(eng::Transform* from, int count) {
    if (!Top_GemIcon) return;
    eng::GameObject* source = Top_GemIcon->gameObject();
    source->SetActive(false);
    eng::Transform* parent = source->transform()->parent();
    const eng::Vector3 at = from ? from->position() : transform()->position();
    for (int n = 0; n < count; ++n) {
        eng::GameObject* gem = CopyOfIcon(*Top_GemIcon, parent);
        eng::Transform* t = gem->transform();
        t->SetLocalScale({1, 1, 1});
        t->SetPosition(at);
        // The world position is set first and read back in the parent's units, so the scatter and
        // the flight use the same measure.
        const eng::Vector3 local = t->localPosition();
        t->SetLocalPosition({local.x + eng::Random::Range(-kGemScatter, kGemScatter),
                             local.y + eng::Random::Range(-kGemScatter, kGemScatter), local.z});
        gem->SetActive(true);
        // The gem can be gone before its flight ends, so the handle is tested before destroying
        // it.
        eng::Handle<eng::GameObject> flying = gem;
        eng::Tween::LocalMove(t, {0, 0, 0}, kGemFlySeconds).OnComplete([flying] {
            if (flying) eng::Object::Destroy(flying.get());
        });
    }
    eng::Handle<QV_LuckyWheel> self = this;
    // Runs once for the whole flight, not once per gem.
    eng::Tween::DelayedCall(this, kGemFlySeconds, [self] {
        if (self) self->setTop();
    });
}

// ---- the close ----

void QV_LuckyWheel::Exit() {
    if (closing_) return;
    // Since drawType is gem from then on, the next Exit skips this branch and closes. With the
    // day's video spins used up, the boss wheel closes directly.
    if (drawType == DrawType::coin_skill && SpinsToday() < useTimes) {
        // the boss wheel becomes the video wheel in place: still open, the follow-up kept
        drawType = DrawType::gem;
        Setup_Gem();
        return;
    }
    closing_ = true;
    showing = false;
    // The first of these clips replaces the opening clip on both animations to play the close;
    // with none, the popup stays as it is until it is destroyed.
    if (!fakeClip.empty() && fakeClip.front()) {
        for (const eng::Handle<eng::Animation>& ani : {OpenAni, OpenAni2}) {
            if (!ani) continue;
            ani->set_clip(fakeClip.front());
            ani->Play();
        }
    }
    // The popup remains on screen for kDestroyDelay and must not take presses meanwhile.
    if (TheResize) TheResize->SetInteractable(false);
    eng::Object::Destroy(gameObject(), kDestroyDelay);
    // The battle is released before the follow-up runs, so anything the follow-up opens can take
    // hold of it anew.
    encounter_popup::ResumeIfLast();
    std::function<void()> action = std::move(followUp);
    // Emptied before the action runs, so the popup no longer holds a follow-up that could run
    // twice.
    followUp = nullptr;
    if (action) action();
}
