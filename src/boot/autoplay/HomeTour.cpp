#include "boot/autoplay/HomeTour.h"

#include <chrono>
#include <string_view>

#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "data/content/StaticDrawTreasureData.h"
#include "data/profile/QV_TimeUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/types/SceneNames.h"
#include "screens/battle_ui/QV_FailedResult.h"
#include "screens/home/HomeTab.h"
#include "screens/home/QV_BattlePassPage.h"
#include "screens/home/QV_DrawTreasureBox.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/home/QV_ReachReward.h"
#include "screens/home/QV_SimRankingPage.h"
#include "screens/home/VersioningCheck.h"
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


// ---- the start-of-home checks: each opening from a profile set up as a player would have it ----

constexpr float kOpeningSeconds = 8.0f;
// A popup's opening clip and a press's answer; a greeting that comes next comes within this.
constexpr float kGreetingWait = 1.5f;
// What a player presses to put a greeting or a page away, the paying choice first.
const char* const kDismissNames[] = {"Collect", "Like", "Rate", "Close"};

eng::Transform* RootOf(eng::Transform* t) {
    while (t && t->parent()) t = t->parent();
    return t;
}

std::string PopupName(eng::Transform* t) {
    std::string name = RootOf(t)->gameObject()->name();
    if (const auto clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
    return name;
}

eng::Transform* FindUnder(eng::Transform* root, std::string_view name) {
    if (root->gameObject()->name() == name) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (eng::Transform* found = FindUnder(root->GetChild(i), name)) return found;
    return nullptr;
}

// Whether a press at the middle of the button lands on it.
bool OnTop(eng::Button& button) {
    auto* rect = eng::RectTransform::Of(button.transform());
    eng::EventSystem* events = eng::EventSystem::current();
    if (!rect || !events) return false;
    const eng::Rect r = rect->screenRect();
    const std::vector<eng::RaycastResult> hits = events->RaycastAll({r.x + r.width / 2, r.y + r.height / 2});
    if (hits.empty() || !hits.front().gameObject) return false;
    for (eng::Transform* t = hits.front().gameObject->transform(); t; t = t->parent())
        if (t == button.transform()) return true;
    return false;
}

// The button that puts away the popup on top, outside the home screen itself; none when no
// popup is open.
eng::Button* DismissButton() {
    eng::Transform* home = QV_MissionPanel::instance ? RootOf(QV_MissionPanel::instance->transform()) : nullptr;
    for (const char* name : kDismissNames) {
        for (eng::Button* button : eng::World::Get().FindObjectsOfType<eng::Button>()) {
            if (button->gameObject()->name() != name || !button->isActiveAndEnabled() || !button->IsInteractable())
                continue;
            if (RootOf(button->transform()) == home) continue;
            if (OnTop(*button)) return button;
        }
    }
    return nullptr;
}

// Puts away each popup as it comes until none has come for a while, naming each in `seen`; a
// picture is taken of a popup the first time its name is in `pictures`.
bool DismissAll(TourContext& c, std::vector<std::string>& seen,
                const std::vector<std::pair<std::string, std::string>>& pictures = {}) {
    for (int presses = 0; presses < 30; ++presses) {
        eng::Button* button = nullptr;
        c.run.RunUntil([&] { return (button = DismissButton()) != nullptr; }, kGreetingWait);
        if (!button) return true;
        const std::string popup = PopupName(button->transform());
        if (seen.empty() || seen.back() != popup) {
            seen.push_back(popup);
            for (const auto& [shown, picture] : pictures) {
                if (popup.find(shown) == std::string::npos) continue;
                c.picture(picture);
                c.run.RunUntil([] { return false; }, 0.1f);
            }
        }
        if (!c.run.Press(button->gameObject(), (popup + "'s " + button->gameObject()->name()).c_str())) return false;
    }
    return Why(c, "popups kept coming: " + (seen.empty() ? std::string("none") : seen.back()));
}

bool HomeChecked() {
    return eng::SceneManager::GetActiveScene().name == kHomeSceneName && QV_MissionPanel::instance &&
           VersioningCheck::instance && VersioningCheck::instance->checked;
}

// The player comes home again (as from a run) and the checks of the opening run.
bool Reopen(TourContext& c) {
    eng::SceneManager::LoadScene(kHomeSceneName);
    c.run.RunUntil([] { return !HomeChecked(); }, 2.0f);
    if (!c.run.RunUntil(HomeChecked, kOpeningSeconds)) return Why(c, "the home screen's checks did not run to their end");
    return true;
}

bool Saw(TourContext& c, const std::vector<std::string>& seen, const std::vector<std::string>& wanted) {
    std::string list;
    for (const std::string& s : seen) list += (list.empty() ? "" : ", ") + s;
    for (const std::string& w : wanted) {
        bool found = false;
        for (const std::string& s : seen) found = found || s.find(w) != std::string::npos;
        if (!found) return Why(c, eng::Format("no {0} came (came: {1})", w, list.empty() ? "nothing" : list));
    }
    return true;
}

UserProfile& Profile() { return *SaveDataManager::GetProfile(); }

int64_t Ago(int days, int hours = 0) {
    return QV_TimeUtils::GetTimeNow().ticks - days * kTicksPerDay - hours * kTicksPerHour;
}

// A player past the intro, with an old account and the event notice of the day seen, so that
// only what the opening's own fixture sets greets them.
void SettledPlayer() {
    UserProfile& p = Profile();
    p.userIntroStep = std::max(p.userIntroStep, 9);
    p.userCreateAccountTime = Ago(400);
    p.userLastLoginTime = Ago(0, 1);
    p.isPopupedEventWeek = true;
    p.NextEventWeekEndDate = QV_TimeUtils::GetTimeNow().AddDays(1).ticks;
    p.saveResume = nullptr;
}

bool Opening(TourContext& c, const std::vector<std::string>& wanted,
             const std::vector<std::pair<std::string, std::string>>& pictures = {}) {
    if (!Reopen(c)) return false;
    std::vector<std::string> seen;
    if (!DismissAll(c, seen, pictures)) return false;
    return Saw(c, seen, wanted);
}

// Opens a status panel's page by its button, pictures it and closes it.
bool PanelPage(TourContext& c, eng::GameObject* panel, const char* what, bool (*open)(), const char* picture) {
    if (!c.run.Press(panel, what)) return false;
    if (!c.run.RunUntil(open, 2.0f)) return Why(c, eng::Format("the {0} opened no page", what));
    c.run.RunUntil([] { return false; }, 0.4f);
    c.picture(picture);
    c.run.RunUntil([] { return false; }, 0.1f);
    std::vector<std::string> seen;
    if (!DismissAll(c, seen)) return false;
    return !open() || Why(c, eng::Format("the page of the {0} stayed open", what));
}

int RareBox() {
    for (const auto& [id, box] : StaticDrawTreasureData::treasureBoxData())
        if (box.rarity == RarityType::Rare) return id;
    return 0;
}

std::vector<TourGoal> HomeChecks() {
    std::vector<TourGoal> goals;
    goals.push_back({"area 1 just cleared: the raid unlock, then the rating", 20.0f, [](TourContext& c) {
                         SettledPlayer();
                         UserProfile& p = Profile();
                         p.userMissionData[1] = QV_MissionPanel::MAXSTAGE;
                         p.userMissionData.try_emplace(2, 0);
                         QV_FailedResult::RaiseNewAreaFlags(1);
                         return Opening(c, {"PopupUnlock_Raid", "RateMsg"},
                                        {{"PopupUnlock_Raid", "unlock-raid"}, {"RateMsg", "rate"}});
                     }});
    goals.push_back({"seven days away: the welcome-back pack", 12.0f, [](TourContext& c) {
                         SettledPlayer();
                         Profile().userLastLoginTime = Ago(7, 1);
                         return Opening(c, {"BackGamePack"});
                     }});
    goals.push_back({"an event week running: its notice, then its page", 12.0f, [](TourContext& c) {
                         SettledPlayer();
                         UserProfile& p = Profile();
                         p.userCreateAccountTime = Ago(3);
                         p.isPopupedEventWeek = false;
                         p.NextEventWeekEndDate = 0;
                         return Opening(c, {"SuperMsg", "EventWeek"});
                     }});
    goals.push_back({"a treasure box half open: its panel counts down and opens its page", 12.0f, [](TourContext& c) {
                         SettledPlayer();
                         const int box = RareBox();
                         if (!box) return Why(c, "the box table has no rare box");
                         Profile().treasureBoxSlot[0] = SaveTreasureBoxClass{box, Ago(0, 2)};
                         if (!Opening(c, {})) return false;
                         QV_MissionPanel* page = QV_MissionPanel::instance;
                         if (!page->TB_OpeningGroup || !page->TB_OpeningGroup->activeInHierarchy())
                             return Why(c, "the treasure panel shows no box opening");
                         return PanelPage(c, page->DrawTreasureBoxBtn.get(), "treasure box panel",
                                          [] { return QV_DrawTreasureBox::IsOpen(); }, "treasure");
                     }});
    goals.push_back({"four areas reached: the missions page with its doors", 12.0f, [](TourContext& c) {
                         SettledPlayer();
                         UserProfile& p = Profile();
                         for (int area = 1; area <= 4; ++area)
                             p.userMissionData[area] = area < 4 ? QV_MissionPanel::MAXSTAGE : 0;
                         if (!Opening(c, {})) return false;
                         c.run.RunUntil([] { return false; }, 0.4f);
                         c.picture("missions-doors");
                         c.run.RunUntil([] { return false; }, 0.1f);
                         return true;
                     }});
    goals.push_back({"every door shown opens its page, which closes", 60.0f, [](TourContext& c) {
                         QV_MissionPanel* page = QV_MissionPanel::instance;
                         if (!page) return Why(c, "there is no missions page");
                         int tapped = 0;
                         for (const char* name : QV_MissionPanel::kDoorNames) {
                             // the maze and fishing doors leave for maps of modes still to come
                             if (std::string_view(name) == "Maze_Btn" || std::string_view(name) == "FishGame_Btn") continue;
                             eng::Transform* door = FindUnder(page->transform(), name);
                             if (!door || !door->gameObject()->activeInHierarchy()) continue;
                             if (!c.run.Press(door->gameObject(), (std::string(name) + " door").c_str())) return false;
                             ++tapped;
                             std::vector<std::string> seen;
                             if (!DismissAll(c, seen)) return false;
                             if (!c.run.RunUntil([] { return !DismissButton() && QV_MissionPanel::instance &&
                                                             QV_MissionPanel::instance->ChangeSceneTouchScreen &&
                                                             QV_MissionPanel::instance->ChangeSceneTouchScreen->gameObject()->activeInHierarchy(); },
                                                 3.0f))
                                 return Why(c, eng::Format("the missions page did not come back after the {0} door", name));
                         }
                         return tapped > 0 || Why(c, "no door is shown");
                     }});
    goals.push_back({"the battle pass panel opens its page", 6.0f, [](TourContext& c) {
                         QV_MissionPanel* page = QV_MissionPanel::instance;
                         return page && PanelPage(c, page->BP_Rect ? page->BP_Rect->gameObject() : nullptr,
                                                  "battle pass panel", [] { return QV_BattlePassPage::IsOpen(); },
                                                  "battlepass");
                     }});
    goals.push_back({"the ranking button opens the ranking", 6.0f, [](TourContext& c) {
                         QV_MissionPanel* page = QV_MissionPanel::instance;
                         return page && PanelPage(c, page->Ranking_Btn ? page->Ranking_Btn->gameObject() : nullptr,
                                                  "ranking button", [] { return QV_SimRankingPage::IsOpen(); },
                                                  "ranking");
                     }});
    goals.push_back({"the reach gift opens the reach reward", 6.0f, [](TourContext& c) {
                         QV_MissionPanel* page = QV_MissionPanel::instance;
                         return page && PanelPage(c, page->Gift_Progress ? page->Gift_Progress->gameObject() : nullptr,
                                                  "reach gift", [] { return QV_ReachReward::IsOpen(); }, "reach");
                     }});
    return goals;
}

struct NamedTour {
    const char* name;
    std::vector<TourGoal> (*goals)();
};

constexpr NamedTour kTours[] = {{"home-pages", HomePages}, {"home-checks", HomeChecks}};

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
