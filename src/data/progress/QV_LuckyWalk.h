#pragma once
// The lucky walk's board and rolls as the profile keeps them: a looping board of squares, each
// with a prize or nothing and the round's final prize beyond the last; three free rolls a day and
// two for a video; a roll of one to three squares pays 50 coins and the prize where the hero
// stops; the end of the board pays the final prize and deals the next round's board. The week's
// reset starts again from round 1.
#include <optional>
#include <string>
#include <vector>

#include "data/content/GameItem.h"

class QV_LuckyWalk {
public:
    enum class ItemRefEnum { None = 0, ItemRef = 1, RuneRef = 2, SimpleRef = 3 };

    static constexpr int kBoardLength = 20;
    static constexpr int kLastListedRound = 5;
    static constexpr int kFreeRolls = 3;
    static constexpr int kRollsPerDay = 5;
    static constexpr int kRollCoins = 50;
    static constexpr int kMaxEmptySquares = 10;
    static constexpr int kMaxGearSquares = 3;

    // Clears the round's prizes, goes back to round 1 step 1 with no draws, and saves soon.
    static void Reset();

    // How a prize is shown: a plain icon for 30000 (a scroll bundle), heroes and materials, a
    // rune icon for runes, an item icon for gear; none for nothing.
    static int CheckItemRef(int itemId);
    // Deals a board from the round's prize list into the profile (stored as that round), square 0
    // empty and the final prize at key kBoardLength; `currentRound` and `currentStep` are where
    // the walk stands (round 1 from step 1 leaves square 1 empty).
    static void RandRoundGameItem(int round, int currentRound, int currentStep);
    // The board of the profile's round, dealt when it has none; false with no profile.
    static bool EnsureBoard();

    struct Roll {
        int from = 0;
        int to = 0;      // kBoardLength when the end was reached
        int walked = 0;  // the die face shown
        std::vector<GameItemPtr> gains;
        bool finished() const { return to >= kBoardLength; }
    };
    // One roll: the die, the squares walked, the gains granted and the step stored at once; at
    // the end of the board the next round's board is dealt. Null when no roll is left today.
    static std::optional<Roll> DoRoll();

    // The skin template of a hero on the board.
    static std::string SkinTemplate(int heroId);
    // The one template a skin name stands for: hero 15010's skin goes by "Girl_6" and "NoName_3".
    static std::string ResolveSkinName(const std::string& name);
};
