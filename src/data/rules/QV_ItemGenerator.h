#pragma once
// The random items handed out outside the fixed tables: the in-battle merchant's wares and their
// prices, the shop's green and black boxes, hero and pet shard drops, and the seeded reward
// lists (offline reward, battle-pass tracks, daily-login cycle) that a page shows first and
// grants later. Every operation returns new catalogue copies that the caller owns; nothing here
// changes or saves the profile.
//
// The merchant, box and shard draws use the world's shared random source. The seeded lists draw
// from a private generator seeded from a profile countdown, so the same countdown gives the same
// list and drawing one never disturbs the shared sequence that drops and encounters use.
#include <array>
#include <cstdint>
#include <vector>

#include "data/content/GameItem.h"

namespace eng {
class RandomSource;
}

enum class QV_CampaignType {
    Normal = 1,
    VIP = 2,
};

class QV_ItemGenerator {
public:
    // The drawable equipment, which the battle's random gear drop reads too.
    static constexpr std::array<int, 25> AllEquipNList{
        11001, 11002, 11003, 11004, 11005, 12001, 12002, 12003, 12004, 12005, 13001, 13002, 13003,
        13004, 14001, 14002, 14003, 14004, 14005, 16001, 16002, 16003, 16004, 16005, 16006,
    };
    static constexpr std::array<int, 5> AllMeleeList{11001, 11002, 11003, 11004, 11005};
    static constexpr std::array<int, 5> AllMagicList{12001, 12002, 12003, 12004, 12005};
    static constexpr std::array<int, 4> AllArmorList{13001, 13002, 13003, 13004};
    static constexpr std::array<int, 5> AllRingList{14001, 14002, 14003, 14004, 14005};
    static constexpr std::array<int, 6> AllEmblemNList{16001, 16002, 16003, 16004, 16005, 16006};

    // Shard odds: three groups of three weights (Uncommon, Rare, Superior) that yield 5, 7 and
    // 10 shards.
    using ShardPercent = std::array<int, 9>;
    static constexpr ShardPercent kDefaultShardPercent{30, 15, 5, 20, 10, 3, 10, 5, 2};
    static constexpr ShardPercent kGreenBoxShardPercent{75, 23, 2, 0, 0, 0, 0, 0, 0};

    struct WeightedId {
        int id = 0;
        float weight = 0.0f;
        friend bool operator==(const WeightedId&, const WeightedId&) = default;
    };

    // ---- merchant, boxes and shards (shared random source) ----

    static std::vector<GameItemPtr> GenItemForShop(int _amount);
    // Above 0 a price in gems, below 0 a price in coins of its absolute value. A plain item's
    // price is a chance of coins or gems, decided the first time that item is priced and kept
    // for as long as the item lives, so the price a label shows is the price the purchase
    // charges. Null is priced at 999 gems (logged).
    static int GetGemCostForItem(const GameItemPtr& _gi);
    static GameItemPtr GetGreenBoxReward();
    static GameItemPtr GetBlackBoxReward();
    static GameItemPtr GetBlackBoxReward_Rare();
    // Without odds the default odds are used.
    static GameItemPtr DropHeroPieceFormula(const ShardPercent* _allPer = nullptr);
    static GameItemPtr DropPetPieceFormula(const ShardPercent* _allPer = nullptr);
    // Count 0: the caller sets what it grants.
    static GameItemPtr RandomHeroPiece();
    static std::vector<WeightedId> getFullEquipList(float _percent);
    static std::vector<WeightedId> getFullScrollList(float _percent);

    // ---- seeded reward lists (private generator) ----

    // Game-clock ticks since the last offline-reward claim (countdown 12000), not capped.
    static int64_t TimePassLastOfflineReward();
    // Empty less than an hour after the claim; coins first, then the materials in the order of
    // their first draw. The same for the same claim time, level and whole minutes.
    static std::vector<GameItemPtr> GetOfflineReward();
    // The 26 tiers of the season's track (from countdown 13001); empty for another type.
    static std::vector<GameItemPtr> GetCampaignReward(QV_CampaignType _crt);
    static std::vector<GameItemPtr> gemItemForCampaign(bool _isVip, eng::RandomSource& source);
    // The two entries of a day 0..13 of the cycle (from countdown 16002); empty for another day
    // (logged).
    static std::vector<GameItemPtr> GetDailyLoginRward(int _day);
    static std::vector<std::vector<GameItemPtr>> getDailyLoginList(eng::RandomSource& source);
    static int getWeekEquip();
    static int getWeekEquip(eng::RandomSource& source);
    static int getWeekScroll();
    static int getWeekScroll(eng::RandomSource& source);
    // A copy of the item with count 0; a plain item then gets the count _value, anything else
    // the rarity _value. Null for an id the catalogue lacks (logged).
    static GameItemPtr simIt(int _id, int _value);
};
