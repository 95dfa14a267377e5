#pragma once
// The battle screen's emblem button: the emblem in the hero's bomb slot charges with every kill
// by the hero and, once full, casts its special magic skill and empties again.
#include <map>
#include <string>

#include "platform/Engine.h"
#include "platform/ui/Graphic.h"

class MoveSkillButton;

class QV_SpecialMagicSkill final : public eng::Behaviour {
public:
    static QV_SpecialMagicSkill* instance;
    // emblem id -> the charge a cast needs
    static std::map<int, float> SkillData;
    // An emblem without an entry casts the heal.
    static constexpr int kFallbackSkillId = 16004;
    static constexpr int kFirstSkillId = 16001;
    static constexpr int kLastSkillId = 16006;
    // The largest full charge of the table; runes only lower it.
    static constexpr float kLargestCharge = 600;

    eng::Handle<eng::Image> icon;
    eng::Handle<eng::Image> icon_Black;
    eng::Handle<eng::Image> ringCD;
    eng::Handle<eng::Image> ringOK;
    eng::Handle<eng::Image> ringCD_drag;
    eng::Handle<eng::Image> ringOK_drag;
    eng::Handle<eng::Image> SkillCol;
    eng::Handle<MoveSkillButton> msButton;

    int _skillID = 0;
    float _maxValue = kLargestCharge;
    float _currentValue = 0;

    // Fills the charge table (once per run of the app; a second call changes nothing).
    static void AddSkillData();
    // Prepares the button for a battle from the emblem in the bomb slot and the emblem runes.
    void SetIcon();
    // Adds charge, capped at the full charge, and shows the ready or the charging rings.
    void SetValue(int amount);
    void UpdateIcon();
    // Casts the skill when the button is not dragged, the hero lives and the charge is full.
    void OnUseSkill();
    void DisableSkillCol();
    // Bound to the button's click.
    void ClickMagicSkill();

    // The charge one kill by the hero adds.
    static int KillCharge(bool restoreMagicFast, float emblemFasterFraction);
    // Where a skill object template of the emblem lives ("" for the heal and the invincibility).
    static std::string SkillTemplatePath(int skillId);

    // The button as the battle screen lays it out: a filled icon over its dark copy, the two
    // pairs of rings, the glow and the drag handler, under `parent` (a canvas).
    static QV_SpecialMagicSkill* Build(eng::Transform* parent);

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override;

private:
    void Cast();
    static void ShowImage(const eng::Handle<eng::Image>& image, bool on);
};
