#pragma once
// One box of the first room's skill choice: shows its skill on three faces, joins the targets the
// hero's attacks aim at, and tells the choice when a weapon hits it.
#include <string>

#include "platform/Engine.h"

class QV_SkillBox3D final : public eng::Behaviour {
public:
    static constexpr float kDestroySeconds = 2.0f;

    eng::Handle<eng::GameObject> IdleObj;
    eng::Handle<eng::GameObject> breakObj;
    eng::Handle<eng::GameObject> breakObjv2;
    // the faces, each a quad whose material shows the skill's icon
    eng::Handle<eng::GameObject> skillSprite, skillSprite2, skillSprite3;
    int mySkillId = 0;
    // the icon the faces show
    std::string iconSprite;

    void FillData(int skillId);
    // Breaks the chosen box, or (V2) one not chosen.
    void BreakBox();
    void BreakBoxV2();
    bool unbroken() const { return IdleObj && IdleObj->activeSelf(); }

protected:
    void Start() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnDestroy() override;

private:
    void Break(eng::GameObject* animation);
    void LeaveBreakables();
};
