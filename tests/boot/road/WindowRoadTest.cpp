// The main road autoplayed in the game's window on a virtual display: it plays the stages the
// headless run plays, and pictures the first fight and the first open portal.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "support/ChildProcess.h"
#include "boot/autoplay/RoadRun.h"
#include "support/TestWorld.h"
#include "support/VirtualDisplay.h"

using testing_support::BrivaneProgram;
using testing_support::ChildProcess;
using testing_support::ReadText;
using autoplay::RoadEnd;
using autoplay::RoadMoment;
using autoplay::RoadRun;

namespace {

// The lines the run prints for its stages, in order.
std::vector<std::string> StageLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("stage ", 0) == 0) lines.push_back(line);
    return lines;
}

// How many pixels differ from the picture's first one: a black or cleared frame has none.
int PixelsUnlikeTheFirst(const eng::Texture& shot) {
    const eng::Color32 first = shot.GetPixel(0, 0);
    int unlike = 0;
    for (int y = 0; y < shot.height(); y += 4)
        for (int x = 0; x < shot.width(); x += 4) {
            const eng::Color32 c = shot.GetPixel(x, y);
            if (c.r != first.r || c.g != first.g || c.b != first.b) ++unlike;
        }
    return unlike;
}

}  // namespace

TEST(WindowRoad, PlaysTheFirstStageAsHeadlessAndPicturesTheFightAndThePortal) {
    if (!testing_support::FileExists(testing_support::kXvfbProgram))
        GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
    testing_support::TestWorld tw;  // for its temporary folder
    const auto dir = tw.dataDir();
    auto Command = [&](const std::string& data, std::vector<std::string> extra) {
        std::vector<std::string> argv{BrivaneProgram().string(), "--autoplay",  "--seed", "1", "--stages", "1",
                                      "--data-dir",              (dir / data).string()};
        argv.insert(argv.end(), extra.begin(), extra.end());
        return argv;
    };

    const auto headlessOut = dir / "headless.txt";
    ChildProcess headless(Command("headless", {"--headless"}), {"DISPLAY=", "SDL_VIDEODRIVER=none-at-all"},
                          headlessOut);
    ASSERT_EQ(headless.Wait(std::chrono::seconds(60)), 0) << ReadText(headlessOut);

    testing_support::VirtualDisplay display(dir / "xvfb.txt");
    ASSERT_TRUE(display.ready()) << ReadText(dir / "xvfb.txt");
    const auto shots = dir / "shots";
    const auto windowOut = dir / "window.txt";
    // a small window: the software renderer's cost goes with the pixels
    ChildProcess window(Command("window", {"--shots", shots.string(), "--window-size", "640x360"}),
                        display.Environment(), windowOut);
    ASSERT_EQ(window.Wait(std::chrono::seconds(120)), 0) << ReadText(windowOut);
    const std::string said = ReadText(windowOut);

    // a frame stands for the same time in both, so the seed plays the same stages
    const auto stages = StageLines(said);
    EXPECT_FALSE(stages.empty()) << said;
    EXPECT_EQ(stages, StageLines(ReadText(headlessOut))) << said;

    for (const char* moment : {"fight", "portal"}) {
        SCOPED_TRACE(moment);
        const auto path = shots / (std::string(moment) + ".png");
        EXPECT_NE(said.find("Screenshot written to " + path.string()), std::string::npos) << said;
        const auto shot = eng::LoadImageFile(path);
        ASSERT_TRUE(shot) << said;
        EXPECT_EQ(shot->width(), 640);
        EXPECT_EQ(shot->height(), 360);
        // most of a drawn room differs from its corner's sky
        EXPECT_GT(PixelsUnlikeTheFirst(*shot), shot->width() * shot->height() / 16 / 4);
    }
    // area 1's first stage has no boss: no picture stands in for one
    EXPECT_FALSE(testing_support::FileExists((shots / "boss.png").string()));
}

