/*
 * Assembles the home screen's object tree in code. Build makes an inactive root, hangs the
 * backdrop, pager, banner, area selector, start page and update check under it, and switches it on
 * at the end. BuildPager lays out the five page holders, has each page built into its own, and
 * fills the fields of the HomeTab that later drives the paging. The tab bar comes last: it stores
 * its badges in that HomeTab and sends its clicks to ClickTab.
 */
#include "screens/home/HomeScreen.h"

#include <array>
#include <memory>

#include "data/text/GameLanguageManager.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "screens/home/HomeTab.h"
#include "screens/home/HomeTopBanner.h"
#include "screens/home/MissionPageLayout.h"
#include "screens/pages/QV_AchievementDailyMissionManager.h"
#include "screens/home/UILoginPage.h"
#include "screens/home/VersioningCheck.h"
#include "screens/pages/AchievementPageLayout.h"
#include "screens/pages/QV_EquipmentPanel.h"
#include "screens/shop/QV_ShopPanel.h"
#include "screens/skills/QV_SkillTreeUpgrade.h"
#include "screens/home/landscapes/Landscapes.h"
#include "screens/roots/GameResourceStartManager.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/ScrollRectEx.h"

namespace home_screen {

namespace {

namespace pl = popup_layout;

// One tab button: the page it opens, counted from 0, the text id of its title and its background
// colour.
struct TabRow {
    int page;
    int titleId;
    eng::Color color;
};
constexpr TabRow kTabs[kPageCount] = {
    {0, kTabTitleIds[0], {0.85f, 0.55f, 0.2f, 1}},
    {1, kTabTitleIds[1], {0.3f, 0.55f, 0.85f, 1}},
    {2, kTabTitleIds[2], {0.35f, 0.7f, 0.35f, 1}},
    {3, kTabTitleIds[3], {0.6f, 0.4f, 0.8f, 1}},
    {4, kTabTitleIds[4], {0.8f, 0.35f, 0.4f, 1}},
};

// Builds the pager's state machine: one state per page, each reachable from any state by a trigger
// named after the page counted from 1. HomeTab fires these names as page index plus one, so index
// 2 fires "3" and leads to "Page3".
std::shared_ptr<eng::AnimatorController> PagerController() {
    auto controller = std::make_shared<eng::AnimatorController>("HomeTab");
    auto& base = controller->AddLayer("Base Layer");
    base.AddState("Page3");
    for (int page = 1; page <= kPageCount; ++page) {
        const std::string trigger = std::to_string(page);
        const std::string state = "Page" + trigger;
        controller->AddParameter(trigger, eng::AnimatorControllerParameterType::Trigger);
        // Page3 was already added ahead of the loop, so it must not be added a second time.
        if (!base.FindState(state)) base.AddState(state);
        // Firing the trigger of the page already shown does not restart its state.
        base.AddAnyStateTransition(state).If(trigger).CanTransitionToSelf(false);
    }
    return controller;
}

// The first vertical list a page holds, or none.
eng::ScrollRect* ListOf(eng::Transform* holder, int index = 0) {
    // Counts only lists that scroll vertically and not sideways, hidden ones included, in the
    // order the search returns them. Index 0 is the first match and index 1 the second; too few
    // matches give null.
    int seen = 0;
    for (eng::ScrollRect* list : holder->gameObject()->GetComponentsInChildren<eng::ScrollRect>(true)) {
        if (!list->vertical() || list->horizontal()) continue;
        if (seen++ == index) return list;
    }
    return nullptr;
}

// The skill wheel made into its holder, stretched over it.
void BuildSkillPage(eng::Transform* holder) {
    QV_SkillTreeUpgrade* wheel = QV_SkillTreeUpgrade::Create(holder);
    // Without a wheel the holder simply stays empty; HomeTab's skill page operations check for a
    // missing wheel too.
    if (!wheel) return;
    if (auto* rect = dynamic_cast<eng::RectTransform*>(wheel->transform())) {
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
}

// The five tab buttons along the bottom edge, each with its badge.
void BuildTabBar(HomeTab* tab, eng::Transform* parent) {
    eng::RectTransform* bar = pl::Stretch(kTabBarName, parent);
    bar->SetAnchors({0, 0}, {1, 0});
    // With the pivot on the bottom edge, the bar's height grows upwards from the screen's edge.
    bar->SetPivot({0.5f, 0});
    bar->SetSizeDelta({0, kTabBarHeight});
    bar->SetAnchoredPosition({0, 0});
    pl::AddImage(bar, {0.08f, 0.09f, 0.14f, 0.95f});
    // The click listeners hold a handle and not a bare pointer, so a press after the HomeTab is
    // gone does nothing.
    eng::Handle<HomeTab> self = tab;
    for (const TabRow& row : kTabs) {
        // Each cell takes a fifth of the bar: page 2 runs from 0.4 to 0.6 of its width, less the
        // small margins set below.
        const float left = static_cast<float>(row.page) / kPageCount;
        eng::RectTransform* cell = pl::Stretch(eng::Format("Tab{0}", row.page + 1), bar);
        cell->SetAnchors({left, 0}, {left + 1.0f / kPageCount, 1});
        cell->SetOffsetMin({4, 6});
        cell->SetOffsetMax({-4, -6});
        eng::Button* button = pl::AddButton(cell, row.color);
        const int page = row.page;
        button->onClick.AddListener([self, page] {
            if (self) self->ClickTab(page);
        });
        eng::RectTransform* label = pl::Stretch("Title", cell);
        label->SetOffsetMin({2, 4});
        label->SetOffsetMax({-2, -4});
        eng::Text* title = pl::AddText(label, 20, eng::TextAnchor::MiddleCenter);
        title->SetText(GameLanguageManager::GetStringById(row.titleId));
        eng::RectTransform* badge = pl::Place("Notice", cell, {1, 1}, {-12, -12}, {20, 20});
        pl::AddImage(badge, {0.95f, 0.2f, 0.2f, 1});
        // Badges start hidden; HomeTab's NoticeSet methods show them through LowerNotice.
        badge->gameObject()->SetActive(false);
        tab->LowerNotice[row.page] = badge->gameObject();
    }
}

}  // namespace

// Expects to be called under an inactive parent, as Build does: HomeTab's Awake reads MotherScroll
// and equipmentScroll, which are filled only further down.
HomeTab* BuildPager(eng::Transform* parent) {
    eng::RectTransform* root = pl::Stretch("Pager", parent);
    auto* pager = root->gameObject()->AddComponent<ScrollRectEx>();
    pager->SetHorizontal(true);
    pager->SetVertical(false);
    pager->movementType = eng::MovementType::Clamped;
    eng::RectTransform* view = pl::Stretch("PagerView", root);
    // Lifts the view's lower edge by the bar's height, so that the pages end where the tab bar
    // begins.
    view->SetOffsetMin({0, kTabBarHeight});
    pager->SetViewport(view);
    // until the pager measures its page width, the content spans five view widths by anchors
    eng::RectTransform* content = pl::Stretch("Pages", view);
    // From -2 to 3 is five view widths. Page 2 covers 0.4 to 0.6 of that, which is 0 to 1 of the
    // view, so the missions page is the one in sight.
    content->SetAnchors({-2, 0}, {3, 1});
    pager->SetContent(content);
    ScrollRectEx::SetInstance(pager);

    auto* tab = root->gameObject()->AddComponent<HomeTab>();
    tab->MotherScroll = pager;
    tab->scalingScroll = content;
    tab->superReference = view;
    tab->AniController = root->gameObject()->AddComponent<eng::Animator>(PagerController());

    // The holders are kept by page index, so that the panels, the lists and the HomeTab fields
    // below all refer to the same five objects.
    std::array<eng::RectTransform*, kPageCount> holders{};
    for (int page = 0; page < kPageCount; ++page) {
        eng::RectTransform* holder = pl::Stretch(eng::Format("Page{0}", page + 1), content);
        const float left = static_cast<float>(page) / kPageCount;
        holder->SetAnchors({left, 0}, {left + 1.0f / kPageCount, 1});
        holders[page] = holder;
    }
    tab->ShopPanel = holders[HomeTab::kShopPage];
    tab->equipmentPanel = holders[HomeTab::kEquipmentPage];
    tab->MissionPanelHolder = holders[HomeTab::kMissionsPage];
    tab->SkillTreePanel = holders[HomeTab::kSkillPage];
    tab->DungeonPanel = holders[HomeTab::kAchievementPage];

    QV_ShopPanel::Build(holders[HomeTab::kShopPage]);
    QV_EquipmentPanel::Build(holders[HomeTab::kEquipmentPage]);
    QV_MissionPanel* missions = mission_page::BuildMissionPanel(holders[HomeTab::kMissionsPage]);
    tab->MissionPanel = missions;
    BuildSkillPage(holders[HomeTab::kSkillPage]);
    achievement_page::Build(holders[HomeTab::kAchievementPage]);

    // The lists can be searched for only now, after the pages have been built into their holders.
    for (int page = 0; page < kPageCount; ++page) tab->OtherScrollRect[page] = ListOf(holders[page]);
    // The achievements page has two lists, so the daily one gets a slot of its own besides the
    // page's slot.
    tab->OtherScrollRect[HomeTab::kDailyList] = ListOf(holders[HomeTab::kAchievementPage], 1);
    // When the manager exists, its own two fields replace the lists found by search order, so the
    // result does not depend on how the page is arranged.
    if (auto* tabs = QV_AchievementDailyMissionManager::instance()) {
        tab->OtherScrollRect[HomeTab::kAchievementPage] = tabs->achievementList;
        tab->OtherScrollRect[HomeTab::kDailyList] = tabs->dailyList;
    }
    // Taken after the lists are found; HomeTab's Awake gives this one to the pager as its first
    // nested list.
    tab->equipmentScroll = tab->OtherScrollRect[HomeTab::kEquipmentPage];

    BuildTabBar(tab, root);
    return tab;
}

void Build() {
    RegisterLandscapes();
    // the pages write their labels as they are built, before the start page sets the language up:
    // the table of the language in force is read first (a later change of language reads it anew)
    if (GameLanguageManager::languageMap.empty()) GameLanguageManager::InitText();
    eng::GameObject* home = eng::GameObject::Create("Home");
    // Inactive while the children are made, so that none of them wakes before the code below has
    // filled its fields.
    home->SetActive(false);
    popup_layout::MakeCanvas(*home, 0);
    // presses on the home screen's buttons go through the scene's own event system
    eng::GameObject::Create("EventSystem", home->transform())->AddComponent<eng::EventSystem>();

    // back to front: the backdrop, the pager with the missions page, the banner, the selector
    mission_page::BuildBackdrop(popup_layout::Stretch("Backdrop", home->transform()));
    // The area selector below needs the missions panel, so the pager has to be built before it.
    QV_MissionPanel* missions = BuildPager(home->transform())->MissionPanel.get();
    BuildTopBanner(popup_layout::Stretch("TopBanner", home->transform()));
    mission_page::BuildAreaSelector(popup_layout::Stretch("AreaSelector", home->transform()), missions);

    eng::GameObject* start = eng::GameObject::Create("UILoginPage", home->transform());
    // The loader is a child of the start page's object and gets its list before the page is given
    // a reference to it.
    auto* loader = eng::GameObject::Create("GameResourceStartManager", start->transform())
                       ->AddComponent<GameResourceStartManager>();
    loader->listOfPrefab = kSharedObjects;
    start->AddComponent<UILoginPage>()->resourceStartManager = loader;
    // the greeting of each opening waits for the start page's ready flag
    eng::GameObject* checks = eng::GameObject::Create("VersioningCheck", home->transform());
    checks->AddComponent<VersioningCheck>()->GoUpdatePopup =
        VersioningCheck::BuildUpdateNotice(popup_layout::Stretch("UpdateNotice", home->transform()));
    // every part wakes with its fields set, the start page last
    home->SetActive(true);
}

}  // namespace home_screen
