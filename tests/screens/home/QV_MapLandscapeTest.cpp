#include "screens/home/QV_MapLandscape.h"

#include <gtest/gtest.h>

#include "battle/session/BattleManager.h"
#include "screens/home/MissionPageWorld.h"

namespace {

using testing_support::MissionPageWorld;

int ErrorsContaining(const eng::CaptureSink& log, const std::string& text) {
    int count = 0;
    for (const eng::LogRecord& record : log.Records()) {
        if (record.level == eng::LogLevel::Error && record.message.find(text) != std::string::npos) ++count;
    }
    return count;
}

// A landscape that cannot be loaded leaves the one shown in place, and says which path is
// missing once however often it is asked for.
TEST(QVMapLandscape, AMissingLandscapeKeepsThePreviousOneAndIsLoggedOnce) {
    struct Case {
        const char* name;
        bool registerTemplate;
        bool registerSprite;
        const char* logged;
    };
    const Case cases[] = {
        {"NoTemplate", false, true, "\"Maps/Landscape_800015\" has no object template"},
        {"NoPicture", true, false, "\"Maps/Landscape_800016\" has no picture"},
    };
    int area = 15;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionPageWorld home;
        const std::string path = QV_MapLandscape::LandscapePath(area, false);
        if (c.registerTemplate) eng::Resources::RegisterTemplate(path, [](eng::GameObject&) {});
        if (c.registerSprite) eng::Sprites::Register(path, eng::Sprites::Placeholder(eng::Color::white(), "x", 8));
        ASSERT_TRUE(home.backdrop->InitLand(4));
        eng::Handle<eng::GameObject> shown = home.backdrop->currentLandscape;
        EXPECT_FALSE(home.backdrop->InitLand(area));
        EXPECT_FALSE(home.backdrop->InitLand(area));
        home.tw().RunFrames(1);
        EXPECT_TRUE(shown);
        EXPECT_EQ(home.backdrop->currentLandscape.get(), shown.get());
        EXPECT_EQ(home.backdrop->currentArea, 4);
        EXPECT_EQ(home.backdrop->landscapeImage1->sprite(), "Maps/Landscape_800004");
        EXPECT_EQ(ErrorsContaining(home.tw().log(), c.logged), 1);
        ++area;
    }
}

// One landscape at a time, on the layer only the backdrop's camera sees.
TEST(QVMapLandscape, ShowsOneLandscapeAtATimeOnItsOwnLayer) {
    MissionPageWorld home;
    for (int area : {2, 7, 7, 3}) home.backdrop->InitLand(area);
    home.tw().RunFrames(1);
    eng::Transform* folder = home.backdrop->landscape3DFolder->transform();
    int copies = 0;
    for (int i = 0; i < folder->childCount(); ++i) {
        if (folder->GetChild(i)->name().rfind("Landscape_", 0) == 0) ++copies;
    }
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(home.ShownLandscape(), "Landscape_800003");
    EXPECT_EQ(home.backdrop->currentLandscape->layer(), QV_MapLandscape::LandscapeLayer());
    EXPECT_FALSE(home.backdrop->force);
}

// Shown again, the backdrop reloads its area in the mode now set.
TEST(QVMapLandscape, ShownAgainItReloadsItsAreaInTheCurrentMode) {
    MissionPageWorld home;
    home.backdrop->InitLand(2);
    home.backdrop->gameObject()->SetActive(false);
    BattleManager::isDarkMode = true;
    home.backdrop->gameObject()->SetActive(true);
    EXPECT_EQ(home.backdrop->landscapeImage1->sprite(), "Maps/Dark/Landscape_800002");
    EXPECT_EQ(home.backdrop->currentArea, 2);
}

// The backdrop's scene object is left: no instance until the next home scene makes one, and
// its 3D folder goes with it.
TEST(QVMapLandscape, LeavingTheBackdropClearsTheInstanceAndItsFolder) {
    MissionPageWorld home;
    eng::Handle<eng::GameObject> folder = home.backdrop->landscape3DFolder;
    EXPECT_EQ(QV_MapLandscape::instance, home.backdrop);
    eng::Object::Destroy(home.backdrop->gameObject());
    home.tw().RunFrames(1);
    EXPECT_EQ(QV_MapLandscape::instance, nullptr);
    EXPECT_FALSE(folder);
}

}  // namespace
