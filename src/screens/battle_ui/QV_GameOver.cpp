/*
 * Runs the last-chance popup of a battle and brings the hero back to life. Show freezes the battle
 * and starts a ten-second ring; from there a gem, heart or video press leads through
 * ReviveAndClose to the shared Revive routine, while Exit leads to the result page of the current
 * mode. closing_ makes these two endings exclude each other, so a popup ends once. The static
 * showing flag tells the resume rule that the popup holds the battle, and has to be cleared before
 * the battle can go on. The gem shop and a playing video halt the ring by setting its clip speed
 * to zero, and it is released after a short delay if no revive came of it.
 */
#include "screens/battle_ui/QV_GameOver.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle/combat/BuffDetectorHandler.h"
#include "battle/effects/HpBarHandler.h"
#include "battle/effects/QV_SoundUtils.h"
#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleKillEnemyModeHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleScreens.h"
#include "battle/session/MapManager.h"
#include "battle/skills/BattleSkillManager.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/InventoryDataManager.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/StaticHelper.h"
#include "data/profile/UserProfile.h"
#include "data/rules/BattleRulesView.h"
#include "data/services/OneAdsManager.h"
#include "data/settings/GameSettings.h"
#include "data/text/GameLanguageManager.h"
#include "platform/core/StaticReset.h"
#include "platform/tween/Tween.h"
#include "screens/battle_ui/QV_BattleUI.h"
#include "screens/shop/QV_Insufficient.h"
#include "screens/ui/QV_AniReflector.h"
#include "screens/ui/QV_MiddleJumpNotice.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"
#include "screens/ui/QV_TopNotice.h"

int QV_GameOver::countDead = 0;
bool QV_GameOver::showing = false;

