#pragma once
// A talent box of a skill-tree list: locked below level 1, else its name and level.
#include "platform/Engine.h"
#include "platform/ui/Text.h"

class QV_SkillTreeBox final : public eng::Behaviour {
public:
    eng::Handle<eng::Text> skillNameLabel;
    eng::Handle<eng::Text> levelLabel;
    eng::Handle<eng::GameObject> lockedIcon;
    eng::Handle<eng::GameObject> unlockPart;
    eng::Handle<eng::GameObject> selectedEffect;

    void Setup(int skillId, int level);
};
