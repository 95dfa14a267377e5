#pragma once
// The developer skill cheat panel: one entry per battle skill value, each granting its skill.
// Every grant is refused while the developer tools are locked.
#include <vector>

#include "platform/Engine.h"

namespace eng {
class Image;
}

class SuperAddSkill final : public eng::Behaviour {
public:
    eng::Image* _sp = nullptr;
    int skillId = 0;

    void AddSkill();
};

class SuperCheatSkillMMM final : public eng::Behaviour {
public:
    std::vector<SuperAddSkill*> skills;

protected:
    void Start() override;
};
