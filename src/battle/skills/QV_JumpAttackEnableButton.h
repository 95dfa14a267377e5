#pragma once
// The battle screen's jump-attack toggle, revealed when the jump-attack skill is taken: lit while
// the hero may sprint into a jump attack, dark while the player has switched it off.
#include "platform/Engine.h"

class MoveSkillButton;

class QV_JumpAttackEnableButton final : public eng::Behaviour {
public:
    static QV_JumpAttackEnableButton* instance;
    eng::Handle<eng::GameObject> whiteIcon;
    eng::Handle<eng::GameObject> blackIcon;
    bool isEnable = false;
    eng::Handle<MoveSkillButton> msButton;

    // Switches the jump attack on.
    void OpenSkill();
    // Bound to the button's click: switches it on or off, unless the button is being dragged.
    void OnClickButton();

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override;

private:
    void Show();
};
