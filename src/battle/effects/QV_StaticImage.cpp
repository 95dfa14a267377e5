/*
 * Turns item ids, hero records, pet and rune numbers and draw box ids into asset paths, and holds
 * the templates of the battle pickups. A getter shifts its id to a table index and goes through
 * Pick, which answers an index outside the table with an empty string. GetItemIconByID chooses the
 * table from the block the id lies in. The single registry is reached through instance(), which
 * also fills pickup slots that are still empty. Draw box texts are built by static methods that
 * need no registry.
 */
#include "battle/effects/QV_StaticImage.h"

#include <array>
#include <memory>
#include <span>

#include "battle/combat/TrapTemplates.h"
#include "battle/session/BattleScreens.h"
#include "data/content/StaticDrawTreasureData.h"
#include "platform/core/StaticReset.h"
#include "data/rules/QV_Formula.h"
#include "data/profile/HalvoUtils.h"
#include "data/text/GameLanguageManager.h"

namespace {

using Names = std::span<const char* const>;

// The order is fixed by the named getters in the header, Coin() at 0 to RandomHeroShard() at 9,
// and by the indices in GetItemIconByID. The last two entries share a picture but serve different
// getters, so both must stay.
constexpr std::array kGenericIcons{"QVUI_Standard_Coin_1",  "QVUI_Standard_Gem_1",
                                   "QVUI_Standard_Energy_1", "QVUI_Equipment_Sword_1",
                                   "QVUI_Equipment_Armor_1", "Upgrade_Unknown",
                                   "QVUI_Map_2",             "Sprites/QV_Ability/Ability_027",
                                   "QVUI_Equipment_Puzzle_1", "QVUI_Equipment_Puzzle_1"};
// Index is the item id minus 10000, so these ten entries answer 10000 to 10009.
constexpr std::array kMaterials{"QVUI_Standard_Coin_1", "QVUI_Standard_Gem_1", "Upgrade_Weapon", "Upgrade_Armor",
                                "Upgrade_Ring",         "Upgrade_Shoot",       "Upgrade_Magic",  "Upgrade_Chr",
                                "Upgrade_Rune",         "Forge_Rune"};
// Index is the hero number minus 1, so hero 15001 shows QVUI_CHR_Girl_4. The numbers in the names
// do not follow the hero order, and sorting the list would swap portraits.
constexpr std::array kHeros{"QVUI_CHR_Girl_4", "QVUI_CHR_Boy_1",  "QVUI_CHR_Girl_2", "QVUI_CHR_Boy_3",
                            "QVUI_CHR_Boy_2",  "QVUI_CHR_Girl_3", "QVUI_CHR_Cat_1",  "QVUI_CHR_Girl_1",
                            "QVUI_CHR_Girl_5", "QVUI_CHR_Girl_6", "QVUI_CHR_Squid_Pink"};
// Runs parallel to kHeros, and several heroes share a background. Repeated entries must stay, or
// later heroes would move to the wrong one.
constexpr std::array kHerosBg{"QVUI_CHR_Boy_3_BG",  "QVUI_CHR_Boy_3_BG",  "QVUI_CHR_Boy_3_BG",
                              "QVUI_CHR_Boy_3_BG",  "QVUI_CHR_Boy_2_BG",  "QVUI_CHR_Girl_4_BG",
                              "QVUI_CHR_Boy_2_BG",  "QVUI_CHR_Girl_4_BG", "QVUI_CHR_Girl_4_BG",
                              "QVUI_CHR_Girl_6_BG", "QVUI_CHR_Boy_3_BG"};
// Index is the item id minus 10050, not the number in the name: 10050 gives "hero1piece 8" and
// 10057 gives "hero1piece 1".
constexpr std::array kHeroPieces{"hero1piece 8", "hero1piece 2", "hero1piece 3", "hero1piece 4",
                                 "hero1piece 5", "hero1piece 6", "hero1piece 7", "hero1piece 1",
                                 "hero1piece 9", "hero1piece 10", "hero1piece 11"};
constexpr std::array kPassive{"Skill_001", "Skill_002", "Skill_003", "Skill_004", "Skill_005",
                              "Skill_006", "Skill_007", "Skill_008", "Skill_009"};
// Index is the item id minus 16001, so 16001 to 16006 have a picture and the rest of the 16000
// block has none.
constexpr std::array kBomb{"QVUI_Bomb_0", "QVUI_Bomb_1", "QVUI_Bomb_2", "QVUI_Bomb_3", "QVUI_Bomb_4", "QVUI_Bomb_5"};
constexpr std::array kRankFrames{"QVUI_Equipment_ItemFrame_0", "QVUI_Equipment_ItemFrame_1",
                                 "QVUI_Equipment_ItemFrame_2", "QVUI_Equipment_ItemFrame_3",
                                 "QVUI_Equipment_ItemFrame_4", "QVUI_Equipment_ItemFrame_5",
                                 "QVUI_Equipment_ItemFrame_6", "QVUI_Equipment_ItemFrame_7",
                                 "QVUI_Equipment_ItemFrame_8"};
// The rarity is used as the index unshifted, 0 to 9, unlike the box chests below, whose rarity
// starts at 1.
constexpr std::array kRuneRarity{"RuneImage/Rune_Frame_0", "RuneImage/Rune_Frame_1", "RuneImage/Rune_Frame_2",
                                 "RuneImage/Rune_Frame_3", "RuneImage/Rune_Frame_4", "RuneImage/Rune_Frame_5",
                                 "RuneImage/Rune_Frame_6", "RuneImage/Rune_Frame_7", "RuneImage/Rune_Frame_8",
                                 "RuneImage/Rune_Frame_9"};
// ReturnDrawTreasureBoxRaritySprite subtracts 1 first, so rarities 1 to 5 cover the table.
constexpr std::array kBoxChests{"QVUI_Shop_Chest_A_White", "QVUI_Shop_Chest_A_Green", "QVUI_Shop_Chest_A_Blue",
                                "QVUI_Shop_Chest_A_Purple", "QVUI_Shop_Chest_Gold_1"};
constexpr std::array kKeys{"QVUI_Shop_Chest_A_Blue", "QVUI_Shop_Chest_Gold_1"};
// The names run against the index here: 0 gives QVUI_Crown_2 and 1 gives QVUI_Crown_1.
constexpr std::array kCrowns{"QVUI_Crown_2", "QVUI_Crown_1"};
// pets in the order bird, squirrel, stone, dragon, slime
constexpr std::array kPetIcons{"Pet_Bird_Icon", "Pet_Squirrel_Icon", "Pet_Stone_Icon", "Pet_Dragon_Icon",
                               "Pet_Slime_Icon"};
// The pet tables from here on keep the order of kPetIcons. A new pet needs an entry at the same
// index in each of them, as no assertion checks their sizes.
constexpr std::array kPetPieces{"Pet_Bird_Icon_Piece", "Pet_Squirrel_Icon_Piece", "Pet_Stone_Icon_Piece",
                                "Pet_Dragon_Icon_Piece", "Pet_Slime_Icon_Piece"};
constexpr std::array kPetSkills{"Skill_Bird", "Skill_Acorn", "Skill_Stone", "Skill_Dragon", "Skill_008"};
constexpr std::array kPetBg{"QVUI_CHR_Boy_3_BG", "QVUI_CHR_Boy_3_BG", "QVUI_CHR_Girl_4_BG", "QVUI_CHR_Boy_2_BG",
                            "QVUI_CHR_Boy_2_BG"};
constexpr std::array kPetPlay{"Pet_Bird", "Pet_Squirrel", "Pet_Stone", "Pet_Dragon", "Pet_Slime"};
// These are template names handed to LoadTemplate. The last two end in _Pet rather than _PetPage,
// so the name cannot be derived from the pet.
constexpr std::array kPetPage{"Pet_Bird_PetPage", "Pet_Squirrel_PetPage", "Pet_Stone_PetPage", "Pet_Dragon_Pet",
                              "Pet_Slime_Pet"};
constexpr std::array kPetChrShow{"Pet_Bird_ChrShow", "Pet_Squirrel_ChrShow", "Pet_Stone_ChrShow",
                                 "Pet_Dragon_ChrShow", "Pet_Slime_ChrShow"};
// index = rune number - 1
constexpr std::array kRuneSprites{
    "Sprites/QV_Ability/Ability_002", "RuneImage/Rune_20002",           "RuneImage/Rune_20003",
    "Sprites/QV_Ability/Ability_001", "RuneImage/Rune_20005",           "RuneImage/Rune_20006",
    "Sprites/QV_Ability/Ability_060", "Sprites/QV_Ability/Ability_026", "Sprites/QV_Ability/Ability_052",
    "Sprites/QV_Ability/Ability_030", "Sprites/QV_Ability/Ability_029", "Sprites/QV_Ability/Ability_034",
    "RuneImage/Rune_20013",           "Sprites/QV_Ability/Ability_024", "Sprites/QV_Ability/Ability_033",
    "RuneImage/Rune_20016",           "RuneImage/Rune_20017",           "RuneImage/Rune_20018",
    "Sprites/QV_Ability/Ability_027", "Sprites/QV_Ability/Ability_036", "Sprites/QV_Ability/Ability_043",
    "Sprites/QV_Ability/Ability_057", "Sprites/QV_Ability/Ability_056", "Sprites/QV_Ability/Ability_054",
    "Sprites/QV_Ability/Ability_055"};
// Pick would answer a missing last entry with an empty string and no error, so a wrong count is
// stopped at compile time. The order of the entries is not checked.
static_assert(kRuneSprites.size() == 25, "one sprite per main rune kind");
static_assert(kHeros.size() == 11 && kHerosBg.size() == 11 && kHeroPieces.size() == 11, "one per hero 15001..15011");

// The negative test comes before the cast to size_t, which would turn -1 into a huge index. For
// runes, number 0 becomes index -1 and number 26 becomes index 25, and both give an empty string.
std::string Pick(Names names, int index) {
    if (index < 0 || index >= static_cast<int>(names.size())) return {};
    return names[static_cast<size_t>(index)];
}

// An index outside the table returns an invalid prefab without asking the resources for an empty
// name.
eng::Prefab PickTemplate(Names names, int index) {
    const std::string name = Pick(names, index);
    return name.empty() ? eng::Prefab{} : eng::Resources::LoadTemplate(name);
}

// Both statics are set up on the first call, so the reset hook is added once. The reset destroys
// the registry, together with the icon lists filled into it, and the next instance() starts with
// empty lists. A pointer from instance() must therefore not be kept across a reset.
std::unique_ptr<QV_StaticImage>& Registry() {
    static std::unique_ptr<QV_StaticImage> registry;
    static const bool registered = eng::StaticReset::Add([] { registry.reset(); });
    (void)registered;
    return registry;
}

// An id of the 11000..14999 blocks whose index the art does not cover gets the catalogue's own
// icon path instead of failing the caller.
std::string FromArray(const std::vector<std::string>& icons, int itemId, int firstId) {
    // With firstId 11001, item 11001 gives index 0 and reads the list, while 11000 gives -1 and
    // takes the catalogue path. A list that was not filled sends its whole block to the catalogue.
    const int index = itemId - firstId;
    if (index >= 0 && index < static_cast<int>(icons.size())) return icons[static_cast<size_t>(index)];
    return BattleScreens::Get().ItemSprite(itemId);
}

// Only the last two digits count: 15003 gives 3 - 1 = 2. 15000 gives -1 and 15012 gives 11, both
// outside the hero tables, so the getters return an empty string. The item's type is not checked,
// so the caller must pass a hero.
int HeroIndex(const GameItem& hero) { return hero.itemId % 100 - 1; }

}  // namespace

