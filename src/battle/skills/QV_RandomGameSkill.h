#pragma once
// The three-skill choice: a popup over the battle whose three columns each settle on one
// offered skill (the rest of a column is a reel of icons). The battle stays paused while it is
// open; once per popup a rewarded ad draws three new offers. The chosen skill is taken, the run
// saved and the choice reported. A player-like reader finds the three choice buttons by the
// names in kChoiceButtonNames (under the popup's object) and their screen rectangles through
// ChoiceScreenRect.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "data/types/MainSkillType.h"
#include "battle/skills/QV_RandomGameSkill3D.h"

class QV_RandomGameSkill final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_RandomSkill";
    static constexpr const char* kChoiceButtonNames[3] = {"ChoiceButton_1", "ChoiceButton_2", "ChoiceButton_3"};
    static constexpr const char* kRerollButtonName = "RerollButton";
    static constexpr int kReelLength = 6;
    static constexpr float kCloseSeconds = 0.65f;
    static constexpr float kDestroySeconds = 2.0f;

    // The open popup, or null.
    static inline QV_RandomGameSkill* instance = nullptr;
    // From the popup's first frame until 0.65 s after a choice, or until it is destroyed.
    static inline bool showing = false;

    // view, set by the template
    eng::Handle<eng::GameObject> blueBG;
    eng::Handle<eng::GameObject> purpleBG;
    eng::Handle<eng::GameObject> rerollButton;
    eng::Handle<eng::Animation> TheAni;
    // image 0 of a column shows its offer, the others are its reel
    std::vector<eng::Handle<eng::Image>> Choose1, Choose2, Choose3;
    std::array<eng::Handle<eng::Text>, 3> SkillName;
    std::array<eng::Handle<eng::Text>, 3> SkillDesc;
    std::array<eng::Handle<eng::GameObject>, 3> SkillRecommend;
    std::array<eng::Handle<eng::Button>, 3> choiceButtons;

    // state
    std::vector<int> skillAvailList;
    // entry 0 is the column's offer, the later entries its reel
    std::vector<int> skillList1, skillList2, skillList3;
    std::function<void()> callback;
    bool isConfirmed = false;
    bool canReRoll = true;
    bool isQuit = false;

    // Makes the popup from its template, sets it up and hands it what to run once it has closed;
    // null when the template is missing.
    static QV_RandomGameSkill* Open(std::function<void()> afterClose);
    // The battle level-up's choice: the stage change's pending resume is cancelled, and half a
    // second later the battle pauses and the popup opens with `afterClose`.
    static void OpenForLevelUp(std::function<void()> afterClose);

    void Setup();
    void StartRoll(std::vector<int> ids);
    void SetCallBack(std::function<void()> action);
    // Bound to the three choice buttons (column 0, 1 or 2).
    void PressBtn(int column);
    // Bound to the reroll button.
    void ReRoll();
    // A developer entry: a fixed list of twenty skills.
    void test(std::function<void()> action);
    void closing() {}
    void PickThisSKill() {}
    void logSkillList() {}

    static std::string getSprite(int id);
    static std::string getName(int id);
    static std::string getDes(int id);

    // Three reels of kReelLength ids picked from `avail` (with repetition), each with a drawn
    // offer put in front. An empty `avail` leaves the reels empty.
    static std::array<std::vector<int>, 3> DivideList(const std::vector<int>& avail);
    // The guided first battles' fixed offers for a tutorial step and the skills taken before.
    static std::optional<std::array<MainSkillType, 3>> TutorialOffers(int step, MainSkillType introSelect,
                                                                      MainSkillType introSelect2);

    std::vector<int>& Column(int column);
    std::vector<eng::Handle<eng::Image>>& ColumnImages(int column);
    eng::Button* ChoiceButton(int column) const;
    // Screen pixels, origin bottom-left; empty when the button is gone.
    eng::Rect ChoiceScreenRect(int column) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void divideList();
    void setSkill();
    void confirmSkill(int skillId);
    void Exit();
    void CloseStep();
    static void KeepBattlePaused();

    static inline const bool reset_ = eng::StaticReset::Add([] {
        instance = nullptr;
        showing = false;
    });
};