namespace {

// Registered during static initialisation, so that a static reset also clears these two values.
// Without it a showing flag left at true would keep ResumeUnderTheRule from resuming a later
// battle.
const bool kReset = eng::StaticReset::Add([] {
    QV_GameOver::countDead = 0;
    QV_GameOver::showing = false;
});

// Above the battle interface; below the not-enough-gems popup.
constexpr int kSortingOrder = 30200;

std::string Text(int id) { return GameLanguageManager::GetStringById(id); }

FontPro* Label(eng::Transform* parent, const char* name, eng::Vector2 offset, eng::Vector2 size, float fontSize,
               eng::Color color = eng::Color::white()) {
    return popup_layout::CentredLabel(parent, name, offset, size, fontSize, color);
}

// A sound every second and the popup's end at the last one.
std::shared_ptr<eng::AnimationClipData> MakeCountDownClip() {
    auto clip = eng::AnimationClipData::Make(QV_GameOver::kCountDownClip, QV_GameOver::kCountDownSeconds);
    // With a length of 10 seconds the loop places sounds at 0, 1, 2 and so on up to 9, and the end
    // event follows at 10. The bound is exclusive, so no sound falls together with the end.
    for (int second = 0; second < static_cast<int>(QV_GameOver::kCountDownSeconds); ++second)
        clip->AddEvent(static_cast<float>(second), "PlayGameOverCountDow");
    clip->AddEvent(QV_GameOver::kCountDownSeconds, "ReviveEnd");
    return clip;
}

// Looks the hero up afresh on each call and gives null when there is no battle or no player, so a
// caller that dereferences the result has to test it first.
DetectorHandler* Hero() { return BattleManager::instance ? BattleManager::instance->player.get() : nullptr; }

float Rune(RuneAffectType kind) { return BattleRulesView::RuneValue(kind); }

// The battle goes on only when no other page that holds it is open.
void ResumeUnderTheRule() {
    BattleManager* hub = BattleManager::instance;
    if (!hub) return;
    const BattleScreens& screens = BattleScreens::Get();
    // The popup's own flag is among the conditions, so a revive must clear showing before it calls
    // this; otherwise the battle would stay paused.
    if (QV_GameOver::showing || QV_RandomGameSkill::showing || screens.EncounterPopupShowing() ||
        screens.LuckyWheelShowing())
        return;
    hub->ResumeBattle();
}

void ShowBattleAnimation() {
    if (QV_BattleUI_Display* display = QV_BattleUI_Display::instance; display && display->animationObject)
        display->animationObject->SetActive(true);
}

void AddReviveNotice(bool bySkill) {
    QV_TopNoticeManager* notices = QV_TopNoticeManager::instance;
    if (!notices) return;
    std::string body = Text(QV_GameOver::kReviveBodyText);
    // The prefix goes in front of the body, separated by a space, and the title is the same for
    // both kinds of revive.
    if (bySkill) body = Text(QV_GameOver::kBySkillText) + " " + body;
    notices->AddNotice(Text(QV_GameOver::kReviveTitleText), body);
}

// The raise, and its undo kRaiseSeconds later. The undo is bound to the battle's mode handler:
// a battle that ends first takes it along (the next battle sets the hero's values afresh), so it
// never lands in another battle. Without a mode handler there is no battle to raise.
void RaiseForAWhile(RuneAffectType kind, void (*apply)(float)) {
    // A rune value of zero or less means there is nothing to raise, so no undo is scheduled
    // either. The apply argument is a plain function pointer, so the lambdas passed in cannot
    // capture anything; the ones that need the hero look it up when they run, both for the raise
    // and for the undo.
    const float value = Rune(kind);
    if (value <= 0) return;
    BattleBase* mode = BattleBase::instance;
    if (!mode) return;
    apply(value);
    // the rune's value is read again when the raise is taken off
    eng::Tween::DelayedCall(mode->gameObject(), QV_GameOver::kRaiseSeconds, [kind, apply] { apply(-Rune(kind)); });
}

// Deals each living mini boss a share of its own maximum hit points; other enemies are passed
// over. A share of 0.3 against 1001 hit points gives 300.3, which the cast cuts to 300 damage.
void HitMiniBosses(DetectorHandler* hero) {
    const float share = Rune(RuneAffectType::AfterReviveAllEnemyDie);
    if (share <= 0 || !BattleManager::instance) return;
    // a hit may take the enemy out of the list
    const std::vector<eng::Handle<DetectorHandler>> enemies = BattleManager::instance->enemys;
    for (const auto& enemy : enemies) {
        if (!enemy || enemy->IsDead() || enemy->roleType() != RoleType::Enemy_MiniBoss) continue;
        DamageInfo info;
        info.damage = static_cast<int>(enemy->MaxHp() * share);
        enemy->GetHit(hero, enemy->transform()->position(), info);
    }
}

// The one routine behind both ReviveInternal overloads. With fullForm the hp argument is not read.
// The flags are cleared and the battle resumed before the hero is looked up, so even a revive that
// finds no hero does not leave the battle held by this popup.
void Revive(int hp, bool fullForm, bool bySkill) {
    BattleManager::isGameOver = false;
    ShowBattleAnimation();
    QV_GameOver::showing = false;
    ResumeUnderTheRule();
    DetectorHandler* hero = Hero();
    if (!hero) {
        eng::Log::Warning("A revive found no hero to bring back");
        return;
    }
    if (fullForm) {
        hero->RegenAllHp(true);
    } else {
        const float maxHp = hero->MaxHp();
        // The requested hit points are kept between 0 and the maximum: 500 asked of a hero with
        // 300 gives 300, and a negative request gives 0. The inner max keeps the upper bound from
        // dropping below the lower one, which std::clamp does not allow.
        hero->currentHp = std::clamp(static_cast<float>(hp), 0.0f, std::max(0.0f, maxHp));
        // The bar takes a share and an absolute value, for example 0.5 and 150 at a maximum of
        // 300. A maximum of zero yields a share of 0 instead of a division by zero.
        if (HpBarHandler* bar = hero->hpBar()) bar->RefreshHpBar(maxHp > 0 ? hero->currentHp / maxHp : 0, hero->currentHp);
    }
    hero->RespawnCharacter(false);
    // The protection lasts 5 units without the rune and grows in proportion with it: a rune value
    // of 0.5 gives 5 * 1.5 = 7.5.
    const float totalCount = 5 * (1 + Rune(RuneAffectType::AfterReviveInvincible));
    hero->buffDetector()->AddBuffByPercentageValue(BuffType::Invincible, 1, totalCount, 100, 0);
    hero->isBuffInvincible = true;
    hero->isDead = false;
    if (AnimatorHandler* animator = hero->animatorHandler()) {
        // The Dead parameter is cleared before the fade to Idle, so the animator no longer holds
        // the state of a dead hero when Idle begins.
        animator->SetAnimatorParameter("Dead", false);
        animator->CrossFade("Idle", 0.05f);
    }
    if (fullForm) {
        AddReviveNotice(bySkill);
        BattleKillEnemyModeHandler::SaveResumeData();
    } else if (bySkill) {
        // A revive by a skill with given hit points uses up haveHp1Revive, and the flag is cleared
        // before the resume data is saved. A revive with given hit points that no skill caused
        // passes both branches: it shows no notice and saves nothing here.
        AddReviveNotice(true);
        BattleSkillManager::haveHp1Revive = false;
        BattleKillEnemyModeHandler::SaveResumeData();
    }
    HitMiniBosses(hero);
    // The raises come last, once the hero is alive again. Each passes a signed amount to the same
    // function, so the undo is the same call with the value negated; the critical pair splits
    // chance and damage over the two arguments of AddCritical.
    RaiseForAWhile(RuneAffectType::AfterReviveAddAttack, [](float v) { BattleSkillManager::AddAttack(Hero(), v); });
    RaiseForAWhile(RuneAffectType::AfterReviveAddAttackSpeed,
                   [](float v) { BattleSkillManager::AddAttackSpeed(Hero(), v); });
    RaiseForAWhile(RuneAffectType::AfterReviveAddCriticalChance, [](float v) { BattleSkillManager::AddCritical(v, 0); });
    RaiseForAWhile(RuneAffectType::AfterReviveAddCriticalDamage, [](float v) { BattleSkillManager::AddCritical(0, v); });
}

}  // namespace

