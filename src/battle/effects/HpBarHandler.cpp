/*
 * Draws the hp bars over fighters, the boss bar with its running damage sum, the bar of a watched
 * target, and the attack bar. A hit or heal enters through a refresh call, which moves one of two
 * fills at once and lets the other slide after it; LateUpdate then advances the slide, keeps the
 * bar at its unit and turns it to the camera. The target bar differs: it polls its unit in Update
 * and uses tweens. Bars hold their unit by handle, and what happens once that handle is empty
 * depends on the kind of bar.
 */
#include "battle/effects/HpBarHandler.h"

#include <algorithm>
#include <cmath>

#include "battle/combat/DetectorHandler.h"
#include "battle/effects/PSEffectManager.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleQuestCounterManager.h"
#include "battle/session/BodyNode.h"
#include "battle/session/ModeRules.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/rules/BattleRulesView.h"
#include "data/text/FontPro.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace {

void Show(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The bars face the battle's hp-bar camera; outside a battle, the main camera.
eng::Camera* LookingCamera(eng::Handle<eng::Camera>& cache) {
    eng::Camera* wanted = BattleManager::instance ? BattleManager::instance->HPBarLookingCamera() : nullptr;
    if (wanted == nullptr) wanted = eng::Camera::main();
    // The cache is compared at each call, so a bar follows a change of camera, including the start
    // or end of a battle.
    if (cache.get() != wanted) cache = wanted;
    return cache.get();
}

bool HasHpBarPoint(DetectorHandler& unit) {
    BodyNode* body = unit.bodyNode();
    return body != nullptr && body->hpBarPoint;
}

}  // namespace

// ---- HpBarHandler

eng::Camera* HpBarHandler::worldCamera() { return LookingCamera(worldCamera_); }

void HpBarHandler::InitBar(int maxHp, bool in_isBoss) {
    normalBarShown = true;
    purpleBarShown = false;
    darkIconShown = false;
    Show(normalHpBar, true);
    Show(purpleHpBar, false);
    Show(darkIcon, false);
    // a bar in the screen's interface lies flat in it: turned to the camera it would tilt there
    if (!onScreen)
        if (eng::Camera* camera = worldCamera()) transform()->SetRotation(camera->transform()->rotation());
    // A fresh bar counts as full, so the first refresh below 1 is treated as a loss.
    latestValue = 1;
    isBoss = in_isBoss;
    // The slide must stop before the fills are set: SetFills draws through ShowFills, where a
    // running slide would overwrite one of them.
    CancelSlide();
    SetFills(1, 1);
    // The owner has to be bound before this call. Without one the bar is set up like any other
    // fighter's, with no timer or hp group switched.
    DetectorHandler* unit = owner.get();
    if (unit != nullptr && unit->roleType() == RoleType::Player) {
        _isEnemy = false;
        if (BattleRulesView::GameMode() == MultiPlayMode::TimeAttack) {
            // the hero's bar carries the run's clock instead of its hit points
            Show(timerGroup, true);
            if (timerGroup && timerValue) timerValue->SetMustTrue(true);
            Show(hpbarGroup, false);
            return;
        }
        Show(timerGroup, false);
        Show(hpbarGroup, true);
        maxHpText = std::to_string(maxHp);
        if (hpValue) {
            hpValue->SetText(maxHpText);
            hpValue->SetMustTrue(true);
        }
        return;
    }
    maxHpText = std::to_string(maxHp);
    if (hpValue) hpValue->SetText(maxHpText);
}

void HpBarHandler::RefreshHpBar(float in_value, float currentHp) {
    DetectorHandler* unit = owner.get();
    if (unit == nullptr || unit->roleType() == RoleType::None) return;
    // LateUpdate may have hidden the bar after a quiet spell; a refresh brings it back and
    // restarts its time on show.
    gameObject()->SetActive(true);
    _timeToDisable = eng::Time::time() + kShowSeconds;
    refPoint = Anchor(*unit);
    if (!onScreen) transform()->SetPosition(refPoint);
    CancelSlide();
    // Example: a full bar hit down to 0.7 shows its front fill at 0.7 at once, while the trailing
    // fill slides from 1 to 0.7. A later heal to 0.9 puts the trailing fill at 0.9 and slides the
    // front up from 0.7.
    if (in_value < latestValue) {
        // a loss: the fill jumps and the loss slides away behind it
        fillAmount = in_value;
        Slide(false, in_value, kTrailSeconds);
    } else {
        // a gain (or the same): the trailing fill jumps and the fill grows into it
        trailFillAmount = in_value;
        Slide(true, in_value, kTrailSeconds);
    }
    // Rounded down, so 12.9 hit points read as 12.
    currentHpText = std::to_string(static_cast<long long>(std::floor(currentHp)));
    if (hpValue) hpValue->SetText(currentHpText);
    // Stored last, because the choice between loss and gain above needs the previous value.
    latestValue = in_value;
    if (unit->roleType() == RoleType::Player && BattleRulesView::GameMode() == MultiPlayMode::UnlimitedTower)
        MirrorTowerHp(*unit);
}

