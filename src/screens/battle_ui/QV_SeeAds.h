#pragma once
// A plain video offer: a heal (29 in 100) or an attack boost, shown by an item icon and a name
// with a number drawn for show. Nothing in the battle opens it; it holds nothing and runs no
// follow-up, it only goes away.
#include "screens/battle_ui/HealerAdPopup.h"

class QV_SeeAds final : public HealerAdPopup {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_SeeAds";
    static constexpr float kDestroyDelay = 0.3f;
    // The item icons of the two offers.
    static constexpr int kAttackItem = 2002;
    static constexpr int kHealthItem = 1006;
    // The number shown after the name: 10 to 49, for show only.
    static constexpr int kShownMin = 10;
    static constexpr int kShownMax = 49;

    static void RegisterTemplate();
    // The live popup, made from its template when there is none.
    static QV_SeeAds* instance();
    void Setup();
    void uiSetup() override;
    void Exit() override;

protected:
    void OnDestroy() override;
    QV_AdsType AdKind() const override { return QV_AdsType::Other; }
    int AttackSkill() const override;
};
