#include "screens/home/QV_ChangeData.h"

#include <gtest/gtest.h>

#include "data/profile/SimNames.h"
#include "screens/home/MissionPageWorld.h"
#include "screens/home/QV_SimRankingPage.h"
#include "screens/ui/QV_MiddleJumpNotice.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace {

using testing_support::MissionPageWorld;

// The ranking page open over a home screen whose player has reached three areas (icons 101 and
// 102 unlocked, 103 still locked).
struct RankingOpen {
    RankingOpen() : home(true) {
        testing_support::ReachAreas(home.profile(), 3);
        home.profile().iconId = 1;
        home.profile().playerName = "Old Name";
        QV_SimRankingPage::instance()->Setup();
        home.tw().RunFrames(2);
        panel = QV_SimRankingPage::instance()->gameObject()->GetComponentInChildren<QV_ChangeData>();
    }
    void Type(const std::string& text) {
        panel->inputName->SetTextWithoutNotify(text);
        panel->OnEditNameEnd();
    }
    QV_ChangeIconCellView* Cell(int id) {
        for (auto& cell : panel->allIcon)
            if (cell && cell->id == id) return cell.get();
        return nullptr;
    }
    MissionPageWorld home;
    QV_ChangeData* panel = nullptr;
};

bool IsWord(const std::string& word, const char* const* words, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (word == words[i]) return true;
    return false;
}

// A blank name gives an adjective and a noun of the name lists, joined by one space.
TEST(QVChangeData, ABlankNameGivesATwoWordName) {
    for (const char* blank : {"", "   ", "\t\n "}) {
        SCOPED_TRACE(testing::PrintToString(blank));
        RankingOpen open;
        ASSERT_TRUE(open.panel);
        open.Type(blank);
        const std::string name = open.home.profile().playerName.value_or("");
        const auto space = name.find(' ');
        ASSERT_NE(space, std::string::npos) << name;
        EXPECT_TRUE(IsWord(name.substr(0, space), kSimNameOneWords, std::size(kSimNameOneWords))) << name;
        EXPECT_TRUE(IsWord(name.substr(space + 1), kSimNameTwoWords, std::size(kSimNameTwoWords))) << name;
        EXPECT_EQ(open.panel->inputName->text(), name);
    }
}

// What the player types is stored trimmed, without control characters, at most 20 characters,
// and the ranking shows it as plain text.
TEST(QVChangeData, ATypedNameIsStoredCleanAndShownAsPlainText) {
    const std::pair<std::string, std::string> cases[] = {
        {"  Pat  ", "Pat"},
        {"Pa\tt\x01\x7f!", "Pat!"},
        {"<color=red>BIGNAME</color><size=90>XXXXXXXX</size>", "<color=red>BIGNAME</"},
        {"ÉléonoreÉléonoreÉléonore", "ÉléonoreÉléonoreÉléo"},
        {"日本語の名前日本語の名前日本語の名前日本語の名前", "日本語の名前日本語の名前日本語の名前日本"},
    };
    for (const auto& [typed, stored] : cases) {
        SCOPED_TRACE(typed);
        RankingOpen open;
        open.Type(typed);
        EXPECT_EQ(open.home.profile().playerName.value_or(""), stored);
        FontPro* row = QV_SimRankingPage::instance()->playerRow;
        EXPECT_FALSE(row->supportRichText());
        EXPECT_NE(row->text().find(stored), std::string::npos) << row->text();
    }
    EXPECT_EQ(QV_ChangeData::CleanName(std::string(40, 'a')).size(), 20u);
}

// The picker holds the 24 icons, locked ones marked; a locked icon shows its requirement and the
// notice and is not stored; an unlocked one is stored at once and kept by the panel's confirm.
TEST(QVChangeData, ALockedIconIsRefusedAndAPickedOneIsKept) {
    RankingOpen open;
    open.panel->OnClickIcon();
    ASSERT_EQ(open.panel->allIcon.size(), 24u);
    EXPECT_EQ(QV_ChangeData::IconIds().size(), 24u);
    ASSERT_TRUE(open.Cell(103) && open.Cell(102));
    EXPECT_TRUE(open.Cell(103)->locked->activeSelf());
    EXPECT_FALSE(open.Cell(102)->locked->activeSelf());
    EXPECT_TRUE(open.Cell(1)->selected->activeSelf()) << "the profile's icon is highlighted";

    open.Cell(103)->OnClickMe();
    EXPECT_EQ(open.home.profile().iconId, 1);
    EXPECT_TRUE(open.panel->changeIconPage_UnlockRequreBar->activeSelf());
    EXPECT_FALSE(open.panel->changeIconPage_UnlockRequre->text().empty());
    EXPECT_EQ(QV_MiddleJumpNotice::Find()->TheMsg->text(), "This is still locked.");
    open.panel->OnClickConfirmChangeIcon();
    EXPECT_EQ(open.home.profile().iconId, 1) << "confirming a locked icon stores nothing";

    open.Cell(102)->OnClickMe();
    EXPECT_EQ(open.home.profile().iconId, 102) << "an unlocked icon takes effect at once";
    EXPECT_FALSE(open.Cell(103)->selected->activeSelf());
    open.panel->OnClickCloseChangeIcon();
    open.home.tw().RunSeconds(0.6f);
    EXPECT_FALSE(open.panel->changeIconPage->activeSelf());
    open.panel->OnClickConfirm();
    EXPECT_EQ(open.home.profile().iconId, 102) << "the panel's confirm keeps the icon just picked";
    EXPECT_EQ(open.home.profile().playerName.value_or(""), "Old Name");
}

}  // namespace
