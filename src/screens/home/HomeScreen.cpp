#include "screens/home/HomeScreen.h"

#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "screens/home/HomeTab.h"
#include "screens/home/HomeTopBanner.h"
#include "screens/home/MissionPageLayout.h"
#include "screens/home/UILoginPage.h"
#include "screens/home/landscapes/Landscapes.h"
#include "screens/roots/GameResourceStartManager.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/ScrollRectEx.h"

namespace home_screen {

namespace {

// The pager: a sideways scroll view whose content holds the five pages side by side, each the
// size of the screen, with the missions page in view.
eng::Transform* BuildPager(eng::Transform* parent) {
    eng::RectTransform* view = popup_layout::Stretch("Pager", parent);
    auto* pager = view->gameObject()->AddComponent<ScrollRectEx>();
    pager->SetHorizontal(true);
    pager->SetVertical(false);
    pager->movementType = eng::MovementType::Clamped;
    eng::RectTransform* content = popup_layout::Stretch("Pages", view);
    pager->SetContent(content);
    ScrollRectEx::SetInstance(pager);
    eng::Transform* missions = nullptr;
    for (int page = 0; page < kPageCount; ++page) {
        eng::RectTransform* holder = popup_layout::Stretch(eng::Format("Page{0}", page + 1), content);
        const float left = static_cast<float>(page - kMissionsPage);
        holder->SetAnchors({left, 0}, {left + 1, 1});
        if (page == kMissionsPage) missions = holder;
    }
    return missions;
}

}  // namespace

void Build() {
    RegisterLandscapes();
    eng::GameObject* home = eng::GameObject::Create("Home");
    home->SetActive(false);
    popup_layout::MakeCanvas(*home, 0);
    home->AddComponent<HomeTab>();
    // presses on the home screen's buttons go through the scene's own event system
    eng::GameObject::Create("EventSystem", home->transform())->AddComponent<eng::EventSystem>();

    // back to front: the backdrop, the pager with the missions page, the banner, the selector
    mission_page::BuildBackdrop(popup_layout::Stretch("Backdrop", home->transform()));
    QV_MissionPanel* missions = mission_page::BuildMissionPanel(BuildPager(home->transform()));
    BuildTopBanner(popup_layout::Stretch("TopBanner", home->transform()));
    mission_page::BuildAreaSelector(popup_layout::Stretch("AreaSelector", home->transform()), missions);

    eng::GameObject* start = eng::GameObject::Create("UILoginPage", home->transform());
    auto* loader = eng::GameObject::Create("GameResourceStartManager", start->transform())
                       ->AddComponent<GameResourceStartManager>();
    loader->listOfPrefab = kSharedObjects;
    start->AddComponent<UILoginPage>()->resourceStartManager = loader;
    // every part wakes with its fields set, the start page last
    home->SetActive(true);
}

}  // namespace home_screen
