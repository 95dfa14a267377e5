/*
 * Shows collected items in a row of icons that the template builds once and Init refills. A caller
 * gets the popup from instance(), which makes or finds it through on_demand, then passes the items
 * to Init. Items and icons are paired by index in listOfItems, and OnDestroy takes the popup out
 * of on_demand's keeping.
 */
#include "screens/ui/QV_CollectItemPopup.h"

#include "screens/ui/QV_SuperMsgOnDemand.h"
#include "platform/ui/Layout.h"
#include "data/profile/HalvoUtils.h"
#include "screens/ui/QV_ItemIcon.h"
#include "screens/ui/QV_PopBaseLayout.h"

void QV_CollectItemPopup::RegisterTemplate() {
    // A template already registered under this path is kept, so repeated calls cost one lookup.
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, kFirstLayer);
        auto* anim = AddClipPlayer(root);
        auto* popup = root.AddComponent<QV_CollectItemPopup>();
        popup->animations = anim;
        popup_layout::AddImage(popup_layout::Stretch("Back", root.transform()), eng::Color(0, 0, 0, 0.7f));
        eng::RectTransform* row = popup_layout::Place("Items", root.transform(), {0.5f, 0.5f}, {0, 0}, {1000, 160});
        row->gameObject()->AddComponent<eng::HorizontalLayoutGroup>();
        // The icon template has to exist before the prefab is fetched and instantiated below.
        QV_ItemIcon::RegisterTemplate();
        eng::Prefab cell = HalvoUtils::GetItemIconPrefab();
        for (int i = 0; i < kPresetIcons; ++i)
            popup->listOfItems.push_back(cell.Instantiate(row)->GetComponent<QV_ItemIcon>());
        eng::Button* close = popup_layout::AddButton(
            popup_layout::Place("Close", root.transform(), {0.5f, 0.15f}, {0, 0}, {240, 80}), eng::Color(0.2f, 0.6f, 0.2f, 1));
        close->onClick.AddListener([popup] { popup->Exit(); });
    });
}

QV_CollectItemPopup* QV_CollectItemPopup::instance() { return on_demand::Instance<QV_CollectItemPopup>(); }

void QV_CollectItemPopup::Awake() {
    QV_PopBase::Awake();
    GoScreenSpace();
}

void QV_CollectItemPopup::OnDestroy() {
    // Forgotten before the base class tears down, so instance() does not hand out a popup that is
    // going away.
    on_demand::Forget(this);
    QV_PopBase::OnDestroy();
}

QV_CollectItemPopup* QV_CollectItemPopup::Init(const GameItemPtr& item) {
    return Init(std::vector<GameItemPtr>{item});
}

QV_CollectItemPopup* QV_CollectItemPopup::Init(const std::vector<GameItemPtr>& items) {
    // All icons go dark first: after a call with four items, one with two must not leave icons
    // three and four showing.
    for (QV_ItemIcon* icon : listOfItems)
        if (icon) icon->gameObject()->SetActive(false);
    if (items.size() > listOfItems.size())
        eng::Log::WarningF("QV_CollectItemPopup: {0} items for {1} icons; the rest are not shown", items.size(),
                           listOfItems.size());
    for (size_t i = 0; i < items.size() && i < listOfItems.size(); ++i) {
        // A null item leaves the icon of its index hidden, and later items keep their own index.
        // With seven items and five icons the loop ends after the fifth.
        if (!listOfItems[i] || !items[i]) continue;
        listOfItems[i]->gameObject()->SetActive(true);
        listOfItems[i]->Setup(items[i], true);
    }
    return this;
}