TEST(RoadRun, CallsOutTheFirstFightThenThePortalOutOfTheClearedRoomOnceEach) {
    struct Called {
        RoadMoment moment;
        autoplay::AutopilotView view;
        int enemiesOnScreen;
        size_t stagesEnded;
    };
    std::vector<Called> called;  // before the world, which may still call out while it goes
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    const RoadRun* playing = nullptr;
    // two cleared rooms, so two portals open: the second must not be called out again
    RoadRun run(tw.world(), tw.host(),
                {.area = 1, .lastStage = 2, .onMoment = [&](RoadMoment moment) {
                     Called c{moment, autoplay::Autopilot::Look(), 0, playing->stages().size()};
                     for (const eng::Vector3& at : c.view.enemies) {
                         const eng::Vector3 p = eng::Camera::main()->WorldToScreenPoint(at);
                         if (p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= eng::Screen::width() &&
                             p.y <= eng::Screen::height())
                             ++c.enemiesOnScreen;
                     }
                     called.push_back(std::move(c));
                 }});
    playing = &run;
    ASSERT_EQ(run.Play(), RoadEnd::LastStage) << run.problem();
    ASSERT_EQ(run.stages().size(), 2u);

    // the home screen, then the area selector on the first locked area, before the run
    ASSERT_GE(called.size(), 2u);
    EXPECT_EQ(called[0].moment, RoadMoment::Home);
    EXPECT_EQ(called[1].moment, RoadMoment::Selector);
    called.erase(called.begin(), called.begin() + 2);
    // the battle interface's pictures (the first fight with coins, and the pause menu the pilot
    // opens for it) come in the second room, whose coins are the first
    std::vector<RoadMoment> hud;
    for (auto it = called.begin(); it != called.end();) {
        if (it->moment == RoadMoment::Hud || it->moment == RoadMoment::Pause) {
            hud.push_back(it->moment);
            it = called.erase(it);
        } else {
            ++it;
        }
    }
    EXPECT_EQ(hud, (std::vector<RoadMoment>{RoadMoment::Hud, RoadMoment::Pause}));
    ASSERT_EQ(called.size(), 2u);  // area 1's first rooms hold no boss
    EXPECT_EQ(called[0].moment, RoadMoment::Fight);
    EXPECT_EQ(called[0].stagesEnded, 0u);
    EXPECT_GT(called[0].enemiesOnScreen, 0);
    EXPECT_FALSE(called[0].view.portal);
    // the door out of the first cleared room, not the start room's, open behind the loading screen
    EXPECT_EQ(called[1].moment, RoadMoment::Portal);
    EXPECT_EQ(called[1].stagesEnded, 1u);
    EXPECT_TRUE(called[1].view.portal);
    EXPECT_TRUE(called[1].view.enemies.empty());
}

// The pictures' run plays what the run without them plays: the pause menu opened and closed for
// its picture leaves the battle where it was, so one seed gives the same stages either way.
TEST(RoadRun, TakingThePicturesChangesNothingInThePlay) {
    auto Play = [](bool pictures) {
        testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
        int moments = 0;
        std::function<void(RoadMoment)> onMoment;
        if (pictures) onMoment = [&moments](RoadMoment) { ++moments; };
        RoadRun run(tw.world(), tw.host(), {.area = 1, .lastStage = 2, .onMoment = onMoment});
        EXPECT_EQ(run.Play(), RoadEnd::LastStage) << run.problem();
        if (pictures) {
            EXPECT_GT(moments, 0);
        }
        std::vector<std::string> lines;
        for (const autoplay::RoadStage& s : run.stages()) {
            std::ostringstream line;
            line << "stage " << s.stage << " room " << s.roomId << ": " << s.killed << " of " << s.spawned.size()
                 << " killed, " << s.coins << " coins, hero " << s.heroHp << "/" << s.heroMaxHp << ", level "
                 << s.battleLevel << ", skills";
            for (int id : s.skillsTaken) line << " " << id;
            lines.push_back(line.str());
        }
        return lines;
    };
    const std::vector<std::string> plain = Play(false);
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(Play(true), plain);
}
