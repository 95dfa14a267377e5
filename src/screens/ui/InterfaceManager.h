#pragma once
// The battle scene's interface component: the handles that hide and show the battle interface,
// floating notices above the hero, the hero's weapon refresh and a developer floor jump. Its
// static loaders name the icon of an item, a skill or a rarity under "Sprites/"; a sprite is its
// asset path (empty for none).
#include <string>

#include "data/content/GameItem.h"
#include "platform/Engine.h"
#include "platform/ui/Ui.h"

enum class MainSkillType;

class InterfaceManager final : public eng::Behaviour {
public:
    // The live interface, or null.
    static InterfaceManager* instance;

    eng::CanvasGroup* uiMainCanvas = nullptr;
    eng::Handle<eng::GameObject> uiBaseGroup;
    eng::Handle<eng::InputField> floorinput;
    eng::Handle<eng::GameObject> jumpFloorPanel;

    void PlayerMessage(const std::string& text, eng::Color color);
    void PlayerMessage(const std::string& text, eng::Color color, float addTime, bool needPunch);
    void PlayerMessage(const std::string& text, eng::Color color, eng::Vector3 position, float addTime, bool needPunch);
    void OtherMessage(const std::string& text, eng::Color color, eng::Vector3 position);
    void InitPlayer();
    void RefreshInterfaceWeaponDurability(bool isChangeWeapon);
    void EnableBattleMainUI();
    void DisableBattleMainUI(bool unused = true);
    void ResumeAllMainUI(bool unused = true);
    void HideAllMainUI(bool unused = true);
    void ConfirmJumpFloor();

    // Shown in place of a missing icon, when the assets carry it.
    static constexpr const char* kFallbackIcon = "Sprites/Equipment_Icon/12002";

    static std::string GetSpriteDirectly(const std::string& name);
    static std::string GetSpriteDirectly(int itemId);
    static std::string GetSpriteDirectly(const GameItem& item);
    static std::string GetSpriteDirectly(MainSkillType skill);
    static std::string getGameIcon(int itemId) { return GetSpriteDirectly(itemId); }
    static std::string getGameIcon(const GameItem& item) { return GetSpriteDirectly(item); }
    static std::string GetSkillSprite(int skillId);
    static std::string GetNoticeSprite();
    static bool CheckHasSprite(const GameItem& item);
    // Whether "Sprites/" + name is real art; false when it would draw as a placeholder.
    static bool CheckSpriteDirectly(const std::string& name);
    // The sprite of that name in the sheet's folder; none when the sheet lacks it.
    static std::string getSpritePackerAtlasTexture(const std::string& sheet, const std::string& name);
    static std::string getMainMenuSprite(const std::string& name);
    static std::string getRarityIcon(int n);
    static std::string getRarityIcon2(int n);
    static std::string getRarityIcon3(int n);
    static std::string getSkillIcon(int skillTreeValue);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void SetJoystickCanvas(bool enabled);
    static void SetHeroStopShooting(bool stop);
    // At least three digits, as the skill-tree icons are numbered.
    static std::string ThreeDigits(int value);
};
