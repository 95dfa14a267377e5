#pragma once
// The unlimited tower's battle display: the main hero (the equipped one) and the sub hero share
// one battle body. The panel shows both portraits with their hit points, dead marks and change
// cool-downs, keeps the hit points of the hero that waits, switches the body between the two and
// ends the run on request. The main hero carries a share of the sub hero's hit points while it
// fights. It is shown only while the tower is played (the battle HUD picks it).
#include "data/content/GameItem.h"
#include "data/text/FontPro.h"
#include "platform/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

class DetectorHandler;

class QV_UnlimitedTowerBattleUI final : public eng::Behaviour {
public:
    static QV_UnlimitedTowerBattleUI* instance;
    static constexpr float CHANGEHEROCD = 60.0f;
    // How long a hero change lifts the body's attack by the value of the skill that gives it.
    static constexpr float kChangeAttackSeconds = 5.0f;

    eng::Handle<eng::Image> mainIcon;
    eng::Handle<eng::Image> mainHpBar;
    eng::Handle<eng::Image> mainCDBar;
    eng::Handle<FontPro> mainCDText;
    eng::Handle<eng::GameObject> mainDead;
    eng::Handle<eng::Button> mainButton;
    int mainCurrentHp = 0;
    eng::Handle<eng::Image> subIcon;
    eng::Handle<eng::Image> subHpBar;
    eng::Handle<eng::Image> subCDBar;
    eng::Handle<FontPro> subCDText;
    eng::Handle<eng::GameObject> subDead;
    eng::Handle<eng::Button> subButton;
    int subCurrentHp = 0;
    eng::Handle<eng::Button> endButton;

    int usingId = 0;
    float mainCD = 0;
    float subCD = 0;
    // The attack lent to the main hero: the skill's value over 100, cut to a whole number.
    int subExtraAtk = 0;
    // The hit points lent to the main hero by the sub hero.
    int subExtraHp = 0;

    void Show(bool shown) { gameObject()->SetActive(shown); }

    // The set-up of a run: the main hero in the body with its share of the sub hero's hit
    // points, both heroes at their maximum.
    void SetupIcon();
    // Dead marks, the switch away from a fallen hero, and the hp bars.
    void RefreshIconHp();
    // Switch the body; refused while that hero is in it, during its cool-down (unless it must
    // change) or when it has fallen. True when the body changed.
    bool OnClickMainHero(bool mustChange);
    bool OnClickSubHero(bool mustChange);
    void OnClickEndGame();
    int GetMainHeroMaxHp() const;
    int GetSubHeroMaxHp() const;
    int MainHeroId() const;
    int SubHeroId() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool SwitchTo(bool toSub, bool mustChange);
    // The lend the body carries now (taken off again when the sub hero is in it). The tower
    // keeps the body's extra hit points from one run to the next, so a new run first takes off
    // what the last one lent.
    void Lend(DetectorHandler& body, int sign);
    eng::Handle<DetectorHandler> lentTo_;
    int lentHp_ = 0;
    int lentAtk_ = 0;
    void BuildWidgets();
    void RefreshCoolDown(float until, eng::Image* bar, FontPro* label) const;
};
