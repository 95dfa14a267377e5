#pragma once
// The draw page of a chest: the chest shakes and opens, then shows the item drawn with its name
// and rarity; the follow-up of whoever opened it runs when the draw animation ends. The start
// reward of a battle shows its coins on it without the draw-again button and the rarity.
#include <functional>

#include "data/content/GameItem.h"
#include "data/text/FontPro.h"
#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "screens/ui/QV_ItemIcon.h"

class QV_BuyChest final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/Drawing/BuyChest_Normal_1";
    static constexpr const char* kDrawClip = "BuyChest_Draw";
    static constexpr const char* kCloseClip = "PopupItem_Off";
    // The chest's shake and opening, then the item's reveal.
    static constexpr float kDrawSeconds = 1.5f;
    static constexpr float kCloseSeconds = 0.2f;

    static void RegisterTemplate();

    eng::Handle<eng::Animation> animations;
    // the closed chest, shown while the draw plays
    eng::Handle<eng::GameObject> chest;
    // the card of the drawn item, shown when the draw has ended
    eng::Handle<eng::GameObject> itemCard;
    eng::Handle<QV_ItemIcon> itemIcon;
    eng::Handle<FontPro> itemName;
    eng::Handle<FontPro> rarityText;
    eng::Handle<eng::Button> drawAgainButton;
    eng::Handle<eng::Button> exitButton;
    // Run once when the draw animation ends.
    std::function<void()> followup;
    GameItemPtr item;

    // Plays the draw animation for `drawn`.
    void Setup(const GameItemPtr& drawn);
    // The start reward's look: no draw-again button, no rarity.
    void SetStartReward();
    // Closes the page.
    void PressExit();
    bool drawEnded() const { return drawEnded_; }

protected:
    void Awake() override;

private:
    void OnDrawEnd();
    bool drawEnded_ = false;
    bool closing_ = false;
};
