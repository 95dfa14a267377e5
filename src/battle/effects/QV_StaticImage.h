#pragma once
// The sprite and template registry of items, heroes, pets, runes, rarities and the battle's
// pickups. A sprite is the asset path of its picture (empty for none): an image given the path
// draws the picture when the assets have it and a labelled placeholder tile otherwise. Nothing
// is cached here; every getter names its picture again.
#include <string>
#include <vector>

#include "battle/combat/TrapTemplates.h"
#include "data/content/GameItem.h"
#include "platform/Engine.h"

enum class DrawTreasureBoxType { Coin, Gem, Gear, Material, Rune };

class QV_StaticImage {
public:
    static QV_StaticImage* instance();

    static constexpr const char* kCoinsPath = trap_templates::kCoins;
    static constexpr const char* kHeartsPath = trap_templates::kHearts;
    static constexpr const char* kItemsPath = trap_templates::kItems;
    static constexpr const char* kNormalDoorKeyPath = trap_templates::kMazeNormalDoorKey;
    static constexpr const char* kBossDoorKeyPath = trap_templates::kMazeBossDoorKey;

    // Element i is the icon of item 11001 + i (melee), 12001 + i (ranged), 13001 + i (armour),
    // 14001 + i (accessory); filled by whoever builds the registry's art.
    std::vector<std::string> melees;
    std::vector<std::string> shooters;
    std::vector<std::string> armors;
    std::vector<std::string> accessories;

    eng::Prefab coins;
    eng::Prefab hearts;
    eng::Prefab items;
    eng::Prefab maze_NormalDoorKey;
    eng::Prefab maze_BossDoorKey;

    std::string Coin() const { return GetGenericIcons(0); }
    std::string Gem() const { return GetGenericIcons(1); }
    std::string Energy() const { return GetGenericIcons(2); }
    std::string Attack() const { return GetGenericIcons(3); }
    std::string Health() const { return GetGenericIcons(4); }
    std::string RandomScroll() const { return GetGenericIcons(5); }
    std::string Map() const { return GetGenericIcons(6); }
    std::string ReviveHeart() const { return GetGenericIcons(7); }
    std::string Shard() const { return GetGenericIcons(8); }
    std::string RandomHeroShard() const { return GetGenericIcons(9); }

    // By table index; an index outside the table gives none.
    std::string GetGenericIcons(int index) const;
    std::string GetMaterials(int index) const;
    std::string GetHeros(int index) const;
    std::string GetHerosBg(int index) const;
    std::string GetHeroPieceIcons(int index) const;
    std::string GetPassive(int index) const;
    std::string GetBomb(int index) const;
    std::string GetRankFrames(int index) const;
    std::string GetRuneRarity(int index) const;
    std::string GetDrawTreasureBoxRarityIcon(int index) const;
    std::string GetKeyIcons(int index) const;
    std::string GetBattleIcon(int index) const;
    std::string GetPetIcon(int index) const;
    std::string GetPetPieceIcon(int index) const;
    std::string GetPetSkillIcon(int index) const;
    std::string GetPetBg(int index) const;
    // Templates by pet index; invalid when none is registered under the name.
    eng::Prefab GetPetPlay(int index) const;
    eng::Prefab GetPetPage(int index) const;
    eng::Prefab GetPetChrShow(int index) const;

    // Rune number 1..25 (rune item id - 20000).
    std::string GetRuneSprite(int rune) const;
    std::string GetRuneIconByID(int runeItemId) const { return GetRuneSprite(runeItemId - 20000); }
    std::string GetRuneRarityBgByID(int rarity) const { return GetRuneRarity(rarity); }
    std::string GetUTCoin() const { return "JPUI_SuperStar_Rainbow_1"; }
    std::string GetChristmasItem() const { return "QV_Event_Xmas"; }
    // Talent id 1..9.
    std::string GetPassiveSprite(int talentId) const { return GetPassive(talentId - 1); }
    std::string GetSkillSprite(int skillId) const;

    std::string GetHero(const GameItem& hero) const;
    std::string GetHeroBg(const GameItem& hero) const;
    void GetHeroSet(const GameItem& hero, std::string& portrait, std::string& background) const;
    // The portrait of the hero equipped now; none without one.
    std::string GetCurrentHero() const;
    std::vector<std::string> GetHeroSkillSprite(const GameItem& hero) const;

    std::string GetItemIconByID(int itemId) const;

    static DrawTreasureBoxType ReturnDrawTreasureBoxSprite(int boxId);
    std::string ReturnDrawTreasureBoxRaritySprite(int rarity) const { return GetDrawTreasureBoxRarityIcon(rarity - 1); }
    static std::string ReturnDrawTreasureBoxDesc(int boxId);
    // Every "<MIN>" and "<MAX>" of a box description replaced by the box's amounts or draw counts.
    static std::string FillDrawBoxMarkers(std::string text, int boxId);

private:
    void Load();
};