void HpBarHandler::DisableHpBar() {
    // The unit's link is cleared while the owner can still be reached; the next step drops it.
    if (DetectorHandler* unit = owner.get()) {
        if (unit->bossHpBar) unit->bossHpBar = nullptr;
    }
    owner = nullptr;
    CancelSlide();
    SetFills(1, 1);
    gameObject()->SetActive(false);
}

// Ties both sides together, then calls OwnerAssigned so that a derived bar can reset what it
// counts. A null unit unbinds the bar and still runs that hook.
void HpBarHandler::AssignBossOwner(DetectorHandler* unit) {
    owner = unit;
    if (unit != nullptr) unit->AssignHpBarForBoss(this);
    OwnerAssigned(unit);
}

void HpBarHandler::ShowPurpleHpBar() {
    normalBarShown = false;
    purpleBarShown = true;
    darkIconShown = true;
    Show(normalHpBar, false);
    Show(purpleHpBar, true);
    Show(darkIcon, true);
}

void HpBarHandler::SetFills(float front, float trail) {
    fillAmount = front;
    trailFillAmount = trail;
    ShowFills();
}

// Starts from the value the chosen fill has now, so the caller must set the other fill before the
// call: ShowFills draws both straight away.
void HpBarHandler::Slide(bool front, float to, float seconds) {
    sliding_ = true;
    slideFront_ = front;
    slideFrom_ = front ? fillAmount : trailFillAmount;
    slideTo_ = to;
    slideStart_ = eng::Time::time();
    slideSeconds_ = seconds;
    ShowFills();
}

void HpBarHandler::ShowFills() {
    if (sliding_) {
        // Progress comes from the clock and not from the number of calls, so drawing twice in a
        // frame does no harm. A slide from 1 to 0.6 stands at 0.8 halfway through. A length of 0
        // counts as finished, which avoids dividing by zero.
        const float t = slideSeconds_ > 0 ? std::clamp((eng::Time::time() - slideStart_) / slideSeconds_, 0.0f, 1.0f) : 1.0f;
        float& moving = slideFront_ ? fillAmount : trailFillAmount;
        moving = slideFrom_ + (slideTo_ - slideFrom_) * t;
        if (t >= 1.0f) sliding_ = false;
    }
    if (bar) bar->SetFillAmount(fillAmount);
    if (buffBar) buffBar->SetFillAmount(trailFillAmount);
}

void HpBarHandler::Face() {
    if (onScreen) return;
    // turned as the camera is turned, in world terms, in either camera mode: a fixed pitch
    // shows the bar edge-on, a thin upright stick, whenever the camera turns away from it
    if (eng::Camera* camera = worldCamera()) {
        transform()->SetRotation(camera->transform()->rotation());
        return;
    }
    // With no camera to copy from, a fixed pitch is used.
    transform()->SetLocalEulerAngles({kTopDownPitch, 0, 0});
}

// The body's own hp bar point wins; otherwise the bar sits a default height above the unit's
// position.
eng::Vector3 HpBarHandler::Anchor(DetectorHandler& unit) const {
    if (HasHpBarPoint(unit)) return unit.bodyNode()->hpBarPoint->position();
    return unit.transform()->position() + eng::Vector3{0, kDefaultHeight, 0};
}

void HpBarHandler::MirrorTowerHp(DetectorHandler& unit) {
    // the tower's display keeps the hit points of both its heroes; the one in the fight is
    // written, the other kept
    ModeRules& rules = ModeRules::Current();
    // Both values are written in one call, so the stored pair is read first and the waiting hero's
    // number is passed back as it was.
    const ModeRules::TowerState kept = rules.Tower();
    const int hp = static_cast<int>(unit.currentHp);
    UserProfile* profile = SaveDataManager::GetProfile();
    // Without a profile the fighter counts as the main hero.
    const bool subHeroFights = profile != nullptr && BattleRulesView::TowerUsingId() == profile->usingSubHero;
    if (subHeroFights)
        rules.SetTowerHp(static_cast<int>(kept.mainCurrentHp), hp);
    else
        rules.SetTowerHp(hp, static_cast<int>(kept.subCurrentHp));
}

