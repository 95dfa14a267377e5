/*
 * Shows a list of items as cells under a title, in a box made from a template on first use.
 * ShowMsg picks one of two prefabs for an item, rune cell or item icon, and places the new cell
 * under the rewards grid. PressExit plays the closing clip and schedules the destruction, after
 * which on_demand hands out a fresh copy.
 */
#include "screens/ui/QV_SuperShowItem.h"

#include "battle/effects/QV_SoundUtils.h"
#include "screens/pages/RuneBagIcon.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"
#include "platform/ui/Layout.h"
#include "data/profile/HalvoUtils.h"
#include "data/text/FontPro.h"
#include "screens/ui/QV_ItemIcon.h"
#include "screens/ui/QV_PopBaseLayout.h"

void QV_SuperShowItem::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, 30000);
        auto* box = root.AddComponent<QV_SuperShowItem>();
        auto* anim = root.AddComponent<eng::Animation>();
        anim->AddClip(eng::AnimationClipData::Make(kCloseClip, kCloseSeconds));
        box->animations = anim;
        popup_layout::AddImage(popup_layout::Stretch("Back", root.transform()), eng::Color(0, 0, 0, 0.7f));
        eng::GameObject* label =
            popup_layout::Place("Title", root.transform(), {0.5f, 0.8f}, {0, 0}, {900, 80})->gameObject();
        box->title = label->AddComponent<FontPro>();
        eng::RectTransform* parent = popup_layout::Place("Rewards", root.transform(), {0.5f, 0.5f}, {0, 0}, {1000, 300});
        parent->gameObject()->AddComponent<eng::GridLayoutGroup>();
        box->rewardParent = parent;
        // The two cell templates are registered before their prefabs are fetched, so the box can
        // be built even if nothing else has used those cells yet.
        QV_ItemIcon::RegisterTemplate();
        box->itemRef = HalvoUtils::GetItemIconPrefab();
        RuneBagIcon::RegisterTemplate();
        box->runeRef = eng::Resources::LoadTemplate(RuneBagIcon::kTemplatePath);
        eng::Button* close = popup_layout::AddButton(
            popup_layout::Place("Close", root.transform(), {0.5f, 0.15f}, {0, 0}, {240, 80}), eng::Color(0.2f, 0.6f, 0.2f, 1));
        close->onClick.AddListener([box] { box->PressExit(); });
    });
}

QV_SuperShowItem* QV_SuperShowItem::instance() { return on_demand::Instance<QV_SuperShowItem>(); }

void QV_SuperShowItem::OnDestroy() {
    // A copy may finish its delayed destruction after its replacement was made; Forget compares
    // pointers, so the replacement is kept.
    on_demand::Forget(this);
}

void QV_SuperShowItem::ShowMsg(const GameItemPtr& item, const std::string& titleText) {
    // A null item is allowed: it becomes a list of one that the loop skips, leaving just the title
    // to set.
    ShowMsg(std::vector<GameItemPtr>{item}, titleText);
}

void QV_SuperShowItem::ShowMsg(const std::vector<GameItemPtr>& items, const std::string& titleText) {
    // Without a rewards grid the cells go directly under the box itself.
    eng::Transform* parent = rewardParent ? rewardParent.get() : transform();
    for (const GameItemPtr& item : items) {
        if (!item) continue;
        eng::GameObject* go = nullptr;
        if (item->qv_itemType == QV_ItemType::Rune) {
            go = runeRef.Instantiate(parent);
            go->transform()->SetLocalPosition({0, 0, 0});
            const auto& catalogue = StaticRuneData::runeData();
            auto row = catalogue.find(item->itemId);
            // a rune item the catalogue lacks still shows a cell, with no main effect
            RuneData rune = row != catalogue.end() ? row->second : RuneData();
            // The default row carries no id of its own, so the item's is copied in: an item with
            // id 7 that is not in the catalogue reaches SetupData as an otherwise default rune
            // with Id 7.
            if (row == catalogue.end()) rune.Id = item->itemId;
            go->GetComponent<RuneBagIcon>()->SetupData(rune, nullptr);
        } else {
            go = itemRef.Instantiate(parent);
            go->transform()->SetLocalPosition({0, 0, 0});
            go->GetComponent<QV_ItemIcon>()->Setup(item, true);
        }
        go->SetActive(true);
    }
    if (title) title->SetText(titleText);
}

void QV_SuperShowItem::PressExit() {
    QV_SoundUtils::PlayCloseMenu();
    if (animations) animations->Play(kCloseClip);
    // Destruction waits 0.2 seconds so the clip can play out. During that time instance() already
    // treats this copy as absent and makes a new one.
    eng::Object::Destroy(gameObject(), kCloseSeconds);
}
