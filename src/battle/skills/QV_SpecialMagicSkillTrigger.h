#pragma once
// A 2D trigger area of the battle screen: whatever enters it casts the emblem skill.
#include "platform/Engine.h"
#include "platform/physics/Physics2D.h"

class QV_SpecialMagicSkillTrigger final : public eng::Behaviour, public eng::TriggerReceiver2D {
protected:
    void OnTriggerEnter2D(eng::Collider2D* other) override;
};
