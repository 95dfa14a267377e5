/*
 * Mirrors the run's coins in the HUD label and animates coins flying into it. Listen ties
 * OnCoinUpdate to the battle's coin event, and Update and ResetData tie it again once the link is
 * not on the running battle. FlyCoinToThis sets isPaused, so changes are dropped while coins fly,
 * and a delayed call then lets tweenCoin count the label up from _displayCoin.
 */
#include "screens/battle_ui/QV_CoinMeter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/session/BattleBase.h"
#include "platform/core/Random.h"
#include "platform/core/StaticReset.h"
#include "platform/tween/Tween.h"

QV_CoinMeter* QV_CoinMeter::instance = nullptr;

namespace {
const bool kReset = eng::StaticReset::Add([] { QV_CoinMeter::instance = nullptr; });
}

void QV_CoinMeter::Awake() {
    instance = this;
    Listen();
}

void QV_CoinMeter::Start() {
    // the number keeps the label's own font in every language
    if (coinLabel) coinLabel->SetMustTrue(true);
}

void QV_CoinMeter::OnDestroy() {
    coins_.Disconnect();
    if (instance == this) instance = nullptr;
}

void QV_CoinMeter::Listen() {
    eng::Handle<QV_CoinMeter> self = this;
    coins_.Connect([self](float value) {
        if (self) self->OnCoinUpdate(value);
    });
}

// Rounds to the nearest whole coin, halves to the even neighbour under the default rounding mode:
// 2.5 shows 2 and 3.5 shows 4.
void QV_CoinMeter::ShowNumber(float value) {
    if (coinLabel) coinLabel->SetText(std::to_string(static_cast<long long>(std::nearbyint(value))));
}

void QV_CoinMeter::OnCoinUpdate(float value) {
    // A change dropped here leaves _displayCoin at the value from before the flight, which is
    // where the count-up has to start.
    if (isPaused) return;
    scalePunch = kPunchScale;
    ShowNumber(value);
    _displayCoin = value;
}

void QV_CoinMeter::ResetData() {
    if (coinLabel) coinLabel->SetText("0");
    // the counter outlives the battles; the new battle's coins are listened on from now
    if (!coins_.OnRunningHub()) Listen();
}

void QV_CoinMeter::showValue(float i) { ShowNumber(i); }

void QV_CoinMeter::tweenCoin(float value, float time) {
    // Two count-ups at once would write the label in turns, so the running one is stopped first.
    if (eng::Tween::IsTweening(leanId_coin)) eng::Tween::Cancel(leanId_coin);
    eng::Handle<QV_CoinMeter> self = this;
    eng::TweenHandle tween = eng::Tween::Value(_displayCoin, value, time, [self](float v) {
        if (self) self->showValue(v);
    });
    // whatever the count-up's target, it ends on the run's coins
    tween.SetLink(gameObject()).OnComplete([self] {
        if (self) self->ShowNumber(BattleBase::RewardGold());
    });
    leanId_coin = tween.id();
}

// A coin takes up to 0.3 s of delay, 0.4 s of growing and 0.6 s of flight, so it arrives between
// 1.0 and 1.3 s. The count-up starts at 1.0 s and lasts 0.3 s, which covers the arrivals.
void QV_CoinMeter::FlyCoinToThis(eng::Vector3 pos, int coinAmount, float fakeValue) {
    isPaused = true;
    if (CoinIcon && FlyCoin_Pf) {
        for (int i = 0; i < coinAmount; ++i) {
            eng::GameObject* coin = FlyCoin_Pf.Instantiate(CoinIcon.get());
            if (!coin) break;
            auto* rect = dynamic_cast<eng::RectTransform*>(coin->transform());
            if (!rect) {
                eng::Log::Error("a flying coin without an interface rectangle is dropped");
                eng::Object::Destroy(coin);
                continue;
            }
            rect->SetPosition(pos);
            const eng::Vector2 scatter{eng::Random::Range(-80.0f, 80.0f), eng::Random::Range(-80.0f, 80.0f)};
            rect->SetAnchoredPosition3D({rect->anchoredPosition().x + scatter.x, rect->anchoredPosition().y + scatter.y, 0});
            rect->SetLocalScale({0, 0, 0});
            coin->SetActive(true);
            // The coin may be gone before its tween completes, so the callbacks hold handles and
            // check them.
            eng::Handle<eng::RectTransform> held = rect;
            eng::Tween::Scale(rect, 1.2f, 0.4f)
                .SetDelay(eng::Random::Range(0.0f, 0.3f))
                .OnComplete([held] {
                    if (!held) return;
                    eng::Handle<eng::GameObject> object = held->gameObject();
                    eng::Tween::AnchoredMove(held.get(), {0, 0}, 0.6f).OnComplete([object] {
                        if (object) eng::Object::Destroy(object.get());
                    });
                });
        }
    }
    eng::Handle<QV_CoinMeter> self = this;
    eng::Tween::DelayedCall(gameObject(), kFlySeconds, [self, fakeValue] {
        if (!self) return;
        self->isPaused = false;
        self->tweenCoin(self->_displayCoin + fakeValue, kCountUpSeconds);
    });
}

void QV_CoinMeter::Update() {
    if (!coins_.OnRunningHub() && BattleManager::instance) Listen();
    // The frame that brings the punch down to 1 still writes that scale below; after it the label
    // is left alone.
    if (scalePunch <= 1) return;
    scalePunch = std::max(1.0f, scalePunch - kPunchStep);
    // the steps of 0.02 from 1.5 land on 1 after 25 frames, not a float's hair above it
    if (scalePunch < 1.0f + 1e-4f) scalePunch = 1.0f;
    if (coinLabel) coinLabel->transform()->SetLocalScale({scalePunch, scalePunch, 1});
}
