/*
 * Checks the page that offers an interrupted run: what it shows of the snapshot, and what its two
 * answers do. ShowPage fills the captions and day or dark parts from the profile's snapshot, and a
 * first frame then hides the missions page and sets the backdrop picture. ClosePage drops the run
 * by deleting the snapshot from profile and store; ContinueMission keeps it and hands over to the
 * start page through the static resume flag. Whichever answer comes first wins, since the page
 * lingers briefly while closing. ResumeWorld prepares the snapshot and the picture files.
 */
#include "screens/battle_ui/ResumeMissionManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "battle/session/MapManager.h"
#include "data/profile/MyJsonConverter.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/text/FontPro.h"
#include "data/text/GameLanguageManager.h"
#include "data/types/OffLineSaveResumeClass.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/home/QV_MapLandscape.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/home/UILoginPage.h"
#include "screens/roots/GameResourceStartManager.h"
#include "support/LayoutFit.h"
#include "support/ProfileWorld.h"

namespace {

std::string Text(int id) { return GameLanguageManager::GetStringById(id); }

// A profile whose snapshot is also in its store entry, as the start page finds it, with the
// home screen's missions page and backdrop in place.
struct ResumeWorld {
    testing_support::ProfileWorld pw;
    testing_support::TestWorld& tw = pw.tw;
    QV_MissionPanel* missions = eng::GameObject::Create("Missions")->AddComponent<QV_MissionPanel>();
    QV_MapLandscape* landscape = eng::GameObject::Create("Landscape")->AddComponent<QV_MapLandscape>();

    // the page's own object stands for its interface, so that hiding shows on it
    ResumeWorld() { missions->ui = missions->gameObject(); }

    // The snapshot goes into the profile and into the store, because dropping a run has to clear
    // both. A failed save ends only this function, as a fatal assertion does in GoogleTest, so the
    // test records the failure but carries on.
    void Keep(const OffLineSaveResumeClass& snapshot) {
        pw.profile->saveResume = std::make_shared<OffLineSaveResumeClass>(snapshot);
        const auto& entry = SaveDataManager::storeSettings().resume;
        ASSERT_EQ(SaveDataManager::Store().SaveString(entry.name, MyJsonConverter::ClassToJson(snapshot).Print(),
                                                      entry.password),
                  eng::StoreStatus::Ok);
    }
    bool EntryExists() { return SaveDataManager::Store().Exists(SaveDataManager::storeSettings().resume.name); }

    // An assets folder of this world holding the backdrop pictures named, besides the texts.
    void Pictures(std::initializer_list<const char*> paths) {
        // The shipped folder is read before assetsPath is replaced below, since the text table is
        // copied from there.
        const std::filesystem::path shipped = tw.world().app().assetsPath;
        const std::filesystem::path root = tw.dataDir() / "assets";
        std::filesystem::create_directories(root / "QVProjectText");
        // Without this copy the new folder would have no English texts. The copy fails if the
        // target exists, so Pictures can be called just once in a world.
        std::filesystem::copy_file(shipped / "QVProjectText/GameText_EN.txt", root / "QVProjectText/GameText_EN.txt");
        for (const char* path : paths) {
            std::filesystem::create_directories((root / path).parent_path());
            // The content is no real image. The tests compare the path the page has chosen, so it
            // is enough that the file exists.
            std::ofstream(root / (std::string(path) + ".png"), std::ios::binary) << "picture";
        }
        tw.world().app().assetsPath = root;
        // Refresh has to follow the change of folder, so that lookups work from the new one.
        eng::Resources::Refresh();
    }
};

OffLineSaveResumeClass Snapshot(int area, int session, bool dark, MultiPlayMode mode = MultiPlayMode::None) {
    OffLineSaveResumeClass snapshot;
    snapshot.Area = area;
    snapshot.SessionId = session;
    snapshot.isDarkMode = dark;
    snapshot.CurrentGameMode = mode;
    snapshot.currentHp = 100;
    snapshot.MaxHp = 100;
    return snapshot;
}

// Looks at the part's own switch, not at its parents, so it tells which caption the page selected
// even if something above it is hidden.
bool Shown(const eng::Component* part) { return part && part->gameObject()->activeSelf(); }

TEST(ResumeMissionManager, ShowPageWithoutASnapshotKeepsTheTemplateTexts) {
    ResumeWorld w;
    ResumeMissionManager* page = ResumeMissionManager::instance();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ResumeMissionManager::instance(), page);
    // An area set by hand as a marker: with no snapshot to take an area from, ShowPage must leave
    // the 6 alone.
    w.landscape->currentArea = 6;
    page->ShowPage();
    EXPECT_EQ(page->areaTxt->text(), "");
    EXPECT_EQ(page->floorTxt->text(), "");
    // The tower caption already has its text while hidden, and the area caption is shown but
    // empty. That is the page as built, before a run fills it.
    EXPECT_EQ(page->unlimitedTxt->text(), Text(ResumeMissionManager::kTowerTextId));
    EXPECT_TRUE(Shown(page->areaTxt.get()));
    EXPECT_FALSE(Shown(page->darkAreaTxt.get()));
    EXPECT_FALSE(Shown(page->unlimitedTxt.get()));
    EXPECT_TRUE(page->bg->activeSelf());
    EXPECT_FALSE(page->darkBg->activeSelf());
    EXPECT_EQ(w.landscape->currentArea, 6);
    // the first frame hides the missions page below and leaves the picture empty
    w.tw.RunFrames(1);
    EXPECT_FALSE(w.missions->gameObject()->activeSelf());
    EXPECT_EQ(page->landscapeImage1->sprite(), "");
}

