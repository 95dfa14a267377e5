/*
 * Runs the two hero columns of a tower battle, where the main and the sub hero share one battle
 * body: a switch gives that body another skin, other abilities and other health instead of
 * swapping objects. SetupIcon has to run first, since it marks the main hero as in use, works out
 * the health the sub hero lends to the main one and fills both health counters. RefreshIconHp then
 * draws the counters and forces a switch when a hero is at zero, while the buttons ask for the
 * same switch under a cooldown. Both ways end in SwitchTo, and Update draws the time left.
 */
#include "screens/modes/QV_UnlimitedTowerBattleUI.h"

#include <algorithm>
#include <cmath>

#include "battle/combat/BuffDetectorHandler.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/effects/PSEffectManager.h"
#include "battle/effects/QV_StaticImage.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BodyNode.h"
#include "battle/skills/BattleSkillManager.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/rules/BattleRulesView.h"
#include "data/rules/QV_Formula.h"
#include "platform/tween/Tween.h"
#include "screens/ui/QV_PopBaseLayout.h"

namespace {

constexpr int kFirstHeroId = 15000;

DetectorHandler* Body() { return BattleManager::instance ? BattleManager::instance->player.get() : nullptr; }

// Null without a profile, when the chosen id is 15000 or less, or when the profile's hero map
// lacks that id; callers then treat the sub hero as id 0 with 0 health.
GameItemPtr SubHeroItem() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile || profile->usingSubHero <= kFirstHeroId) return nullptr;
    auto it = profile->userHeroMap.find(profile->usingSubHero);
    return it == profile->userHeroMap.end() ? nullptr : it->second;
}

float SkillValue(UnlimitedTowerSkill skill) { return BattleRulesView::TowerSkillValue(skill); }

std::string Portrait(const GameItem* hero) {
    if (!hero) return {};
    std::string portrait, background;
    QV_StaticImage::instance()->GetHeroSet(*hero, portrait, background);
    return portrait;
}

void SetFill(eng::Image* bar, float value) {
    if (bar) bar->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
}

}  // namespace

void QV_UnlimitedTowerBattleUI::Awake() {
    instance = this;
    if (!mainHpBar) BuildWidgets();
}

// Clears the shared pointer only while it still names this object, so a newer one that has taken
// it over stays reachable.
void QV_UnlimitedTowerBattleUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void QV_UnlimitedTowerBattleUI::BuildWidgets() {
    using namespace popup_layout;
    eng::Transform* at = transform();
    auto column = [&](const char* name, float y, eng::Handle<eng::Image>& icon, eng::Handle<eng::Image>& hp,
                      eng::Handle<eng::Image>& cd, eng::Handle<FontPro>& cdText, eng::Handle<eng::GameObject>& dead,
                      eng::Handle<eng::Button>& button) {
        eng::RectTransform* box = Place(name, at, {0.5f, 1}, {0, y}, {140, 130});
        button = AddButton(box, eng::Color(0.16f, 0.2f, 0.3f, 0.85f));
        icon = AddImage(Place("Icon", box, {0.5f, 0.5f}, {0, 10}, {96, 96}), eng::Color::white());
        eng::RectTransform* hpBack = Place("HpBack", box, {0.5f, 0}, {0, 10}, {130, 14});
        AddImage(hpBack, eng::Color(0.1f, 0.1f, 0.1f, 1));
        hp = AddImage(Stretch("HpBar", hpBack), eng::Color(0.3f, 0.85f, 0.35f, 1));
        hp->SetType(eng::ImageType::Filled);
        hp->SetFillMethod(eng::FillMethod::Horizontal);
        cd = AddImage(Stretch("CDBar", box), eng::Color(0, 0, 0, 0.6f));
        cd->SetType(eng::ImageType::Filled);
        cd->SetFillMethod(eng::FillMethod::Vertical);
        cdText = AddFontLabel(Stretch("CDText", box), 34, eng::TextAnchor::MiddleCenter);
        eng::RectTransform* deadMark = Stretch("Dead", box);
        AddImage(deadMark, eng::Color(0.5f, 0.05f, 0.05f, 0.7f));
        dead = deadMark->gameObject();
        dead->SetActive(false);
        cd->gameObject()->SetActive(false);
        cdText->gameObject()->SetActive(false);
    };
    // Boxes 130 high set 140 apart leave a gap of 10 between the two columns.
    column("MainHero", -70, mainIcon, mainHpBar, mainCDBar, mainCDText, mainDead, mainButton);
    column("SubHero", -210, subIcon, subHpBar, subCDBar, subCDText, subDead, subButton);
    eng::RectTransform* end = Place("EndGame", at, {0.5f, 0}, {0, 20}, {140, 40});
    endButton = AddButton(end, eng::Color(0.6f, 0.2f, 0.2f, 1), "End");
    // The listeners hold a handle and test it, because a click could come after this object is
    // gone.
    eng::Handle<QV_UnlimitedTowerBattleUI> self = this;
    mainButton->onClick.AddListener([self] {
        if (self) self->OnClickMainHero(false);
    });
    subButton->onClick.AddListener([self] {
        if (self) self->OnClickSubHero(false);
    });
    endButton->onClick.AddListener([self] {
        if (self) self->OnClickEndGame();
    });
}

