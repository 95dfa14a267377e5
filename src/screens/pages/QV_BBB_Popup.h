#pragma once
// The popup that offers to turn the retired hero scrolls (item 10007) into random scrolls of the
// other kinds. The start-up repair opens it from its template when the hero still holds some.
#include <vector>

#include "data/content/GameItem.h"
#include "platform/Engine.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/ui/QV_PopBase.h"

namespace eng {
class RandomSource;
}

class QV_BBB_Popup final : public QV_PopBase {
public:
    static constexpr const char* kTemplatePath = "Prefabs/PopupUnlock/QV_BBB_Popup_HeroShard";
    static constexpr const char* kCloseClip = "PopupItem_Off";
    static constexpr float kCloseSeconds = 0.2f;
    static constexpr int kRetiredScroll = 10007;
    static constexpr int kScrollKinds = 6;
    // Texts: title, "Owned:", the offer, convert, close.
    static constexpr int kTitleText = 3740;
    static constexpr int kOwnedText = 3012;
    static constexpr int kOfferText = 3741;
    static constexpr int kConvertText = 3742;
    static constexpr int kCloseText = 3743;

    // Registers the template under its path (once; the start-up repair looks it up there).
    static void RegisterTemplate();
    // The open popup, or null.
    static QV_BBB_Popup* instance() { return instance_; }


    eng::Text* title = nullptr;
    eng::Text* ownedLabel = nullptr;
    eng::Text* offerLabel = nullptr;
    eng::Button* convertButton = nullptr;
    eng::Button* exitButton = nullptr;
    eng::RectTransform* box = nullptr;

    // Writes the labels from the hero's bag.
    void Refresh();
    // Turns the held retired scrolls into random scrolls once, removes them from the bag, asks
    // for a delayed save and closes.
    void PressConvert();
    void PressExit();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool hidHome_ = false;
    bool closing_ = false;
    static inline QV_BBB_Popup* instance_ = nullptr;
    static inline const bool reset_ = eng::StaticReset::Add([] { instance_ = nullptr; });
};
