#pragma once
// The popup of collected items that fills a fixed row of preset icons, one per item.
#include <vector>

#include "data/content/GameItem.h"
#include "screens/ui/QV_PopBase.h"

class QV_ItemIcon;

class QV_CollectItemPopup final : public QV_PopBase {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_CollectItemPopup";
    static constexpr int kPresetIcons = 5;
    static void RegisterTemplate();
    static QV_CollectItemPopup* instance();

    std::vector<QV_ItemIcon*> listOfItems;

    QV_CollectItemPopup* Init(const GameItemPtr& item);
    // Items beyond the preset icons are not shown (logged).
    QV_CollectItemPopup* Init(const std::vector<GameItemPtr>& items);
    void Show() override { QV_PopBase::Show(); }

protected:
    void Awake() override;
    void OnDestroy() override;
};
