#pragma once
// The merchant's shop between rooms: three wares for coins or gems, one video that takes a fifth
// off the wares not yet bought, and the shop closing by itself after the third purchase. Bought
// wares go straight into the bag; the currency change saves them.
#include <array>
#include <functional>
#include <vector>

#include "data/content/GameItem.h"
#include "data/text/FontPro.h"
#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

class QV_EqBox;

class QV_Merchant final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_Merchant";
    static constexpr const char* kOpenClip = "PopupItem_On";
    static constexpr const char* kCloseClip = "PopupItem_Off";
    static constexpr float kDestroyDelay = 0.3f;
    static constexpr int kWares = 3;
    // Texts: not enough gems, not enough coins.
    static constexpr int kNotEnoughGemsText = 3304;
    static constexpr int kNotEnoughCoinsText = 3305;
    // The energy bar of the top bar is drawn against this much.
    static constexpr int kEnergyShownAgainst = 20;

    static inline bool showing = false;
    // The live popup, made from its template when there is none.
    static QV_Merchant* instance();
    // The live popup, without making one.
    static QV_Merchant* Current();
    static void RegisterTemplate();

    std::array<eng::Handle<QV_EqBox>, kWares> EquipBox;
    eng::Handle<eng::Animation> OpenAni;
    eng::Handle<FontPro> Top_Gem;
    eng::Handle<eng::Image> Top_GemIcon;
    eng::Handle<FontPro> Top_Coin;
    eng::Handle<FontPro> Top_Energy;
    eng::Handle<eng::Image> Top_Energy_Bar;
    // Per ware: its buy button and the sold cover that replaces it.
    std::array<eng::Handle<eng::GameObject>, kWares> CanBuy;
    std::array<eng::Handle<eng::GameObject>, kWares> CannotBuy;
    eng::Handle<eng::GameObject> CanSeeAds;
    eng::Handle<eng::GameObject> CannotSeeAds;
    eng::Handle<eng::Button> exitButton;
    // The discount video was asked for and has not failed.
    bool watchedAds = false;
    std::vector<GameItemPtr> cacheList;
    std::function<void()> followUp;
    // Purchases made in this popup.
    int countBuy = 0;

    // Opens the shop with three new wares; `followUp` runs once when it closes.
    void Setup(std::function<void()> followUp);
    // The buy button of ware `i` (0..2).
    void PressBuy(int i);
    // The discount button: one video for a fifth off the wares not yet bought.
    void SeeAds();
    void PressExit();
    void Exit();

    void MakeBox(const std::vector<GameItemPtr>& wares);
    void setTop();
    void opening();
    void buyItem(int i);
    // Whether ware `i` was bought in this popup.
    bool Sold(int i) const;

protected:
    void OnDestroy() override;

private:
    void TakeDiscount();
    // Exit runs once: the third purchase and a press of the exit button in the same frame would
    // run the follow-up twice.
    bool closed_ = false;
    static inline const bool reset_ = eng::StaticReset::Add([] { showing = false; });
};
