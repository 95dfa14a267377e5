#pragma once
// A floating hit-point bar over a fighter: the fill and its trailing fill, the current and the
// maximum as text, the boss and the purple (dark) looks. A refresh shows it above its owner for
// five seconds; a bar that is hidden and has no owner is free for another unit.
#include <string>

#include "platform/Engine.h"

class DetectorHandler;

class HpBarHandler : public eng::Behaviour {
public:
    static constexpr float kShowSeconds = 5.0f;
    static constexpr float kTrailSeconds = 0.6f;
    // Above an owner without an hp bar point.
    static constexpr float kDefaultHeight = 4.0f;

    eng::Handle<DetectorHandler> owner;
    float fillAmount = 1;
    float trailFillAmount = 1;
    bool isBoss = false;
    bool normalBarShown = true;
    bool purpleBarShown = false;
    bool darkIconShown = false;
    std::string maxHpText;
    std::string currentHpText;

    // Shows the normal bar full, hides the purple bar and the dark icon, writes the maximum.
    void InitBar(int maxHp, bool in_isBoss);
    // A fill from 0 to 1 and the current hit points (shown rounded down); nothing without an
    // owner or for an owner without a role.
    void RefreshHpBar(float fill, float currentHp);
    // Releases the bar from its owner (and the owner's boss bar), refills and hides it.
    void DisableHpBar();
    // The bar follows that unit, which takes it as its bar.
    void AssignBossOwner(DetectorHandler* unit);
    void ClearOwner() { owner = nullptr; }
    void ShowPurpleHpBar();

    // Free for another unit: hidden and without a living owner.
    bool IsFree() const { return !gameObject()->activeSelf() && !owner; }

protected:
    void LateUpdate() override;

private:
    void FollowOwner();
    float hideAt_ = 0;
    float trailFrom_ = 1;
    float trailStart_ = 0;
};

// The boss bar of the battle screen: the same bar, bound to one boss at a time.
class BossHpBarHandler final : public HpBarHandler {
public:
    // Binds the bar to the fighter, filled to its share of hit points, and shows it.
    void InitBar(DetectorHandler* fighter);
    using HpBarHandler::InitBar;
};