QV_StaticImage* QV_StaticImage::instance() {
    auto& registry = Registry();
    if (!registry) registry = std::make_unique<QV_StaticImage>();
    // templates registered after the first use are still found
    registry->Load();
    // The registry keeps ownership, and callers must not delete the pointer.
    return registry.get();
}

void QV_StaticImage::Load() {
    // the pickups are built in code: make sure they are registered before they are looked up
    if (!coins || !hearts || !items || !maze_NormalDoorKey || !maze_BossDoorKey) trap_templates::RegisterTemplates();
    // A slot that already holds a template is left alone, so a prefab assigned from elsewhere
    // survives. Once the five slots are filled, the Load in each instance() call costs little more
    // than a few tests.
    auto fill = [](eng::Prefab& slot, const char* path) {
        if (!slot) slot = eng::Resources::LoadTemplate(path);
    };
    fill(coins, kCoinsPath);
    fill(hearts, kHeartsPath);
    fill(items, kItemsPath);
    fill(maze_NormalDoorKey, kNormalDoorKeyPath);
    fill(maze_BossDoorKey, kBossDoorKeyPath);
}

std::string QV_StaticImage::GetGenericIcons(int index) const { return Pick(kGenericIcons, index); }
std::string QV_StaticImage::GetMaterials(int index) const { return Pick(kMaterials, index); }
std::string QV_StaticImage::GetHeros(int index) const { return Pick(kHeros, index); }
std::string QV_StaticImage::GetHerosBg(int index) const { return Pick(kHerosBg, index); }
std::string QV_StaticImage::GetHeroPieceIcons(int index) const { return Pick(kHeroPieces, index); }
std::string QV_StaticImage::GetPassive(int index) const { return Pick(kPassive, index); }
std::string QV_StaticImage::GetBomb(int index) const { return Pick(kBomb, index); }
std::string QV_StaticImage::GetRankFrames(int index) const { return Pick(kRankFrames, index); }
std::string QV_StaticImage::GetRuneRarity(int index) const { return Pick(kRuneRarity, index); }
std::string QV_StaticImage::GetDrawTreasureBoxRarityIcon(int index) const { return Pick(kBoxChests, index); }
std::string QV_StaticImage::GetKeyIcons(int index) const { return Pick(kKeys, index); }
std::string QV_StaticImage::GetBattleIcon(int index) const { return Pick(kCrowns, index); }
std::string QV_StaticImage::GetPetIcon(int index) const { return Pick(kPetIcons, index); }
std::string QV_StaticImage::GetPetPieceIcon(int index) const { return Pick(kPetPieces, index); }
std::string QV_StaticImage::GetPetSkillIcon(int index) const { return Pick(kPetSkills, index); }
std::string QV_StaticImage::GetPetBg(int index) const { return Pick(kPetBg, index); }
eng::Prefab QV_StaticImage::GetPetPlay(int index) const { return PickTemplate(kPetPlay, index); }
eng::Prefab QV_StaticImage::GetPetPage(int index) const { return PickTemplate(kPetPage, index); }
eng::Prefab QV_StaticImage::GetPetChrShow(int index) const { return PickTemplate(kPetChrShow, index); }
// Rune numbers start at 1 and the table at 0.
std::string QV_StaticImage::GetRuneSprite(int rune) const { return Pick(kRuneSprites, rune - 1); }
std::string QV_StaticImage::GetSkillSprite(int skillId) const { return BattleScreens::Get().SkillSprite(skillId); }

