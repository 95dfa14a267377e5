#pragma once
// The revive page of a battle: how often it was shown in this battle and whether it is open.
class QV_GameOver {
public:
    static int countDead;
    static bool showing;
    static void ResetCountDead();
    // Counts the showing and marks the page open.
    static void Show();
    // Brings the hero back, at full hit points or at the given ones, invincible for a while, and
    // closes the page.
    static void ReviveInternal(bool bySkill);
    static void ReviveInternal(int hp, bool bySkill);
};
