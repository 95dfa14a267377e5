#pragma once
// The stand points of a hub room: where a guide would lead the hero for each of the room's
// services. A point is asked for by index, or drawn at random.
#include "platform/Engine.h"

class BasementGuildelineData : public eng::Behaviour {
public:
    eng::Handle<eng::Transform> standPoint_LevelUp;
    eng::Handle<eng::Transform> standPoint_Weapon;
    eng::Handle<eng::Transform> standPoint_Equipment;
    eng::Handle<eng::Transform> standPoint_Chips;
    eng::Handle<eng::Transform> standPoint_MythCube;
    eng::Handle<eng::Transform> standPoint_Fishing;
    eng::Handle<eng::Transform> standPoint_SafeBox;
    eng::Handle<eng::Transform> standPoint_Quest;
    eng::Handle<eng::Transform> standPoint_MailBox;
    eng::Handle<eng::Transform> standPoint_InBox;
    eng::Handle<eng::Transform> standPoint_DailyReward;
    eng::Handle<eng::Transform> standPoint_Pvp;
    eng::Handle<eng::Transform> standPoint_Battle;

    // Draws are whole numbers from 0 up to this, excluded.
    static constexpr int kDrawCount = 10;

    // 1 weapon, 2 equipment, 3 chips, 6 quest, 7 mail box, 8 in-box, 9 duel; any other index
    // gives the level-up point.
    eng::Transform* InteractivePoint(int index) const;
    eng::Transform* RandomInteractivePoint() const;
};