std::string QV_StaticImage::GetHero(const GameItem& hero) const { return GetHeros(HeroIndex(hero)); }
std::string QV_StaticImage::GetHeroBg(const GameItem& hero) const { return GetHerosBg(HeroIndex(hero)); }

void QV_StaticImage::GetHeroSet(const GameItem& hero, std::string& portrait, std::string& background) const {
    portrait = GetHero(hero);
    background = GetHeroBg(hero);
}

std::string QV_StaticImage::GetCurrentHero() const {
    GameItemPtr hero = HalvoUtils::GetCurrentEq(EquipSlot::Hero);
    return hero ? GetHero(*hero) : std::string();
}

std::vector<std::string> QV_StaticImage::GetHeroSkillSprite(const GameItem& hero) const {
    std::vector<std::string> sprites;
    // Each skill id adds one entry, even if its path is empty, so the positions match the order of
    // the skill ids.
    for (int skillId : QV_Formula::Hero_DefaultSkillId(&hero)) sprites.push_back(GetSkillSprite(skillId));
    return sprites;
}

// Ids with a picture of their own are matched one by one, the others by block. The blocks do not
// overlap, so their order does not matter. An id that matches nothing gives an empty string, and
// so does one in the 15000 block, as hero portraits come from GetHero.
std::string QV_StaticImage::GetItemIconByID(int id) const {
    if (id >= 10000 && id <= 10009) return GetMaterials(id - 10000);
    switch (id) {
        case 10010: return GetGenericIcons(2);
        case 10011: return GetUTCoin();
        case 10012: return GetChristmasItem();
        // 10020 becomes key index 0 and 10021 becomes 1.
        case 10020:
        case 10021: return GetKeyIcons(id - 10020);
        case 10031: return GetGenericIcons(7);
        case 30000: return GetGenericIcons(5);
        case 30007: return GetGenericIcons(9);
        default: break;
    }
    if (id >= 10050 && id <= 10060) return GetHeroPieceIcons(id - 10050);
    // The range is wider than the pet table: 10101 to 10105 find a pet, while 10106 to 10110 pass
    // the test and get an empty string from Pick.
    if (id >= 10101 && id <= 10110) return GetPetIcon(id - 10101);
    // The first id subtracted is 11001 although the block starts at 11000, because element 0
    // belongs to item 11001. The next three blocks work the same way.
    if (id >= 11000 && id <= 11999) return FromArray(melees, id, 11001);
    if (id >= 12000 && id <= 12999) return FromArray(shooters, id, 12001);
    if (id >= 13000 && id <= 13999) return FromArray(armors, id, 13001);
    if (id >= 14000 && id <= 14999) return FromArray(accessories, id, 14001);
    if (id >= 16000 && id <= 16999) return GetBomb(id - 16001);
    if (id >= 17000 && id <= 17999) return GetPetIcon(id - 17001);
    // 20001 is rune 1 and 20025 is rune 25. 20000 and the ids above 20025 reach GetRuneSprite too,
    // but give an empty string.
    if (id >= 20000 && id <= 21000) return GetRuneSprite(id - 20000);
    return {};
}

