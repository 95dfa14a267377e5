#include "screens/battle_ui/QV_BattleExpMeter.h"

#include <algorithm>
#include <cmath>

#include "battle/effects/PSEffectManager.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleContext.h"
#include "battle/session/BattleKillEnemyModeHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "data/rules/BattleRulesView.h"
#include "data/rules/QV_Formula.h"
#include "data/rules/QV_PlayerExp.h"
#include "data/text/GameLanguageManager.h"
#include "platform/core/StaticReset.h"
#include "platform/tween/Tween.h"

QV_BattleExpMeter* QV_BattleExpMeter::instance = nullptr;

namespace {

const bool kReset = eng::StaticReset::Add([] { QV_BattleExpMeter::instance = nullptr; });

int Whole(float value) { return static_cast<int>(std::trunc(value)); }

void Show(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

int QV_BattleExpMeter::LevelCap() {
    if (BattleRulesView::GameMode() != MultiPlayMode::UnlimitedTower) return kLevelCap;
    return kLevelCap + Whole(BattleRulesView::TowerSkillValue(UnlimitedTowerSkill::LevelLimited));
}

int QV_BattleExpMeter::LevelUpHeal() {
    auto rune = [](RuneAffectType kind) { return BattleRulesView::RuneValue(kind); };
    const float passive =
        QV_Formula::PassiveEffect(QV_PassiveType::HealLvUp, QV_Formula::GetCurrentPassiveLv(QV_PassiveType::HealLvUp));
    const int flat = Whole(passive + rune(RuneAffectType::LevelUpAddHp));
    const int healed = Whole((1 + rune(RuneAffectType::Heal)) * static_cast<float>(flat));
    return Whole((1 + rune(RuneAffectType::LevelUpAddHp_Percent)) * static_cast<float>(healed));
}

bool QV_BattleExpMeter::ResultPageExists() {
    // the page belongs to the battle: it exists once this battle's hub has put the run on it
    const BattleManager* hub = BattleManager::instance;
    return hub && hub->lastResultPage != BattleResultPage::None;
}

std::string QV_BattleExpMeter::LevelText(int level, bool atCap) {
    std::string text = GameLanguageManager::GetStringById(kLevelTextId) + std::to_string(level);
    if (atCap) text += "(MAX)";
    return text;
}

void QV_BattleExpMeter::Awake() {
    instance = this;
    SetupBar(1);
}

void QV_BattleExpMeter::OnDestroy() {
    experience_.Disconnect();
    if (instance == this) instance = nullptr;
}

void QV_BattleExpMeter::Listen() {
    eng::Handle<QV_BattleExpMeter> self = this;
    experience_.Connect([self](int value) {
        if (self) self->OnBattleXPChange(value);
    });
}

void QV_BattleExpMeter::ShowLevelText(const std::string& text) {
    if (lvLabel) lvLabel->SetText(text);
}

void QV_BattleExpMeter::SetupBar(int lv) {
    const int cap = LevelCap();
    Listen();
    currentBattleLv = std::min(lv, cap);
    if (currentBattleLv < cap) {
        ShowLevelText(LevelText(currentBattleLv, false));
        RefreshXP();
        Show(block, false);
    } else {
        ShowLevelText(LevelText(currentBattleLv, true));
    }
}

void QV_BattleExpMeter::OnBattleXPChange(int) { RefreshXP(); }

void QV_BattleExpMeter::RefreshXP() {
    if (ResultPageExists()) return;
    const int cap = LevelCap();
    currentBattleLv = std::min(currentBattleLv, cap);
    if (currentBattleLv >= cap) {
        ShowLevelText(LevelText(currentBattleLv, true));
        return;
    }
    currentNextEXP = QV_PlayerExp::NextBattleExp(currentBattleLv);
    if (currentNextEXP <= 0) {
        // a level that costs nothing would level up without end
        eng::Log::ErrorF("battle level {0} has no experience cost; the meter stays", currentBattleLv);
        return;
    }
    if (expBar) expBar->SetFillAmount(static_cast<float>(BattleBase::CurrentBattleXP()) / static_cast<float>(currentNextEXP));
    if (BattleBase::CurrentBattleXP() < currentNextEXP) return;

    // the setter tells this meter at once: the nested refresh still works at the old level, and
    // a remainder that reaches the old cost again levels up inside it
    BattleBase::setCurrentBattleXP(BattleBase::CurrentBattleXP() - currentNextEXP);
    currentBattleLv += 1;
    RefreshXP();
    ShowLevelText(LevelText(currentBattleLv, false));
    LevelUpShown();
    if (BattleManager* hub = BattleManager::instance)
        if (DetectorHandler* hero = hub->player.get()) hero->RegenHp(static_cast<float>(LevelUpHeal()), true);
    BattleKillEnemyModeHandler::SaveResumeData();
    needLevelUp = true;
}

void QV_BattleExpMeter::LevelUpShown() {
    if (lvLabel) {
        lvLabel->transform()->SetLocalScale({2, 2, 2});
        eng::Tween::Scale(lvLabel->transform(), 1.0f, 0.3f);
    }
    PSEffectManager* effects = PSEffectManager::instance;
    const BattleManager* hub = BattleManager::instance;
    const DetectorHandler* hero = hub ? hub->player.get() : nullptr;
    if (effects && hero)
        effects->TextEffect(GameLanguageManager::GetStringById(kLevelUpTextId), eng::Color::green(),
                            hero->transform()->position(), 1.0f);
}

void QV_BattleExpMeter::ResetData() {
    currentBattleLv = 0;
    currentNextEXP = 0;
    // the battle's group is shown or hidden between runs: a level-up the last run left waiting
    // is no choice for the next one
    needLevelUp = false;
    readyLevelUp = false;
    levelUpAction = nullptr;
    SetupBar(1);
}

void QV_BattleExpMeter::Update() {
    // the HUD outlives the battles: a new battle's events are listened on from its first frame
    if (!experience_.OnRunningHub() && BattleManager::instance) Listen();
    if (paused || !needLevelUp) return;
    // the level reached bursts round the hero once, however long the choice waits
    if (!readyLevelUp)
        if (DetectorHandler* hero = BattleContext::CurrentHero()) PSEffectManager::Get().LevelUpBurst(*hero);
    readyLevelUp = true;
    ShowLevelText(GameLanguageManager::GetStringById(kLevelUpTextId));
    eng::Handle<QV_BattleExpMeter> self = this;
    levelUpAction = [self](std::function<void()> act) {
        if (self) {
            self->readyLevelUp = false;
            self->needLevelUp = false;
        }
        // cancels the stage change's pending resume, then opens the choice over a paused battle
        // and sets the bar up again at the level held
        QV_RandomGameSkill::OpenForLevelUp(std::move(act));
    };
}
