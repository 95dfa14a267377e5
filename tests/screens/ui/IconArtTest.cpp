// Every picture the sprite registry and the icon loaders name is real art under the assets: a
// name that would draw as the labelled placeholder tile (or, through the icon loaders, as the
// shared fallback icon in place of its own) fails, and the failure lists the names to add to
// scripts/icon_art_names.txt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "battle/effects/PSEffectManager.h"
#include "battle/effects/QV_StaticImage.h"
#include "battle/session/v3rdPersonCamera.h"
#include "data/content/StaticPlayerIconData.h"
#include "data/content/StaticWeaponData.h"
#include "data/rules/QV_PassiveType.h"
#include "data/text/RarityColor.h"
#include "data/types/MainSkillType.h"
#include "platform/render/Sprite.h"
#include "screens/battle_ui/QV_SeeAds.h"
#include "screens/skills/QV_PopupSkillInfo.h"
#include "screens/ui/InterfaceManager.h"
#include "support/TestWorld.h"

namespace {

// A sprite that would draw as a placeholder: no file to load, or a tile made in code.
bool IsPlaceholder(const std::string& path) {
    const std::shared_ptr<eng::Sprite> sprite = eng::Sprites::Load(path);
    if (!sprite) return true;
    return sprite->texture()->name.rfind("placeholder", 0) == 0;
}

// Every id of the item catalogue: ordinary items, weapons and gear.
std::set<int> CatalogueIds() {
    StaticWeaponData::EnsureBuilt();
    std::set<int> ids;
    for (const auto& [id, item] : StaticWeaponData::itemMap()) ids.insert(id);
    for (const auto& [id, row] : StaticWeaponData::weaponMap()) ids.insert(id);
    for (const auto& [id, row] : StaticWeaponData::equipMap()) ids.insert(id);
    return ids;
}

// One table of the registry, read by index until it gives none.
template <typename Getter>
void AddTable(std::set<std::string>& names, Getter get) {
    for (int i = 0; i < 64; ++i) {
        const std::string name = get(i);
        if (name.empty()) break;
        names.insert(name);
    }
}

// The names the registry answers with, by table and by item id.
std::set<std::string> RegistryNames() {
    QV_StaticImage& images = *QV_StaticImage::instance();
    std::set<std::string> names;
    AddTable(names, [&](int i) { return images.GetGenericIcons(i); });
    AddTable(names, [&](int i) { return images.GetMaterials(i); });
    AddTable(names, [&](int i) { return images.GetHeros(i); });
    AddTable(names, [&](int i) { return images.GetHerosBg(i); });
    AddTable(names, [&](int i) { return images.GetHeroPieceIcons(i); });
    AddTable(names, [&](int i) { return images.GetPassive(i); });
    AddTable(names, [&](int i) { return images.GetBomb(i); });
    AddTable(names, [&](int i) { return images.GetRankFrames(i); });
    AddTable(names, [&](int i) { return images.GetRuneRarity(i); });
    AddTable(names, [&](int i) { return images.GetDrawTreasureBoxRarityIcon(i); });
    AddTable(names, [&](int i) { return images.GetKeyIcons(i); });
    AddTable(names, [&](int i) { return images.GetBattleIcon(i); });
    AddTable(names, [&](int i) { return images.GetPetIcon(i); });
    AddTable(names, [&](int i) { return images.GetPetPieceIcon(i); });
    AddTable(names, [&](int i) { return images.GetPetSkillIcon(i); });
    AddTable(names, [&](int i) { return images.GetPetBg(i); });
    AddTable(names, [&](int i) { return images.GetRuneSprite(i + 1); });
    names.insert(images.GetUTCoin());
    names.insert(images.GetChristmasItem());
    for (int id : CatalogueIds()) {
        const std::string name = images.GetItemIconByID(id);
        if (!name.empty()) names.insert(name);
        // a hero's default skills show on its page
        if (id >= 15001 && id <= 15999) {
            if (ConstGameItemPtr hero = StaticWeaponData::GetItemById(id))
                for (const std::string& skill : images.GetHeroSkillSprite(*hero)) names.insert(skill);
        }
    }
    return names;
}

// The names the other getters of the screens and the battle build from ids and kinds.
std::set<std::string> OtherNames() {
    std::set<std::string> names;
    for (int id : kMainSkillTypeIds) {
        names.insert(InterfaceManager::GetSkillSprite(id));
        names.insert(QV_StaticImage::instance()->GetSkillSprite(id));
    }
    for (int rarity = 0; rarity <= 9; ++rarity) names.insert(RarityColor::ConvertRarityToSprite(rarity));
    for (int passive = static_cast<int>(QV_PassiveType::MaxHP); passive <= static_cast<int>(QV_PassiveType::EqPower);
         ++passive) {
        names.insert(QV_PopupSkillInfo::PassiveSprite(passive));
        names.insert(eng::Format("Sprites/Skill_Icon/SkillTree_{0}", passive));
    }
    for (int icon : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 101, 102, 103, 104, 105, 106, 107, 108, 109, 201, 202, 203, 301,
                     302})
        names.insert("PlayerIcon/" + std::to_string(icon));
    // the effect pool's coin beside a reward text (asleep: only its settings are read)
    eng::GameObject* pool = eng::GameObject::Create("effect pool");
    pool->SetActive(false);
    names.insert(pool->AddComponent<PSEffectManager>()->coinIcon);
    // the follow camera's button, and the same sheet as the interface manager reads it
    for (const char* face : {v3rdPersonCamera::kAutoCameraOnSprite, v3rdPersonCamera::kAutoCameraOffSprite}) {
        names.insert(std::string(v3rdPersonCamera::kMainMenuSheet) + face);
        names.insert(std::string("Sprites/MainMenu/") + face);
    }
    return names;
}