void HpBarHandler::RemoveFromPool() {
    PSEffectManager* effects = PSEffectManager::instance;
    if (effects == nullptr) return;
    auto& pool = effects->hpBars;
    // Handles whose bars are already gone are swept out in the same pass.
    pool.erase(std::remove_if(pool.begin(), pool.end(), [this](const eng::Handle<HpBarHandler>& b) { return !b || b.get() == this; }),
               pool.end());
}

void HpBarHandler::LateUpdate() {
    // Comes before the early returns, so a bar that lies in the screen's interface keeps sliding
    // although it is not placed or turned below.
    ShowFills();
    DetectorHandler* unit = owner.get();
    // A normal bar leaves the pool first and is then destroyed, so no request can be given a dying
    // bar. A boss bar is kept for reuse: in the world it is parked at a set height, on screen it
    // stays in place.
    if (unit == nullptr) {
        // a shown bar whose unit is gone
        if (!isBoss) {
            RemoveFromPool();
            eng::Object::Destroy(gameObject());
        } else if (!onScreen) {
            transform()->SetPosition({0, kParkedHeight, 0});
        }
        return;
    }
    const RoleType role = unit->roleType();
    // The bar is hidden, not destroyed, and the next refresh shows it again. Bars of the player,
    // of objects and of bosses do not time out.
    if (!isBoss && eng::Time::time() > _timeToDisable && role != RoleType::Player && role != RoleType::Object) {
        gameObject()->SetActive(false);
        return;
    }
    if (onScreen) return;
    Face();
    // A pet's bar uses the default height even when its body has an hp bar point.
    if (role == RoleType::Pet)
        transform()->SetPosition(unit->transform()->position() + eng::Vector3{0, kDefaultHeight, 0});
    else
        // an owner without an hp bar point keeps its bar where every refresh puts it, 4 above
        transform()->SetPosition(Anchor(*unit));
}

// ---- BossHpBarHandler

void BossHpBarHandler::InitBar(DetectorHandler* fighter) {
    // The fighter may be hurt already, so both fills start at its present share and no loss slides
    // in on the first frame. The stored hit points are the base from which the damage sum is
    // counted.
    owner = fighter;
    if (fighter == nullptr) return;
    _currentHp = fighter->currentHp;
    CancelSlide();
    const float fill = fighter->HpBarValue();
    SetFills(fill, fill);
    gameObject()->SetActive(true);
}

// Both arguments are ignored; the share and the hit points are read from the unit. The front fill
// jumps for heals as well as for losses, and the trailing fill slides to it from either side.
void BossHpBarHandler::RefreshHpBar(float, float) {
    DetectorHandler* unit = owner.get();
    if (unit == nullptr) return;
    const float fill = unit->HpBarValue();
    fillAmount = fill;
    CancelSlide();
    Slide(false, fill, kTrailSeconds);
    // a heal takes from the sum
    _damage += static_cast<int>(std::lround(_currentHp - unit->currentHp));
    if (damageText) damageText->SetText(std::to_string(_damage));
    // The next change is measured from here: from 500 a hit to 380 adds 120, and a heal to 400
    // then takes off 20, leaving a sum of 100.
    _currentHp = unit->currentHp;
    // Each refresh restarts the wait, so the sum is cleared kSumSeconds after the last one. The
    // tween's values are unused; it serves as a timer linked to this bar.
    eng::Tween::Cancel(sumTimer_);
    sumTimer_ = eng::Tween::Value(0.0f, 3.0f, kSumSeconds, [](float) {})
                    .SetLink(this)
                    .OnComplete([this] {
                        _damage = 0;
                        ResetText();
                    })
                    .id();
}

void BossHpBarHandler::DisableHpBar() {
    owner = nullptr;
    _damage = 0;
    CancelSlide();
    SetFills(1, 1);
    gameObject()->SetActive(false);
}

void BossHpBarHandler::ResetText() {
    if (damageText) damageText->SetText("");
}

void BossHpBarHandler::OwnerAssigned(DetectorHandler* unit) {
    // the sum starts with the boss the bar is bound to
    _damage = 0;
    // Taken from the new unit, so that the first hit is not measured against the previous boss's
    // hit points. With no unit the base is 0.
    _currentHp = unit != nullptr ? unit->currentHp : 0;
}

// ---- TargetHpBarHandler

void TargetHpBarHandler::Init(DetectorHandler* target, int npcId, const std::string& name) {
    _target = target;
    if (targetName) targetName->SetText(name);
    if (targetIcon) targetIcon->SetSprite(kIconFolder + std::to_string(npcId));
    Show();
    OriY = kIconRestHeight;
}

// The id and name are ignored, so label and icon picture stay as they are. The icon's present
// height becomes its rest height, where Init uses a fixed one.
void TargetHpBarHandler::InitInvasionName(DetectorHandler* target, int, const std::string&) {
    _target = target;
    Show();
    OriY = targetIcon ? targetIcon->transform()->localPosition().y : 0;
}