int QV_UnlimitedTowerBattleUI::MainHeroId() const {
    GameItemPtr hero = HalvoUtils::GetCurrentEq(EquipSlot::Hero);
    return hero ? hero->getItemId() : 0;
}

int QV_UnlimitedTowerBattleUI::SubHeroId() const {
    GameItemPtr hero = SubHeroItem();
    return hero ? hero->getItemId() : 0;
}

// Includes subExtraHp, so it gives the right maximum only once SetupIcon has set the lent share.
int QV_UnlimitedTowerBattleUI::GetMainHeroMaxHp() const {
    GameItemPtr hero = HalvoUtils::GetCurrentEq(EquipSlot::Hero);
    return (hero ? QV_Formula::Total_Def(hero.get()) : 0) + subExtraHp;
}

int QV_UnlimitedTowerBattleUI::GetSubHeroMaxHp() const {
    GameItemPtr hero = SubHeroItem();
    return hero ? QV_Formula::Total_Def(hero.get()) : 0;
}

void QV_UnlimitedTowerBattleUI::SetupIcon() {
    // Set before RefreshIconHp below: with no sub hero that call asks for a forced switch to the
    // main hero, which is refused only because the main hero is already the one in use.
    usingId = MainHeroId();
    mainCD = 0;
    subCD = 0;
    GameItemPtr main = HalvoUtils::GetCurrentEq(EquipSlot::Hero);
    GameItemPtr sub = SubHeroItem();
    if (mainIcon) mainIcon->SetSprite(Portrait(main.get()));
    if (subIcon) subIcon->SetSprite(Portrait(sub.get()));
    const float share = SkillValue(UnlimitedTowerSkill::MainHeroHaveSubHeroPower);
    // the lent attack is the value over 100, which is 0 for every row of the table; it is kept
    // as the tower has always had it
    subExtraAtk = static_cast<int>(share / 100.0f);
    // The skill value is a percentage and the result is cut to a whole number: 15 with a sub hero
    // of 333 health gives 49.95, so 49 is lent.
    subExtraHp = static_cast<int>(share * static_cast<float>(GetSubHeroMaxHp()) / 100.0f);
    if (DetectorHandler* body = Body()) {
        // On a second setup with the same body the earlier loan is taken back first, by the
        // remembered amounts, as subExtraHp already holds the new one. With 50 lent before and 80
        // now, extraHp ends 30 higher, not 80.
        if (lentTo_.get() == body) {
            body->extraHp -= lentHp_;
            body->extraAtk -= static_cast<float>(lentAtk_);
            body->extraShootAtk -= static_cast<float>(lentAtk_);
        }
        lentTo_ = nullptr;
        Lend(*body, 1);
        body->currentHp += static_cast<float>(subExtraHp);
    }
    mainCurrentHp = GetMainHeroMaxHp();
    subCurrentHp = GetSubHeroMaxHp();
    RefreshIconHp();
}

void QV_UnlimitedTowerBattleUI::RefreshIconHp() {
    const bool mainDown = mainCurrentHp <= 0;
    const bool subDown = subCurrentHp <= 0;
    if (mainDead) mainDead->SetActive(mainDown);
    if (subDead) subDead->SetActive(subDown);
    // Safe to repeat on each refresh: SwitchTo refuses if the other hero is already in use,
    // missing or also at zero, so with both down nothing changes.
    if (mainDown) OnClickSubHero(true);
    if (subDown) OnClickMainHero(true);
    const int mainMax = GetMainHeroMaxHp();
    const int subMax = GetSubHeroMaxHp();
    SetFill(mainHpBar.get(), mainMax > 0 ? static_cast<float>(mainCurrentHp) / static_cast<float>(mainMax) : 0.0f);
    SetFill(subHpBar.get(), subMax > 0 ? static_cast<float>(subCurrentHp) / static_cast<float>(subMax) : 0.0f);
}

bool QV_UnlimitedTowerBattleUI::OnClickMainHero(bool mustChange) { return SwitchTo(false, mustChange); }

bool QV_UnlimitedTowerBattleUI::OnClickSubHero(bool mustChange) { return SwitchTo(true, mustChange); }

