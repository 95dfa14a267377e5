#pragma once
// The hit-point bars of the battle. `HpBarHandler` floats over a fighter (hero, enemy, pet,
// object): a refresh shows it above its owner for five seconds, the loss or the gain sliding
// behind the fill; a bar that is hidden and has no owner is free for another unit, and a shown
// bar whose owner is gone takes itself out of the pool. `BossHpBarHandler` is a boss's bar that
// sums the damage of a burst of hits. `TargetHpBarHandler` is the screen bar of a unit to
// protect, `AttackBarHandler` a small bar over a unit's lock-on point.
#include <string>

#include "platform/Engine.h"

class DetectorHandler;
class FontPro;
namespace eng {
class Camera;
class Image;
class Text;
}  // namespace eng

class HpBarHandler : public eng::Behaviour {
public:
    static constexpr float kShowSeconds = 5.0f;
    static constexpr float kTrailSeconds = 0.6f;
    // Above an owner without an hp bar point, and above every pet.
    static constexpr float kDefaultHeight = 4.0f;
    // Where a boss bar without a boss waits, out of view.
    static constexpr float kParkedHeight = 1000.0f;
    // The local angles of a bar while there is no camera to face.
    static constexpr float kTopDownPitch = 50.0f;

    eng::Handle<eng::GameObject> hpbarGroup;  // the bar and the number
    eng::Handle<eng::Image> buffBar;          // the trailing fill, when the bar is drawn by images
    eng::Handle<eng::Image> bar;              // the front fill, when the bar is drawn by images
    eng::Handle<FontPro> hpValue;             // the hit points, optional
    float maxBarValue = 1200;
    eng::Handle<eng::GameObject> timerGroup;  // the hero's time-attack clock, optional
    eng::Handle<FontPro> timerValue;          // written by the time-attack mode
    eng::Handle<eng::GameObject> normalHpBar;
    eng::Handle<eng::GameObject> purpleHpBar;  // the look of an enemy of a dark area
    eng::Handle<eng::GameObject> darkIcon;
    // The unit shown; reads as absent once that unit is destroyed, hidden bar or not.
    eng::Handle<DetectorHandler> owner;
    // Never hidden by the time-out, never destroyed while free.
    bool isBoss = false;
    float latestValue = 1;
    float _timeToDisable = -1;
    bool _isEnemy = true;
    bool isFollow = true;
    eng::Vector3 refPoint;
    eng::Vector3 worldEndPoint{0, -100000, 0};
    // A bar placed in the screen's interface keeps its place there: it neither follows its
    // owner through the world nor turns to the camera.
    bool onScreen = false;

    // What the bar shows, also when it is drawn without images (the plain look reads these).
    float fillAmount = 1;
    float trailFillAmount = 1;
    bool normalBarShown = true;
    bool purpleBarShown = false;
    bool darkIconShown = false;
    std::string maxHpText;
    std::string currentHpText;

    // The camera the bars face: the battle's hp-bar camera, cached while it stays that camera;
    // the main camera outside a battle.
    eng::Camera* worldCamera();

    // Shows the normal look full, turns to the camera and writes the maximum; the hero's bar
    // shows the timer instead of the hit points in time attack.
    void InitBar(int maxHp, bool in_isBoss);
    // A fill from 0 to 1 and the current hit points (shown rounded down); nothing without an
    // owner or for an owner without a role.
    virtual void RefreshHpBar(float in_value, float currentHp);
    // Releases the bar from its owner (and the owner's boss bar), refills and hides it.
    virtual void DisableHpBar();
    // The bar follows that unit, which takes it as its bar.
    void AssignBossOwner(DetectorHandler* unit);
    void ClearOwner() { owner = nullptr; }
    void ShowPurpleHpBar();

    // Free for another unit: hidden and without a living owner.
    bool IsFree() const { return !gameObject()->activeSelf() && !owner; }

protected:
    void LateUpdate() override;
    // Both fills at once, no slide.
    void SetFills(float front, float trail);
    // One fill jumps, the other eases from where it stands to `to` over `seconds`; a running
    // slide is cancelled first.
    void Slide(bool front, float to, float seconds);
    void CancelSlide() { sliding_ = false; }
    // A mode handler bound the bar to that unit (null: none).
    virtual void OwnerAssigned(DetectorHandler* unit) { (void)unit; }

private:
    void ShowFills();
    void Face();
    // The owner's hp bar point, else 4 above the owner.
    eng::Vector3 Anchor(DetectorHandler& unit) const;
    void MirrorTowerHp(DetectorHandler& unit);
    void RemoveFromPool();

    eng::Handle<eng::Camera> worldCamera_;
    bool sliding_ = false;
    bool slideFront_ = false;
    float slideFrom_ = 1;
    float slideTo_ = 1;
    float slideStart_ = 0;
    float slideSeconds_ = 0;
};

// A boss's bar with the damage of the current burst of hits as a number, which clears two
// seconds after the last hit. Its fill comes from the boss itself, not from the refresh.
class BossHpBarHandler : public HpBarHandler {
public:
    static constexpr float kTrailSeconds = 0.5f;
    static constexpr float kSumSeconds = 2.0f;

    eng::Handle<eng::Text> damageText;
    float _currentHp = 0;
    int _damage = 0;

    BossHpBarHandler() { isBoss = true; }

    // Binds the bar to the fighter, filled to its share of hit points, and shows it.
    void InitBar(DetectorHandler* fighter);
    using HpBarHandler::InitBar;
    void RefreshHpBar(float in_value, float currentHp) override;
    void DisableHpBar() override;
    void ResetText();

protected:
    void OwnerAssigned(DetectorHandler* unit) override;

private:
    int sumTimer_ = 0;
};

// The screen bar of a unit the hero protects, with its name and icon; the icon jumps and
// flushes red on every change. Each change writes the mission's objectives on that unit's
// hit points.
class TargetHpBarHandler final : public eng::Behaviour {
public:
    static constexpr float kTrailSeconds = 0.5f;
    static constexpr float kIconRestHeight = 25.0f;
    static constexpr const char* kIconFolder = "Sprites/Npc_Icon/";

    eng::Handle<DetectorHandler> _target;
    eng::Handle<eng::GameObject> uiGroup;
    eng::Handle<eng::Text> targetName;
    eng::Handle<eng::Image> targetHpBar;
    eng::Handle<eng::Image> targetHpBuff;
    eng::Handle<eng::Image> targetIcon;
    float _hpValue = 1;
    float OriY = 0;

    void Init(DetectorHandler* target, int npcId, const std::string& name);
    // The name and the icon stay as they are.
    void InitInvasionName(DetectorHandler* target, int npcId, const std::string& name);
    void RefreshHpBar(float in_value);
    void DisableHpBar();

protected:
    void Update() override;

private:
    void Show();
};

// A small bar over a unit's lock-on point.
class AttackBarHandler final : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> uiGroup;
    eng::Handle<eng::Image> bar;
    eng::Handle<DetectorHandler> owner;

    eng::Camera* worldCamera();
    void RefreshBar(float fill);
    void DisableBar();

protected:
    void LateUpdate() override;

private:
    eng::Handle<eng::Camera> worldCamera_;
};
