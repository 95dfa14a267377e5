#pragma once
// The first room's skill choice: three breakable boxes in the room, each showing one offered
// skill. The hero takes a skill by hitting a box with a weapon; then every box breaks and the
// barrier that held the hero goes away. The skill taken is remembered for the guided offers of
// the three-skill choice.
#include <array>
#include <vector>

#include "platform/Engine.h"
#include "platform/core/StaticReset.h"
#include "data/types/MainSkillType.h"
#include "battle/skills/QV_SkillBox3D.h"

class QV_RandomGameSkill3D final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_RandomSkill_3DVersion";
    static constexpr float kDestroySeconds = 4.0f;

    // The live choice, made from the template when none exists; null when the template is missing.
    static QV_RandomGameSkill3D* instance();
    // The live choice without making one.
    static QV_RandomGameSkill3D* live() { return instance_; }
    // The skill taken here, and the one a guided three-skill choice recorded; kept for the
    // whole process.
    static inline MainSkillType introSelect = MainSkillType::None;
    static inline MainSkillType introSelect2 = MainSkillType::None;

    eng::Handle<eng::GameObject> blockPlane;
    std::vector<int> skillAvailList;
    std::vector<int> skillList1, skillList2, skillList3;
    std::array<eng::Handle<QV_SkillBox3D>, 3> skillbox3D;
    eng::Handle<QV_SkillBox3D> currentBox;

    // Called when the first room opens; making the choice exist is all it takes.
    void Setup() {}
    // Called by a box that was hit; the box nearest the hero is the one taken.
    void ConfirmSkill(int skillId);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline QV_RandomGameSkill3D* instance_ = nullptr;
    // tests start from a fresh process state; the game itself never resets the two choices
    static inline const bool reset_ = eng::StaticReset::Add([] {
        instance_ = nullptr;
        introSelect = MainSkillType::None;
        introSelect2 = MainSkillType::None;
    });
};