// Returns true only when the hero changes. A forced change skips the cooldown alone; the target
// must still exist, differ from the hero in use and have health left. The leaving hero's health is
// not saved here, so its counter must be current before the call.
bool QV_UnlimitedTowerBattleUI::SwitchTo(bool toSub, bool mustChange) {
    const int targetId = toSub ? SubHeroId() : MainHeroId();
    const float now = eng::Time::time();
    const float coolDown = toSub ? subCD : mainCD;
    const int storedHp = toSub ? subCurrentHp : mainCurrentHp;
    if (targetId == 0 || usingId == targetId || (!mustChange && coolDown > now) || storedHp <= 0) return false;
    GameItemPtr item = toSub ? SubHeroItem() : HalvoUtils::GetCurrentEq(EquipSlot::Hero);
    DetectorHandler* body = Body();
    if (body) {
        if (auto* rig = body->GetComponent<BodyNode>()) {
            rig->RemoveSkin();
            rig->ChangeSkinById(targetId);
        }
        if (PSEffectManager::instance) PSEffectManager::instance->PSEffect("ChangeHero", body->transform()->position());
    }
    usingId = targetId;
    (toSub ? subCD : mainCD) = now + CHANGEHEROCD - SkillValue(UnlimitedTowerSkill::ChangeHeroCD);
    if (!body) return true;
    body->InitAbilitiesData(item.get(), false);
    // Lent health and attack belong to the main hero only, so they are added when it comes in and
    // taken off when the sub hero does. This and the stored health follow InitAbilitiesData, so
    // that nothing it writes can replace them.
    Lend(*body, toSub ? -1 : 1);
    body->currentHp = static_cast<float>(storedHp);
    BattleSkillManager::RefreshPassiveSkill();
    body->RefreshHpBar();
    const float invincible = SkillValue(UnlimitedTowerSkill::ChangeHeroInvincible);
    // The value is a chance in percent: 30 passes on draws 0 to 29, and 0 never passes because the
    // comparison is strict.
    if (invincible > static_cast<float>(eng::Random::Range(0, 100))) {
        if (BuffDetectorHandler* buffs = body->buffDetector()) buffs->AddBuffByPercentageValue(BuffType::Invincible, 1, 3, 100, 0);
        body->isBuffInvincible = true;
    }
    // the change lends its skill's attack to the hero switched in, for a few seconds
    const float boost = SkillValue(UnlimitedTowerSkill::ChangeHeroAddAttack);
    if (boost > 0) {
        body->extraAtk += boost;
        body->extraShootAtk += boost;
        eng::Handle<DetectorHandler> held = body;
        // The amount is captured by value, so exactly what was added is taken off later, even if
        // the skill value has changed by then.
        eng::Tween::DelayedCall(gameObject(), kChangeAttackSeconds, [held, boost] {
            if (!held) return;
            held->extraAtk -= boost;
            held->extraShootAtk -= boost;
        });
    }
    return true;
}

void QV_UnlimitedTowerBattleUI::Lend(DetectorHandler& body, int sign) {
    body.extraHp += sign * subExtraHp;
    body.extraAtk += static_cast<float>(sign * subExtraAtk);
    body.extraShootAtk += static_cast<float>(sign * subExtraAtk);
    if (sign > 0) {
        lentTo_ = &body;
        lentHp_ = subExtraHp;
        lentAtk_ = subExtraAtk;
    } else {
        // Forgetting the body here keeps a later SetupIcon from taking the same loan off twice.
        lentTo_ = nullptr;
    }
}

void QV_UnlimitedTowerBattleUI::OnClickEndGame() {
    if (BattleManager::instance) BattleManager::instance->ShowUnlimitedTowerResult();
}

// `until` is a moment on the game clock, not a duration, so the 0 set by SetupIcon means no wait.
void QV_UnlimitedTowerBattleUI::RefreshCoolDown(float until, eng::Image* bar, FontPro* label) const {
    const float left = until - eng::Time::time();
    const bool running = left > 0;
    if (bar) {
        bar->gameObject()->SetActive(running);
        // Measured against the full cooldown, so a wait the skill has cut by a quarter starts at
        // 0.75 of the bar.
        if (running) SetFill(bar, left / CHANGEHEROCD);
    }
    if (label) {
        label->gameObject()->SetActive(running);
        // Rounds to the nearest second: 2.6 left reads 3, 2.4 reads 2.
        if (running) label->SetText(std::to_string(static_cast<int>(std::lround(left))));
    }
}

void QV_UnlimitedTowerBattleUI::Update() {
    RefreshCoolDown(mainCD, mainCDBar.get(), mainCDText.get());
    RefreshCoolDown(subCD, subCDBar.get(), subCDText.get());
}
