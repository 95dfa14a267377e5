#include "boot/autoplay/HomeTour.h"

#include <chrono>

#include "platform/ui/RectTransform.h"
#include "screens/home/HomeTab.h"
#include "screens/pages/QV_AchievementDailyMissionManager.h"
#include "screens/pages/QV_EquipmentPanel.h"
#include "screens/pages/QV_PetIcon.h"
#include "screens/pages/QV_PetPage.h"
#include "screens/pages/QV_PopupItemEquip.h"
#include "screens/shop/QV_BuyChest.h"
#include "screens/shop/QV_ShopPanel.h"
#include "screens/ui/QV_ItemIcon.h"

namespace autoplay {

namespace {

// A move between pages takes 0.3 s; the page is pictured once it has settled.
constexpr float kPageSettle = 0.6f;
// A swipe across this share of the pager, over this long: past the snap's 0.15 of a page.
constexpr float kSwipeShare = 0.4f;
constexpr float kSwipeSeconds = 0.3f;
// The chest's draw clip plays 1.5 s.
constexpr float kDrawSeconds = 4.0f;

const char* const kPageNames[] = {"shop", "equipment", "missions", "talents", "achievements"};

eng::GameObject* ObjectOf(const eng::Component* c) { return c ? c->gameObject() : nullptr; }

bool Why(TourContext& c, std::string why) {
    c.why = std::move(why);
    return false;
}

// The page the pager has come to rest on, or -1 while it has none.
bool OnPage(int page) {
    const HomeTab* tab = HomeTab::Instance();
    return tab && tab->CurrentPos() == page;
}

bool TapTab(TourContext& c, int page) {
    eng::GameObject* button = eng::GameObject::Find(eng::Format("Tab{0}", page + 1));
    if (!c.run.Press(button, eng::Format("tab of the {0} page", kPageNames[page]).c_str())) return false;
    if (!c.run.RunUntil([page] { return OnPage(page); }, 2.0f))
        return Why(c, eng::Format("the pager stayed on page {0}", HomeTab::Instance() ? HomeTab::Instance()->CurrentPos() : -1));
    c.run.RunUntil([] { return false; }, kPageSettle);
    return true;
}

// A finger's swipe across the pager: toward the next page (the content goes left) or the one before.
bool Swipe(TourContext& c, int to) {
    HomeTab* tab = HomeTab::Instance();
    auto* view = tab && tab->MotherScroll ? eng::RectTransform::Of(tab->MotherScroll->transform()) : nullptr;
    if (!view) return Why(c, "the home screen has no pager");
    const int from = tab->CurrentPos();
    const eng::Rect r = view->screenRect();
    const float y = r.y + r.height * 0.5f;
    const float reach = r.width * kSwipeShare;
    const float middle = r.x + r.width * 0.5f;
    const bool next = to > from;
    c.run.Drag({middle + (next ? reach : -reach) * 0.5f, y}, {middle + (next ? -reach : reach) * 0.5f, y}, kSwipeSeconds);
    if (!c.run.RunUntil([to] { return OnPage(to); }, 2.0f))
        return Why(c, eng::Format("the swipe from page {0} left the pager on page {1}", from, tab->CurrentPos()));
    c.run.RunUntil([] { return false; }, kPageSettle);
    return true;
}

QV_BuyChest* DrawPage() {
    for (QV_BuyChest* page : eng::World::Get().FindObjectsOfType<QV_BuyChest>())
        if (page->isActiveAndEnabled()) return page;
    return nullptr;
}

std::vector<TourGoal> HomePages() {
    std::vector<TourGoal> goals;
    // every tab by tapping, the missions page last, each page pictured
    for (int page : {0, 1, 3, 4, 2})
        goals.push_back({eng::Format("tap the {0} tab", kPageNames[page]), 3.0f, [page](TourContext& c) {
                             if (!TapTab(c, page)) return false;
                             c.picture(eng::Format("page{0}", page));
                             return true;
                         }});
    // every page by swiping, from the missions page out to each end
    for (int page : {3, 4, 3, 2, 1, 0})
        goals.push_back({eng::Format("swipe to the {0} page", kPageNames[page]), 3.0f,
                         [page](TourContext& c) { return Swipe(c, page); }});
    goals.push_back({"draw the free black chest and close its page", 10.0f, [](TourContext& c) {
                         if (!OnPage(0) && !TapTab(c, 0)) return false;
                         QV_ShopPanel* shop = QV_ShopPanel::Instance();
                         if (!shop) return Why(c, "the shop page is not there");
                         if (!c.run.Press(ObjectOf(shop->blackBoxButton.get()), "black chest's button")) return false;
                         if (!c.run.RunUntil([] { return DrawPage() && DrawPage()->exitButton &&
                                                          DrawPage()->exitButton->IsInteractable(); },
                                             kDrawSeconds))
                             return Why(c, "no draw page showed the item won");
                         if (!c.run.Press(ObjectOf(DrawPage()->exitButton.get()), "draw page's exit")) return false;
                         if (!c.run.RunUntil([] { return !DrawPage() && OnPage(0); }, 2.0f))
                             return Why(c, "the draw page stayed, or the pager left the shop");
                         return true;
                     }});
    goals.push_back({"tap a piece of gear and equip it", 6.0f, [](TourContext& c) {
                         if (!TapTab(c, 1)) return false;
                         QV_EquipmentPanel* page = QV_EquipmentPanel::Instance();
                         if (!page || page->oneList.empty() || !page->oneList.front())
                             return Why(c, "the equipment page lists no unworn gear");
                         QV_ItemIcon* cell = page->oneList.front();
                         const GameItemPtr piece = cell->GetCache();
                         if (!c.run.Press(ObjectOf(cell->TheBtn), "gear cell")) return false;
                         if (!c.run.RunUntil([] { return QV_PopupItemEquip::IsOpen(); }, 2.0f))
                             return Why(c, "the gear popup did not open");
                         c.picture("gear-popup");
                         c.run.RunUntil([] { return false; }, 0.1f);
                         QV_PopupItemEquip* popup = QV_PopupItemEquip::instance();
                         if (!c.run.Press(ObjectOf(popup->equipButton), "gear popup's Equip")) return false;
                         // a ring asks which ring slot: the first
                         if (page->ringChoiceOpen() && !c.run.Press(ObjectOf(page->ring1Button), "first ring slot"))
                             return false;
                         if (!c.run.RunUntil(
                                 [page, piece] {
                                     for (QV_ItemIcon* left : page->oneList)
                                         if (left && left->GetCache() == piece) return false;
                                     return !QV_PopupItemEquip::IsOpen();
                                 },
                                 2.0f))
                             return Why(c, "the piece stayed among the unworn gear");
                         return true;
                     }});
    goals.push_back({"open a pet's page", 6.0f, [](TourContext& c) {
                         if (!OnPage(1) && !TapTab(c, 1)) return false;
                         QV_EquipmentPanel* page = QV_EquipmentPanel::Instance();
                         if (!page || !c.run.Press(ObjectOf(page->petBtn), "pets button")) return false;
                         if (page->petList.empty() || !page->petList.front())
                             return Why(c, "the pets list is empty");
                         if (!c.run.Press(ObjectOf(page->petList.front()->button), "pet cell")) return false;
                         if (!c.run.RunUntil([] { return QV_PetPage::IsOpen(); }, 2.0f))
                             return Why(c, "the pet's page did not open");
                         c.picture("pet-page");
                         c.run.RunUntil([] { return false; }, 0.1f);
                         if (!c.run.Press(ObjectOf(QV_PetPage::instance()->closeButton), "pet page's close")) return false;
                         return c.run.RunUntil([] { return !QV_PetPage::IsOpen(); }, 2.0f) ||
                                Why(c, "the pet's page stayed open");
                     }});
    goals.push_back({"open the daily missions tab", 4.0f, [](TourContext& c) {
                         if (!TapTab(c, 4)) return false;
                         QV_AchievementDailyMissionManager* tabs = QV_AchievementDailyMissionManager::instance();
                         if (!tabs) return Why(c, "the achievements page has no tabs");
                         // from the achievements' own tab to the daily one, as a player looking round
                         if (!c.run.Press(ObjectOf(tabs->achievementTab.get()), "achievements tab")) return false;
                         if (tabs->DailyShown()) return Why(c, "the achievements tab left the daily list shown");
                         if (!c.run.Press(ObjectOf(tabs->dailyTab.get()), "daily missions tab")) return false;
                         return tabs->DailyShown() || Why(c, "the daily list is not shown");
                     }});
    return goals;
}

struct NamedTour {
    const char* name;
    std::vector<TourGoal> (*goals)();
};

constexpr NamedTour kTours[] = {{"home-pages", HomePages}};

}  // namespace

std::vector<std::string> TourNames() {
    std::vector<std::string> names;
    for (const NamedTour& tour : kTours) names.emplace_back(tour.name);
    return names;
}

std::optional<std::vector<TourGoal>> TourGoals(const std::string& name) {
    for (const NamedTour& tour : kTours)
        if (name == tour.name) return tour.goals();
    return std::nullopt;
}

std::vector<TourLine> PlayTour(RoadRun& run, const std::vector<TourGoal>& goals,
                               const std::function<void(const std::string&)>& picture,
                               const std::function<void(const TourLine&)>& onLine) {
    std::vector<TourLine> lines;
    const auto Record = [&](TourLine line) {
        if (onLine) onLine(line);
        lines.push_back(std::move(line));
    };
    {
        const auto started = std::chrono::steady_clock::now();
        const float simulated = run.simulatedSeconds();
        TourLine launch{.goal = "home screen"};
        launch.reached = run.Launch();
        if (!launch.reached) launch.why = run.problem();
        launch.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        launch.simulatedSeconds = run.simulatedSeconds() - simulated;
        const bool home = launch.reached;
        Record(std::move(launch));
        if (!home) return lines;
    }
    for (const TourGoal& goal : goals) {
        const auto started = std::chrono::steady_clock::now();
        const float simulated = run.simulatedSeconds();
        TourContext context{.run = run, .picture = picture, .why = {}};
        TourLine line{.goal = goal.name};
        line.reached = goal.reach && goal.reach(context);
        line.simulatedSeconds = run.simulatedSeconds() - simulated;
        if (line.reached && line.simulatedSeconds > goal.seconds) {
            line.reached = false;
            context.why = eng::Format("took {0} s of its {1}", line.simulatedSeconds, goal.seconds);
        }
        if (!line.reached) line.why = !context.why.empty() ? context.why : run.problem();
        line.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        Record(std::move(line));
    }
    return lines;
}

}  // namespace autoplay
