#pragma once
// The run's coin counter of the battle HUD: it mirrors the run's coin reward as a whole number
// with a short punch, and shows coins flying from a point of the screen into it, holding the
// number back until they arrive and then counting it up.
#include "data/text/FontPro.h"
#include "platform/Engine.h"
#include "platform/core/Resources.h"
#include "platform/ui/RectTransform.h"
#include "screens/battle_ui/BattleEventLink.h"

class QV_CoinMeter final : public eng::Behaviour {
public:
    static QV_CoinMeter* instance;
    // the scale a change gives the label, decaying by this much a frame (a 25-frame punch)
    static constexpr float kPunchScale = 1.5f;
    static constexpr float kPunchStep = 0.02f;
    static constexpr float kFlySeconds = 1.0f;
    static constexpr float kCountUpSeconds = 0.3f;
    // an id that names no tween
    static constexpr int kNoTween = 9099999;

    eng::Handle<FontPro> coinLabel;
    // flying coins become its children and fly to anchored position zero under it
    eng::Handle<eng::RectTransform> CoinIcon;
    // one flying coin
    eng::Prefab FlyCoin_Pf;
    // while flying coins are on their way, changes are not shown
    bool isPaused = false;
    // the last value a change showed; the count-up after a fly-in starts from it
    float _displayCoin = 0;
    float scalePunch = 1;
    int leanId_coin = kNoTween;

    void OnCoinUpdate(float value);
    // Shows "0"; the value a later count-up starts from is kept.
    void ResetData();
    // `coinAmount` coin pictures fly from `pos` (a world position on the interface layer), and
    // the number then counts up by `fakeValue`.
    void FlyCoinToThis(eng::Vector3 pos, int coinAmount, float fakeValue);
    void tweenCoin(float value, float time);
    void showValue(float i);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Listen();
    void ShowNumber(float value);

    BattleEventLink<float> coins_{&BattleEvents::coinsCollected};
};