// Each type owns five ids in a row, so 10512 is Gear. An id outside 10501 to 10525 also gives
// Coin, so a caller that must tell the two apart has to test the range itself, as
// ReturnDrawTreasureBoxDesc does.
DrawTreasureBoxType QV_StaticImage::ReturnDrawTreasureBoxSprite(int boxId) {
    if (boxId >= 10501 && boxId <= 10505) return DrawTreasureBoxType::Coin;
    if (boxId >= 10506 && boxId <= 10510) return DrawTreasureBoxType::Gem;
    if (boxId >= 10511 && boxId <= 10515) return DrawTreasureBoxType::Gear;
    if (boxId >= 10516 && boxId <= 10520) return DrawTreasureBoxType::Material;
    if (boxId >= 10521 && boxId <= 10525) return DrawTreasureBoxType::Rune;
    return DrawTreasureBoxType::Coin;
}

std::string QV_StaticImage::ReturnDrawTreasureBoxDesc(int boxId) {
    if (boxId < 10501 || boxId > 10525) return {};
    // The text id depends on the order of the enum, Coin 0 to Rune 4. Box 10512 is Gear, 2, and
    // takes text 10703. Moving an enumerator would give the boxes each other's texts.
    const int textId = 10701 + static_cast<int>(ReturnDrawTreasureBoxSprite(boxId));
    return FillDrawBoxMarkers(GameLanguageManager::GetStringById(textId), boxId);
}

