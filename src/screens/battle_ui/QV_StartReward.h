#pragma once
// The start reward: a chest that holds the battle while it is open. The first press on it draws
// an amount of coins from the start wheel, adds them to the run's coins, shows them on the shop's
// draw page and flies them into the coin counter; then the popup closes and the battle goes on
// when no other popup holds it.
#include <functional>

#include "data/content/GameItem.h"
#include "platform/Engine.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "screens/shop/QV_BuyChest.h"

class QV_StartReward final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_StartReward";
    // the coins' catalogue item
    static constexpr int kCoinItemId = 10000;
    static constexpr int kFlyingCoins = 8;
    static constexpr float kFlyDelay = 0.4f;
    static constexpr float kDestroyDelay = 0.5f;

    static inline bool showing = false;
    static void RegisterTemplate();
    // The live popup, made from its template when there is none.
    static QV_StartReward* instance();
    // The live popup, without making one.
    static QV_StartReward* Live();

    // the chest was pressed
    bool isConfirmed = false;
    // where the coins start flying
    eng::Handle<eng::RectTransform> TheResize;
    eng::Handle<eng::Button> boxButton;
    // the draw page, made on first use
    eng::Handle<QV_BuyChest> Draw_Display;
    // the coins won
    int _tempNum = 0;
    std::function<void()> followUp;

    // Opens the popup; `followUp` runs once when it closes.
    void Setup(std::function<void()> followUp);
    void Setup();
    // The chest's button: only the first press counts.
    void PressBox(int id = 0);
    void TakeReward();
    void PlayDrawAni(const GameItemPtr& coins);
    void FlyCoin();
    void Exit();

protected:
    void OnDestroy() override;

private:
    bool exited_ = false;
    static inline const bool reset_ = eng::StaticReset::Add([] { showing = false; });
};