// ---- the template ----

// A box of 640 x 600 layout units in the middle: it fits the 1280 x 720 landscape layout and
// the 720 x 1280 portrait one.
void QV_GameOver::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, kSortingOrder);
        auto* anim = root.AddComponent<eng::Animation>();
        anim->AddClip(eng::AnimationClipData::Make(kOpenClip, 0.25f));
        anim->AddClip(MakeOutClip());
        auto* popup = root.AddComponent<QV_GameOver>();
        popup->animations = anim;
        eng::Transform* top = root.transform();
        // the shade takes the presses that miss the box, so the battle below stays still
        popup_layout::AddImage(popup_layout::Stretch("Shade", top), eng::Color(0, 0, 0, 0.7f));
        eng::RectTransform* box = popup_layout::Place("Box", top, {0.5f, 0.5f}, {0, 0}, {640, 600});
        popup_layout::KeepInside(box);
        popup_layout::AddImage(box, eng::Color(0.12f, 0.16f, 0.26f, 0.95f));

        // the top bar: gems, coins, energy with its bar
        popup->Gem = Label(box, "Gem", {-220, 255}, {180, 50}, 28, eng::Color(0.55f, 0.85f, 1.0f, 1));
        popup->Coin = Label(box, "Coin", {-20, 255}, {200, 50}, 28, eng::Color(1.0f, 0.85f, 0.3f, 1));
        eng::RectTransform* energyBack = popup_layout::Place("EnergyBar", box, {0.5f, 0.5f}, {200, 255}, {180, 34});
        popup_layout::AddImage(energyBack, eng::Color(0.05f, 0.07f, 0.12f, 1));
        eng::Image* filled = popup_layout::AddImage(popup_layout::Stretch("Energy_Filled", energyBack),
                                                    eng::Color(0.35f, 0.85f, 0.35f, 1));
        filled->SetType(eng::ImageType::Filled);
        filled->SetFillMethod(eng::FillMethod::Horizontal);
        popup->Energy_Filled = filled;
        popup->Energy = Label(energyBack, "Energy", {0, 0}, {180, 34}, 24);

        // the ring: its clip counts down, relayed by the reflector beside it
        eng::RectTransform* ringRect = popup_layout::Place("CircleAni", box, {0.5f, 0.5f}, {0, 55}, {260, 260});
        eng::Image* ring = popup_layout::AddImage(ringRect, eng::Color(0.95f, 0.3f, 0.25f, 1));
        ring->SetType(eng::ImageType::Filled);
        ring->SetFillMethod(eng::FillMethod::Radial360);
        popup->ring = ring;
        auto* circle = ringRect->gameObject()->AddComponent<eng::Animation>();
        // The ring must not start by itself when the popup is created: Show starts it once the
        // battle is paused and the buttons are set up.
        circle->set_playAutomatically(false);
        circle->AddClip(MakeCountDownClip());
        ringRect->gameObject()->AddComponent<QV_AniReflector>();
        popup->CircleAni = circle;

        // the three revive buttons in a row; the template binds them as the popup's own
        eng::Handle<QV_GameOver> self = popup;
        // The three buttons stand at x = -200, 0 and 200 and are 180 wide, which leaves 20 units
        // between them. The gem and heart buttons keep separate places although setup shows one of
        // the two at a time.
        popup->Gem_Btn = popup_layout::AddButton(popup_layout::Place("Gem_Btn", box, {0.5f, 0.5f}, {-200, -205}, {180, 90}),
                                                 eng::Color(0.2f, 0.45f, 0.8f, 1),
                                                 std::to_string(kRevivePrice) + " " + Text(kGemsText));
        popup->Gem_Btn->onClick.AddListener([self] {
            if (self) self->OnClickRevive();
        });
        eng::RectTransform* heart = popup_layout::Place("Heart_Btn", box, {0.5f, 0.5f}, {0, -205}, {180, 90});
        popup->Heart_Btn = popup_layout::AddButton(heart, eng::Color(0.8f, 0.25f, 0.35f, 1));
        popup->ReviveKey = Label(heart, "ReviveKey", {0, 0}, {170, 80}, 30);
        popup->Heart_Btn->onClick.AddListener([self] {
            if (self) self->OnClickHeart();
        });
        popup->Adv_Btn = popup_layout::AddButton(popup_layout::Place("Adv_Btn", box, {0.5f, 0.5f}, {200, -205}, {180, 90}),
                                                 eng::Color(0.25f, 0.6f, 0.3f, 1), Text(kVideoText));
        popup->Adv_Btn->onClick.AddListener([self] {
            if (self) self->ClickVideoRevive();
        });
    });
}