void TargetHpBarHandler::Show() {
    if (uiGroup) uiGroup->SetActive(true);
    gameObject()->SetActive(true);
}

void TargetHpBarHandler::RefreshHpBar(float in_value) {
    // Update calls this every frame; without this exit an unchanged value would restart the
    // tweens, the shake and the tint each time.
    if (in_value == _hpValue) return;
    _hpValue = in_value;
    if (targetHpBar) targetHpBar->SetFillAmount(in_value);
    if (eng::Image* buff = targetHpBuff.get()) {
        eng::Tween::Cancel(buff);
        eng::Handle<eng::Image> held = buff;
        // The start is read from the image itself, so a second hit during a slide goes on from
        // where the fill stands.
        eng::Tween::Value([held] { return held ? held->fillAmount() : 0.0f; },
                          [held](float v) {
                              if (held) held->SetFillAmount(v);
                          },
                          in_value, kTrailSeconds)
            .SetLink(buff);
    }
    if (eng::Image* icon = targetIcon.get()) {
        eng::Tween::Cancel(icon);
        eng::Transform* t = icon->transform();
        eng::Vector3 rest = t->localPosition();
        rest.y = OriY;
        // The icon goes back to its rest height and to white first, so repeated hits do not build
        // on a shake or tint that was cut short.
        t->SetLocalPosition(rest);
        icon->SetColor(eng::Color::white());
        eng::Tween::LocalMoveY(t, 0.3f * OriY, 0.3f).SetEase(eng::Ease::Punch);
        eng::Handle<eng::Image> held = icon;
        // Two yoyo loops of 0.2 s take the tint to red and back in 0.4 s; setting white at the end
        // leaves no remainder.
        eng::Tween::ColorTo(icon, {1, 0.5f, 0.5f, 1}, 0.2f).SetLoops(2, eng::LoopType::Yoyo).OnComplete([held] {
            if (held) held->SetColor(eng::Color::white());
        });
    }
    // a float product, so that a share such as 0.45 counts as 45
    const float percent = in_value * 100.0f;
    // The fraction is dropped, so a share of 0.309 counts as 30. Both counters get the same
    // number.
    const int counted = static_cast<int>(std::trunc(percent));
    BattleQuestCounterManager& counters = BattleQuestCounterManager::Get();
    counters.SetCounter(QuestCounterType::NPCHP_Greater_30, counted);
    counters.SetCounter(QuestCounterType::NPCHP_Greater_50, counted);
}

void TargetHpBarHandler::DisableHpBar() {
    if (targetHpBuff) eng::Tween::Cancel(targetHpBuff.get());
    if (targetIcon) eng::Tween::Cancel(targetIcon.get());
    eng::Tween::Cancel(gameObject());
    if (targetHpBar) targetHpBar->SetFillAmount(1);
    if (targetHpBuff) targetHpBuff->SetFillAmount(1);
    // Matches the full fills set above, so a next target at full health causes no shake.
    _hpValue = 1;
    gameObject()->SetActive(false);
}

// Once the target is gone the bar resets and switches its own object off.
void TargetHpBarHandler::Update() {
    if (DetectorHandler* target = _target.get())
        RefreshHpBar(target->HpBarValue());
    else
        DisableHpBar();
}

// ---- AttackBarHandler

eng::Camera* AttackBarHandler::worldCamera() { return LookingCamera(worldCamera_); }

void AttackBarHandler::RefreshBar(float fill) {
    if (uiGroup) uiGroup->SetActive(true);
    if (bar) bar->SetFillAmount(fill);
}

// Hides the group rather than the whole object, so a later RefreshBar can show it again.
void AttackBarHandler::DisableBar() {
    if (uiGroup) uiGroup->SetActive(false);
}

void AttackBarHandler::LateUpdate() {
    DetectorHandler* unit = owner.get();
    if (unit == nullptr) {
        // An attack bar belongs to one unit and goes with it.
        eng::Object::Destroy(gameObject());
        return;
    }
    // The lock point is preferred, with the bar 1 above it; the hp bar point is used as it stands.
    BodyNode* body = unit->bodyNode();
    eng::Vector3 at{0, 0, 0};
    if (body != nullptr && body->lockPoint)
        at = body->lockPoint->position() + eng::Vector3{0, 1, 0};
    else if (body != nullptr && body->hpBarPoint)
        at = body->hpBarPoint->position();
    transform()->SetPosition(at);
    if (eng::Camera* camera = worldCamera()) transform()->SetRotation(camera->transform()->rotation());
}