std::string Listed(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += "\n  " + n;
    return out;
}

TEST(IconArt, EveryRegistryNameIsAPicture) {
    testing_support::TestWorld tw;
    std::set<std::string> names = RegistryNames();
    names.merge(OtherNames());
    ASSERT_GT(names.size(), 150u) << "the walk found too few names to mean anything";
    std::vector<std::string> missing;
    for (const std::string& name : names)
        if (IsPlaceholder(name)) missing.push_back(name);
    EXPECT_TRUE(missing.empty()) << missing.size() << " of " << names.size()
                                 << " names draw as the placeholder:" << Listed(missing);
}

// The icon loaders give the shared fallback icon for a name without art: each of these must
// find its own picture instead.
TEST(IconArt, EveryLoaderNameFindsItsOwnPicture) {
    testing_support::TestWorld tw;
    struct Named {
        std::string label;
        std::string sprite;
    };
    std::vector<Named> asked;
    for (int id : CatalogueIds()) {
        asked.push_back({"item " + std::to_string(id), InterfaceManager::GetSpriteDirectly(id)});
        if (ConstGameItemPtr item = StaticWeaponData::GetItemById(id))
            asked.push_back({"item kind of " + std::to_string(id), InterfaceManager::GetSpriteDirectly(*item)});
    }
    for (int id : kMainSkillTypeIds) {
        asked.push_back({"skill " + std::to_string(id), InterfaceManager::GetSkillSprite(id)});
        asked.push_back({"skill icon " + std::to_string(id),
                         InterfaceManager::GetSpriteDirectly(static_cast<MainSkillType>(id))});
    }
    for (const char* face : {v3rdPersonCamera::kAutoCameraOnSprite, v3rdPersonCamera::kAutoCameraOffSprite})
        asked.push_back({std::string("main menu ") + face, InterfaceManager::getMainMenuSprite(face)});
    // the acquisition overlay's coin and gem, the notice icon and the plain video offer's two items
    for (const char* name : {"Item_Icon/7001", "Item_Icon/7003"})
        asked.push_back({name, InterfaceManager::GetSpriteDirectly(std::string(name))});
    asked.push_back({"notice", InterfaceManager::GetNoticeSprite()});
    for (int id : {QV_SeeAds::kAttackItem, QV_SeeAds::kHealthItem})
        asked.push_back({"video offer " + std::to_string(id), InterfaceManager::GetSpriteDirectly(id)});
    ASSERT_GT(asked.size(), 200u);
    std::vector<std::string> wrong;
    for (const Named& n : asked) {
        // 12002's own picture is the fallback path itself
        const bool fellBack = n.sprite == InterfaceManager::kFallbackIcon && n.label.find("12002") == std::string::npos;
        if (n.sprite.empty() || fellBack || IsPlaceholder(n.sprite)) wrong.push_back(n.label + ": '" + n.sprite + "'");
    }
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << asked.size()
                               << " names have no picture of their own:" << Listed(wrong);
}

