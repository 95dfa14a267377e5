/*
 * Creates the coin chest set-up on demand, gives its chests their reward and plays the ending once
 * they are broken. Setup has to run before ConfirmSkill for the chests to hold the drawn amount.
 * ConfirmSkill then switches on the coin group after a delay and schedules the whole object's
 * removal, while the second class moves the coins frame by frame.
 */
#include "battle/session/QV_StartMoney3D.h"

#include "battle/session/BattleManager.h"
#include "battle/session/BattleScreens.h"
#include "platform/core/StaticReset.h"
#include "platform/tween/Tween.h"
#include "data/profile/HalvoUtils.h"

QV_StartMoney3D* QV_StartMoney3D::instance_ = nullptr;

namespace {
const bool kReset = eng::StaticReset::Add([] { QV_StartMoney3D::instance_ = nullptr; });
}

QV_StartMoney3D* QV_StartMoney3D::instance() {
    if (instance_ == nullptr) {
        eng::Prefab prefab = eng::Resources::LoadTemplate("QVProject/QV_StartMoney_3DVersion");
        if (!prefab) {
            eng::Log::Error("QV_StartMoney3D: template QVProject/QV_StartMoney_3DVersion is missing");
            return nullptr;
        }
        // The new object is not kept here: Awake stores it in instance_, and that is what the
        // caller gets.
        prefab.Instantiate();
    }
    return instance_;
}

void QV_StartMoney3D::Awake() { instance_ = this; }

void QV_StartMoney3D::OnDestroy() {
    // The test keeps an older object's end from clearing a pointer that a newer one has taken
    // over.
    if (instance_ == this) instance_ = nullptr;
}

void QV_StartMoney3D::Setup() {
    BattleScreens& screens = BattleScreens::Get();
    std::vector<eng::Vector2> segments = screens.StartWheelSegments();
    int pick = HalvoUtils::GetRandomByPercent(segments);
    // The draw gives an index into segments, and that segment's x is the number passed on for the
    // reward. A negative draw means no coins.
    int coins = pick < 0 ? 0 : static_cast<int>(screens.WheelRewardAmount(static_cast<int>(segments[pick].x)));
    for (size_t i = 0; i < 3 && i < skillbox3D.size(); ++i)
        if (skillbox3D[i]) skillbox3D[i]->dropDoins = coins;
}

void QV_StartMoney3D::ConfirmSkill() {
    if (blockPlane) blockPlane->SetActive(false);
    for (size_t i = 0; i < 3 && i < skillbox3D.size(); ++i)
        if (skillbox3D[i]) skillbox3D[i]->BreakItem();
    // The coins start at 0.75 seconds and the object goes at 4, which leaves them 3.25 seconds to
    // fly.
    eng::Tween::DelayedCall(gameObject(), 0.75f, [this] {
        if (suckCoinGroup) suckCoinGroup->SetActive(true);
    });
    eng::Object::Destroy(gameObject(), 4.0f);
}

void QV_StartMoney3D_SuckCoin::Update() {
    DetectorHandler* hero = BattleManager::instance ? BattleManager::instance->player.get() : nullptr;
    for (auto& coin : coinsHere) {
        if (!coin) continue;
        if (coin->trailEffect) coin->trailEffect->SetActive(true);
        if (coin->_startGoToCharacter) {
            // Without a hero or a coin object the coin hangs where it is until a later frame finds
            // both.
            if (!coin->coinObject || !hero) continue;
            eng::Transform* moving = coin->coinObject->transform();
            moving->SetPosition(eng::Vector3::MoveTowards(moving->position(), hero->transform()->position(),
                                                          coin->moveSpeed * eng::Time::deltaTime()));
            eng::Vector3 a = moving->position();
            eng::Vector3 b = transform()->position();
            if (eng::Vector2::Distance({a.x, a.z}, {b.x, b.z}) < 0.01f) coin->gameObject()->SetActive(false);
        } else {
            coin->addY += 0.2f;
            eng::Transform* own = coin->transform();
            own->SetPosition(own->position() + eng::Vector3{0, 0.2f, 0});
            // From zero, seven frames lift a coin to 1.4 and the eighth to 1.6, which passes 1.5
            // and starts the flight.
            if (coin->addY > 1.5f) coin->_startGoToCharacter = true;
        }
    }
}
