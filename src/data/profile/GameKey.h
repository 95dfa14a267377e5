/*
 * Groups fixed numbers, texts and positions into nested classes, as compile-time constants with no
 * state and no methods. The numbers are plain int, float or double rather than enum types, so the
 * compiler accepts a value of one group where another is meant. Values are not unique across
 * groups: 4001 and 8001 each appear in two classes. A constant is therefore best read together
 * with its class, as in GameKey::WeaponEffect::MAX.
 */
#pragma once
// Named constant sets kept with the game's values. No rule reads them at present; they stand as
// the game's own names for these numbers and texts.
#include "platform/core/Math.h"

class GameKey {
public:
    // Four sets of the same six values. In each set MinRare plus MinEpic stays below TotalCard: 5
    // + 1 of 20 for Golden, 8 + 2 of 40 for Myth.
    class BoxCardAmount {
    public:
        static constexpr int FreeBox_TotalCard = 5;
        static constexpr int FreeBox_MinRare = 0;
        // A double, while the other three MinEpic constants are int, so an expression or template
        // that takes its type from the constant behaves differently for this one.
        static constexpr double FreeBox_MinEpic = 0.0;
        static constexpr double FreeBox_ChanceRare = 40.0;
        static constexpr double FreeBox_ChanceEpic = 10.0;
        static constexpr int FreeBox_MinItem = 1;
        static constexpr int Brozen_TotalCard = 10;
        static constexpr int Brozen_MinRare = 2;
        static constexpr int Brozen_MinEpic = 0;
        static constexpr double Brozen_ChanceRare = 40.0;
        static constexpr double Brozen_ChanceEpic = 20.0;
        static constexpr int Brozen_MinItem = 3;
        static constexpr int Golden_TotalCard = 20;
        static constexpr int Golden_MinRare = 5;
        static constexpr int Golden_MinEpic = 1;
        static constexpr double Golden_ChanceRare = 40.0;
        static constexpr double Golden_ChanceEpic = 30.0;
        static constexpr int Golden_MinItem = 5;
        static constexpr int Myth_TotalCard = 40;
        static constexpr int Myth_MinRare = 8;
        static constexpr int Myth_MinEpic = 2;
        static constexpr double Myth_ChanceRare = 40.0;
        static constexpr double Myth_ChanceEpic = 30.0;
        static constexpr int Myth_MinItem = 10;
    };

    // The positions are constexpr objects, so eng::Vector3 must be a complete literal type here; a
    // forward declaration in place of the Math.h include would not compile.
    class KeyOf3D {
    public:
        static constexpr float FloorHeight = 5.6f;
        static constexpr float FloorYAdjust = 1.3f;
        static constexpr float Elevator_Box_Stop_Y = 0.108f;
        // Open minus close is (-0.246, 0.121) for the left door and (0.306, -0.152) for the right
        // one. The doors move in opposite directions, each about half as far in y as in x, and z
        // stays 0.
        static constexpr eng::Vector3 Elevator_Door_Left_Open{-0.341f, 0.123f, 0.0f};
        static constexpr eng::Vector3 Elevator_Door_Left_Close{-0.095f, 0.002f, 0.0f};
        static constexpr eng::Vector3 Elevator_Door_Right_Open{0.47f, -0.29f, 0.0f};
        static constexpr eng::Vector3 Elevator_Door_Right_Close{0.164f, -0.138f, 0.0f};
        // Here x and y change with the same sign: open minus close is (-0.305, -0.151) on the left
        // and (0.333, 0.159) on the right. The slant is thus the mirror of the elevator doors',
        // and the two sets of offsets cannot be swapped.
        static constexpr eng::Vector3 Entance_Door_Left_Open{-0.11f, -1.005f, 0.0f};
        static constexpr eng::Vector3 Entance_Door_Left_Close{0.195f, -0.854f, 0.0f};
        static constexpr eng::Vector3 Entance_Door_Right_Open{0.968f, -0.475f, 0.0f};
        static constexpr eng::Vector3 Entance_Door_Right_Close{0.635f, -0.634f, 0.0f};
    };

