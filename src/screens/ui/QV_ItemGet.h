#pragma once
// The common popup of items just received (rewards, purchases, claims): one icon per item, coins
// and gems included, rune ids as rune cells; icons of every setup stay while the popup is open.
#include <vector>

#include "data/content/GameItem.h"
#include "data/profile/ItemsReceivedDisplay.h"
#include "screens/ui/QV_PopBase.h"

class QV_ItemIcon;

class QV_ItemGet final : public QV_PopBase {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_ItemGet";
    static void RegisterTemplate();
    // The open popup, made from its template when there is none (again after it was destroyed).
    static QV_ItemGet* instance();

    eng::Handle<eng::Transform> ItemHolder;
    std::vector<QV_ItemIcon*> IconList;
    std::vector<GameItemPtr> cacheList;

    void SetupCoin(int amount);
    void SetupGem(int amount);
    void Setup(const GameItemPtr& item);
    // Does not raise the popup: one made by this call is shown by its creation.
    void Setup(const std::vector<GameItemPtr>& items);
    // Shows copies of the items with repeated ids merged; the caller's items are left as they are.
    void Setup_Filter(const std::vector<GameItemPtr>& items);
    // Merges the list in place: the first entry of each id takes the counts of the later ones,
    // which leave the list; rune-equipment entries never absorb others.
    static std::vector<GameItemPtr>& filter(std::vector<GameItemPtr>& items);
    void PressExit() { Exit(); }

private:
    void MakeIcons();
};

// The popup as the display of granted items that the screens give to the world.
class ItemGetDisplay final : public ItemsReceivedDisplay {
public:
    void ShowItemsReceived(const std::vector<GameItemPtr>& items) override { QV_ItemGet::instance()->Setup(items); }
    // One for the whole program: it holds nothing, so every world may be given the same.
    static ItemGetDisplay& Shared();
};
