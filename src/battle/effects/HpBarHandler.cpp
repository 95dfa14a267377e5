#include "battle/effects/HpBarHandler.h"

#include <algorithm>
#include <cmath>

#include "battle/session/BodyNode.h"
#include "battle/combat/DetectorHandler.h"
#include "platform/render/Camera.h"

void HpBarHandler::InitBar(int maxHp, bool in_isBoss) {
    if (auto* camera = eng::Camera::main()) transform()->SetRotation(camera->transform()->rotation());
    normalBarShown = true;
    purpleBarShown = false;
    darkIconShown = false;
    fillAmount = 1;
    trailFillAmount = 1;
    trailFrom_ = 1;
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
    // the trailing fill eases from where it stands now to the new fill
    trailFrom_ = trailFillAmount;
    trailStart_ = eng::Time::time();
    currentHpText = std::to_string(static_cast<long long>(std::floor(currentHp)));
}

void HpBarHandler::DisableHpBar() {
    if (DetectorHandler* unit = owner.get()) {
        if (unit->bossHpBar.get() == this) unit->bossHpBar = nullptr;
    }
    owner = nullptr;
    fillAmount = 1;
    trailFillAmount = 1;
    trailFrom_ = 1;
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
    BodyNode* body = unit->bodyNode();
    if (body != nullptr && body->hpBarPoint) {
        transform()->SetPosition(body->hpBarPoint->position());
    } else {
        transform()->SetPosition(unit->transform()->position() + eng::Vector3{0, kDefaultHeight, 0});
    }
}

void HpBarHandler::LateUpdate() {
    const float t = std::clamp((eng::Time::time() - trailStart_) / kTrailSeconds, 0.0f, 1.0f);
    trailFillAmount = trailFrom_ + (fillAmount - trailFrom_) * t;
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
    AssignBossOwner(fighter);
    if (fighter == nullptr) return;
    HpBarHandler::InitBar(static_cast<int>(fighter->MaxHp()), true);
    RefreshHpBar(fighter->HpBarValue(), fighter->currentHp);
}