    // State and type numbers both begin at 0 for construction, so only the name prefix tells which
    // of the two a number belongs to.
    class BuildingKey {
    public:
        static constexpr int gameBuildingState_Construction = 0;
        static constexpr int gameBuildingState_Normal = 1;
        // Equal to gameBuildingState_Normal, so a state of 1 cannot tell the two apart, and one
        // switch cannot have both as case labels.
        static constexpr int gameBuildingState_CanCollect = 1;
        static constexpr int gameBuildingType_Construction = 0;
        static constexpr int gameBuildingType_Produce = 1;
        static constexpr int gameBuildingType_Effect = 2;
        static constexpr int gameBuildingType_Shop = 3;
        static constexpr int gameBuildingType_Factory = 4;
        static constexpr int gameBuildingTypeID_Coin = 101;
        static constexpr int gameBuildingTypeID_Gem = 102;
        static constexpr int gameBuildingTypeID_PoliceStation = 201;
        static constexpr int gameBuildingTypeID_FireStation = 202;
        static constexpr int gameBuildingTypeID_Supermarket = 301;
        static constexpr int UnlockLv_HeadHunt = 2;
        // 99999 stands for three entries and lies far above the other thresholds, which run from 2
        // to 25. The list is not sorted by level, so a search for the next unlock has to look at
        // all entries.
        static constexpr int UnlockLv_PoliceStation = 99999;
        static constexpr int UnlockLv_MoiveCenter = 4;
        static constexpr int UnlockLv_Logistics = 25;
        static constexpr int UnlockLv_GiftBox = 5;
        static constexpr int UnlockLv_SpinBoard = 99999;
        static constexpr int UnlockLv_WhiteHouse = 99999;
        static constexpr int UnlockLv_Casino = 15;
        static constexpr int UnlockLv_ReviewRequest = 8;
        static constexpr int UnlockLv_OfferPack = 7;
        static constexpr int UnlockLv_HeroPack = 10;
        static constexpr int UnlockLv_BusinessTrip = 20;
    };

    // These are character pointers, so == between one of them and another string pointer compares
    // addresses; compare the contents, for example through std::string_view.
    class GameSettingKey {
    public:
        static constexpr const char* gameMusicKey = "GameMusicSetting";
        static constexpr const char* gameSfxKey = "GameSfxSetting";
        static constexpr const char* gameVoiceKey = "GameVoiceSetting";
        // The text, not the member name, is what a lookup would match, and the two differ here.
        // Changing the text makes it a different key.
        static constexpr const char* gameVersionKey = "GameVerionKey";
        static constexpr const char* gameImagePackKey = "GameImagePackKey";
        static constexpr const char* playerGetInvite = "KEY_GOT_INVITE";
        static constexpr const char* playerFbPageLike = "KEY_FBPAGE_LIKE";
        static constexpr const char* StaticHelper_UserProfile = "StaticHelper_UserProfile";
        static constexpr const char* StaticHelper_AllMission = "StaticHelper_AllMission";
        static constexpr const char* StaticHelper_StartMission = "StaticHelper_StartMission";
        static constexpr const char* StaticHelper_StartMissionTeam = "StaticHelper_StartMissionTeam";
        static constexpr const char* StaticHelper_FriendProfile = "StaticHelper_FriendProfile";
        static constexpr const char* StaticHelper_USER_LIBRARY = "StaticHelper_USER_LIBRARY";
        // Differs from the text of StaticHelper_AllMission in case and underscore, so a
        // case-sensitive lookup sees two separate keys.
        static constexpr const char* StaticHelper_ALL_MISSION = "StaticHelper_ALL_MISSION";
        static constexpr const char* StaticHelper_TournamentNotificationTime =
            "StaticHelper_TournamentNotificationTime";
    };

    // NEW_WEAPON_NOTICE has the same value as IDCode::weapon_main, 4001, so one map keyed by
    // numbers from both classes would mix the two entries.
    class UserSettingMapItem {
    public:
        static constexpr int NEW_CHIP_NOTICE = 6201;
        static constexpr int NEW_WEAPON_NOTICE = 4001;
        static constexpr int NEW_EQUIP_NOTICE = 4002;
        static constexpr int CURRENT_BOMB = 7700;
        static constexpr int SPECIAL_SHOP_BASEID = 11000;
    };

    // The values are 1000 apart. For the last four, integer division by 1000 gives the number of
    // the same name in ItemPageSortType: 7001 gives 7 and 10001 gives 10.
    class IDCode {
    public:
        static constexpr int weapon_main = 4001;
        static constexpr int weapon_heavy = 5001;
        static constexpr int weapon_def = 6001;
        static constexpr int Items_Supplies = 7001;
        static constexpr int Items_Parts = 8001;
        static constexpr int Items_PowerClips = 9001;
        static constexpr int Items_Important = 10001;
    };

