#pragma once
// The account level-up popup: the level before and after, and the gems the new levels are worth
// (10 a level). It only shows them: whoever raised the level credits the gems. Closing it runs
// `callbackOnExit` once the closing clip has played.
#include "platform/Engine.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/ui/QV_PopBase.h"

class QV_AccountLevelUp final : public QV_PopBase {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_AccountLevelUp";
    static constexpr const char* kOpenClip = "PopupItem_On";
    static constexpr int kGemsPerLevel = 10;
    // Texts: "Level up!", "Lv." before each level, the close button's "Collect".
    static constexpr int kTitleText = 3009;
    static constexpr int kLevelText = 3001;
    static constexpr int kCloseText = 3400;

    static void RegisterTemplate();
    // The popup, made from its template on first access (shown only by Show).
    static QV_AccountLevelUp* instance();
    // Whether a popup is there now (without making one).
    static bool IsOpen();
    // The gems for rising from `oldLevel` to `newLevel`: 10 a level, none for no rise.
    static int GemsFor(int oldLevel, int newLevel);
    // Fills the popup (made when needed) with the two levels and their gems and shows it; an exit
    // action set on `instance()` before or after runs when it closes.
    static void Show(int oldLevel, int newLevel);
    using QV_PopBase::Show;

    // Fills the labels for `newLevel` reached with `gems`: the old level is the one the gems
    // were earned from.
    void AssignReward(int newLevel, int gems);
    void PressClose();

    eng::Text* title = nullptr;
    eng::Text* oldLevelLabel = nullptr;
    eng::Text* newLevelLabel = nullptr;
    eng::Text* gemLabel = nullptr;
    eng::Image* gemIcon = nullptr;
    eng::Button* closeButton = nullptr;
    eng::Text* closeCaption = nullptr;
    int oldLevel = 0;
    int newLevel = 0;
    int gems = 0;

protected:
    void OnDestroy() override;

private:
    void Fill(int fromLevel, int toLevel, int reward);
};
