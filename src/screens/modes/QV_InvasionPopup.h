#pragma once
// The invasion's announcement: another player, a copy of one of the heroes, is about to enter
// the battle. The popup shows the invader's portrait, a made-up player name and ranks, the hit
// points and attack it is given and the battle skills it carries, runs a loading bar that only
// pretends, then offers Go, which closes it and opens the room's door. Its Setup fixes the
// invader's skills for the rest of the battle; the copy-hero's volleys read them.
//
// No page of the game opens it: whoever presents an invasion reads instance() (which shows it),
// calls Setup and, once Go is pressed, lets the copy-hero in (EnterCopyHero).
#include <string>
#include <vector>

#include "data/text/FontPro.h"
#include "data/text/FontUI.h"
#include "data/types/MainSkillType.h"
#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Graphic.h"

class DetectorHandler;
class QV_SkillBox;

class QV_InvasionPopup final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/Invasion/QV_InvasionPopup";
    static constexpr const char* kCloseClip = "PopupItem_Off";
    static constexpr float kDestroyDelay = 0.6f;
    static constexpr int kSortingOrder = 30200;
    static constexpr int kSkillBoxes = 8;
    // The invader is hero kFirstHero + copyManId, copyManId 0..kLastCopyMan.
    static constexpr int kFirstHero = 15001;
    static constexpr int kLastCopyMan = 10;
    // The id drawn that never invades, and the one shown in its place.
    static constexpr int kSkippedCopyMan = 9;
    // The skills an invader may draw, in their drawing order.
    static constexpr MainSkillType kCanRandSkill[] = {
        MainSkillType::ATK_UP_BIG,     MainSkillType::FrontArrow,          MainSkillType::PiercingShot,
        MainSkillType::BouncyWall,     MainSkillType::DiagonalArrows,      MainSkillType::SideArrows,
        MainSkillType::RearArrow,      MainSkillType::Bolt,                MainSkillType::Freeze,
        MainSkillType::PoisonTouch,    MainSkillType::Blaze,               MainSkillType::FireStrike,
        MainSkillType::FrostStrike,    MainSkillType::BoltStrike,          MainSkillType::CritMaster_BIG,
        MainSkillType::Attack_Speed_Up_Big, MainSkillType::RageAttack,     MainSkillType::SwordWind,
        MainSkillType::MeleeBolt,      MainSkillType::MeleeFreeze,         MainSkillType::MeleePoisonTouch,
        MainSkillType::MeleeBlaze,     MainSkillType::SwordMaster,
    };
    // The loading bar: its start after the popup shows, the ranges of its three stretches and
    // of the pauses between them, and the ranks it makes up.
    static constexpr float kLoadingStart = 2.0f;
    static constexpr float kStretchMin = 0.1f, kStretchMax = 1.0f;
    static constexpr float kPauseMin = 0.1f, kPauseMax = 0.5f;
    static constexpr float kThirdFrom = 75.0f, kThirdTo = 99.9f;
    // Text ids of the popup's fixed captions.
    static constexpr int kWarningText = 255500;
    static constexpr int kDetailText = 255501;
    static constexpr int kHpText = 255502;
    static constexpr int kAtkText = 255503;
    static constexpr int kShootText = 255504;
    static constexpr int kLoadingText = 255505;
    static constexpr int kGoText = 255506;
    static constexpr int kRankText = 255507;

    // The invader's battle skills; empty until an invasion is set up, kept for the battle.
    static inline std::vector<MainSkillType> copyManRandSkillList;
    // SwordWind entries among the shown skill boxes; -1 until an invasion is set up.
    static inline int currentSwordWind = -1;
    static inline int copyManId = 0;
    // What the popup shows of the invader's strength; nothing in the game gives them values.
    static inline int copyManHp = 0;
    static inline int copyManAtk = 0;
    static inline int copyManShoot = 0;

    eng::Handle<eng::Animation> animation;
    eng::Handle<eng::Image> mainIcon;
    eng::Handle<eng::Image> mainIcon2;
    std::vector<eng::Handle<QV_SkillBox>> mySkills;
    eng::Handle<eng::GameObject> warningObj;
    eng::Handle<eng::GameObject> detailObj;
    eng::Handle<FontPro> font_Hp;
    eng::Handle<FontPro> font_Atk;
    eng::Handle<FontPro> font_Shoot;
    eng::Handle<FontUI> font_Name;
    eng::Handle<eng::GameObject> loadingButton;
    eng::Handle<FontPro> loadingPercent;
    eng::Handle<eng::GameObject> GoButton;
    eng::Handle<FontPro> rank;
    eng::Handle<FontPro> upRank;
    std::vector<MainSkillType> CanRandSkill{std::begin(kCanRandSkill), std::end(kCanRandSkill)};

    static void RegisterTemplate();
    // The live popup, made (and so shown) from its template when there is none.
    static QV_InvasionPopup* instance();
    // The live popup when there is one; never makes one.
    static QV_InvasionPopup* Live();

    // Draws the invader and its skills for the current stage and fills the popup.
    void Setup();
    // Go: the popup closes and the room's door opens.
    void OnClickGo();

    // How many skills the invader is drawn up to at a stage: a quarter of (stage + 2), 1 to 8.
    static int TargetSkillCount(int stage);
    // The invader's skills: the hero's defaults, the diagonal arrows, then draws from
    // CanRandSkill until `target` entries are held (at least one draw). A skill the battle's
    // skill pool holds is drawn up to its max level, one it lacks once; the draw ends early,
    // with a warning, once no skill can be drawn any more.
    std::vector<MainSkillType> DrawSkills(int heroId, int target) const;
    // The loading label of a value: "00.0%" to "99.9%".
    static std::string LoadingLabel(float percent);
    // Lets the invader in: the copy-hero enters the running battle at the room's first spawning
    // point, aimed at the hero. Null, logged, when no battle is running.
    static DetectorHandler* EnterCopyHero();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void StartLoading();
    void ShowPercent(float value);
    bool closing_ = false;
    static inline const bool reset_ = eng::StaticReset::Add([] {
        copyManRandSkillList.clear();
        currentSwordWind = -1;
        copyManId = 0;
        copyManHp = copyManAtk = copyManShoot = 0;
    });
};
