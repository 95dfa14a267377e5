#pragma once
// The one cell that shows an item everywhere: rarity frame, picture, amount or level, hint
// marker, dark cover and tick for picked items; a tap asks for the item's popup unless the owner
// page gives the cell a click action of its own. Decorations show only at quality 2 and above.
#include <functional>
#include <vector>

#include "data/content/GameItem.h"
#include "data/profile/HalvoUtils.h"
#include "platform/Engine.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiEvent.h"
#include "data/text/FontPro.h"

class QV_ItemIcon final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = HalvoUtils::kItemIconTemplatePath;
    // The cell template (coloured quads and the default font until the game has its art), under
    // the path the records look it up by.
    static void RegisterTemplate();

    eng::Image* frame = nullptr;
    eng::Image* itemIcon = nullptr;
    FontPro* amount = nullptr;
    eng::GameObject* hintIcon = nullptr;
    eng::Button* TheBtn = nullptr;
    eng::Image* BlackCover = nullptr;
    eng::Image* TheTick = nullptr;
    std::function<void(const GameItemPtr&)> onClickAction;
    std::function<void()> onCallNext;
    // What a tap tells the page that shows the cell: the home tutorial's item step was tapped,
    // and the popup of a piece of equipment or of another item is asked for.
    eng::UiEvent<> tutorialTapped;
    eng::UiEvent<const GameItemPtr&> equipInfoAsked;
    eng::UiEvent<const GameItemPtr&> itemInfoAsked;
    GameItemPtr cache;
    int lastQuality = 999;
    std::vector<eng::GameObject*> objectHere;
    std::vector<eng::Image*> imageHere;

    void Setup(const GameItemPtr& item, bool needAlignRight = false);
    void ShowLv();
    void SwitchAmountDisplay(bool show);
    void ShowNoText();
    void CenterAlignment();
    void ShowHints();
    void CloseHint();
    void SwitchBlackCover(bool open, bool lockPress);
    void Picked(bool yes);
    void ClearOnTop();
    void OnClickItem();
    void CallNext();
    const GameItemPtr& GetCache() const { return cache; }
    eng::RectTransform* TheRect();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    static eng::RectTransform* RectTransformOf(eng::Component* part);
    void ShowAmount(int count);
    void ApplyQuality();
    eng::RectTransform* rect_ = nullptr;
};

// A smaller cell: a material, coin or gem with "x" and its amount.
class QV_MaterialMini final : public eng::Behaviour {
public:
    eng::Image* ItemIcon = nullptr;
    FontPro* Amount = nullptr;

    void Setup(const GameItem& item);
    void Setup(int itemId, int amount);
    void Coin(int amount);
    void Gem(int amount);

private:
    void Show(const std::string& sprite, int amount);
};