struct SnapshotCase {
    const char* name;
    OffLineSaveResumeClass snapshot;
    const char* picture;  // the backdrop the page shows
    bool areaShown, darkShown, towerShown;
    int captionId;  // of the label shown, followed by the area except on the tower's
};

// GoogleTest finds this function by the type of its argument and prints the case name on a
// failure, instead of the bytes of the struct.
void PrintTo(const SnapshotCase& c, std::ostream* os) { *os << c.name; }

class ResumeMissionManagerSnapshot : public testing::TestWithParam<SnapshotCase> {};

TEST_P(ResumeMissionManagerSnapshot, ShowPageNamesTheRunAndItsStageOverItsBackdrop) {
    const SnapshotCase& c = GetParam();
    ResumeWorld w;
    // The pictures of all three cases are present each time, so choosing the wrong folder or area
    // gives another valid path and not just an empty one.
    w.Pictures({"Maps/Landscape_800003", "Maps/Dark/Landscape_800002", "Maps/Landscape_800001"});
    w.Keep(c.snapshot);
    ResumeMissionManager* page = ResumeMissionManager::instance();
    page->ShowPage();
    // The picture is set in the page's first frame and not by ShowPage, so the frame must run
    // before the checks on it.
    w.tw.RunFrames(1);

    EXPECT_EQ(page->floorTxt->text(), std::to_string(c.snapshot.SessionId));
    EXPECT_EQ(Shown(page->areaTxt.get()), c.areaShown);
    EXPECT_EQ(Shown(page->darkAreaTxt.get()), c.darkShown);
    EXPECT_EQ(Shown(page->unlimitedTxt.get()), c.towerShown);
    const FontPro* shown = c.darkShown    ? page->darkAreaTxt.get()
                           : c.towerShown ? page->unlimitedTxt.get()
                                          : page->areaTxt.get();
    // The area follows the caption after a space, so area 3 reads as the caption and then 3. The
    // tower's caption stands alone, although its snapshot also has an area.
    const std::string area = c.towerShown ? "" : " " + std::to_string(c.snapshot.Area);
    EXPECT_EQ(shown->text(), Text(c.captionId) + area);
    if (c.towerShown) {
        EXPECT_EQ(page->areaTxt->text(), "");
    }
    EXPECT_EQ(page->bg->activeSelf(), !c.snapshot.isDarkMode);
    EXPECT_EQ(page->particle->activeSelf(), !c.snapshot.isDarkMode);
    EXPECT_EQ(page->darkBg->activeSelf(), c.snapshot.isDarkMode);
    EXPECT_EQ(page->darkParticle->activeSelf(), c.snapshot.isDarkMode);
    EXPECT_EQ(page->landscapeImage1->sprite(), c.picture);
    // White leaves the picture untinted. When no picture is found, the colour must be something
    // else, as the missing picture test checks.
    EXPECT_EQ(page->landscapeImage1->color(), eng::Color::white());
    // The backdrop behind the page takes over the run's area too, in contrast to the visit without
    // a snapshot.
    EXPECT_EQ(w.landscape->currentArea, c.snapshot.Area);
}

