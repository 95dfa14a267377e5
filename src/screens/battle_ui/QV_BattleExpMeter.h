#pragma once
// The battle level and experience bar of the battle HUD. The run's coins feed the battle
// experience; whenever it changes the meter consumes the cost of the current level, raises the
// level, heals the hero and marks a level-up as waiting. The waiting level-up becomes an action
// that the main stage mode runs when its next stage starts, and the action opens the three-skill
// choice. The bar also carries the timer and enemy-counter labels that the modes write.
#include <functional>
#include <string>

#include "data/text/FontPro.h"
#include "platform/Engine.h"
#include "platform/ui/Graphic.h"
#include "screens/battle_ui/BattleEventLink.h"

class QV_BattleExpMeter final : public eng::Behaviour {
public:
    static QV_BattleExpMeter* instance;
    // The battle level cap outside the unlimited tower.
    static constexpr int kLevelCap = 15;
    static constexpr int kLevelTextId = 3001;
    static constexpr int kLevelUpTextId = 3009;

    // hidden whenever the bar is set up below the cap; the main mode hides it again when the
    // skill choice closes
    eng::Handle<eng::GameObject> block;
    // the visible bar group, hidden on boss stages where the boss bar shows instead
    eng::Handle<eng::GameObject> display;
    // the bar's animated part, which the tutorial stages hide and show
    eng::Handle<eng::GameObject> animationObject;
    eng::Handle<FontPro> timerLabel;
    eng::Handle<eng::Image> timerIconLabel;
    eng::Handle<FontPro> enemyLabel;
    eng::Handle<FontPro> lvLabel;
    // filled 0..1 with the experience against the current level's cost
    eng::Handle<eng::Image> expBar;

    int currentBattleLv = 1;
    int currentNextEXP = 0;
    // a level-up happened and its skill choice is not queued yet; one flag for any number of them
    bool needLevelUp = false;
    // set while the hero talks to an encounter character: no level-up is queued meanwhile
    bool paused = false;
    // from the queuing of a level-up action until it runs
    bool readyLevelUp = false;
    // The queued level-up: the main mode calls it with what to run when the choice closes.
    std::function<void(std::function<void()>)> levelUpAction;

    // 15, or in the unlimited tower 15 plus the tower skill that raises it.
    static int LevelCap();
    // What a level-up heals, in three truncations to whole points.
    static int LevelUpHeal();
    // Whether the run has reached its result page; asked without making the page.
    static bool ResultPageExists();
    // The level text below the cap ("Lv.3") and at it ("Lv.15(MAX)").
    static std::string LevelText(int level, bool atCap);

    void SetupBar(int lv);
    void RefreshXP();
    void OnBattleXPChange(int value);
    // Level 1 with no level-up waiting.
    void ResetData();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Listen();
    void ShowLevelText(const std::string& text);
    void LevelUpShown();

    BattleEventLink<int> experience_{&BattleEvents::experienceGained};
};
