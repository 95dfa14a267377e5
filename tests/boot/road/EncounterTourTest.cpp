// The stand-in player's encounter tour, headless: runs from the home screen, each from a seed of
// its own, until the devil, the merchant and the old master have each stood in a cleared room and
// had their popups answered with the pointer; a hurt hero, resumed before area 1's second-to-last
// room, meets the master healer at its end and answers it; and a saved game holding retired hero
// scrolls, loaded back, offers their conversion, which is pressed. Every goal within its time, no
// error in the log, each run booked by its own mode, and the profile saved and read back equal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "boot/autoplay/RoadRun.h"
#include "data/profile/StaticHelper.h"
#include "screens/pages/QV_BBB_Popup.h"
#include "support/TestWorld.h"
#include "support/TourPlay.h"

namespace {

const autoplay::RoadEncounter* Met(const autoplay::RoadRun& run, const std::string& kind) {
    const auto& met = run.encounters();
    const auto it = std::find_if(met.begin(), met.end(), [&](const autoplay::RoadEncounter& e) { return e.kind == kind; });
    return it == met.end() ? nullptr : &*it;
}

TEST(EncounterTour, EachEncounterIsMetAndAnsweredAndTheRetiredScrollsAreConverted) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    autoplay::RoadRun run(tw.world(), tw.host(), {});
    autoplay::TourRecord record;
    const std::vector<std::string> pictures = testing_support::PlayTourReachingEveryGoal(tw, run, "encounters", &record);
    EXPECT_EQ(pictures, (std::vector<std::string>{"hero-scrolls"}));

    // each character met in the area its rule allows, and answered with something other than
    // a wait for the popup to time out
    struct Case {
        const char* kind;
        int area;
    };
    for (const Case& want : {Case{"trader", 1}, Case{"merchant", 1}, Case{"old master", 2}}) {
        SCOPED_TRACE(want.kind);
        const autoplay::RoadEncounter* met = Met(run, want.kind);
        ASSERT_NE(met, nullptr) << "never met";
        EXPECT_GE(met->area, want.area);
        EXPECT_NE(met->stage % 5, 0) << "a rest or boss room has no encounter of this kind";
        EXPECT_FALSE(met->taken.empty());
    }
    const autoplay::RoadEncounter* master = Met(run, "old master");
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->area, 2) << "the old master comes from the second area on";

    // the master healer at the end of area 1's second-to-last room, to the hurt hero that fought
    // it, and its heal taken
    const autoplay::RoadEncounter* healer = Met(run, "master healer");
    ASSERT_NE(healer, nullptr) << "never met";
    EXPECT_EQ(healer->area, 1);
    EXPECT_EQ(healer->stage, 39);
    EXPECT_EQ(healer->taken, "heal for a video");
    const auto hurt = std::find_if(run.stages().begin(), run.stages().end(),
                                   [](const autoplay::RoadStage& s) { return s.area == 1 && s.stage == 39; });
    ASSERT_NE(hurt, run.stages().end());
    EXPECT_GT(hurt->killed, 0) << "the room was fought out";

    // the conversion left no retired scroll in the bag, and the record saw its popup's template
    const UserWarrior* hero = StaticHelper::GetCurrentWarrior();
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(hero->warriorItemSlot.contains(QV_BBB_Popup::kRetiredScroll));
    EXPECT_TRUE(record.entered().Has(autoplay::EntryKind::Template, QV_BBB_Popup::kTemplatePath));
    for (const char* encounter : {"QVProject/Battle/BattleBonus_Devil", "QVProject/Battle/BattleBonus_Merchant",
                                  "QVProject/Battle/BattleBonus_Master", "QVProject/Battle/BattleBonus_MasterHeal"})
        EXPECT_TRUE(record.entered().Has(autoplay::EntryKind::Template, encounter)) << encounter;
    testing_support::ExpectProfileReloadsEqual(tw);
}

}  // namespace
