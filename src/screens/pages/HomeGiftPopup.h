#pragma once
// The shell of the home screen's gift popups (welcome pack, welcome-back pack, the event week's
// daily gift): a title, a line of text, up to four item boxes (those left empty are hidden) and
// a collect button. It follows the home-popup rule: the missions page's touch area and the pager
// are hidden while it is open and come back when it goes. The gift is paid once per popup.
#include <array>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/ui/QV_PopBase.h"

struct GiftRow {
    int itemId;
    int count;
};

class HomeGiftPopup : public QV_PopBase {
public:
    static constexpr int kBoxes = 4;
    // "Collect".
    static constexpr int kCollectText = 3400;

    eng::Text* title = nullptr;
    eng::Text* content = nullptr;
    std::array<eng::GameObject*, kBoxes> boxes{};
    std::array<eng::Text*, kBoxes> boxLabels{};
    eng::Button* collectButton = nullptr;
    eng::Text* collectCaption = nullptr;
    // The gifts listed now; paid by Collect.
    std::vector<GiftRow> gifts;
    bool paid = false;

    void Show() override;
    // Pays the listed gifts (once), shows them received, and closes.
    void Collect();

protected:
    // Builds the shell on `root` for a popup of type T.
    template <typename T>
    static T* Build(eng::GameObject& root);
    void List(std::vector<GiftRow> rows, const std::string& titleText, const std::string& line);
    // Whether the gifts may still be paid (checked again at the press).
    virtual bool MayPay() const { return true; }
    // After the gifts are paid, before the popup closes.
    virtual void AfterPaid() {}
    void OnDestroy() override;

private:
    static void Lay(eng::GameObject& root, HomeGiftPopup* popup);
    bool shownHidden_ = false;
};

template <typename T>
T* HomeGiftPopup::Build(eng::GameObject& root) {
    T* popup = root.AddComponent<T>();
    Lay(root, popup);
    return popup;
}
