#pragma once
// The tower page, the lobby of the unlimited tower: the best floor and the tower coins, the two
// heroes that fight in the tower (the equipped main hero and the sub hero), the tower skills
// bought and raised with tower coins (all given back for a video), and the entry: free once a
// day, a second entry for a video, then closed until the next day. A best floor of 20 or more
// offers floor 0 free or half the best floor for another video. The same page serves the
// Christmas tower, whose page switches `mode`: that changes which best floor is read and what the
// coin labels show; the run itself is the same.
#include <array>
#include <string>
#include <vector>

#include "data/content/GameItem.h"
#include "data/profile/QV_TimeUtils.h"
#include "data/stages/UnlimitedTowerSkill.h"
#include "data/text/FontPro.h"
#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/ui/QV_PopBase.h"

enum class EventMode { None = 0, UTTower = 1, XmasTower = 2 };

// One tower-skill cell of the skill sub-page.
class QV_UnlimitedSkill final : public eng::Behaviour {
public:
    eng::Handle<eng::Image> mainIcon;
    eng::Handle<FontPro> mainLv;
    eng::Handle<FontPro> mainText;
    eng::Handle<FontPro> requirement;
    eng::Handle<eng::GameObject> lockedObj;
    eng::Handle<eng::GameObject> UpgradeBtn;
    UnlimitedTowerSkill mySkill = UnlimitedTowerSkill::Attack;

    void Setup(UnlimitedTowerSkill skill);
    // Learns or raises the skill with tower coins (also while the Christmas tower is shown).
    void OnClickUpgrade();
};

// One hero cell of the hero choice.
class QV_UnlimitedHeroPf final : public eng::Behaviour {
public:
    eng::Handle<eng::Image> BG;
    eng::Handle<eng::Image> icon;
    eng::Handle<eng::GameObject> selected;
    GameItemPtr cacheItem;

    void Setup(GameItemPtr hero);
    void OnClickMe();
};

// The hero choice sub-page: position 0 chooses the main hero, any other the sub hero.
class QV_UnlimitedSelectHero final : public eng::Behaviour {
public:
    static QV_UnlimitedSelectHero* instance;
    static constexpr int kFirstHero = 15001;

    eng::Handle<eng::Image> mainC;
    eng::Handle<eng::Image> subC;
    // Cell j stands for hero 15001 + j.
    std::vector<eng::Handle<QV_UnlimitedHeroPf>> heroList;
    int currentPos = 0;

    void Setup(int position);

    // The heroes after choosing hero `chosen`: the main and the sub hero are never the same hero,
    // so choosing one for the other's place swaps them.
    struct Pair {
        int main = 0;
        int sub = 0;
    };
    static Pair Choose(bool choosingSub, int chosen, Pair now);

protected:
    void Awake() override;
    void OnDestroy() override;
};

class QV_UnlimitedTower final : public QV_PopBase {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_UnlimitedTower";
    // "Unlimited Tower".
    static constexpr int kTitleText = 210093;
    // "Highest floor", "Choose a sub hero first.", "Start from floor <VALUE>?", "No entries left
    // today.", "This skill is at its highest level.", "Not enough coins.", "Lv. ".
    static constexpr int kBestFloorText = 223003;
    static constexpr int kNoSubHeroText = 223009;
    static constexpr int kStartFloorText = 223010;
    static constexpr int kNoEntryText = 110078;
    static constexpr int kMaxLevelText = 210017;
    static constexpr int kNoCoinsText = 3306;
    static constexpr int kLevelText = 3001;
    static constexpr int kSkillTextBase = 300000;
    static constexpr int kChristmasPointsId = 10012;
    static constexpr int kDialogFromBest = 20;
    static constexpr const char* kTowerScene = "900007_UnlimitedTower";

    static inline EventMode mode = EventMode::None;
    static inline int canStartFloor = 0;

    eng::Handle<FontPro> title;
    eng::Handle<eng::Image> landscapeImage1;
    eng::Handle<FontPro> myUTCoin;
    eng::Handle<FontPro> myUTCoin2;
    eng::Handle<eng::GameObject> normalGo;
    eng::Handle<eng::GameObject> adsGo;
    eng::Handle<eng::GameObject> cannotGo;
    eng::Handle<FontPro> cannotGoText;
    eng::Handle<eng::Image> mainHero;
    eng::Handle<eng::Image> subHero;
    eng::Handle<FontPro> highestFloor;
    std::vector<eng::Handle<QV_UnlimitedSkill>> utSkill;
    eng::Handle<eng::GameObject> mainPage;
    eng::Handle<eng::GameObject> selectHeroPage;
    eng::Handle<eng::GameObject> skillPage;
    eng::Handle<eng::GameObject> showMsg;
    eng::Handle<FontPro> adsStartFloorText;
    eng::Handle<FontPro> StartMsgText;
    eng::Handle<eng::Button> closeButton;
    DateTime refreshTime;

    static void RegisterTemplate();
    // The live page, made from its template on first use.
    static QV_UnlimitedTower* instance();
    static bool IsOpen();
    // The normal tower's page; the missions page calls it.
    void Setup();
    // Opens the page for the tower `mode` names now (the Christmas tower's page uses it).
    void SetupForMode();
    void SetupUI();
    void SetHero();
    void OnClickUpgrade();
    void BackSkill();
    void OnClickSelectHero(int position);
    void BackSelectHero();
    void OnClickGo();
    void EnterTower();
    void NormalGo();
    void AdsGo();
    void OnClickReset();
    void ExitPage();
    // The skill cells and labels again, as after any change of coins or levels.
    void RefreshSkills();

    // Coins spent to reach `level`: unlockReq + upgradeReq x (1 + 2 + ... + (level - 1)).
    static int GetTotalUTCoin(UnlimitedTowerSkill skill, int level);
    // The time left until `until` as hours, minutes and seconds of two digits each ("07:05:09").
    static std::string TimeLeftUntil(DateTime until);
    // The best floor of the tower being shown.
    static int BestFloor();
    // Gives back every tower skill's coins and clears the levels; the sum given back.
    static int RefundSkills();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void Lay(eng::GameObject& root, QV_UnlimitedTower* page);
    void ShowEntryButton();
    void ShowOnly(eng::GameObject* sub);
    bool hid_ = false;
};