// The drawing script's list and the pictures beside it agree: a name added to the list without
// running the script again is caught here.
TEST(IconArt, EveryListedNameHasItsPicture) {
    testing_support::TestWorld tw;
    const std::filesystem::path list = tw.world().app().assetsPath.parent_path() / "scripts" / "icon_art_names.txt";
    std::ifstream in(list);
    ASSERT_TRUE(in) << "no name list at " << list;
    std::vector<std::string> missing;
    int listed = 0;
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
        if (line.empty()) continue;
        ++listed;
        if (!eng::Resources::FindFile(line, {".png"})) missing.push_back(line);
    }
    EXPECT_GT(listed, 150);
    EXPECT_TRUE(missing.empty()) << "listed without a picture (run scripts/gen_icon_art.py):" << Listed(missing);
}

// The kind of a sprite shows in its colour: currencies by theirs, a rarity frame's border by
// its rarity's, as the item cells and the reward popups rely on to tell them apart.
TEST(IconArt, KindsShowInTheirColours) {
    testing_support::TestWorld tw;
    struct Case {
        const char* name;
        int x, y;  // a pixel of the shape's body
        eng::Color expected;
        float tolerance;
    };
    const Case cases[] = {
        {"QVUI_Standard_Coin_1", 32, 9, {1.0f, 0.78f, 0.16f, 1}, 0.3f},
        {"QVUI_Standard_Gem_1", 32, 40, {0.21f, 0.88f, 0.94f, 1}, 0.25f},
        {"QVUI_Standard_Energy_1", 30, 30, {1.0f, 0.89f, 0.23f, 1}, 0.25f},
        // frames by rarity number: Uncommon, Rare, Superior, Legendary, Heroic
        {"QVUI_Equipment_ItemFrame_2", 4, 32, RarityColor::ConvertRarityToColor(2), 0.08f},
        {"QVUI_Equipment_ItemFrame_3", 4, 32, RarityColor::ConvertRarityToColor(3), 0.08f},
        {"QVUI_Equipment_ItemFrame_4", 4, 32, RarityColor::ConvertRarityToColor(4), 0.08f},
        {"QVUI_Equipment_ItemFrame_5", 4, 32, RarityColor::ConvertRarityToColor(5), 0.08f},
        {"QVUI_Equipment_ItemFrame_6", 4, 32, RarityColor::ConvertRarityToColor(6), 0.08f},
        {"RuneImage/Rune_Frame_3", 4, 32, RarityColor::ConvertRarityToColor(3), 0.08f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<eng::Sprite> sprite = eng::Sprites::Load(c.name);
        ASSERT_TRUE(sprite);
        const eng::Color got = sprite->texture()->GetPixel(c.x, c.y);
        EXPECT_NEAR(got.r, c.expected.r, c.tolerance);
        EXPECT_NEAR(got.g, c.expected.g, c.tolerance);
        EXPECT_NEAR(got.b, c.expected.b, c.tolerance);
        EXPECT_GT(got.a, 0.9f);
    }
}

// The pictures are small: the icons must not swell the repository.
TEST(IconArt, PicturesAreSmallSquares) {
    testing_support::TestWorld tw;
    const std::vector<std::string> samples = {"QVUI_Standard_Coin_1", "QVUI_Standard_Gem_1", "QVUI_Standard_Energy_1",
                                              "QVUI_Equipment_ItemFrame_5", "Sprites/Weapon_Icon/11001",
                                              "Sprites/QV_Ability/Ability_027", "RuneImage/Rune_Frame_3"};
    for (const std::string& name : samples) {
        SCOPED_TRACE(name);
        std::shared_ptr<eng::Sprite> sprite = eng::Sprites::Load(name);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->rect().width, 64.0f);
        EXPECT_EQ(sprite->rect().height, 64.0f);
    }
}

}  // namespace