INSTANTIATE_TEST_SUITE_P(
    Snapshots, ResumeMissionManagerSnapshot,
    testing::Values(
        SnapshotCase{"NormalArea", Snapshot(3, 12, false), "Maps/Landscape_800003", true, false, false,
                     ResumeMissionManager::kAreaTextId},
        SnapshotCase{"DarkArea", Snapshot(2, 5, true), "Maps/Dark/Landscape_800002", false, true, false,
                     ResumeMissionManager::kDarkAreaTextId},
        SnapshotCase{"Tower", Snapshot(1, 7, false, MultiPlayMode::UnlimitedTower), "Maps/Landscape_800001", false,
                     false, true, ResumeMissionManager::kTowerTextId}),
    [](const testing::TestParamInfo<SnapshotCase>& info) { return std::string(info.param.name); });

TEST(ResumeMissionManager, AMissingBackdropPictureLeavesThePictureEmptyAndIsToldOnce) {
    ResumeWorld w;
    // an assets folder without the backdrop pictures
    w.Pictures({});
    // Area 9 in dark mode asks for Maps/Dark/Landscape_800009, which the empty folder does not
    // have.
    w.Keep(Snapshot(9, 4, true));
    // the page of a home screen with no backdrop either
    eng::Object::DestroyImmediate(w.landscape->gameObject());
    // Two visits with two separate pages: the first is destroyed and a frame is run before the
    // second is made. Telling it once therefore needs a memory that outlives a page.
    for (int visit = 0; visit < 2; ++visit) {
        ResumeMissionManager* page = ResumeMissionManager::instance();
        page->ShowPage();
        w.tw.RunFrames(1);
        EXPECT_EQ(page->landscapeImage1->sprite(), "");
        // the frame stays dark rather than a blank white card
        EXPECT_NE(page->landscapeImage1->color(), eng::Color::white());
        EXPECT_TRUE(Shown(page->darkAreaTxt.get()));
        eng::Object::Destroy(page->gameObject());
        w.tw.RunFrames(1);
    }
    // Contains can only say that the warning was given, so the records are counted to show that
    // the second visit did not repeat it.
    int told = 0;
    for (const eng::LogRecord& record : w.tw.log().Records())
        if (record.message.find("no backdrop picture Maps/Dark/Landscape_800009") != std::string::npos) ++told;
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(w.tw.log().Contains("no backdrop picture Maps/Dark/Landscape_800009", eng::LogLevel::Warning));
}

TEST(ResumeMissionManager, DroppingTheRunDeletesItsSnapshotAndBringsTheMissionsPageBack) {
    ResumeWorld w;
    w.Keep(Snapshot(3, 12, false));
    ASSERT_TRUE(w.EntryExists());
    ResumeMissionManager* page = ResumeMissionManager::instance();
    page->ShowPage();
    // The missions page is hidden by this frame. Without it, finding the page visible after the
    // drop would prove nothing.
    w.tw.RunFrames(1);
    ASSERT_FALSE(w.missions->gameObject()->activeSelf());
    eng::Handle<ResumeMissionManager> live = page;

    // The snapshot must be gone from both places, and the missions page back, as soon as this
    // returns, while the page itself is still closing.
    page->ClosePage();
    EXPECT_EQ(w.pw.profile->saveResume, nullptr);
    EXPECT_FALSE(w.EntryExists());
    EXPECT_TRUE(w.missions->gameObject()->activeSelf());
    // a late press on continue while the page closes starts nothing
    auto* login = eng::GameObject::Create("Login")->AddComponent<UILoginPage>();
    (void)login;
    // The flag is static and may hold a value from earlier, so it is cleared before the late
    // press. A start page exists by now, so if nothing starts, the reason is that the page is
    // closing.
    MapManager::isResumeMission = false;
    page->ContinueMission();
    EXPECT_FALSE(MapManager::isResumeMission);
    EXPECT_FALSE(w.tw.log().Contains("cannot be continued yet"));

    // The page is still there after 0.3 s and gone after 0.4 s. The handle is used because it
    // turns false once the page is destroyed, where a plain pointer would dangle.
    w.tw.RunSeconds(0.3f);
    EXPECT_TRUE(live);
    w.tw.RunSeconds(0.1f);
    EXPECT_FALSE(live);
    // the next visit finds nothing to offer
    w.tw.RunSeconds(1.0f);
    // Loading again afterwards must find nothing, so the dropped run cannot return from the store.
    EXPECT_EQ(MapManager::LoadData(), nullptr);
}

