#pragma once
// The text ids of game things (items, skills, rarities, talents, packs), the short time and
// date forms of the interface, and the clean-up of texts before they are shown. The font and
// material lookups by language live here too (GetTextUtilsFonts.cpp).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/content/GameItem.h"
#include "data/rules/QV_PassiveType.h"
#include "data/types/MainSkillType.h"
#include "data/profile/QV_TimeUtils.h"

namespace eng {
class Material;
}
struct FontAsset;

class GetTextUtils {
public:
    static std::string GetItemName(int itemId);
    static std::string GetItemName(const GameItem* item);
    static int ItemDescId(int itemId);
    static std::string GetItemDesc(int itemId);
    static std::string GetItemDesc(const GameItem* item);
    static std::string GetRarityText(int rarity);
    static std::string GetRarityText(const GameItem* item);
    static std::string GetRarityText_WithColor(int rarity);
    static std::string GetSkillName(int skillId);
    static std::string GetSkillName(MainSkillType skill) { return GetSkillName(static_cast<int>(skill)); }
    static std::string GetSkillDesc(int skillId);
    static std::string GetSkillDesc(MainSkillType skill) { return GetSkillDesc(static_cast<int>(skill)); }
    static std::vector<std::string> GetHeroSkillName(const GameItem* hero);
    static std::vector<std::string> GetHeroSkillDesc(const GameItem* hero);
    static std::string GetMainPower(int mainPowerType);
    static std::string GetStatus(int statusType);
    static std::string GetPassiveName(int passiveId);
    static std::string GetPassiveName(QV_PassiveType passive) { return GetPassiveName(static_cast<int>(passive)); }
    static std::string GetPassiveDesc(int passiveId);
    static std::string GetPassiveDesc(QV_PassiveType passive) { return GetPassiveDesc(static_cast<int>(passive)); }
    static std::string GetPassiveDesc_Pure(int passiveId);
    static std::string GetAchievementDesc(int achievementId);
    static std::string GetIapPackName(int packId);

    // A span of ticks as "1d 2h 3m " (days and hours only when above 0; minutes always).
    static std::string ToTimeLeft(int64_t spanTicks);
    // A span of ticks as "2h 3m 4s " (hours and minutes only when above 0; seconds always).
    static std::string ToTimeLeft_1H(int64_t spanTicks);
    // "2024-5-3 (UTC+0)9:5": unpadded, the time written as given.
    static std::string ToDateForm(DateTime date);
    // Removes control, format, private-use and unassigned characters, then every blank.
    static std::string adjustText(const std::string& text);
    // Removes runs of control, format, private-use and unassigned characters only.
    static std::string RemoveControlCharacters(const std::string& text);
    // The shortest text that reads back as the same float ("0.1", "5", "1.5E-05").
    static std::string FloatText(float value);

    // ---- fonts by language
    static std::string getlangPath();
    static std::shared_ptr<FontAsset> GetFontAssets();
    static std::shared_ptr<eng::Material> GetFontMat(int language, const std::shared_ptr<eng::Material>& material,
                                                     const std::string& designedFontName);
    static std::shared_ptr<eng::Material> getMatPath(const std::shared_ptr<eng::Material>& material,
                                                     const std::string& designedFontName);
    static std::shared_ptr<eng::Material> genMatPath(const std::shared_ptr<eng::Material>& material,
                                                     const std::string& designedFontName, int language);
    static const std::shared_ptr<eng::Material>& refreshMat(const std::shared_ptr<eng::Material>& source,
                                                            const std::shared_ptr<eng::Material>& target);
    // The preset key a designed font name chooses (1 to 11) and the preset's name.
    static int PresetKey(const std::string& designedFontName);
    static std::string PresetName(int key);
};