    class WeaponEffect {
    public:
        static constexpr int Attack = 1;
        static constexpr int Def = 2;
        static constexpr int HP = 3;
        static constexpr int Critical_Damage = 4;
        static constexpr int Critical_Chance = 5;
        static constexpr int Attack_Increase = 6;
        static constexpr int Def_Increase = 7;
        static constexpr int Dash_Speed = 8;
        static constexpr int Dash_Recover = 9;
        static constexpr int Attack_Speed = 10;
        static constexpr int Running_Speed = 11;
        static constexpr int Combo_Damage = 12;
        static constexpr int Combo_Recover = 13;
        static constexpr int HP_MAX_Increase = 14;
        static constexpr int HP_Recover = 15;
        static constexpr int Coin_Drop = 16;
        static constexpr int Exp_Drop = 17;
        static constexpr int Rare_Item_Drop = 18;
        // The highest value in use, not one past it: a loop over the effects runs from 1 to MAX
        // inclusive. The values have no gaps, so MAX is also their count, and an effect numbered
        // 19 would need it raised.
        static constexpr int MAX = 18;
    };

    // Numbered from 1, so a zero-initialized int matches none of these.
    class WeaponType {
    public:
        static constexpr int MainWeapon = 1;
        static constexpr int HeavyWeapon = 2;
        static constexpr int DefenseShield = 3;
        static constexpr int HeadChips = 4;
        static constexpr int Engine = 5;
        static constexpr int RobotCell = 6;
    };

    // The range 1 to 6 is also that of CommonUtil::ConvertRarityToInt, but nothing ties the two
    // together; a change to one does not reach the other.
    class ItemRarity {
    public:
        static constexpr int Rare_Worn = 1;
        static constexpr int Rare_Standard = 2;
        static constexpr int Rare_Specialized = 3;
        static constexpr int Rare_NextGen = 4;
        static constexpr int Rare_Extreme = 5;
        static constexpr int Rare_Prohibited = 6;
    };

    // Starts at 7, so a zero-based array index would be the value minus 7.
    class ItemPageSortType {
    public:
        static constexpr int Items_Supplies = 7;
        static constexpr int Items_Parts = 8;
        static constexpr int Items_PowerClips = 9;
        static constexpr int Items_Important = 10;
    };

    class PassiveAbilityPageType {
    public:
        static constexpr int Passive_Attack = 1;
        static constexpr int Passive_Defense = 2;
        static constexpr int Passive_UseItem = 3;
        static constexpr int Passive_Humanity = 4;
    };

    class StoryImportance {
    public:
        static constexpr int MainQuest = 1;
        static constexpr int SideQuest = 2;
        static constexpr int EventQuest = 3;
    };

    class NoticeType {
    public:
        static constexpr int NoticeMessage = 1;
        static constexpr int TotalPower = 2;
    };

    // Overlaps with NoticeType: 2 is Gem here and TotalPower there.
    class ListenType {
    public:
        static constexpr int Coin = 1;
        static constexpr int Gem = 2;
        static constexpr int Level = 3;
    };

    // The texts do not follow from the member names, as MISSIONNPC is "task", and only PLAYER's
    // has a capital letter, which matters in a case-sensitive comparison.
    class MiniMapTag {
    public:
        static constexpr const char* PLAYER = "Player";
        static constexpr const char* MISSIONNPC = "task";
        static constexpr const char* NORMALNPC = "story";
        static constexpr const char* MISSIONTARGET = "area";
    };

    // Starts at 0, unlike the groups just above, so a zero-initialized status reads as Resting.
    class EmployeeWorkingStatus {
    public:
        static constexpr int Resting = 0;
        static constexpr int Stocking = 1;
        static constexpr int Selling = 2;
    };

    // Consecutive numbers; another key that reused 8001 to 8003 could not be told from these by
    // number.
    class TweenKey {
    public:
        static constexpr int Building_MovingArrow_Loading = 8001;
        static constexpr int Building_Moving_Flashing_up = 8002;
        static constexpr int Building_Moving_Flashing_down = 8003;
    };
};