QV_GameOver* QV_GameOver::instance() {
    // Whether a popup exists has to be asked before Instance is called, since that call may make
    // one. The move to screen space is thus done once for a new popup and not repeated for one
    // already open.
    const bool made = !Current();
    QV_GameOver* popup = on_demand::Instance<QV_GameOver>();
    if (made && popup) popup->GoScreenSpace();
    return popup;
}

QV_GameOver* QV_GameOver::Current() { return on_demand::Live<QV_GameOver>(); }

void QV_GameOver::Awake() { QV_PopBase::Awake(); }

void QV_GameOver::OnDestroy() {
    on_demand::Forget(this);
    // lastCaller is cleared if it still points here, so the shop's return path is not left with a
    // popup that is gone.
    if (lastCaller.get() == this) lastCaller = nullptr;
    showing = false;
    QV_PopBase::OnDestroy();
}

void QV_GameOver::Update() {
    if (!ring || !CircleAni) return;
    const eng::AnimationState* countDown = CircleAni->GetState(kCountDownClip);
    if (!countDown || !CircleAni->IsPlaying(kCountDownClip)) return;
    // The ring shows the time left, so it runs against the clip: 2.5 seconds into the 10, the
    // normalised time is 0.25 and the fill is 0.75. While the clip's speed is zero its time stands
    // still, and so does the ring.
    ring->SetFillAmount(1.0f - countDown->normalizedTime());
}

// ---- showing ----

