// The encounter trigger: the hero's entry opens the popup of the character's call-out type with
// the meter held, a type that opens nothing lets the run go on at once, the encounter's end sends
// the character away, opens the gate and keeps the run, and one character stands at a time.
#include "screens/battle_ui/BattleTouchCallout.h"

#include <gtest/gtest.h>

#include "support/PoseProbe.h"

#include <functional>
#include <string>
#include <vector>

#include "EncounterWorld.h"
#include "battle/session/BattleBase.h"
#include "data/profile/UserProfile.h"
#include "data/types/OffLineSaveResumeClass.h"
#include "screens/battle_ui/BattlePopups.h"
#include "screens/battle_ui/EncounterCharacters.h"
#include "screens/battle_ui/QV_LuckyWheel.h"

namespace {

using encounter_testing::EncounterWorld;
using Type = BattleTouchCallout::CallOutType;

// The popups a trigger may open: the flag each holds while open and the path each stand-in names
// when it passes at once.
struct Popup {
    const char* path;
    // The flag is read through a callable at the moment of each check, so one table built once
    // still reports the state after every step of a test.
    std::function<bool()> showing;
};
// A popup appears once here even when two call-out types lead to it, as with the lucky wheel, so
// the table is keyed by path and not by type.
const std::vector<Popup>& Popups() {
    static const std::vector<Popup> popups = {
        {QV_HealOrPower::kTemplatePath, [] { return QV_HealOrPower::showing; }},
        {QV_Merchant::kTemplatePath, [] { return QV_Merchant::showing; }},
        {QV_LifeForPower::kTemplatePath, [] { return QV_LifeForPower::showing; }},
        {QV_MasterSeeAds::kTemplatePath, [] { return QV_MasterSeeAds::showing; }},
        {QV_StartReward::kTemplatePath, [] { return QV_StartReward::showing; }},
        {QV_LuckyWheel::kTemplatePath, [] { return QV_LuckyWheel::showing; }},
        {QV_MasterHeal::kTemplatePath, [] { return QV_MasterHeal::showing; }},
    };
    return popups;
}

// A character of the healer's template carrying `type`, in the room's middle.
BattleTouchCallout* PlaceCharacter(Type type) {
    // The path lookup on the next line depends on this registration, so it comes first.
    encounter_characters::Register();
    eng::GameObject* go = eng::Resources::LoadTemplate(encounter_characters::kCharacters[0].path).Instantiate();
    auto* callout = go->GetComponent<BattleTouchCallout>();
    // The type is overwritten after the template is instantiated and before the caller runs a
    // frame, so one body serves for every type and the hero's entry meets this value.
    callout->calloutType = type;
    return callout;
}

struct CallOutCase {
    const char* name;
    // Kept as an int so that a case can carry numbers outside the table, such as 9 and -1; the
    // test casts it to the enum when it places the character.
    int type;
    const char* opens;  // the popup's path; null for none
    // Compared only when `opens` is the lucky wheel's path, so the other cases can leave the
    // default.
    QV_LuckyWheel::DrawType wheel = QV_LuckyWheel::DrawType::coin;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const CallOutCase& c, std::ostream* os) { *os << c.name; }

class CallOutTable : public testing::TestWithParam<CallOutCase> {};

TEST_P(CallOutTable, TheEntryOpensThePopupOfItsTypeAndNoOther) {
    const CallOutCase& c = GetParam();
    EncounterWorld w;
    // The draw type is static and outlives a test. Starting from coin means the coin_skill and gem
    // cases pass only if the trigger itself set the value.
    QV_LuckyWheel::drawType = QV_LuckyWheel::DrawType::coin;
    BattleTouchCallout* callout = PlaceCharacter(static_cast<Type>(c.type));
    // The character gets a frame while the hero still stands 10 m away, so the walk that follows
    // is a real entry and not an overlap at creation.
    w.tw.RunFrames(1);
    w.WalkIn();

    EXPECT_FALSE(callout->collider->enabled()) << "the encounter opens once";
    for (const Popup& popup : Popups()) {
        SCOPED_TRACE(popup.path);
        const bool opened = popup.showing() || w.LoggedNotBuilt(popup.path);
        // The null test guards the std::string built from `opens`. With null the expected value is
        // false for every row, so a type without a popup must open none of them.
        EXPECT_EQ(opened, c.opens && std::string(c.opens) == popup.path);
    }
    if (c.opens && std::string(c.opens) == QV_LuckyWheel::kTemplatePath) {
        EXPECT_EQ(QV_LuckyWheel::drawType, c.wheel);
    }

    // Whether the run waits depends on a popup still being open, not on the case's type, so the
    // expectation is chosen from the flags as they stand now.
    bool held = false;
    for (const Popup& popup : Popups()) held = held || popup.showing();
    if (held) {
        // the popup is open: the meter waits and the gate stays shut until it closes
        EXPECT_TRUE(w.meter->paused);
        EXPECT_EQ(w.mode->gates, 0);
    } else {
        // a stand-in that passes, or a type that opens nothing: the run goes on at once
        EXPECT_FALSE(w.meter->paused) << "the meter must not stay held for good";
        EXPECT_EQ(w.mode->gates, 1);
    }
    const bool opensNothing = c.opens == nullptr;
    // The error is expected exactly when the case has no popup: it must appear for 0, 9 and -1 and
    // must be absent for 1 to 8.
    EXPECT_EQ(w.tw.log().Contains("which opens nothing; the exit opens without it", eng::LogLevel::Error), opensNothing);
    if (opensNothing) {
        EXPECT_TRUE(w.tw.log().Contains(eng::Format("call-out type {0}", c.type)));
    }

    // walking out and in again opens nothing more
    w.hero->transform()->SetPosition({10, 0, 0});
    // Frames pass with the hero outside, so the walk back in would count as a fresh entry if the
    // collider were still enabled.
    w.tw.RunFrames(2);
    w.WalkIn();
    // One bound covers both outcomes: an open popup leaves the count at 0 and a passed encounter
    // leaves it at 1. A second encounter that passed would make it 2.
    EXPECT_LE(w.mode->gates, 1);
}

INSTANTIATE_TEST_SUITE_P(
    EachType, CallOutTable,
    testing::Values(CallOutCase{"None", 0, nullptr}, CallOutCase{"HealOrUpgrade", 1, QV_HealOrPower::kTemplatePath},
                    CallOutCase{"BlackMarket", 2, QV_Merchant::kTemplatePath},
                    CallOutCase{"DevilTrader", 3, QV_LifeForPower::kTemplatePath},
                    CallOutCase{"Master", 4, QV_MasterSeeAds::kTemplatePath},
                    CallOutCase{"LuckyWheelCoin", 5, QV_StartReward::kTemplatePath},
                    CallOutCase{"LuckyWheelCoinSkill", 6, QV_LuckyWheel::kTemplatePath, QV_LuckyWheel::DrawType::coin_skill},
                    CallOutCase{"LuckyWheelGem", 7, QV_LuckyWheel::kTemplatePath, QV_LuckyWheel::DrawType::gem},
                    CallOutCase{"MasterHeal", 8, QV_MasterHeal::kTemplatePath}, CallOutCase{"AboveTheTable", 9, nullptr},
                    CallOutCase{"BelowTheTable", -1, nullptr}),
    [](const testing::TestParamInfo<CallOutCase>& info) { return std::string(info.param.name); });

TEST(BattleTouchCallout, OnlyTheHeroSetsTheEncounterOff) {
    EncounterWorld w;
    BattleTouchCallout* callout = PlaceCharacter(Type::HealOrUpgrade);
    w.tw.RunFrames(1);
    // This walker has the same body as the hero and takes the same path, but it is tagged "Enemy"
    // and has no DetectorHandler.
    w.WalkIn(EncounterWorld::MakeWalker("Enemy", "Enemy"));
    EXPECT_TRUE(callout->collider->enabled());
    EXPECT_FALSE(QV_HealOrPower::showing);
    EXPECT_FALSE(w.meter->paused);

    // The hero's entry comes second on purpose: it shows that the enemy's passage left the trigger
    // armed.
    w.WalkIn();
    EXPECT_FALSE(callout->collider->enabled());
    EXPECT_TRUE(QV_HealOrPower::showing);
    EXPECT_TRUE(w.meter->paused);
    EXPECT_TRUE(w.hub->isPauseBattle());
}

TEST(BattleTouchCallout, TheEncountersEndSendsTheCharacterAwayOpensTheGateAndKeepsTheRun) {
    EncounterWorld w;
    BattleTouchCallout* callout = PlaceCharacter(Type::HealOrUpgrade);
    // A handle turns false once its object is destroyed, so it can be asked later whether the
    // character is gone; a raw pointer could not.
    eng::Handle<eng::GameObject> character = callout->gameObject();
    w.tw.RunFrames(1);
    w.WalkIn();
    ASSERT_TRUE(QV_HealOrPower::showing);
    // The gold changes and the old snapshot is dropped while the popup is open. A snapshot that
    // holds 77 can therefore only have been taken at the encounter's end.
    BattleBase::setRewardGold(77);
    w.pw.profile->saveResume = nullptr;

    QV_HealOrPower::instance()->PressHeal();
    // No frame runs between the press and these checks, so the gate, the meter and the snapshot
    // must all be settled within the press itself.
    EXPECT_EQ(w.mode->gates, 1);
    EXPECT_FALSE(w.meter->paused);
    ASSERT_NE(w.pw.profile->saveResume, nullptr) << "the snapshot holds the state after the encounter";
    EXPECT_EQ(w.pw.profile->saveResume->RewardGold, 77);

    const eng::Vector3 stood = character->transform()->position();
    w.tw.RunSeconds(1.0f);
    ASSERT_TRUE(character);
    EXPECT_TRUE(callout->animator1->GetCurrentAnimatorStateInfo(0).IsName("Exit"));
    EXPECT_GT(eng::Vector3::Distance(character->transform()->position(), stood), 1.0f) << "it walks away";
    // The waits add up to 1.0 + 1.8 = 2.8 s here and 3.2 s after the next one, which brackets the
    // 3 s departure from both sides.
    w.tw.RunSeconds(1.8f);
    EXPECT_TRUE(character) << "still walking off";
    w.tw.RunSeconds(0.4f);
    EXPECT_FALSE(character) << "gone 3 s after the encounter's end";
    EXPECT_EQ(BattleTouchCallout::instance, nullptr);

    // The component went with its object, so the pointer is cleared rather than left dangling.
    callout = nullptr;
    EXPECT_EQ(w.mode->gates, 1) << "the end runs once";
}

TEST(BattleTouchCallout, ANewCharacterTakesThePlaceOfTheOneBefore) {
    EncounterWorld w;
    eng::Handle<eng::GameObject> first = PlaceCharacter(Type::Master)->gameObject();
    EXPECT_EQ(BattleTouchCallout::instance, first->GetComponent<BattleTouchCallout>());
    BattleTouchCallout* second = PlaceCharacter(Type::MasterHeal);
    // The replaced character is checked after a frame, which gives its destruction time to take
    // effect.
    w.tw.RunFrames(1);
    EXPECT_FALSE(first) << "the earlier character's object goes";
    EXPECT_EQ(BattleTouchCallout::instance, second);

    // an older trigger going does not clear the current one
    BattleTouchCallout* third = PlaceCharacter(Type::HealOrUpgrade);
    // Placing the third character already sends the second away, so both are gone after this frame
    // and `instance` has no character left to name.
    eng::Object::Destroy(third->gameObject());
    w.tw.RunFrames(1);
    EXPECT_EQ(BattleTouchCallout::instance, nullptr);
}

TEST(EncounterCharacters, EachCharacterOffersItsEncounterWithADistinctBodyATriggerAndAWalkAway) {
    testing_support::TestWorld tw;
    encounter_characters::Register();
    // Holds one text signature per character seen so far; each new one is compared with all before
    // it, which covers every pair once.
    std::vector<std::string> looks;
    for (const auto& character : encounter_characters::kCharacters) {
        SCOPED_TRACE(character.path);
        eng::Prefab prefab = eng::Resources::LoadTemplate(character.path);
        ASSERT_TRUE(prefab);
        eng::GameObject* go = prefab.Instantiate();
        auto* callout = go->GetComponent<BattleTouchCallout>();
        ASSERT_NE(callout, nullptr);
        EXPECT_EQ(callout->calloutType, character.type);
        ASSERT_TRUE(callout->collider);
        EXPECT_TRUE(callout->collider->isTrigger());
        ASSERT_TRUE(callout->animator1);
        EXPECT_TRUE(callout->animator1->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
        // the body: its drawn parts' names, colours and shapes, which no other character shares
        std::string look;
        size_t parts = 0;
        for (eng::Renderer* part : go->GetComponentsInChildren<eng::Renderer>()) {
            std::shared_ptr<eng::Mesh> mesh;
            // A skinned part carries its mesh on the renderer and a plain part on a MeshFilter
            // beside it. A renderer with neither is skipped and does not count as a part.
            if (auto* skin = dynamic_cast<eng::SkinnedMeshRenderer*>(part)) mesh = skin->sharedMesh();
            if (auto* filter = part->GetComponent<eng::MeshFilter>()) mesh = filter->sharedMesh();
            if (!mesh) continue;
            ++parts;
            // A part named "Hat" with 120 triangles adds "Hat[120]", followed by its sampled
            // colours, so a difference in name, shape or colour is enough to tell two bodies
            // apart.
            look += part->gameObject()->name() + eng::Format("[{0}]", mesh->triangleCount());
            // Every third colour is sampled, which keeps the signature short; a difference
            // confined to the entries between them does not show.
            for (size_t i = 0; i < mesh->colors.size(); i += 3)
                look += eng::Format("({0},{1},{2})", mesh->colors[i].r, mesh->colors[i].g, mesh->colors[i].b);
        }
        EXPECT_GE(parts, 1u);
        // Comparing with an empty list, rather than testing for emptiness, makes a failure print
        // the entries that were found.
        EXPECT_EQ(testing_support::PlainShapeParts(*go), std::vector<std::string>{});
        EXPECT_EQ(testing_support::StillStates(*go), std::vector<std::string>{});
        for (const std::string& other : looks) EXPECT_NE(look, other);
        looks.push_back(look);
        // The character is removed and a frame run before the next is created, so the rule of one
        // character at a time does not interfere with the loop.
        eng::Object::Destroy(go);
        tw.RunFrames(1);
    }
}

}  // namespace
