/*
 * These tests cover the developer tools: the pass-code gate, the frame-rate overlay, the
 * difficulty download, the skill buttons, and several small demo components. The gate comes first
 * in the flow, since typing the right code sets a static unlocked state that the download and the
 * skill button consult before they act. For the download, a scripted transport answers inside the
 * click that triggers it, so the body is decrypted, parsed and applied to the enemy table before
 * the click returns. Keys, address, transport and skill list are static too, so tests set them or
 * compare against a value taken beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/effects/GameLogger.h"
#include "battle/effects/SuperADCap.h"
#include "battle/effects/QV_ChangeDifficult.h"
#include "battle/effects/SuperAddSkill.h"
#include "battle/effects/SuperFPS.h"
#include "battle/effects/SuperQuickTest.h"
#include "battle/effects/SuperQuickTestPassword.h"
#include "battle/effects/UIController.h"
#include "battle/enemies/StaticEnemyData.h"
#include "platform/crypto/Crypto.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "data/services/AES.h"
#include "battle/skills/BattleSkillManager.h"
#include "data/types/MainSkillType.h"
#include "support/TestWorld.h"
#include "screens/ui/QV_MiddleJumpNotice.h"

namespace {

using testing_support::TestWorld;

// The fixture hands these settings to the code under test, and Encrypt below uses them as well, so
// bodies made here can be decrypted by the feed.
const AES::Settings kFeedKey{"feed password", "feed salt", 1000, 32, std::string(16, 'v')};

// Works with the settings last passed to AES::Configure, so it may be called only after the
// fixture's constructor has run. The result is dereferenced directly, which requires the
// encryption to have succeeded.
std::string Encrypt(const std::string& plain) { return *AES::EncryptAndEncode(plain); }

// The active state is set before the component is added, so with active = false the component
// joins an object that is already switched off.
template <typename T>
T* UiObject(const char* name, bool active = true) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->UseTransform<eng::RectTransform>();
    go->SetActive(active);
    return go->AddComponent<T>();
}

// A pass-code panel whose field and second button start hidden, and a hidden status overlay.
struct PassCodePanel {
    // As the first member, the world is constructed before the objects that live in it and
    // destroyed after the two pointers. The 0.02 s frame is what the smoothed rate settles to: 1 /
    // 0.02 = 50.
    TestWorld tw{{.seed = 1, .frameTime = 0.02f}};
    SuperQuickTestPassword* entry = nullptr;
    SuperFPS* overlay = nullptr;

    PassCodePanel() {
        entry = eng::GameObject::Create("Panel")->AddComponent<SuperQuickTestPassword>();
        entry->password = UiObject<eng::InputField>("Field", false);
        entry->inputfield = entry->password->gameObject();
        entry->secondButton = eng::GameObject::Create("Second");
        entry->secondButton->SetActive(false);
        overlay = eng::GameObject::Create("Overlay")->AddComponent<SuperFPS>();
        tw.RunFrames(1);  // the overlay hides itself when started
    }
    bool OverlayShown() const { return overlay->gameObject()->activeSelf(); }
};

// Types the built-in pass code into an entry of the current world.
void Unlock() {
    auto* entry = eng::GameObject::Create("Gate")->AddComponent<SuperQuickTestPassword>();
    entry->password = UiObject<eng::InputField>("Code");
    entry->password->SetText(SuperQuickTestPassword::kDefaultPassCode);
    entry->chkFPSPassword();
    // A failed ASSERT returns only from this helper. The failure is recorded, but the calling test
    // carries on.
    ASSERT_TRUE(SuperQuickTestPassword::Unlocked());
}

// Both buttons feed one shared count. The loop makes five presses of pressMe2 and four of pressMe,
// nine in total, and nothing shows. The tenth press, on pressMe2, brings up the second button and
// the overlay. The eleventh, on pressMe, shows the input field although that button has been
// pressed only five times, so reaching ten neither resets the count nor depends on which button
// was used.
TEST(SuperQuickTestPassword, TenthPressOfEitherButtonActs) {
    PassCodePanel p;
    for (int i = 0; i < 9; ++i) (i % 2 ? p.entry->pressMe() : p.entry->pressMe2());
    EXPECT_FALSE(p.entry->inputfield->activeSelf());
    EXPECT_FALSE(p.entry->secondButton->activeSelf());
    EXPECT_FALSE(p.OverlayShown());
    p.entry->pressMe2();
    EXPECT_TRUE(p.entry->secondButton->activeSelf());
    EXPECT_TRUE(p.OverlayShown());
    EXPECT_FALSE(p.entry->inputfield->activeSelf());
    p.entry->pressMe();
    EXPECT_TRUE(p.entry->inputfield->activeSelf());
}

TEST(SuperQuickTestPassword, OnlyTheExactPassCodeUnlocksAndIsNeverLogged) {
    PassCodePanel p;
    // Setting a code replaces the built-in one, which is why the default code appears among the
    // rejected entries below.
    SuperQuickTestPassword::SetPassCode("1234");
    // The near misses differ from the code by a missing character, a space at either end or an
    // extra digit, so a prefix match or a trimmed comparison would unlock and fail the test.
    for (const char* typed : {"", "123", "1234 ", " 1234", "12345", SuperQuickTestPassword::kDefaultPassCode}) {
        SCOPED_TRACE(typed);
        p.entry->password->SetText(typed);
        p.entry->chkFPSPassword();
        EXPECT_FALSE(p.OverlayShown());
        EXPECT_FALSE(SuperQuickTestPassword::Unlocked());
    }
    p.entry->password->SetText("1234");
    p.entry->chkFPSPassword();
    EXPECT_TRUE(p.OverlayShown());
    EXPECT_TRUE(SuperQuickTestPassword::Unlocked());
    // Several rejected entries contain "1234" as well, such as "12345", so this search also
    // catches a log line that echoes a wrong attempt.
    for (const auto& record : p.tw.log().Records()) {
        EXPECT_EQ(record.message.find("1234"), std::string::npos) << record.message;
    }
}

TEST(SuperQuickTestPassword, EmptyPassCodeSettingMatchesNothing) {
    PassCodePanel p;
    SuperQuickTestPassword::SetPassCode("");
    // The field now holds the same text as the setting, so a plain equality test would unlock.
    // Both check methods have to refuse it.
    p.entry->password->SetText("");
    p.entry->chkPassword();
    p.entry->chkFPSPassword();
    EXPECT_FALSE(SuperQuickTestPassword::Unlocked());
    EXPECT_FALSE(p.OverlayShown());
}

TEST(SuperFPS, SmoothedRateStartsHighAndSettles) {
    PassCodePanel p;
    p.overlay->FPS = UiObject<eng::Text>("Fps");
    // The overlay switched itself off during the panel's first frame, so it must be shown again
    // before it can update the text.
    SuperFPS::ShowOverlay();
    p.tw.RunFrames(1);
    // A reading above 400 means a smoothed frame time below 1 / 400 = 0.0025 s. One 0.02 s frame
    // may therefore move the average by less than an eighth of the way.
    EXPECT_GT(std::stoi(p.overlay->FPS->text()), 400) << "frame time starts at 0";
    p.tw.RunFrames(200);
    EXPECT_NEAR(std::stoi(p.overlay->FPS->text()), 50, 1) << "settled at the 0.02 s frame";
}

// The difficulty feed with the developer gate open, a key set and a scripted server.
class QVChangeDifficultTest : public ::testing::Test {
protected:
    // The key, address and transport are static, so they are set again for each test, and an
    // address changed by one test does not reach the next. The world is a member and already
    // exists when this body creates objects in it.
    QVChangeDifficultTest() {
        StaticEnemyData::InitData();
        Unlock();
        AES::Configure(kFeedKey);
        QV_ChangeDifficult::SetBaseAddress("https://dev.example:8443");
        // The transport records the address and calls back at once, so a test can check the
        // outcome right after its clicks without running frames.
        QV_ChangeDifficult::SetTransport([this](const std::string& url, QV_ChangeDifficult::Reply done) {
            urls.push_back(url);
            // A null body stands for a network failure and is sent only when the flag is set and
            // the reply is empty. If a test sets both, the reply is delivered. An empty reply
            // without the flag arrives as an empty body.
            done(reply.empty() && networkError ? nullptr : &reply);
        });
        feed = eng::GameObject::Create("Feed")->AddComponent<QV_ChangeDifficult>();
    }
    void Clicks(int n) {
        for (int i = 0; i < n; ++i) feed->Click();
    }
    static int Hp(int missionId) {
        const auto row = StaticEnemyData::GetEnemyByMissionId(missionId);
        // The value -1 marks a missing row, so a check for more than 0 proves both that the row
        // exists and that its HP is positive.
        return row ? row->maxHp : -1;
    }

    TestWorld tw;
    std::vector<std::string> urls;
    std::string reply;
    bool networkError = false;
    QV_ChangeDifficult* feed = nullptr;
};

TEST_F(QVChangeDifficultTest, EveryEighthClickStartsOneDownload) {
    // With the reply left empty, this flag makes each download end in a null body, so only the
    // counting of clicks matters here.
    networkError = true;
    Clicks(7);
    EXPECT_TRUE(urls.empty());
    Clicks(1);
    EXPECT_EQ(urls, std::vector<std::string>{"https://dev.example:8443/GETAREA"});
    // The count returns to 0 when the download starts, so the next one needs eight more clicks,
    // not one.
    EXPECT_EQ(feed->count, 0);
    Clicks(8);
    EXPECT_EQ(urls.size(), 2u);
}

TEST_F(QVChangeDifficultTest, AppliesGoodLinesAndSkipsBadOnes) {
    reply = Encrypt("1001,3,5000,70,0\r\n\n1002,3,abc,70,0\n1003,4,6000,80,0,99\n1004,4\n1005,1,-5,10,0\n");
    Clicks(8);
    EXPECT_EQ(Hp(1001), 5000) << "a trailing carriage return is allowed";
    EXPECT_EQ(Hp(1003), 6000) << "fields after the fifth are ignored";
    EXPECT_EQ(Hp(1002), 220) << "a line with letters keeps the built-in row";
    EXPECT_GT(Hp(1005), 0) << "a negative HP is refused";
    ASSERT_NE(QV_MiddleJumpNotice::Find(), nullptr) << "the toast says the data was updated";
    EXPECT_TRUE(tw.log().Contains("line 3 is not five integers", eng::LogLevel::Warning));
    EXPECT_TRUE(tw.log().Contains("line 5 is not five integers", eng::LogLevel::Warning)) << "a short line";
}

TEST_F(QVChangeDifficultTest, BadBodiesChangeNothing) {
    struct Case {
        const char* label;
        std::string body;
        bool network;
    };
    // The rows fail at successive stages. The first has no body, the second cannot be decoded, and
    // the third decodes to 32 bytes, which is two whole AES blocks, but was not made with the
    // configured key. The fourth decrypts correctly and yields no lines.
    const std::vector<Case> cases = {
        {"network error", "", true},
        {"not base64", "%%%not base64%%%", false},
        {"wrong key", eng::Base64Encode(eng::AsBytes(std::string(32, 'x'))), false},
        {"empty plain text", Encrypt(""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Resetting the table for each row ties the emptiness check to this body alone. The map
        // holds only rows taken from a feed, since built-in rows are still found when they are
        // absent from it.
        StaticEnemyData::InitData();
        reply = c.body;
        networkError = c.network;
        Clicks(8);
        EXPECT_TRUE(StaticEnemyData::enemyMapByMissionId().empty());
    }
    EXPECT_EQ(QV_MiddleJumpNotice::Find(), nullptr) << "no toast";
    // Checked once after the loop, so it shows that at least one of the bodies was reported, not
    // which one.
    EXPECT_TRUE(tw.log().Contains("did not decrypt", eng::LogLevel::Error));
}

TEST_F(QVChangeDifficultTest, RefusesPlainHttpToAnotherMachine) {
    // The second address begins with "localhost" but names a different host, so the check has to
    // compare the whole host name and not just its beginning.
    for (const char* address : {"http://dev.example", "http://localhost.evil.example", "", "ftp://x"}) {
        SCOPED_TRACE(address);
        QV_ChangeDifficult::SetBaseAddress(address);
        Clicks(8);
    }
    EXPECT_TRUE(urls.empty());
    QV_ChangeDifficult::SetBaseAddress("http://127.0.0.1:8080");
    networkError = true;
    Clicks(8);
    // Plain HTTP is accepted for the loopback address. The 32 refused clicks must also leave the
    // count at a multiple of eight, otherwise these eight would not give exactly one request.
    EXPECT_EQ(urls, std::vector<std::string>{"http://127.0.0.1:8080/GETAREA"});
}

// No pass code is entered here, so the test relies on a fresh world starting locked.
TEST(DeveloperGate, LockedToolsDoNothing) {
    TestWorld tw;
    std::vector<std::string> urls;
    QV_ChangeDifficult::SetBaseAddress("https://dev.example");
    // This transport never replies. It refers to the local list, so it may be called only while
    // this test is running.
    QV_ChangeDifficult::SetTransport([&](const std::string& url, QV_ChangeDifficult::Reply) { urls.push_back(url); });
    auto* feed = eng::GameObject::Create("Feed")->AddComponent<QV_ChangeDifficult>();
    // With the gate open, sixteen clicks would start two downloads, so an empty list shows that
    // the gate stopped both.
    for (int i = 0; i < 16; ++i) feed->Click();
    EXPECT_TRUE(urls.empty());
    auto* skill = eng::GameObject::Create("Skill")->AddComponent<SuperAddSkill>();
    // A real skill id is used, so an unchanged list can be put down to the lock and not to a None
    // entry.
    skill->skillId = static_cast<int>(kMainSkillTypeIds[1]);
    const size_t before = BattleSkillManager::listOfSkillInt.size();
    skill->AddSkill();
    EXPECT_EQ(BattleSkillManager::listOfSkillInt.size(), before);
    EXPECT_TRUE(tw.log().Contains("the developer tools are locked", eng::LogLevel::Warning));
}

TEST(SuperAddSkill, NoneEntryShowsTheToastButAddsNoSkill) {
    TestWorld tw;
    Unlock();
    auto* skill = eng::GameObject::Create("Skill")->AddComponent<SuperAddSkill>();
    // The list is static and may already hold skills, so the test compares sizes instead of
    // expecting it to be empty.
    const size_t before = BattleSkillManager::listOfSkillInt.size();
    skill->AddSkill();
    EXPECT_EQ(BattleSkillManager::listOfSkillInt.size(), before);
    EXPECT_NE(QV_MiddleJumpNotice::Find(), nullptr);
    tw.RunSeconds(1);  // the skill notice comes half a second later; None must not break it
}

// There are 76 skill values. With 80 entries the first 76 are filled and the last 4 are hidden
// with their ids untouched. With 10 entries all are filled, and the shortage is logged as an
// error.
TEST(SuperCheatSkillMMM, FillsOneEntryPerSkillValue) {
    struct Case {
        size_t entries;
        size_t shown;
        bool shortfall;
    };
    for (const Case c : {Case{80, 76, false}, Case{10, 10, true}}) {
        SCOPED_TRACE(c.entries);
        TestWorld tw;
        auto* panel = eng::GameObject::Create("Panel")->AddComponent<SuperCheatSkillMMM>();
        for (size_t i = 0; i < c.entries; ++i) {
            auto* entry = UiObject<SuperAddSkill>("Entry");
            entry->_sp = entry->gameObject()->AddComponent<eng::Image>();
            // The id -1 marks an entry that was never filled. Zero would not do, because it is the
            // id of None.
            entry->skillId = -1;
            panel->skills.push_back(entry);
        }
        tw.RunFrames(1);
        size_t shown = 0;
        for (size_t i = 0; i < c.entries; ++i) {
            if (!panel->skills[i]->gameObject()->activeSelf()) {
                EXPECT_EQ(panel->skills[i]->skillId, -1);
                continue;
            }
            EXPECT_EQ(panel->skills[i]->skillId, kMainSkillTypeIds[i]);
            ++shown;
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(panel->skills[0]->skillId, 0) << "None comes first";
        EXPECT_EQ(tw.log().Contains("entries for 76 skills", eng::LogLevel::Error), c.shortfall);
    }
}

TEST(SuperQuickTest, CyclesListAEveryStepWithItsPairedEntries) {
    TestWorld tw({.seed = 1, .frameTime = 0.02f});
    eng::GameObject* scene = eng::GameObject::Create("Show");
    // Enabling the object starts the sequence, so folders and prefabs have to be in place by then.
    scene->SetActive(false);  // the scene sets the fields before the showcase is enabled
    auto* show = scene->AddComponent<SuperQuickTest>();
    show->parentFolder = eng::GameObject::Create("FolderA");
    show->parentFolderB = eng::GameObject::Create("FolderB");
    for (const char* name : {"A0", "A1", "A2"}) show->prefab.emplace_back(name, [](eng::GameObject&) {});
    show->prefabB = {eng::Prefab("B0", [](eng::GameObject&) {}), eng::Prefab()};
    scene->SetActive(true);
    const auto shown = [](eng::GameObject* folder) {
        eng::Transform* t = folder->transform();
        // The name is returned only when the folder holds exactly one child. Otherwise the text
        // states the count, so a leftover copy fails the comparison and shows up in the message.
        return t->childCount() == 1 ? t->GetChild(0)->gameObject()->name() : std::string("count ") + std::to_string(t->childCount());
    };
    // Starting half a step in puts the samples at 0.5, 1.5, 2.5, 3.5 and 4.5 steps, well away from
    // the switches. They read A0, A1, A2, then A0 and A1 after the wrap.
    tw.RunSeconds(SuperQuickTest::kStepSeconds / 2);  // samples fall between steps
    std::vector<std::string> seen{shown(show->parentFolder)};
    for (int step = 0; step < 4; ++step) {
        tw.RunSeconds(SuperQuickTest::kStepSeconds);
        seen.push_back(shown(show->parentFolder));
        if (step == 0) {
            // This sample is taken at index 1, where B's entry is empty, so the copy made at index
            // 0 must still be there.
            EXPECT_EQ(shown(show->parentFolderB), "B0(Clone)") << "an empty entry of B leaves B as it was";
        }
    }
    const std::vector<std::string> expected{"A0(Clone)", "A1(Clone)", "A2(Clone)", "A0(Clone)", "A1(Clone)"};
    EXPECT_EQ(seen, expected);
    show->set_enabled(false);
    show->set_enabled(true);
    // After the restart, A0, A1 and A2 appear at 0, 1 and 2 steps, so 2.5 steps lands on A2. A
    // chain left over from before would advance the list as well and show something else. The
    // index already points to the next entry, which has wrapped to 0.
    tw.RunSeconds(SuperQuickTest::kStepSeconds * 2.5f);
    EXPECT_EQ(shown(show->parentFolder), "A2(Clone)") << "one chain after re-enabling, restarted at 0";
    EXPECT_EQ(show->num, 0);
}

TEST(GameLogger, AppendsLinesAndExpandsACopy) {
    TestWorld tw;
    GameLogger::Log("before any logger");  // no instance: nothing, no failure
    auto* logger = eng::GameObject::Create("Logger")->AddComponent<GameLogger>();
    logger->field = UiObject<eng::Text>("Field");
    logger->bigField = UiObject<eng::Text>("Big");
    logger->bigFieldP = eng::GameObject::Create("BigPanel");
    logger->bigFieldP->SetActive(false);
    GameLogger::Log("one");
    GameLogger::Log("two");
    EXPECT_EQ(logger->field->text(), "one\ntwo\n");
    logger->ClickExpand();
    EXPECT_TRUE(logger->bigFieldP->activeSelf());
    EXPECT_EQ(logger->bigField->text(), "one\ntwo\n");
    logger->ClickExpand();
    EXPECT_FALSE(logger->bigFieldP->activeSelf());
}

// The first killer removes its direct parent, and the other removes the ancestor three levels up.
// Hammer sits under Low, so Low goes and Mid stays. Hammer2 sits under L, Mid and Top, so Top goes
// and takes the rest of the branch with it.
TEST(DemoKillers, RemoveTheirAncestorOrNothingWhenTheChainIsShort) {
    TestWorld tw;
    eng::GameObject* top = eng::GameObject::Create("Top");
    eng::GameObject* mid = eng::GameObject::Create("Mid", top->transform());
    eng::GameObject* low = eng::GameObject::Create("Low", mid->transform());
    // Handles turn false once their object is destroyed, whereas the raw pointers must not be used
    // after that.
    eng::Handle<eng::GameObject> topH = top, midH = mid, lowH = low;
    auto* shortKiller = eng::GameObject::Create("Alone")->AddComponent<mouseClickWarHammerKiller>();
    shortKiller->DestroyObjectHm();  // no third ancestor: nothing to remove, no failure
    eng::GameObject* hammer = eng::GameObject::Create("Hammer", low->transform());
    hammer->AddComponent<mouseClickObjKiller>()->DestroyObject();
    tw.RunFrames(1);
    EXPECT_FALSE(lowH) << "the prop's parent goes";
    EXPECT_TRUE(midH);
    eng::GameObject* hammer2 = eng::GameObject::Create("Hammer2", eng::GameObject::Create("L", mid->transform())->transform());
    hammer2->AddComponent<mouseClickWarHammerKiller>()->DestroyObjectHm();
    tw.RunFrames(1);
    EXPECT_FALSE(topH) << "three levels up";
}

// From index 0, one step back wraps to Smoke at index 2. The next step forward wraps to Fire and
// the one after reaches Ice. The helper prints a dash for an inactive child, so a string such as
// "--Smoke Smoke" also proves that the others are off and the label matches.
TEST(UIController, StepsThroughTheHolderChildrenBothWaysAndWraps) {
    TestWorld tw;
    auto* viewer = eng::GameObject::Create("Viewer")->AddComponent<UIController>();
    viewer->prefabHolder = eng::GameObject::Create("Holder");
    for (const char* name : {"Fire", "Ice", "Smoke"}) {
        eng::GameObject::Create(name, viewer->prefabHolder->transform())->SetActive(false);
    }
    viewer->text = UiObject<eng::Text>("Name");
    tw.RunFrames(1);
    const auto active = [&] {
        std::string names;
        for (auto& p : viewer->prefabs) names += p->activeSelf() ? p->name() : std::string("-");
        return names + " " + viewer->text->text();
    };
    EXPECT_EQ(active(), "Fire-- Fire") << "inactive children are listed too";
    viewer->ChangeEffect(false);
    EXPECT_EQ(active(), "--Smoke Smoke");
    viewer->ChangeEffect(true);
    viewer->ChangeEffect(true);
    EXPECT_EQ(active(), "-Ice- Ice");
}

TEST(SuperIfNotEditorDestroy, RemovesItsObject) {
    TestWorld tw;
    // A handle is kept because the object no longer exists after the frame, and a pointer could
    // not be tested then.
    eng::Handle<eng::GameObject> go = eng::GameObject::Create("AuthoringOnly");
    go->AddComponent<SuperIfNotEditorDestroy>();
    tw.RunFrames(1);
    EXPECT_FALSE(go);
}

}  // namespace