void QV_GameOver::Show() {
    QV_PopBase::Show();
    // Counted when shown, not when a revive is taken, so a popup that runs out has used up its
    // offer as well. The resume save is deleted before the profile is stored.
    ++countDead;
    MapManager::DelResumeSave();
    SaveDataManager::SaveUserProfile_Locally(true);
    setup();
    showing = true;
    if (BattleManager::instance) BattleManager::instance->PauseBattle(true);
    if (CircleAni) {
        CircleAni->Play(kCountDownClip);
        // The speed is set back to 1 on every showing, because PauseIt works by setting the speed
        // of the states to 0 and that could otherwise carry over.
        CircleAni->SetSpeedOfAllStates(1.0f);
    }
    if (ring) ring->SetFillAmount(1.0f);
}

void QV_GameOver::setup() {
    // All three buttons are hidden first, so the result depends on the present stock and draw and
    // not on an earlier setup.
    for (const auto& button : {Gem_Btn, Heart_Btn, Adv_Btn})
        if (button) button->gameObject()->SetActive(false);
    refreshTop();
    const int hearts = InventoryDataManager::GetNumberOfRequireItem(kReviveHeartId);
    // A heart takes precedence over gems: with 3 hearts the heart button reads "1/3" and the gem
    // button stays hidden; with none the gem button appears.
    if (hearts >= 1) {
        if (Heart_Btn) Heart_Btn->gameObject()->SetActive(true);
        if (ReviveKey) ReviveKey->SetText("1/" + std::to_string(hearts));
    } else if (Gem_Btn) {
        Gem_Btn->gameObject()->SetActive(true);
    }
    bool video = GameSettings::isCHOS || eng::Random::Range(0, 100) < kVideoChance;
    // An intro step of zero or less forces the video offer, whatever the draw gave. Without a
    // profile the draw stands.
    if (const UserProfile* profile = SaveDataManager::GetProfile(); profile && profile->userIntroStep <= 0) video = true;
    if (video && Adv_Btn) Adv_Btn->gameObject()->SetActive(true);
}

void QV_GameOver::refreshTop() {
    if (Gem) Gem->SetText(std::to_string(HalvoUtils::PlayerGem()));
    if (Coin) Coin->SetText(std::to_string(HalvoUtils::PlayerCoin()));
    const int energy = HalvoUtils::PlayerEnergy();
    if (Energy) Energy->SetText(std::to_string(energy) + "/" + std::to_string(kEnergyShownAgainst));
    // The cast comes before the division, as two integers would give 0 for every energy below 20.
    // An energy of 5 fills a quarter of the bar.
    if (Energy_Filled) Energy_Filled->SetFillAmount(static_cast<float>(energy) / kEnergyShownAgainst);
}

void QV_GameOver::PauseIt() {
    if (CircleAni) CircleAni->SetSpeedOfAllStates(0.0f);
}

void QV_GameOver::ResumeIt() {
    if (CircleAni) CircleAni->SetSpeedOfAllStates(1.0f);
}

// ---- the buttons ----

void QV_GameOver::ReviveAndClose() {
    closing_ = true;
    QV_PopBase::Exit();
    ReviveInternal(false);
    if (CircleAni) CircleAni->Stop();
}

void QV_GameOver::OnClickRevive() {
    QV_SoundUtils::PlayClick();
    if (closing_ || !canClick) return;
    // Locked before the balance is looked at, so a double press cannot pay twice. Each path that
    // leaves the popup open unlocks the button again: after the notice, at once when no shop is
    // available, or in backFromStore.
    canClick = false;
    if (HalvoUtils::PlayerGem() >= kRevivePrice) {
        StaticHelper::AddOrReduceGem(-kRevivePrice);
        ReviveAndClose();
        return;
    }
    eng::Handle<QV_GameOver> self = this;
    if (GameSettings::isCHOS) {
        // the regional edition sells no gems here: a notice, and the button works again after it
        if (QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::instance()) notice->NotEnoughGem();
        eng::Tween::DelayedCall(gameObject(), QV_MiddleJumpNotice::kShowSeconds, [self] {
            if (self) self->canClick = true;
        });
        return;
    }
    QV_Insufficient* store = QV_Insufficient::instance();
    if (!store) {
        canClick = true;
        return;
    }
    store->Setup_Gem(kRevivePrice);
    auto back = [self] {
        if (self) self->backFromStore();
    };
    // Both ways out of the shop lead to the same function, whether or not gems were bought. The
    // player has to press the gem button again, and the balance is then checked anew.
    store->callBack = back;
    store->callBack_exit = back;
    lastCaller = this;
    PauseIt();
}