// Works on its own copy of the text and returns it. Coin and gem boxes are described by the amount
// they give, the other types by their number of draws.
std::string QV_StaticImage::FillDrawBoxMarkers(std::string text, int boxId) {
    const DrawTreasureBoxType type = ReturnDrawTreasureBoxSprite(boxId);
    std::string low, high;
    if (type == DrawTreasureBoxType::Coin || type == DrawTreasureBoxType::Gem) {
        // The amounts come from the first entry alone, so further contents of the box do not
        // affect the description.
        const std::vector<GameItemPtr> contents = StaticDrawTreasureData::RandomBoxList(boxId);
        if (contents.empty() || !contents.front()) {
            // the text keeps its markers rather than failing the shop page
            eng::Log::ErrorF("Draw box {0} has no content to describe", boxId);
            return text;
        }
        low = std::to_string(contents.front()->carryNumber);
        high = std::to_string(contents.front()->maxCarryNumber);
    } else {
        low = std::to_string(StaticDrawTreasureData::ReturnMinTimes(boxId));
        high = std::to_string(StaticDrawTreasureData::ReturnMaxTimes(boxId));
    }
    auto replaceAll = [&text](const std::string& marker, const std::string& value) {
        // The search resumes after the inserted value, so that value is not scanned again and the
        // loop ends. With low "5", "<MIN>-<MAX>" becomes "5-<MAX>" and the search goes on from
        // position 1.
        for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
            text.replace(at, marker.size(), value);
    };
    replaceAll("<MIN>", low);
    replaceAll("<MAX>", high);
    return text;
}
