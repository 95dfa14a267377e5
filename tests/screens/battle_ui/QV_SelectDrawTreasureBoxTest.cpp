/*
 * Checks the choice of treasure boxes offered for a number of stars: which boxes can be drawn, how
 * they are shown, and where the pick is stored. BoxPool is tested alone with scripted rolls; the
 * other tests open the choice with SetupData, which fills the offered list and its boxes, and then
 * pick through a box or ChooseBox. A pick ends in the profile's treasure slots, numbered 0 to 3,
 * and full slots are met both before opening and after it. ChoiceWorld supplies the profile, the
 * texts and a fixed area.
 */
#include "screens/battle_ui/QV_SelectDrawTreasureBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/session/BattleManager.h"
#include "data/text/GameLanguageManager.h"
#include "platform/ui/Text.h"
#include "screens/ui/QV_MiddleJumpNotice.h"
#include "support/LayoutFit.h"
#include "support/ProfileWorld.h"

namespace {

using Choice = QV_SelectDrawTreasureBox;

// The next whole draw of 0 to 3 gives `value`.
void ScriptRoll(testing_support::TestWorld& tw, int value) { tw.random().Push((value + 0.5) / 4.0); }

// Tiers are numbered from 1 while the table starts at 0, hence the minus one. The ids are joined
// in the order given, and the pool comparison depends on that order.
std::vector<int> Tiers(std::initializer_list<int> tiers) {
    std::vector<int> ids;
    for (int tier : tiers) ids.insert(ids.end(), Choice::kTierBoxes[tier - 1].begin(), Choice::kTierBoxes[tier - 1].end());
    return ids;
}

// The cases pin down one rule: a chance tier joins the pool when its roll is not above the area.
// With no star or one star, a single roll decides the next tier; with two or three, each of the
// next two tiers has its own roll. At two stars and area 2, rolls 3 and 2 miss tier 3 but add tier
// 4.
TEST(QVSelectDrawTreasureBox, ThePoolGrowsWithTheStarsAndWithRollsOfTheArea) {
    struct Case {
        const char* name;
        int stars, area;
        std::vector<int> rolls;
        std::vector<int> pool;
    };
    const Case cases[] = {
        {"no star, area 0 meets a roll of 0", 0, 0, {0}, Tiers({1, 2})},
        {"no star, area 0 misses a roll of 1", 0, 0, {1}, Tiers({1})},
        {"one star, area 1 meets a roll of 1", 1, 1, {1}, Tiers({1, 2, 3})},
        {"one star, area 1 misses a roll of 2", 1, 1, {2}, Tiers({1, 2})},
        {"two stars: the second roll is its own", 2, 2, {3, 2}, Tiers({1, 2, 4})},
        {"two stars, area 3 meets both", 2, 3, {3, 3}, Tiers({1, 2, 3, 4})},
        {"three stars: tier 5 without tier 4", 3, 1, {2, 0}, Tiers({1, 2, 3, 5})},
        {"three stars, area 0 misses both", 3, 0, {1, 1}, Tiers({1, 2, 3})},
        {"three stars, area 4 meets every roll", 3, 4, {3, 3}, Tiers({1, 2, 3, 4, 5})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld tw;
        BattleManager::missionFloorNumber = c.area;
        // A roll is pushed as the middle of its quarter: 2 becomes 2.5 / 4 = 0.625, which scales
        // back to 2.5 and is cut to 2. Staying off the borders keeps rounding from giving a
        // neighbouring roll.
        for (int roll : c.rolls) ScriptRoll(tw, roll);
        EXPECT_EQ(Choice::BoxPool(c.stars), c.pool);
        EXPECT_EQ(tw.random().pending(), 0u) << "one roll per chance tier, no more";
    }
}

struct ChoiceWorld {
    testing_support::ProfileWorld pw;
    testing_support::TestWorld& tw = pw.tw;
    // The profile and the world are references into pw, so pw has to stay declared before them.
    UserProfile& profile = *pw.profile;

    ChoiceWorld() {
        GameLanguageManager::InitText();
        BattleManager::missionFloorNumber = 2;
    }
    // Gives an empty string when there is no notice or it has no label, so a missing message fails
    // the comparison instead of crashing.
    std::string Notice() {
        QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::Find();
        return notice && notice->TheMsg ? notice->TheMsg->text() : "";
    }
};

TEST(QVSelectDrawTreasureBox, ItShowsOneBoxMoreThanTheStarsEachNamedAndDrawnFromThePool) {
    for (int stars = 0; stars <= 3; ++stars) {
        SCOPED_TRACE(stars);
        ChoiceWorld w;
        Choice* choice = Choice::instance();
        choice->SetupData(stars);
        std::string title = GameLanguageManager::GetStringById(Choice::kTitleText);
        // The lengths 6 and 7 are those of the two markers. If the table's title lacked one, find
        // would give npos and replace would throw, failing the test. Two stars fill in 2 and then
        // 3.
        title.replace(title.find("<STAR>"), 6, std::to_string(stars));
        title.replace(title.find("<VALUE>"), 7, std::to_string(stars + 1));
        EXPECT_EQ(choice->title->text(), title);
        ASSERT_EQ(choice->offered.size(), static_cast<size_t>(stars + 1));
        const std::vector<int> everyTier = Tiers({1, 2, 3, 4, 5});
        for (int i = 0; i < Choice::kBoxCount; ++i) {
            SCOPED_TRACE(i);
            SuperBoxData* box = choice->boxs[i].get();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->gameObject()->activeSelf(), i <= stars);
            // The offered list has just stars + 1 entries, so the hidden boxes must be skipped
            // before it is indexed.
            if (i > stars) continue;
            const SaveTreasureBoxClass& offered = choice->offered[i];
            // a box of a tier the stars give for sure, or one of the two above by a roll
            const int tier = static_cast<int>(std::find(everyTier.begin(), everyTier.end(), offered.id) - everyTier.begin()) / 5 + 1;
            // The tier comes from the id's place in the joined list, taking five ids to a tier:
            // place 7 gives 7 / 5 + 1 = 2. An id that is not found gets the list's length as its
            // place, so with 25 ids it counts as tier 6 and exceeds the highest limit, 5.
            EXPECT_LE(tier, std::max(stars, 1) + 2);
            EXPECT_EQ(offered.startTime, 0);
            EXPECT_EQ(box->FontPro1->text(), GameLanguageManager::GetStringById(offered.id));
            EXPECT_FALSE(box->FontPro2->text().empty());
            EXPECT_FALSE(box->Obj1->activeSelf());
            const int shownKinds = static_cast<int>(
                std::count_if(box->Images.begin(), box->Images.end(), [](const auto& k) { return k->gameObject()->activeSelf(); }));
            EXPECT_EQ(shownKinds, 1);
        }
    }
}

TEST(QVSelectDrawTreasureBox, ThePickGoesToTheFirstFreeSlotAndASecondPickKeepsNothing) {
    ChoiceWorld w;
    // With 0 and 2 taken, the first free slot is 1 and the next is 3. A pick appended at the end,
    // or a second pick wrongly kept, would therefore show in slot 3.
    w.profile.treasureBoxSlot[0] = {10505, 77};
    w.profile.treasureBoxSlot[2] = {10510, 88};
    Choice* choice = Choice::instance();
    choice->SetupData(3);
    const SaveTreasureBoxClass picked = choice->offered[2];
    choice->boxs[2]->OnClickMe();
    EXPECT_TRUE(choice->boxs[2]->Obj1->activeSelf());
    ASSERT_TRUE(w.profile.treasureBoxSlot.contains(1));
    EXPECT_EQ(w.profile.treasureBoxSlot[1].id, picked.id);
    EXPECT_EQ(w.profile.treasureBoxSlot[1].startTime, 0);

    // The second pick is tried both through a box and straight through ChooseBox, so the refusal
    // has to cover both ways in. The refused box must not get its chosen mark either.
    choice->boxs[0]->OnClickMe();
    choice->ChooseBox(3);
    EXPECT_FALSE(w.profile.treasureBoxSlot.contains(3)) << "only the first pick is kept";
    EXPECT_FALSE(choice->boxs[0]->Obj1->activeSelf());
    EXPECT_EQ(w.profile.treasureBoxSlot.size(), 3u);
    EXPECT_EQ(w.profile.treasureBoxSlot[0].id, 10505);

    // The choice is still open at 0.9 s and gone by 1.25 s, which brackets the closing without
    // tying the test to an exact frame.
    w.tw.RunSeconds(0.9f);
    EXPECT_NE(Choice::Live(), nullptr);
    w.tw.RunSeconds(0.35f);
    EXPECT_EQ(Choice::Live(), nullptr) << "closed a second after the pick";
}

TEST(QVSelectDrawTreasureBox, APickWithEverySlotTakenKeepsNothingAndSaysWhy) {
    ChoiceWorld w;
    Choice* choice = Choice::instance();
    choice->SetupData(1);
    // the slots fill while the choice is open (another page of the game)
    for (int slot = 0; slot < 4; ++slot) w.profile.treasureBoxSlot[slot] = {10501 + slot, 5};
    choice->boxs[0]->OnClickMe();
    EXPECT_EQ(w.profile.treasureBoxSlot.size(), 4u);
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(w.profile.treasureBoxSlot[slot].id, 10501 + slot);
    EXPECT_EQ(w.Notice(), GameLanguageManager::GetStringById(Choice::kSlotsFullText));
    EXPECT_TRUE(w.tw.log().Contains("every treasure slot is taken", eng::LogLevel::Warning));
    w.tw.RunSeconds(1.3f);
    EXPECT_EQ(Choice::Live(), nullptr);
}

TEST(QVSelectDrawTreasureBox, WithEverySlotTakenItDoesNotOpen) {
    ChoiceWorld w;
    for (int slot = 0; slot < 4; ++slot) w.profile.treasureBoxSlot[slot] = {10501, 0};
    Choice* choice = Choice::instance();
    choice->SetupData(2);
    // Nothing is drawn when no slot is free. The notice is already up right after SetupData, and
    // the choice goes within 0.3 s, without the longer wait that follows a pick.
    EXPECT_TRUE(choice->offered.empty());
    EXPECT_EQ(w.Notice(), GameLanguageManager::GetStringById(Choice::kSlotsFullText));
    w.tw.RunSeconds(0.3f);
    EXPECT_EQ(Choice::Live(), nullptr);
}

// Four boxes, their names and descriptions, and the title lie inside landscape and portrait
// windows, every label a text of the table.
TEST(QVSelectDrawTreasureBox, FourBoxesFitLandscapeAndPortraitWindows) {
    testing_support::InEachFitWindow([](testing_support::TestWorld& tw, eng::Vector2 window) {
        Choice* choice = Choice::instance();
        choice->SetupData(3);
        tw.RunFrames(1);
        // Three stars show all four boxes, so the count is the title plus a name and a description
        // for each box.
        EXPECT_EQ(testing_support::ExpectLabelsReadableInside(*choice->gameObject(), window), 1 + 2 * Choice::kBoxCount);
        for (const auto& box : choice->boxs) {
            auto* rect = eng::RectTransform::Of(box->transform());
            const eng::Rect r = rect->screenRect();
            // Half a unit of tolerance on each side allows for rounding in the layout.
            EXPECT_GE(r.xMin(), -0.5f);
            EXPECT_LE(r.xMax(), window.x + 0.5f);
            EXPECT_GE(r.yMin(), -0.5f);
            EXPECT_LE(r.yMax(), window.y + 0.5f);
        }
    });
}

}  // namespace