void QV_GameOver::backFromStore() {
    refreshTop();
    eng::Handle<QV_GameOver> self = this;
    // The button works at once while the ring waits three more seconds, so the player can use new
    // gems before time runs on. If a revive comes first, the late release finds a stopped clip.
    eng::Tween::DelayedCall(gameObject(), kResumeAfterStore, [self] {
        if (self) self->ResumeIt();
    });
    canClick = true;
}

void QV_GameOver::OnClickHeart() {
    QV_SoundUtils::PlayClick();
    if (closing_) return;
    // The stock is checked and then consumed, and a failure of either leaves the popup open with
    // the ring running. The profile is saved before the revive, so the spent heart is recorded
    // first.
    if (InventoryDataManager::GetNumberOfRequireItem(kReviveHeartId) < 1) return;
    if (!InventoryDataManager::ConsumeItem(kReviveHeartId, 1)) return;
    SaveDataManager::SaveUserProfile_Locally(true);
    ReviveAndClose();
}

void QV_GameOver::ClickVideoRevive() {
    QV_SoundUtils::PlayClick();
    if (closing_) return;
    eng::Handle<QV_GameOver> self = this;
    if (!OneAdsManager::IsRewardedVideoReady()) {
        // the ad gate tells the player none is ready and answers nothing more: the ring runs on
        OneAdsManager::PlayRewardVideo(nullptr, nullptr, QV_AdsType::StageRevive);
        return;
    }
    // The ring is held before the video starts, so the count-down cannot end the battle while the
    // player is watching.
    PauseIt();
    OneAdsManager::PlayRewardVideo(
        [self] {
            // The answer comes later, when the popup may be gone or closed by another revive; both
            // are tested so that one death does not lead to two revives.
            if (self && !self->closing_) self->ReviveAndClose();
        },
        [self] {
            if (!self) return;
            eng::Tween::DelayedCall(self->gameObject(), kResumeAfterFailedVideo, [self] {
                if (self) self->ResumeIt();
            });
        },
        QV_AdsType::StageRevive);
}

// ---- the end of the count-down ----

void QV_GameOver::Exit() {
    // After a revive closing_ is already set, so a late end event cannot open a result page over
    // the resumed battle.
    if (closing_) return;
    closing_ = true;
    QV_PopBase::Exit();
    if (CircleAni) CircleAni->Stop();
    BattleManager* hub = BattleManager::instance;
    if (!hub) {
        eng::Log::Warning("The revive popup ran out with no battle to show the result of");
        return;
    }
    // Modes with a result page of their own are named here; any other mode falls to the default,
    // ShowResult.
    switch (hub->CurrentGameMode) {
        case MultiPlayMode::Maze: hub->ShowMazeResult(false); break;
        case MultiPlayMode::UnlimitedTower: hub->ShowUnlimitedTowerResult(); break;
        case MultiPlayMode::FishGame: hub->ShowFishGameResult(); break;
        // a time-attack run that ended in a fall has no time left; it books no main-area progress
        case MultiPlayMode::TimeAttack: hub->ShoTimeAttackResult(0); break;
        default: hub->ShowResult(); break;
    }
}

// ---- the revive routine ----

void QV_GameOver::ReviveInternal(bool isTriggerBySkill) { Revive(-1, true, isTriggerBySkill); }

void QV_GameOver::ReviveInternal(int hp, bool isTriggerBySkill) { Revive(hp, false, isTriggerBySkill); }

// Starting at -1 is what allows the second offer: the popup is offered while the count is below 1,
// and the showings take it from -1 to 0 and then to 1. Starting at 0, the first showing already
// reaches 1.
void QV_GameOver::ResetCountDead() { countDead = Rune(RuneAffectType::ReviveTwoTimes) > 0 ? -1 : 0; }
