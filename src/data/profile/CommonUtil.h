#pragma once
// The balance constants of hero and equipment arithmetic and the small shared value operations.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/content/GameItem.h"

#include "data/content/ItemEnums.h"
#include "data/types/MainSkillType.h"

class UserWarrior;
namespace eng {
class CanvasGroup;
}

class CommonUtil {
public:
    static constexpr int StrengthToAtk = 1;
    static constexpr int ResistanceToDef = 5;
    static constexpr int DEF_TO_HP_Ratio = 2;
    static constexpr int DEF_TO_HP_Ratio_For_Equip = 3;
    static constexpr float PlayersDamageScale = 1.0f;
    static constexpr float MonsterDamageScale = 1.0f;
    static constexpr float PreDamageScale = 1.0f;
    static constexpr float EnemyHPScale = 1.0f;
    static constexpr int MAX_FLOOR_THIS_VERSION = 20;
    static constexpr int MISSION_INIT_VAL = 100000;
    static constexpr int MISSION_FLOOR_INIT_VAL = 100;
    static constexpr float COIN_TO_GEM_Ratio = 50.0f;
    static constexpr float TIME_TO_GEM_Ratio = 300.0f;
    static constexpr int StaminaToAP_ForPoint = 3;
    static constexpr int StaminaToAP_ForCard = 1;
    static constexpr float AccuracyToCritDamage = 2.0f;
    static constexpr float PvpDamageScale = 1.0f;
    static constexpr float PvpNormalScale = 1.0f;
    static constexpr float PvpAttackScale = 1.0f;
    static constexpr float AIDifficulty = 1.0f;
    static constexpr int RankDifficulty = 20000;
    static constexpr int RankScoreThreshold = 99999;
    static constexpr float ToughnessThreshold = 1.0f;
    static constexpr float ToughnessContrast = 1.0f;
    static constexpr int MaxLevelWarrior = 90;
    static constexpr int DrawGearLevelCap = 90;

    // Uncommon..Heroic give 2..6; every other rarity 1.
    static constexpr int ConvertRarityToInt(RarityType rarity) {
        switch (rarity) {
            case RarityType::Uncommon: return 2;
            case RarityType::Rare: return 3;
            case RarityType::Superior: return 4;
            case RarityType::Legendary: return 5;
            case RarityType::Heroic: return 6;
            default: return 1;
        }
    }

    // A new map whose values are copies made by the values' own copy operation.
    template <class K, class V, class Compare>
    static std::map<K, V, Compare> CloneDictionaryCloningValues(const std::map<K, V, Compare>& source) {
        std::map<K, V, Compare> copy(source.key_comp());
        for (const auto& [key, value] : source) copy.emplace(key, V(value));
        return copy;
    }

    // No skill is recommended at present; the skill choice and its analytics event still ask.
    static constexpr bool CheckIsRecommendSkill(MainSkillType) { return false; }

    // ---- The hero record's derived attributes (defined beside UserWarrior) ----
    static float CalculateATK(const UserWarrior& warrior);
    static float CalculateDEF(const UserWarrior& warrior);
    // The body index does not enter; nothing calls it at present.
    static float CalculateHP(float bmi, float vigor);
    // Attack, defence, maximum hp and fp from the base attributes, and the base critical values.
    static void RefreshAllAttributeByAbility(UserWarrior& warrior);

    // ---- Item grants with the items-received popup, mission experience, panel fades ----
    static constexpr int kRandomHeroPieceId = 30007;
    static constexpr int kRandomScrollsId = 30000;

    // The battle hub's random draws that a grant of a random hero piece or of random upgrade
    // scrolls resolves into; the hub installs them. While one is missing such an entry is logged
    // and left out of the grant.
    struct RandomDraws {
        std::function<GameItemPtr()> DropHeroShard;
        std::function<GameItemPtr()> DropUpgradeGear;
    };
    static RandomDraws randomDraws;

    // Grants copies of the items (random pieces and scrolls drawn and merged by id), so the
    // caller's items, which may be shared table rows, are never changed; requests a delayed save;
    // shows the list on the world's items-received display and returns it.
    static std::vector<GameItemPtr> AddItemWithItemFunctionWithPopup(const std::vector<GameItemPtr>& itemIds);
    // Ids without a catalogue row are skipped; the coin and gem amounts are not granted.
    static std::vector<GameItemPtr> AddItemWithIdFunctionWithPopup(int coin, int gem, const std::vector<int>& itemIds);
    // The experience of a cleared stage; 0 at account level 200 and for areas beyond 15. The last
    // stage is that of the area played (given, or looked up in the area tables).
    static int GetMissionXP(int _floor, int _stage, bool isDarkMode);
    static int GetMissionXP(int _floor, int _stage, int lastStage);
    static void FadeOutAndDisable(eng::CanvasGroup* gp, float time, std::function<void()> followUpAction = {});
    static void FadeInAndShow(eng::CanvasGroup* gp, float time, std::function<void()> onCompleteAction = {});

    // ---- Time texts (defined beside the game clock) ----
    // A span of that many seconds as GetStringFromTimeSpan writes it.
    static std::string ConvertSecToTimeString(double seconds);
    // "mm:ss" below an hour, "hh:mm:ss" below a day, else "<days><day word>, hh:mm:ss"; the day
    // word is the current language's, English until a table holds it.
    static std::string GetStringFromTimeSpan(int64_t spanTicks);
};
