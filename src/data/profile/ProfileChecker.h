#pragma once
// The repair of a loaded or new profile at start-up: adds every entry that later code reads
// without testing for it, pulls marks that lie in the future back, clamps progress into the area
// tables and removes entries that cannot be used. Before all that it holds every balance,
// level, stack and id within the game's own limits (ProfileLimits), since the save is a file the
// player can edit. Running it twice changes nothing the second time. It never saves: the
// changes wait for the next save.
class ProfileChecker {
public:
    static void CheckProfile();
    // Nothing is left to check on the items; start-up calls it after CheckProfile.
    static void checkItem() {}
    // Gives an owned hero its base skin 0 when its skin list lacks it.
    static void CheckSkin(int _id);

    static void checkEquip();
    static void checkCounter();
    static void checkHero();
    static void checkPassive();
    static void checkAchievement();
    static void checkRefreshAllEffect();
    static void checkGameItem();
    static void checkGameTime();
    static void checkSomething();
};
