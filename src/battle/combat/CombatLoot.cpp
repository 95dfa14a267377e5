/*
 * Draws and splits the loot of dead enemies; it returns amounts and places nothing itself. The
 * sink and context are static and go back to their defaults on a static reset.
 */
#include "battle/combat/CombatLoot.h"

#include <algorithm>

#include "platform/core/Random.h"
#include "platform/core/StaticReset.h"

std::shared_ptr<CombatDropSink> CombatLoot::sink;
LootContext CombatLoot::context;

namespace {
const bool kReset = eng::StaticReset::Add([] {
    CombatLoot::sink = nullptr;
    CombatLoot::context = {};
});
}  // namespace

namespace {
constexpr int kMinCoinPickups = 4;
}

CoinDrop CombatLoot::CoinDropByRole(RoleType role, float coins, bool introBattle) {
    using eng::Random;
    // Braced values are evaluated left to right, so the total is drawn before the piece count;
    // reordering them changes the random sequence.
    switch (role) {
        case RoleType::Enemy_MiniBoss:
            if (introBattle) return {1, 3, 5};
            return {coins * Random::Range(2.0f, 3.5f), 3, Random::Range(5, 10)};
        case RoleType::Enemy_Zombie:
            return {coins, 1, 1};
        case RoleType::Enemy_Boss:
            return {coins * Random::Range(19.0f, 21.0f), 5, Random::Range(18, 21)};
        default:
            return {coins * Random::Range(1.0f, 2.0f), 1, Random::Range(1, 3)};
    }
}

std::vector<int> CombatLoot::DropCoinValues(float total, int n) {
    const int count = std::max(kMinCoinPickups, std::max(1, n));
    const int sum = std::max(count, eng::Mathf::RoundToInt(total));
    std::vector<int> values(static_cast<size_t>(count), sum / count);
    // The remainder goes to the first pickups one by one: a total of 10 in 3 pieces becomes 3, 3,
    // 2, 2.
    for (int i = 0; i < sum % count; ++i) values[static_cast<size_t>(i)] += 1;
    return values;
}

int CombatLoot::HeartPieces(int floorNumber, RoleType role, float heartRune) {
    const int n = floorNumber == 1 ? 160 : 300;
    const int r = eng::Random::Range(0, n);
    // Without a rune r may be 0 to 10, which is 11 chances in 160 on floor 1 and 11 in 300
    // elsewhere; a boss passes regardless.
    if ((1 + heartRune) * 10 >= static_cast<float>(r) || role == RoleType::Enemy_Boss) return eng::Random::Range(2, 4);
    return 0;
}

bool CombatLoot::OneIn(float x) {
    const float draw = eng::Random::Range(0.0f, x);
    return x <= 1 || static_cast<int>(std::max(0.0f, draw)) == 0;
}
