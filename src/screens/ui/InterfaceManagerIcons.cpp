// The static icon loaders of the interface manager: paths under "Sprites/" built from an item's
// kind and id.
#include <array>
#include <cctype>

#include "data/content/StaticWeaponData.h"
#include "platform/render/Sprite.h"
#include "data/rules/SkillTreeType.h"
#include "data/types/MainSkillType.h"
#include "data/profile/EnumNames.h"
#include "screens/ui/InterfaceManager.h"

namespace {

// Names passed to the loaders are relative to this folder. kFallbackIcon already contains it, so
// that path is used without Under.
constexpr const char* kFolder = "Sprites/";

std::string Under(const std::string& name) { return kFolder + name; }

// the file index answers in lower case
std::string Folded(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char can hold for non-ASCII bytes.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Tests by loading, so a path counts as present only when a sprite comes back for it.
bool Exists(const std::string& path) { return static_cast<bool>(eng::Sprites::Load(path)); }

// These strings become part of file names in getSkillIcon, so changing one changes which picture
// is asked for.
constexpr std::array<EnumName<SkillTreeType>, 6> kSkillTreeNames{{
    {SkillTreeType::None, "None"},
    {SkillTreeType::RageCharge, "RageCharge"},
    {SkillTreeType::Skill_OilTank, "Skill_OilTank"},
    {SkillTreeType::isGunFire, "isGunFire"},
    {SkillTreeType::Miss, "Miss"},
    {SkillTreeType::Block, "Block"},
}};

// Member names of the battle skills, for the skill icons named after them.
constexpr std::array<EnumName<MainSkillType>, 76> kMainSkillNames{{
    {MainSkillType::None, "None"},
    {MainSkillType::HP_UP, "HP_UP"},
    {MainSkillType::ATK_UP, "ATK_UP"},
    {MainSkillType::ATK_UP_BIG, "ATK_UP_BIG"},
    {MainSkillType::Multishot, "Multishot"},
    {MainSkillType::Ricochet, "Ricochet"},
    {MainSkillType::FrontArrow, "FrontArrow"},
    {MainSkillType::PiercingShot, "PiercingShot"},
    {MainSkillType::BouncyWall, "BouncyWall"},
    {MainSkillType::DiagonalArrows, "DiagonalArrows"},
    {MainSkillType::SideArrows, "SideArrows"},
    {MainSkillType::RearArrow, "RearArrow"},
    {MainSkillType::Bolt, "Bolt"},
    {MainSkillType::Freeze, "Freeze"},
    {MainSkillType::PoisonTouch, "PoisonTouch"},
    {MainSkillType::Blaze, "Blaze"},
    {MainSkillType::ChillingBlast, "ChillingBlast"},
    {MainSkillType::DeathBomb, "DeathBomb"},
    {MainSkillType::ShieldGuard, "ShieldGuard"},
    {MainSkillType::BloodThirst, "BloodThirst"},
    {MainSkillType::FireStrike, "FireStrike"},
    {MainSkillType::FrostStrike, "FrostStrike"},
    {MainSkillType::ToxicStrike, "ToxicStrike"},
    {MainSkillType::BoltStrike, "BoltStrike"},
    {MainSkillType::CritMaster, "CritMaster"},
    {MainSkillType::CritMaster_BIG, "CritMaster_BIG"},
    {MainSkillType::DodgeMaster, "DodgeMaster"},
    {MainSkillType::ExtraLife, "ExtraLife"},
    {MainSkillType::Headshot, "Headshot"},
    {MainSkillType::Heal, "Heal"},
    {MainSkillType::Attack_Speed_Up, "Attack_Speed_Up"},
    {MainSkillType::Attack_Speed_Up_Big, "Attack_Speed_Up_Big"},
    {MainSkillType::SlowProjectile, "SlowProjectile"},
    {MainSkillType::Smart, "Smart"},
    {MainSkillType::StrongHeart, "StrongHeart"},
    {MainSkillType::DeathNova, "DeathNova"},
    {MainSkillType::TrapNoDamage, "TrapNoDamage"},
    {MainSkillType::RageSpeed, "RageSpeed"},
    {MainSkillType::RageAttack, "RageAttack"},
    {MainSkillType::RageHeart, "RageHeart"},
    {MainSkillType::RageMiss, "RageMiss"},
    {MainSkillType::SwordWind, "SwordWind"},
    {MainSkillType::PowerRangeUp, "PowerRangeUp"},
    {MainSkillType::RestoreMagicFast, "RestoreMagicFast"},
    {MainSkillType::Hp1Revive, "Hp1Revive"},
    {MainSkillType::NoGetHitGoNextRound_Hp, "NoGetHitGoNextRound_Hp"},
    {MainSkillType::NoGetHitGoNextRound_Attack, "NoGetHitGoNextRound_Attack"},
    {MainSkillType::NoGetHitGoNextRound_AttackSpeed, "NoGetHitGoNextRound_AttackSpeed"},
    {MainSkillType::NoGetHitGoNextRound_Critical, "NoGetHitGoNextRound_Critical"},
    {MainSkillType::GetHitRestoreHp, "GetHitRestoreHp"},
    {MainSkillType::MeleeKillAddAttack, "MeleeKillAddAttack"},
    {MainSkillType::MagicKillAddAttack, "MagicKillAddAttack"},
    {MainSkillType::RunSpeed_Small, "RunSpeed_Small"},
    {MainSkillType::RunSpeed_Big, "RunSpeed_Big"},
    {MainSkillType::MeleeBolt, "MeleeBolt"},
    {MainSkillType::MeleeFreeze, "MeleeFreeze"},
    {MainSkillType::MeleePoisonTouch, "MeleePoisonTouch"},
    {MainSkillType::MeleeBlaze, "MeleeBlaze"},
    {MainSkillType::JumpAttack, "JumpAttack"},
    {MainSkillType::SwordMaster, "SwordMaster"},
    {MainSkillType::Defend, "Defend"},
    {MainSkillType::Small_MeleeBolt, "Small_MeleeBolt"},
    {MainSkillType::Small_MeleeFreeze, "Small_MeleeFreeze"},
    {MainSkillType::Small_MeleePoisonTouch, "Small_MeleePoisonTouch"},
    {MainSkillType::Small_MeleeBlaze, "Small_MeleeBlaze"},
    {MainSkillType::Small_Bolt, "Small_Bolt"},
    {MainSkillType::Small_Freeze, "Small_Freeze"},
    {MainSkillType::Small_PoisonTouch, "Small_PoisonTouch"},
    {MainSkillType::Small_Blaze, "Small_Blaze"},
    {MainSkillType::Optimistic, "Optimistic"},
    {MainSkillType::Naturalinstincts, "Naturalinstincts"},
    {MainSkillType::PiratesEsteem, "PiratesEsteem"},
    {MainSkillType::ShadowCloning, "ShadowCloning"},
    {MainSkillType::GoodAtMagic, "GoodAtMagic"},
    {MainSkillType::RandomMagic, "RandomMagic"},
    {MainSkillType::HealWhenFinish, "HealWhenFinish"},
}};
// Stops the build when the ids and the rows above differ in number. It compares counts only, so
// the spelling of a name and repeated rows must be checked by hand.
static_assert(kMainSkillNames.size() == kMainSkillTypeIds.size(), "one name per battle skill");

}  // namespace

// Tries the requested picture, then the fallback icon, and otherwise returns the requested path.
// For "Item_Icon/2001" that means Sprites/Item_Icon/2001 first, then Sprites/Equipment_Icon/12002.
// The result is never empty and does not tell whether the art was found; CheckSpriteDirectly
// answers that.
std::string InterfaceManager::GetSpriteDirectly(const std::string& name) {
    const std::string path = Under(name);
    if (Exists(path)) return path;
    if (Exists(kFallbackIcon)) return kFallbackIcon;
    // without the fallback's art the missing picture's own path draws as its labelled
    // placeholder, which keeps icons tellable apart
    return path;
}

// Ids in the fixed ranges get their folder from the number alone, without a catalogue lookup:
// 20150 gives Rune_Icon/20150 and 7005 gives Item_Icon/7005. Other ids, apart from 0, are looked
// up because their folder depends on the item's type.
std::string InterfaceManager::GetSpriteDirectly(int itemId) {
    if (itemId >= 20100 && itemId <= 21999) return GetSpriteDirectly("Rune_Icon/" + std::to_string(itemId));
    if ((itemId >= 2001 && itemId <= 3000) || (itemId >= 7001 && itemId <= 7010))
        return GetSpriteDirectly("Item_Icon/" + std::to_string(itemId));
    // Zero is answered before the lookup, so it asks for the picture named 0 and never logs the
    // warning below.
    if (itemId == 0) return GetSpriteDirectly(std::string("0"));
    ConstGameItemPtr item = StaticWeaponData::GetItemById(itemId);
    if (!item) {
        // an id the catalogue lacks shows the fallback rather than failing the page
        eng::Log::WarningF("No catalogue item {0} to take an icon from", itemId);
        // The id's own picture under Item_Icon is still tried here; the fallback appears only if
        // that is absent.
        return GetSpriteDirectly(std::string("Item_Icon/") + std::to_string(itemId));
    }
    return GetSpriteDirectly(*item);
}

// The item's type picks the folder, and its id, shifted for some types, picks the file. Types
// without a case of their own use Item_Icon.
std::string InterfaceManager::GetSpriteDirectly(const GameItem& item) {
    const std::string id = std::to_string(item.itemId);
    switch (item.itemType) {
        case ItemType::Equipment: return GetSpriteDirectly("Equipment_Icon/" + id);
        case ItemType::Weapon: return GetSpriteDirectly("Weapon_Icon/" + id);
        case ItemType::EquipRune: return GetSpriteDirectly("Rune_Icon/" + id);
        // Skill-tree pictures are numbered from the id less 100: item 105 gives
        // Skill_Icon/skill005.
        case ItemType::SkillTree: return GetSpriteDirectly("Skill_Icon/skill" + ThreeDigits(item.itemId - 100));
        // Emoji files carry the id less 29000, without padding, so item 29003 gives Emoji/3.
        case ItemType::Emoji: return GetSpriteDirectly("Emoji/" + std::to_string(item.itemId - 29000));
        // A card and its pieces share one picture per id.
        case ItemType::Card:
        case ItemType::Card_Piece: return GetSpriteDirectly("GearCard/" + id);
        default: return GetSpriteDirectly("Item_Icon/" + id);
    }
}

// The file name ends in the skill's name from the table, not its number: HP_UP asks for
// Skill_Icon/Skill_1000HP_UP.
std::string InterfaceManager::GetSpriteDirectly(MainSkillType skill) {
    return GetSpriteDirectly("Skill_Icon/Skill_1000" + NameOfEnum<MainSkillType>(kMainSkillNames, skill));
}

// The sign is set aside while padding, so the zeros go between it and the digits: 7 gives 007, -7
// gives -007, and 1234 stays as it is.
std::string InterfaceManager::ThreeDigits(int value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// Pads ids from 0 up to three digits: 7 gives Ability_007, 42 gives Ability_042 and 142 is left
// alone.
std::string InterfaceManager::GetSkillSprite(int skillId) {
    std::string id = std::to_string(skillId);
    if (skillId < 10)
        id = "00" + id;
    else if (skillId < 100)
        id = "0" + id;
    return GetSpriteDirectly("QV_Ability/Ability_" + id);
}

std::string InterfaceManager::GetNoticeSprite() { return GetSpriteDirectly(std::string("Item_Icon/9999")); }

// Weapons and equipment are looked up in their own folders and other types in Item_Icon. The
// fallback icon is not considered, so false means that the item has no picture of its own at that
// path.
bool InterfaceManager::CheckHasSprite(const GameItem& item) {
    const char* folder = item.itemType == ItemType::Weapon      ? "Weapon_Icon/"
                         : item.itemType == ItemType::Equipment ? "Equipment_Icon/"
                                                                : "Item_Icon/";
    return CheckSpriteDirectly(folder + std::to_string(item.itemId));
}

bool InterfaceManager::CheckSpriteDirectly(const std::string& name) { return Exists(Under(name)); }

// Tries the exact path first and scans the folder only when that fails, so a name whose case
// differs from the listed file is still found. In that case the result is the listed path, not the
// one built from the arguments.
std::string InterfaceManager::getSpritePackerAtlasTexture(const std::string& sheet, const std::string& name) {
    const std::string folder = Under(sheet);
    // art made in code is registered by its path, like a file of the sheet
    const std::string direct = folder + "/" + name;
    if (Exists(direct)) return direct;
    for (const std::string& file : eng::Resources::ListFiles(folder)) {
        const size_t slash = file.find_last_of('/');
        // The last path segment must equal the lower-cased name in full: "Play" matches a file
        // listed as play but not btn_play. A file that does not load as a sprite is passed over
        // and the search goes on.
        if (file.substr(slash == std::string::npos ? 0 : slash + 1) == Folded(name) && Exists(file)) return file;
    }
    // An empty string tells the caller that nothing was found; no fallback icon is put in its
    // place, unlike in GetSpriteDirectly.
    return {};
}

std::string InterfaceManager::getMainMenuSprite(const std::string& name) {
    return getSpritePackerAtlasTexture("MainMenu", name);
}

// The rarity loaders build the path without testing that the art exists or that n is in range. For
// n = 3 this one gives Sprites/ItemRarityBG/New_UI_Weapons-Background-3.
std::string InterfaceManager::getRarityIcon(int n) {
    return Under("ItemRarityBG/New_UI_Weapons-Background-" + std::to_string(n));
}
std::string InterfaceManager::getRarityIcon2(int n) { return Under("ItemRarityBG/Item_Card_Small-" + std::to_string(n)); }
std::string InterfaceManager::getRarityIcon3(int n) { return Under("ItemRarityBG/Item_Card_Large-" + std::to_string(n)); }

// The number is cast to the enum and its name completes the path, so the value for Miss gives
// Sprites/Skill_Icon/Skill_Miss. The path is returned without a check or a fallback.
std::string InterfaceManager::getSkillIcon(int skillTreeValue) {
    return Under("Skill_Icon/Skill_" +
                 NameOfEnum<SkillTreeType>(kSkillTreeNames, static_cast<SkillTreeType>(skillTreeValue)));
}
