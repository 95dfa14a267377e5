#pragma once
// The strip across the top of the home screen: account level with its experience bar, energy
// with its bar and the count-down to the next point, coins and gems. It restores energy over
// time (one point for every full 300 seconds since the restore started, up to the maximum, also
// for the time the game was closed or in the background), shows rewards arriving as a spray of
// icons that fly into their counter, and leads to the pages where more of each can be had.
//
// Pages change the profile first and then refill the banner (InitTopBanner); it is a static, so
// that a page refills the live banner when there is one, and only re-evaluates the tab badges
// when there is none.
#include <vector>

#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "data/content/ItemEnums.h"
#include "screens/home/HomeCollectItem.h"
#include "screens/home/HomeTab.h"
#include "screens/ui/QV_CountDown.h"
#include "screens/ui/SelfUIAnimators.h"

class FontPro;

class HomeTopBanner final : public eng::Behaviour {
public:
    // Seconds of waiting for one energy point.
    static constexpr int kEnergySeconds = 300;
    // Icons of one spray: 30, or 31 when the amount is above 30.
    static constexpr int kIcons = 30;
    // The last run's coins fly in this long after the banner is filled.
    static constexpr float kWinningsDelay = 0.8f;

    static inline HomeTopBanner* instance = nullptr;

    // Takes the pager's page triggers "1" to "5" and the layout bools "ipad" and "noipad".
    eng::Handle<eng::Animator> AniController;
    eng::Handle<FontPro> mainLevel;
    eng::Handle<FontPro> energy;
    eng::Handle<FontPro> coinValue;
    eng::Handle<FontPro> gemValue;
    eng::Handle<FontPro> ExpValue;
    eng::Handle<eng::Image> mainLevelExpBar;
    eng::Handle<eng::Image> energyBar;
    float expBarLength = 0.0f;
    float energyBarLength = 0.0f;
    eng::Handle<SelfPunchUI> coinPunch;
    eng::Handle<SelfPunchUI> gemPunch;
    eng::Handle<SelfPunchUI> energyPunch;
    int coinForDisplay = 0;
    int gemForDisplay = 0;
    int energyForDisplay = 0;
    int maxEnergyForDisplay = 0;
    eng::Handle<eng::RectTransform> holder;
    eng::Handle<HomeCollectItem> coinRef;
    eng::Handle<HomeCollectItem> gemRef;
    eng::Handle<HomeCollectItem> energyRef;
    eng::Handle<eng::GameObject> coinTarget;
    eng::Handle<eng::GameObject> gemTarget;
    eng::Handle<eng::GameObject> energyTarget;
    eng::Handle<QV_CountDown> energyCountDown;

    // Fills every counter and bar from the profile, grants the energy due since the restore
    // started, starts the count-down, shows the last run's coins arriving and re-evaluates the
    // pager's badges. Refills the live banner; without one only the badges are re-evaluated.
    static void InitTopBanner();
    // The energy bar and text from the profile.
    void RefreshEnergyBars();
    // Flies icons carrying `totalValue` in all into the counter of the kind (energy, gems, or
    // coins for any other kind), from `fromObject` or from the template. Only the shown value
    // changes; the caller changes the profile.
    void AddItemToHomeScreen(int totalValue, ItemType itemType, eng::GameObject* fromObject);
    // What each icon of a spray carries.
    static std::vector<int> IconShares(int totalValue);
    // Raise the shown counter and punch it.
    void AddCoinValue(int value);
    void AddGemValue(int value);
    void AddEnergyValue(int value);
    // Buttons: the experience bar leads to the skill page, coins and gems to the shop page, the
    // energy's "+" to the energy popup.
    void PressExp();
    void PressCoin();
    void PressGem();
    void PressEn();
    void ReachPage(int id) { (void)id; }
    void refreshPage() {}
    // Grants the energy due when the game comes back to the foreground.
    void restoreEnergy();
    // The count-down's expiry: one energy point, up to the maximum.
    void EnergyPointEarned();
    // Icons of a spray still in the air.
    int flyingIcons() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    void Fill();
    // Grants whole 300-second steps since the stored start; returns the steps and the seconds
    // elapsed. Nothing when the energy is at or above its maximum.
    struct Restore {
        long long steps = 0;
        double elapsed = 0.0;
        bool ran = false;
    };
    Restore GrantDueEnergy();
    void ShootIcon(eng::Vector3 position, HomeCollectItem* from, int value);
    void Landed(HomeCollectItem* from, int value);
    void SetEnergyText(int shown, int max);

    int winningsCall_ = 0;
    std::vector<eng::Handle<eng::GameObject>> flying_;
    static inline const bool reset_ = eng::StaticReset::Add([] { instance = nullptr; });
};

// Makes the banner's objects under a full-screen parent of the home canvas: account level with
// its experience bar and percentage, energy with its bar, count-down and "+" button, coins,
// gems, the three icon templates and the animation controller. Anchored to the top edge, so
// that it fits a landscape and a portrait window.
HomeTopBanner* BuildTopBanner(eng::Transform* parent);
