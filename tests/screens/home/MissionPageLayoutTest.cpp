#include "screens/home/MissionPageLayout.h"

#include <gtest/gtest.h>

#include "screens/home/MissionPageWorld.h"
#include "support/LayoutFit.h"

namespace {

using testing_support::MissionPageWorld;
using testing_support::ReachAreas;

struct Box {
    float left, bottom, right, top;
};

Box BoxOf(const eng::Transform* transform) {
    const auto* rect = dynamic_cast<const eng::RectTransform*>(transform);
    EXPECT_TRUE(rect);
    const auto corners = rect->GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

bool Inside(const Box& inner, const Box& outer) {
    constexpr float kSlack = 0.5f;
    return inner.left >= outer.left - kSlack && inner.right <= outer.right + kSlack &&
           inner.bottom >= outer.bottom - kSlack && inner.top <= outer.top + kSlack;
}

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// Every shown widget lies on the screen with readable text, in a landscape and a portrait window.
void CheckShown(const eng::Transform* node, const Box& screen, std::vector<std::string>& faults) {
    if (!node->gameObject()->activeInHierarchy()) return;
    if (const auto* label = node->gameObject()->GetComponent<FontPro>()) {
        if (label->text().empty()) faults.push_back(node->gameObject()->name() + " has no text");
        if (!Inside(BoxOf(node), screen)) faults.push_back(node->gameObject()->name() + " leaves the screen");
    }
    if (node->gameObject()->GetComponent<eng::Button>() && !Inside(BoxOf(node), screen)) {
        faults.push_back(node->gameObject()->name() + " leaves the screen");
    }
    for (int i = 0; i < node->childCount(); ++i) CheckShown(node->GetChild(i), screen, faults);
}

TEST(MissionPageLayout, FitsALandscapeAndAPortraitWindow) {
    struct Case {
        const char* name;
        int width;
        int height;
    };
    for (Case c : {Case{"Landscape", 1280, 720}, Case{"WideLandscape", 1920, 1080}, Case{"Portrait", 720, 1280}}) {
        SCOPED_TRACE(c.name);
        MissionPageWorld home;
        eng::Screen::SetResolution(c.width, c.height);
        ReachAreas(home.profile(), 5);
        home.page->Init();
        home.tw().RunFrames(2);
        const Box screen = BoxOf(home.page->transform()->parent()->parent());
        std::vector<std::string> faults;
        CheckShown(home.page->transform(), screen, faults);
        EXPECT_TRUE(Overlap(BoxOf(home.page->StartButton->transform()), screen));
        EXPECT_FALSE(Overlap(BoxOf(home.page->StartButton->transform()), BoxOf(home.page->DarkModeBtn->transform())));
        EXPECT_FALSE(Overlap(BoxOf(home.page->StartButton->transform()), BoxOf(home.page->currentAreaId->transform())));

        home.page->OnClickAreaBackground();
        home.selector->ClickNext();  // a locked area, with its lock text
        home.tw().RunFrames(1);
        CheckShown(home.selector->transform(), screen, faults);
        const Box card = BoxOf(home.selector->LockedLandscapeImage1->transform()->parent());
        EXPECT_TRUE(Inside(card, screen));
        for (const eng::Handle<eng::GameObject>& step : {home.selector->prevButton, home.selector->nextButton}) {
            EXPECT_FALSE(Overlap(BoxOf(step->transform()), BoxOf(home.selector->selectButton->transform())));
        }
        for (const std::string& fault : faults) ADD_FAILURE() << fault;
    }
}

// The page's entry buttons and status panels are there for their rules: those a new player has
// not reached are hidden, the doors no progress rule covers are shown.
TEST(MissionPageLayout, TheEntryButtonsAndStatusPanelsArePresentAndHidden) {
    MissionPageWorld home;
    const std::vector<eng::GameObject*> hidden = {
        home.page->EventBtn.get(),          home.page->LuckyWalkBtn.get(),
        home.page->RaidBtn->gameObject(),   home.page->TB_OpeningGroup.get(),
        home.page->OfflineReward->gameObject()};
    for (eng::GameObject* object : hidden) {
        ASSERT_TRUE(object);
        SCOPED_TRACE(object->name());
        EXPECT_FALSE(object->activeSelf());
    }
    // a new player outside the regional edition is offered the social log-in, and a new
    // account's first days are the newcomers' event week; the towers, the settings, the battle
    // pass and the ranking follow no progress
    const std::vector<eng::GameObject*> shown = {home.page->Facebook_Btn.get(), home.page->EventWeek_Btn.get(),
                                                 home.page->Tower_Btn->gameObject(),
                                                 home.page->SideB_Setting_Btn->gameObject(),
                                                 home.page->BP_Rect->gameObject(), home.page->Ranking_Btn->gameObject()};
    for (eng::GameObject* object : shown) {
        ASSERT_TRUE(object);
        SCOPED_TRACE(object->name());
        EXPECT_TRUE(object->activeSelf());
    }
    EXPECT_EQ(home.page->Dot_Point.size(), 8u);
    EXPECT_EQ(home.page->Dot_Green.size(), 8u);
    EXPECT_TRUE(home.page->RaidBtn->Obj2);
    EXPECT_TRUE(home.page->RaidBtn->FontPro2);
}

// With every status panel shown, each lies on the screen with its labels and keeps clear of the
// area plate, the start button and the other panels, in a landscape and a portrait window.
TEST(MissionPageLayout, TheStatusPanelsFitBesideTheAreaAndTheStart) {
    struct Case {
        const char* name;
        int width;
        int height;
    };
    for (Case c : {Case{"Landscape", 1280, 720}, Case{"WideLandscape", 1920, 1080}, Case{"Portrait", 720, 1280},
                   Case{"TallPortrait", 1080, 2340}}) {
        SCOPED_TRACE(c.name);
        MissionPageWorld home;
        eng::Screen::SetResolution(c.width, c.height);
        home.page->Init();
        home.page->BP_Rect->gameObject()->SetActive(true);
        home.page->DrawTreasureBoxBtn->SetActive(true);
        home.page->Ranking_Btn->gameObject()->SetActive(true);
        home.tw().RunFrames(2);
        const Box screen = BoxOf(home.page->transform()->parent()->parent());
        std::vector<std::string> faults;
        CheckShown(home.page->transform(), screen, faults);
        const std::vector<const eng::Transform*> panels = {
            home.page->BP_Rect.get(), home.page->DrawTreasureBoxBtn->transform(), home.page->Ranking_Btn.get(),
            home.page->Dot_Point[0]->parent(), home.page->StartButton->transform(),
            home.page->currentAreaId->transform()->parent()};
        for (size_t a = 0; a < panels.size(); ++a) {
            EXPECT_TRUE(Inside(BoxOf(panels[a]), screen)) << panels[a]->gameObject()->name();
            for (size_t b = a + 1; b < panels.size(); ++b) {
                EXPECT_FALSE(Overlap(BoxOf(panels[a]), BoxOf(panels[b])))
                    << panels[a]->gameObject()->name() << " and " << panels[b]->gameObject()->name();
            }
        }
        for (const std::string& fault : faults) ADD_FAILURE() << fault;
    }
}

// With every door shown, each lies on the screen with a caption from the text table and keeps
// clear of the other doors, the area plate, the reach dots, the start button, the dark toggle
// and the status panels, in landscape and upright windows.
TEST(MissionPageLayout, TheDoorsFitAroundTheStartAndAlongTheEdges) {
    for (eng::Vector2 window : testing_support::kTallFitWindows) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        MissionPageWorld home(true);
        eng::Screen::SetResolution(static_cast<int>(window.x), static_cast<int>(window.y));
        ReachAreas(home.profile(), 5);
        home.page->Init();
        std::vector<const eng::Transform*> doors;
        for (const char* name : QV_MissionPanel::kDoorNames) {
            for (eng::Transform* t : home.page->gameObject()->GetComponentsInChildren<eng::Transform>(true)) {
                if (t->gameObject()->name() != name) continue;
                t->gameObject()->SetActive(true);
                doors.push_back(t);
            }
        }
        ASSERT_EQ(doors.size(), QV_MissionPanel::kDoorNames.size());
        home.page->DarkModeBtn->SetActive(true);
        home.page->BP_Rect->gameObject()->SetActive(true);
        home.page->DrawTreasureBoxBtn->SetActive(true);
        home.page->Ranking_Btn->gameObject()->SetActive(true);
        home.tw().RunFrames(2);
        const Box screen = BoxOf(home.page->transform()->parent()->parent());
        std::vector<std::string> faults;
        CheckShown(home.page->transform(), screen, faults);
        for (FontPro* label : home.page->gameObject()->GetComponentsInChildren<FontPro>(false)) {
            if (label->text().find("<Er:") != std::string::npos)
                faults.push_back(label->gameObject()->name() + " reads no text: " + label->text());
        }
        const std::vector<const eng::Transform*> others = {
            home.page->BP_Rect.get(), home.page->DrawTreasureBoxBtn->transform(), home.page->Ranking_Btn.get(),
            home.page->Dot_Point[0]->parent(), home.page->StartButton->transform(),
            home.page->currentAreaId->transform()->parent(), home.page->DarkModeBtn->transform()};
        for (size_t a = 0; a < doors.size(); ++a) {
            const std::string name = doors[a]->gameObject()->name();
            EXPECT_TRUE(Inside(BoxOf(doors[a]), screen)) << name;
            for (const eng::Transform* other : others) {
                EXPECT_FALSE(Overlap(BoxOf(doors[a]), BoxOf(other))) << name << " and " << other->gameObject()->name();
            }
            for (size_t b = a + 1; b < doors.size(); ++b) {
                // a locked face lies on its own door's place
                if (doors[b]->parent() == doors[a]->parent()) continue;
                EXPECT_FALSE(Overlap(BoxOf(doors[a]), BoxOf(doors[b])))
                    << name << " and " << doors[b]->gameObject()->name();
            }
        }
        for (const std::string& fault : faults) ADD_FAILURE() << fault;
    }
}

// Only the doors shown take a place: a door the player has not reached leaves no gap, and the
// door after it moves up into its place.
TEST(MissionPageLayout, TheShownDoorsStandTogether) {
    MissionPageWorld home;
    eng::Screen::SetResolution(1280, 720);
    home.tw().RunFrames(2);
    ASSERT_FALSE(home.page->RaidBtn->gameObject()->activeSelf());
    const eng::Transform* maze = nullptr;
    for (eng::Transform* t : home.page->gameObject()->GetComponentsInChildren<eng::Transform>(true)) {
        if (t->gameObject()->name() == "Maze_Btn") maze = t;
    }
    ASSERT_TRUE(maze);
    const Box first = BoxOf(maze);
    ReachAreas(home.profile(), 2);
    home.page->Setup();
    home.tw().RunFrames(2);
    const Box raid = BoxOf(home.page->RaidBtn->transform());
    EXPECT_FLOAT_EQ(raid.left, first.left);
    EXPECT_FLOAT_EQ(raid.top, first.top);
    EXPECT_NE(BoxOf(maze).left, first.left) << "the maze door moved on to the next place";
}

// The backdrop's controller takes the start's and the pager's triggers.
TEST(MissionPageLayout, TheBackdropControllerTakesFastAndThePageTriggers) {
    MissionPageWorld home;
    eng::Animator* animator = home.backdrop->AniController.get();
    ASSERT_TRUE(animator);
    for (const char* trigger : {"Fast", "1", "2", "3", "4", "5"}) {
        SCOPED_TRACE(trigger);
        animator->SetTrigger(trigger);
        home.tw().RunFrames(2);
        const std::string expected = std::string(trigger) == "Fast" ? "Fast" : std::string("Page") + trigger;
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(expected));
    }
    EXPECT_FALSE(home.tw().log().Contains("parameter", eng::LogLevel::Warning));
}

}  // namespace