TEST(ResumeMissionManager, ContinueHandsTheRunToTheStartPage) {
    ResumeWorld w;
    w.Keep(Snapshot(3, 12, false));
    auto* loader = eng::GameObject::Create("Loader")->AddComponent<GameResourceStartManager>();
    // With its prefab list emptied, the loader has none to go through, and the test can stay with
    // the handover itself.
    loader->listOfPrefab.clear();
    eng::GameObject::Create("Login")->AddComponent<UILoginPage>()->resourceStartManager = loader;
    ResumeMissionManager* page = ResumeMissionManager::instance();
    page->ShowPage();
    w.tw.RunFrames(1);
    eng::Handle<ResumeMissionManager> live = page;
    MapManager::isResumeMission = false;

    page->ContinueMission();
    EXPECT_TRUE(MapManager::isResumeMission);
    EXPECT_TRUE(page->closing());
    // a press on drop while the page closes keeps the snapshot the continued run restores from
    page->ClosePage();
    // The mirror of the late continue: once the run is being continued, a drop must not delete the
    // snapshot from the profile or the store, since the run is restored from it.
    EXPECT_NE(w.pw.profile->saveResume, nullptr);
    EXPECT_TRUE(w.EntryExists());
    w.tw.RunSeconds(0.4f);
    EXPECT_FALSE(live);
}

TEST(ResumeMissionManager, ContinueWithoutAStartPageIsToldAndTheSnapshotKept) {
    ResumeWorld w;
    w.Keep(Snapshot(3, 12, false));
    ResumeMissionManager* page = ResumeMissionManager::instance();
    // No start page has been made in this world, so the handover has nowhere to go. The error must
    // be logged and the snapshot kept, which leaves the run there to be continued another time.
    page->ContinueMission();
    EXPECT_TRUE(w.tw.log().Contains("no start page is open", eng::LogLevel::Error));
    EXPECT_NE(w.pw.profile->saveResume, nullptr);
    EXPECT_TRUE(w.EntryExists());
}

// Every text of the page is a text of the table, and every part of it lies inside the window,
// landscape or portrait.
TEST(ResumeMissionManager, ThePageIsReadableAndFitsLandscapeAndPortraitWindows) {
    testing_support::InEachFitWindow([](testing_support::TestWorld& tw, eng::Vector2 window) {
        ResumeMissionManager* page = ResumeMissionManager::instance();
        // The page is measured without a snapshot and without ShowPage, so this covers the layout
        // and texts it is built with. One frame runs before measuring.
        tw.RunFrames(1);
        const int texts = testing_support::ExpectLabelsReadableInside(*page->gameObject(), window);
        EXPECT_GE(texts, 7);
        // The button's caption is a Text somewhere below it, so it is looked up through the
        // children and compared with the table's entry for that action.
        EXPECT_EQ(page->continueButton->gameObject()->GetComponentInChildren<eng::Text>()->text(),
                  Text(ResumeMissionManager::kContinueTextId));
        EXPECT_EQ(page->dropButton->gameObject()->GetComponentInChildren<eng::Text>()->text(),
                  Text(ResumeMissionManager::kDropTextId));
    });
}

}  // namespace
