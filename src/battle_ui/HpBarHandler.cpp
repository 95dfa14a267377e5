/*
 * Drives a fighter's health bar: a refresh sets the front fill at once, lets the trail fill slide
 * after it and renews the time the bar stays up. An ordinary bar follows its owner each LateUpdate
 * until that time runs out, while a boss bar stays put. A refresh does nothing until an owner is
 * set.
 */
#include "battle_ui/HpBarHandler.h"

#include <cmath>

#include "battle/BodyNode.h"
#include "combat/DetectorHandler.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"

void HpBarHandler::InitBar(int maxHp, bool in_isBoss) {
    if (auto* camera = eng::Camera::main()) transform()->SetRotation(camera->transform()->rotation());
    normalBarShown = true;
    purpleBarShown = false;
    darkIconShown = false;
    fillAmount = 1;
    trailFillAmount = 1;
    maxHpText = std::to_string(maxHp);
    isBoss = in_isBoss;
}

void HpBarHandler::RefreshHpBar(float fill, float currentHp) {
    DetectorHandler* unit = owner.get();
    if (unit == nullptr || unit->roleType() == RoleType::None) return;
    gameObject()->SetActive(true);
    hideAt_ = eng::Time::time() + kShowSeconds;
    if (!isBoss) FollowOwner();
    fillAmount = fill;
    // The old slide must stop first, or two would write the trail. The new one starts from
    // wherever the trail has got to: caught at 0.7 by a refresh to 0.4, it runs from 0.7 to 0.4.
    eng::Tween::Cancel(trailTween_);
    eng::Handle<HpBarHandler> self = this;
    trailTween_ = eng::Tween::Value(trailFillAmount, fill, kTrailSeconds, [self](float v) {
                      if (self) self->trailFillAmount = v;
                  })
                      .SetLink(gameObject())
                      .id();
    // Rounded down, so 99.7 reads 99 and 0.4 reads 0.
    currentHpText = std::to_string(static_cast<long long>(std::floor(currentHp)));
}

void HpBarHandler::DisableHpBar() {
    if (DetectorHandler* unit = owner.get()) {
        // Cleared only while it still points here, so a bar that has since replaced this one keeps
        // its link.
        if (unit->bossHpBar.get() == this) unit->bossHpBar = nullptr;
    }
    owner = nullptr;
    eng::Tween::Cancel(trailTween_);
    fillAmount = 1;
    trailFillAmount = 1;
    gameObject()->SetActive(false);
}

void HpBarHandler::AssignBossOwner(DetectorHandler* unit) {
    owner = unit;
    if (unit != nullptr) unit->AssignHpBarForBoss(this);
}

void HpBarHandler::ShowPurpleHpBar() {
    normalBarShown = false;
    purpleBarShown = true;
    darkIconShown = true;
}

void HpBarHandler::FollowOwner() {
    DetectorHandler* unit = owner.get();
    if (unit == nullptr) return;
    auto* body = unit->gameObject()->GetComponent<BodyNode>();
    if (body != nullptr && body->hpBarPoint) {
        transform()->SetPosition(body->hpBarPoint->position());
    } else {
        transform()->SetPosition(unit->transform()->position() + eng::Vector3{0, kDefaultHeight, 0});
    }
}

void HpBarHandler::LateUpdate() {
    // the boss bar is part of the battle screen: it stays up and does not travel
    if (isBoss) return;
    if (eng::Time::time() >= hideAt_) {
        gameObject()->SetActive(false);
        return;
    }
    FollowOwner();
    if (auto* camera = eng::Camera::main()) transform()->SetRotation(camera->transform()->rotation());
}

void BossHpBarHandler::InitBar(DetectorHandler* fighter) {
    // The owner goes in first because RefreshHpBar returns early without one; the base InitBar
    // then sets isBoss, which keeps that refresh from moving the bar.
    AssignBossOwner(fighter);
    if (fighter == nullptr) return;
    HpBarHandler::InitBar(static_cast<int>(fighter->MaxHp()), true);
    RefreshHpBar(fighter->HpBarValue(), fighter->currentHp);
}
