#pragma once
// The rules that unlock the profile icons the player can pick, with the hint text of each locked
// icon, and the display names of simulated rivals.
#include <functional>
#include <string>
#include <vector>

// The values are the icon ids: stored in the profile and used in the sprite path
// "PlayerIcon/<id>". There is no icon 10.
enum class PlayerIconType {
    UnlockHero_1 = 1,
    UnlockHero_2 = 2,
    UnlockHero_3 = 3,
    UnlockHero_4 = 4,
    UnlockHero_5 = 5,
    UnlockHero_6 = 6,
    UnlockHero_7 = 7,
    UnlockHero_8 = 8,
    UnlockHero_9 = 9,
    UnlockHero_11 = 11,
    ClearNormalArea_1 = 101,
    ClearNormalArea_2 = 102,
    ClearNormalArea_3 = 103,
    ClearNormalArea_4 = 104,
    ClearNormalArea_5 = 105,
    ClearNormalArea_6 = 106,
    ClearNormalArea_7 = 107,
    ClearNormalArea_8 = 108,
    ClearNormalArea_9 = 109,
    ClearDarkArea_1 = 201,
    ClearDarkArea_2 = 202,
    ClearDarkArea_3 = 203,
    AdsMaster = 301,
    AdsMaster2 = 302,
};

class StaticPlayerIconData {
public:
    // The current language's text of an id.
    using TextById = std::function<std::string(int)>;

    static const std::vector<std::string>& FakeName();

    // Fills the rival names in their fixed order; running it again leaves the same list.
    static void Init();
    static void AddNameData(const std::string& _name);

    // Whether the current profile has earned the icon; false without a profile and for a value
    // outside the table.
    static bool CheckUnlockIcon(PlayerIconType iconTpye);
    // The hint of a locked icon; empty for a value outside the table.
    static std::string ReturnUnlockRequireStr(PlayerIconType iconTpye, const TextById& getStringById);
};
