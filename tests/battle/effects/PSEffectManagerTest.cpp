/*
 * The tests drive PSEffectManager through its pools of effects, damage texts, notices, 2D texts
 * and hp bars, and check what each request hands out. A request takes the first free copy in its
 * pool and makes a new one only when there is none; a timed return or a manual switch-off frees a
 * copy again, while an hp bar is freed by losing its owner. Distance, quality, the damage text
 * switch and free tween slots can each refuse some of the requests. Get() is called after a
 * TestWorld has been built, and time advances only through that world's RunFrames and RunSeconds.
 */
#include "battle/effects/PSEffectManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle/session/v3rdPersonCamera.h"
#include "battle/effects/HpBarHandler.h"
#include "battle/effects/QV_DamageText.h"
#include "battle/effects/HpBarLook.h"
#include "battle/combat/DetectorHandler.h"
#include "data/settings/GameSettings.h"
#include "platform/core/TemplateStock.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "data/profile/QV_PlayerPref.h"
#include "support/TestWorld.h"
#include "battle/effects/BaseBoxData.h"
#include "data/text/GameLanguageManager.h"
#include "battle/effects/SuperBoxData.h"

namespace {

using eng::GameObject;
using eng::Vector3;
using testing_support::TestWorld;

// A follow camera looking at a target at the origin, so that the distance test has a centre.
struct FollowCamera {
    // The target is created by its initializer, before the constructor body runs, so its transform
    // is ready when the camera is pointed at it.
    GameObject* target = GameObject::Create("Hero");
    v3rdPersonCamera* camera = nullptr;
    FollowCamera() {
        GameObject* go = GameObject::Create("Camera");
        go->AddComponent<eng::Camera>();
        camera = go->AddComponent<v3rdPersonCamera>();
        camera->currentTarget = target->transform();
    }
};

// One name is followed through its whole cycle: nothing there, one copy busy, a second one made,
// both freed after three seconds, then both taken again in the order they were made.
TEST(PSEffectManager, FreedCopyIsReusedAndABusyOneIsNot) {
    TestWorld tw;
    auto& manager = PSEffectManager::Get();
    // The false argument forbids making a copy, so the call answers whether a free one exists;
    // nullptr is its normal answer for an empty or a busy pool.
    EXPECT_EQ(manager.CreatePSEffect("Hit_Gun", false), nullptr) << "reuse only: nothing was made yet";

    GameObject* first = manager.PSEffect("Hit_Gun", Vector3(1, 0, 2));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->name(), "Hit_Gun");
    EXPECT_EQ(first->transform()->position(), Vector3(1, 0, 2));
    EXPECT_EQ(manager.CreatePSEffect("Hit_Gun", false), nullptr) << "the only copy is showing";
    GameObject* second = manager.PSEffect("Hit_Gun", Vector3(0, 0, 0));
    EXPECT_NE(second, first);

    tw.RunSeconds(3.1f);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    // Both copies are free by now and the earlier one is chosen. The last argument is a uniform
    // scale, which has to be applied to a reused copy as well as to a new one.
    EXPECT_EQ(manager.PSEffect("Hit_Gun", Vector3(5, 0, 5), 2.0f), first);
    EXPECT_EQ(first->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(manager.psEffects["Hit_Gun"].size(), 2u);

    // a copy handed out by the creating fetch waits, off, for its caller
    GameObject* made = manager.CreatePSEffect("Hit_Gun", Vector3(0, 1, 0));
    // The first copy is showing again, so the second is the only free one, and the pool does not
    // need to grow.
    EXPECT_EQ(made, second);
    EXPECT_FALSE(made->activeSelf());
    EXPECT_EQ(manager.CreatePSEffect("", Vector3(0, 0, 0)), nullptr);
}

TEST(PSEffectManager, DestroyedCopiesAreDroppedAndTheFreeOneBehindThemIsFound) {
    TestWorld tw;
    auto& manager = PSEffectManager::Get();
    GameObject* a = manager.CreatePSEffect("Healing", Vector3(0, 0, 0));
    // The creating fetch hands out its copy switched off, which still counts as free. Without
    // switching it on, the next fetch would return the same object and the pool would not reach
    // three.
    a->SetActive(true);
    GameObject* b = manager.CreatePSEffect("Healing", Vector3(0, 0, 0));
    b->SetActive(true);
    GameObject* c = manager.CreatePSEffect("Healing", Vector3(0, 0, 0));
    ASSERT_EQ(manager.psEffects["Healing"].size(), 3u);
    eng::Object::Destroy(a);
    eng::Object::Destroy(b);
    tw.RunFrames(1);

    // The search meets two dead entries before it reaches the free copy. It must step over them
    // without touching the freed objects and remove them, which leaves one entry in the pool.
    EXPECT_EQ(manager.CreatePSEffect("Healing", false), c);
    EXPECT_EQ(manager.psEffects["Healing"].size(), 1u);
}

// The limit applies to the ground distance from the follow camera's target and includes 15 itself.
// The notes beside the cases count it as |x| + |z|: 15 + 1 = 16 is out, 8 + 7 = 15 is still in.
TEST(PSEffectManager, NothingIsShownBeyondFifteenAlongTheGround) {
    TestWorld tw;
    FollowCamera follow;
    tw.RunFrames(1);
    // The target is set again after the first frame, so the centre of the test is the origin
    // whatever the camera's own update has done with it.
    follow.camera->currentTarget = follow.target->transform();
    auto& manager = PSEffectManager::Get();
    const struct {
        Vector3 at;
        bool shown;
    } cases[] = {
        {{15, 0, 1}, false},   // 16 on the ground
        {{-8, 0, 7}, true},    // exactly 15
        {{0, 15, 0}, true},    // height is not counted
        {{0, 0, -15.5f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << "," << c.at.z);
        EXPECT_EQ(manager.isOutOfDistance(c.at), !c.shown);
        // The same limit has to hold for plain effects, blood and hits, each of which has its own
        // entry point; a refused request returns nullptr, so callers must be ready for that.
        EXPECT_EQ(manager.PSEffect("Hit_Punch", c.at) != nullptr, c.shown);
        EXPECT_EQ(manager.BloodEffect(0, c.at, false, 0) != nullptr, c.shown);
        EXPECT_EQ(manager.HitEffect(c.at, 0, 0) != nullptr, c.shown);
    }
}

// Each showing form and a second showing of the same copy while the first one's return is
// pending: the copy was switched off early and handed out again, and must stay up for its own time.
struct ShowingForm {
    const char* name;
    // The time the form keeps its effect up; the test scales its waits by it, so a changed
    // duration in the manager has to be repeated here.
    float seconds;
    std::function<GameObject*(PSEffectManager&, eng::Transform&)> show;
};

// GoogleTest finds this function through the parameter's type and prints the form's name with it
// instead of the raw bytes of the struct.
void PrintTo(const ShowingForm& c, std::ostream* os) { *os << c.name; }

class PSEffectManagerShowing : public testing::TestWithParam<ShowingForm> {};

// For a 3 s form the first copy is switched off at 1.8 s and shown again at once. The first return
// falls due at 3.0 s and must do nothing; at 3.6 s the copy is still up, and by 5.1 s the second
// return, due at 4.8 s, has hidden it.
TEST_P(PSEffectManagerShowing, ReuseIsNotHiddenByTheEarlierReturn) {
    // The shortest form lasts 0.555 s, and its checks lie about 0.055 s from the nearest return,
    // so the frames have to be clearly finer than that.
    TestWorld tw({.frameTime = 0.02f});
    auto& manager = PSEffectManager::Get();
    GameObject* anchor = GameObject::Create("Anchor");
    anchor->transform()->SetPosition(Vector3(2, 0, 3));
    const ShowingForm& form = GetParam();

    GameObject* first = form.show(manager, *anchor->transform());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    tw.RunSeconds(form.seconds * 0.6f);
    first->SetActive(false);
    GameObject* again = form.show(manager, *anchor->transform());
    // Getting the same object back is what makes the case meaningful: only then are two returns
    // pending on one copy.
    EXPECT_EQ(again, first);
    tw.RunSeconds(form.seconds * 0.6f);
    EXPECT_TRUE(first->activeSelf()) << "hidden by the first request's return";
    tw.RunSeconds(form.seconds * 0.5f);
    EXPECT_FALSE(first->activeSelf());
}

// The last argument turns each form's name into the suffix of its test name, so the names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Forms, PSEffectManagerShowing,
    testing::Values(
        ShowingForm{"AtPosition", 3.0f,
                    [](PSEffectManager& m, eng::Transform& at) { return m.PSEffect("Healing", at.position()); }},
        ShowingForm{"Parented", 3.0f,
                    [](PSEffectManager& m, eng::Transform& at) { return m.PSEffect("Healing", at.position(), &at); }},
        ShowingForm{"PositionOnly", 3.0f,
                    [](PSEffectManager& m, eng::Transform& at) { return m.PSEffectWithPositionOnly("Healing", at); }},
        ShowingForm{"Blood", 0.555f,
                    [](PSEffectManager& m, eng::Transform& at) { return m.BloodEffect(0, at.position(), true, 0); }},
        ShowingForm{"WithSeconds", 1.5f,
                    [](PSEffectManager& m, eng::Transform& at) {
                        // This form passes its own duration, which must equal the seconds stated
                        // in the same row.
                        return m.PSEffectWithSec("Healing", at.position(), 1.5f);
                    }}),
    [](const testing::TestParamInfo<ShowingForm>& info) { return std::string(info.param.name); });

// While it is shown the effect is a child of the fighter and moves along with it. At the end it
// has to go back under psGroup, or a free copy would stay attached to a fighter that no longer has
// anything to do with it.
TEST(PSEffectManager, ParentedEffectGoesBackUnderTheGroupWhenItEnds) {
    TestWorld tw;
    auto& manager = PSEffectManager::Get();
    GameObject* fighter = GameObject::Create("Fighter");
    fighter->transform()->SetPosition(Vector3(4, 0, 0));
    GameObject* effect = manager.PSEffect("Healing", fighter->transform());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform()->parent(), fighter->transform());
    EXPECT_EQ(effect->transform()->position(), Vector3(4, 0, 0));
    tw.RunSeconds(3.1f);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(effect->transform()->parent(), manager.psGroup->transform());
}

// Blood is refused below quality 2 and, like hits, when no tween slot is free. The third argument
// chooses between the small spark and the larger blood effect, which come from different
// templates.
TEST(PSEffectManager, BloodNeedsQualityTwoAndAFreeTweenSlot) {
    TestWorld tw;
    auto& manager = PSEffectManager::Get();
    GameSettings::QualitySettingNum = 1;
    EXPECT_EQ(manager.BloodEffect(0, Vector3(0, 0, 0), true, 0), nullptr);

    GameSettings::QualitySettingNum = 2;
    GameObject* spark = manager.BloodEffect(0, Vector3(0, 0, 0), false, 0);
    GameObject* blood = manager.BloodEffect(0, Vector3(0, 0, 0), true, 0);
    ASSERT_NE(spark, nullptr);
    ASSERT_NE(blood, nullptr);
    EXPECT_EQ(spark->name(), "Blood_Spark_TopLayer");
    EXPECT_EQ(blood->name(), "Blood_Robot_FF7_Medium_2");
    // Blood stays up for 0.555 s, much shorter than the three seconds of an ordinary effect.
    tw.RunSeconds(0.6f);
    EXPECT_FALSE(spark->activeSelf());

    // With room for two tweens, the two ten-second ones below occupy each slot for the rest of the
    // test, and the ASSERT confirms that before the refusals are checked.
    eng::Tween::Init(2);
    eng::Tween::Value(0.0f, 1.0f, 10.0f, [](float) {});
    eng::Tween::Value(0.0f, 1.0f, 10.0f, [](float) {});
    ASSERT_FALSE(eng::Tween::HasFreeSlot());
    EXPECT_EQ(manager.BloodEffect(0, Vector3(0, 0, 0), false, 0), nullptr);
    EXPECT_EQ(manager.HitEffect(Vector3(0, 0, 0), 0, 0), nullptr);
    EXPECT_NE(manager.PSEffect("Healing", Vector3(0, 0, 0)), nullptr) << "only blood and hits ask for a slot";
}

TEST(PSEffectManager, HitSparkFollowsTheWeaponKind) {
    TestWorld tw;
    auto& manager = PSEffectManager::Get();
    const struct {
        WeaponType weapon;
        const char* name;
    } cases[] = {
        {WeaponType::Punch, "Hit_Punch"},           {WeaponType::TwoHandRifle, "Hit_Gun"},
        {WeaponType::DaggerWeapon, "Hit_SamuraiSword"}, {WeaponType::SingleHandAxe, "Hit_TwoHandSword"},
        {WeaponType::TwoHandHammer, "Hit_Hammer"},  {WeaponType::TwoHandAxe, "Hit_WhiteLight"},
        {static_cast<WeaponType>(40), "Hit_WhiteLight"},
    };
    // Several weapon kinds share a spark, and a number outside the listed kinds, such as the 40
    // cast in above, must still get one: Hit_WhiteLight, not nullptr.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* hit = manager.HitEffect(Vector3(0, 0, 0), static_cast<int>(c.weapon), 0);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), c.name);
    }
}

// The order of the members matters: tw is built first because the manager reference is fetched
// from the world, and it is destroyed last.
struct DamageTextRoom {
    TestWorld tw;
    PSEffectManager& manager = PSEffectManager::Get();
    DamageTextRoom() {
        GameSettings::QualitySettingNum = 2;
        QV_PlayerPref::SetDamageTextOn(true);
    }
    // This is the last entry of the pool, so it is the text just shown only if that text was newly
    // made or is the sole one. With several texts pooled, a reused earlier one would not be
    // returned here.
    QV_DamageText* Last() { return manager.texts.empty() ? nullptr : manager.texts.back().get(); }
};

// The switch stops damage numbers only, while TextEffect still shows its text. A head shot
// replaces the number by a translated word, so the 99 passed in does not appear.
TEST(PSEffectManager, DamageTextFollowsTheSwitchQualityAndHeadShot) {
    DamageTextRoom room;
    auto& manager = room.manager;
    QV_PlayerPref::SetDamageTextOn(false);
    manager.DamageText("12", DamageType::Normal, Vector3(0, 0, 0), false);
    EXPECT_TRUE(manager.texts.empty());
    manager.TextEffect("+ 5", manager.baseHealHpColor, Vector3(0, 0, 0), 1.0f);
    ASSERT_EQ(manager.texts.size(), 1u) << "the switch is for damage numbers only";
    EXPECT_EQ(room.Last()->damageText->text(), "+ 5");
    EXPECT_EQ(room.Last()->damageText->color(), manager.baseHealHpColor);

    QV_PlayerPref::SetDamageTextOn(true);
    manager.DamageText("99", DamageType::HeadShot, Vector3(0, 0, 0), false);
    EXPECT_EQ(room.Last()->damageText->text(), GameLanguageManager::GetStringById(PSEffectManager::kHeadShotTextId));

    GameSettings::QualitySettingNum = 0;
    // The record of shown texts is compared instead of the pool, because a reused text would leave
    // the pool's size unchanged and hide a failure.
    const size_t before = manager.shownTexts().size();
    manager.DamageText("7", DamageType::Normal, Vector3(0, 0, 0), false);
    EXPECT_EQ(manager.shownTexts().size(), before);
}

// Both records hold at most 256 entries with the oldest first. The counts lie around that limit,
// 256 and 257, and well beyond it, 600, where the old entries have been replaced more than once.
TEST(PSEffectManager, TheRecordsKeepTheLatestTextsAndEffectsInOrder) {
    for (const int shown : {0, 1, 256, 257, 600}) {
        SCOPED_TRACE(shown);
        DamageTextRoom room;
        auto& manager = room.manager;
        for (int i = 0; i < shown; ++i) {
            manager.TextEffect(std::to_string(i), manager.baseHealHpColor, Vector3(0, 0, 0), 1.0f);
            room.Last()->gameObject()->SetActive(false);  // back to the pool, so one text serves
            // Alternating two names makes an error of one position visible, since each neighbour
            // in the record differs.
            manager.PSEffect(i % 2 ? "Hit_Gun" : "Healing", Vector3(0, 0, 0));
        }
        const int kept = std::min(shown, 256);
        const auto& texts = manager.shownTexts();
        const auto& effects = manager.shownEffects();
        ASSERT_EQ(texts.size(), static_cast<size_t>(kept));
        ASSERT_EQ(effects.size(), static_cast<size_t>(kept));
        for (int k = 0; k < kept; ++k) {
            // Entry k belongs to request shown - kept + k: after 257 requests the first one kept
            // is number 1, after 600 it is number 344.
            const int i = shown - kept + k;
            EXPECT_EQ(texts[k].text, std::to_string(i));
            EXPECT_EQ(effects[k], i % 2 ? "Hit_Gun" : "Healing");
        }
    }
}

// CreateText has two duties: returning the first free text and clearing dead entries from the
// entire list. The second must not stop at the free text, or the destroyed one behind it would
// remain.
TEST(PSEffectManager, ATextIsTakenFromTheFirstFreeAndEveryDestroyedOneLeavesThePool) {
    DamageTextRoom room;
    auto& manager = room.manager;
    std::vector<QV_DamageText*> made;
    for (int i = 0; i < 5; ++i) {
        // No text is switched off in this loop, so each request finds the pool busy and adds a new
        // text, which Last() then returns.
        manager.TextEffect("1", manager.baseHealHpColor, Vector3(0, 0, 0), 1.0f);
        made.push_back(room.Last());
    }
    ASSERT_EQ(manager.texts.size(), 5u);
    // 0 destroyed, 1 busy, 2 free, 3 destroyed behind the free one, 4 free
    made[2]->gameObject()->SetActive(false);
    made[4]->gameObject()->SetActive(false);
    made[3]->gameObject()->SetActive(false);
    eng::Object::Destroy(made[0]->gameObject());
    eng::Object::Destroy(made[3]->gameObject());
    room.tw.RunFrames(1);

    // The list shrinks from five to three and keeps its order: the busy text, the one returned
    // here, and the other free one.
    EXPECT_EQ(manager.CreateText(), made[2]);
    ASSERT_EQ(manager.texts.size(), 3u);
    EXPECT_EQ(manager.texts[0].get(), made[1]);
    EXPECT_EQ(manager.texts[1].get(), made[2]);
    EXPECT_EQ(manager.texts[2].get(), made[4]);
    // CreateText returns the text without switching it on, so it stays free until its user does
    // so; only then does the next call move on to the fourth index.
    made[2]->gameObject()->SetActive(true);
    EXPECT_EQ(manager.CreateText(), made[4]);
}

// The texts stay up during the loop, so each request makes a new one and Last() refers to the kind
// under test. The scale applies to width and height, and z stays 1.
TEST(PSEffectManager, DamageTextSizeFollowsTheKindOfHit) {
    DamageTextRoom room;
    const struct {
        DamageType type;
        float scale;
    } cases[] = {
        {DamageType::Normal, 1.0f}, {DamageType::Critical, 1.2f}, {DamageType::AntiCritical, 1.2f},
        {DamageType::Skill, 1.4f},  {DamageType::Miss, 0.8f},     {DamageType::ShieldBlock, 0.8f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        room.manager.DamageText("1", c.type, Vector3(0, 0, 0), false);
        EXPECT_EQ(room.Last()->transform()->localScale(), Vector3(c.scale, c.scale, 1));
    }
}

TEST(PSEffectManager, DamageTextSitsOnTheScreenOverTheFighterAndFreesItself) {
    DamageTextRoom room;
    GameObject* cameraObject = GameObject::Create("Camera");
    // The manager is not handed a camera, so this one has to carry the main camera's tag to be
    // used for placing the text.
    cameraObject->set_tag("MainCamera");
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    cameraObject->transform()->SetPosition(Vector3(0, 5, -10));
    cameraObject->transform()->SetEulerAngles(Vector3(20, 0, 0));
    room.tw.RunFrames(1);

    const Vector3 fighter(1, 0, 2);
    room.manager.DamageText("42", DamageType::Normal, fighter, false);
    QV_DamageText* text = room.Last();
    ASSERT_NE(text, nullptr);
    // The text is placed at the screen projection of a point half a unit above the fighter, then
    // raised by 0.1 on the screen. The depth that WorldToScreenPoint returns is dropped, so z is
    // 0.
    const Vector3 screen = camera->WorldToScreenPoint(fighter + Vector3(0, 0.5f, 0));
    EXPECT_NEAR(text->transform()->position().x, screen.x, 1e-3f);
    EXPECT_NEAR(text->transform()->position().y, screen.y + 0.1f, 1e-3f);
    EXPECT_EQ(text->transform()->position().z, 0.0f);
    eng::Canvas* canvas = text->damageText->canvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode(), eng::RenderMode::ScreenSpaceOverlay);

    // A text lives for its animation plus the hold time; the extra 0.1 s covers the frame in which
    // it frees itself.
    room.tw.RunSeconds(text->animationTime + QV_DamageText::kHoldSeconds + 0.1f);
    EXPECT_FALSE(text->gameObject()->activeSelf());
    room.manager.DamageText("43", DamageType::Normal, fighter, false);
    EXPECT_EQ(room.Last(), text);
    EXPECT_EQ(room.manager.texts.size(), 1u);
    EXPECT_EQ(text->damageText->text(), "43");
    ASSERT_TRUE(text->shadowText);
    // Text and shadow are separate objects, so a reused text that updated only the number would
    // still show 42 behind the 43.
    EXPECT_EQ(text->shadowText->text(), "43") << "the shadow follows the number it backs";
    // Siblings in a canvas are drawn in order, so the shadow needs the lower index to lie behind
    // the number.
    EXPECT_LT(text->shadowText->transform()->GetSiblingIndex(), text->damageText->transform()->GetSiblingIndex());
}

// Punch decides the font size, 32 against 25, and world decides the rise, 80 against 40. The three
// cases run on one pooled notice, so each must overwrite the font, alpha and position left by the
// one before.
TEST(PSEffectManager, NoticeRisesFadesAndTakesItsFontSizeFromThePunch) {
    TestWorld tw;
    auto& manager = PSEffectManager::Get();
    const struct {
        bool punch;
        bool world;
        float font;
        float rise;
    } cases[] = {{true, false, 32, 40}, {false, false, 25, 40}, {false, true, 25, 80}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "punch " << c.punch << " world " << c.world);
        manager.TextNotice("Boss!", eng::Color::red(), Vector3(200, 300, 0), 0.0f, c.punch, c.world);
        BaseBoxData* notice = manager.notices.back().get();
        ASSERT_NE(notice, nullptr);
        // The start height has to be read before a frame runs, as the notice begins to rise at
        // once.
        const float startY = notice->transform()->localPosition().y;
        EXPECT_EQ(notice->baseText->text(), "Boss!");
        EXPECT_EQ(notice->baseText->fontSize(), c.font);
        tw.RunSeconds(1.2f);
        EXPECT_TRUE(notice->gameObject()->activeSelf());
        EXPECT_LT(notice->baseCanvasGroup->alpha(), 1.0f) << "fading from 0.5 s";
        // 1.2 + 0.4 = 1.6 s: the notice has ended and switched itself off, but it keeps its final
        // position, so the full rise can still be measured.
        tw.RunSeconds(0.4f);
        EXPECT_FALSE(notice->gameObject()->activeSelf());
        EXPECT_NEAR(notice->transform()->localPosition().y - startY, c.rise, 1e-3f);
        EXPECT_EQ(manager.notices.size(), 1u) << "the freed notice is taken again";
    }
}

TEST(PSEffectManager, Text2DStaysItsTimeEvenWhenTakenAgain) {
    TestWorld tw;
    auto& manager = PSEffectManager::Get();
    manager.TextEffect2D("-5s", eng::Color::red(), Vector3(100, 100, 0));
    SuperBoxData* box = manager.texts2D.back().get();
    ASSERT_NE(box, nullptr);
    // The size is spoiled on purpose: the next request has to put it back to 100, which shows that
    // a reused box does not keep its earlier look.
    box->FontPro1->SetFontSize(12);
    tw.RunSeconds(0.8f);
    // Switched off at 0.8 s and taken again at once, the box still has the first request's return
    // pending. It must be up at 0.8 s and gone at 1.3 s of its second showing.
    box->gameObject()->SetActive(false);
    manager.TextEffect2D("-5s", eng::Color::red(), Vector3(100, 100, 0));
    EXPECT_EQ(manager.texts2D.size(), 1u);
    EXPECT_EQ(box->FontPro1->fontSize(), 100.0f);
    tw.RunSeconds(0.8f);
    EXPECT_TRUE(box->gameObject()->activeSelf());
    tw.RunSeconds(0.5f);
    EXPECT_FALSE(box->gameObject()->activeSelf());

    GameSettings::QualitySettingNum = 0;
    // The box is free at this point, so it staying off shows that quality 0 refuses the request
    // itself.
    manager.TextEffect2D("-5s", eng::Color::red(), Vector3(100, 100, 0));
    EXPECT_FALSE(box->gameObject()->activeSelf());
}

// The bars of the hero and the enemies come from different templates but share one list, so a free
// bar may be reused only for an owner whose kind uses the same template.
TEST(PSEffectManager, FreedHpBarGoesOnlyToAFighterOfTheSameKind) {
    TestWorld tw;
    auto& manager = PSEffectManager::Get();
    auto* enemy = GameObject::Create("Enemy")->AddComponent<DetectorHandler>();
    auto* other = GameObject::Create("Enemy2")->AddComponent<DetectorHandler>();
    auto* hero = GameObject::Create("Hero")->AddComponent<DetectorHandler>();
    enemy->roleType_ = RoleType::Enemy_Normal;
    other->roleType_ = RoleType::Enemy_Normal;
    hero->roleType_ = RoleType::Player;

    HpBarHandler* enemyBar = manager.CreateHpbar(enemy);
    EXPECT_EQ(enemyBar->transform()->parent(), manager.hpBarGroup->transform());
    enemyBar->DisableHpBar();
    // The freed enemy bar is available at this moment, and the hero must still get a new bar of
    // his own; the bar then goes to the next enemy, so two bars serve three fighters.
    HpBarHandler* heroBar = manager.CreateHpbar(hero);
    EXPECT_NE(heroBar, enemyBar);
    EXPECT_EQ(heroBar->gameObject()->name(), "HpBar_Player");
    EXPECT_EQ(manager.CreateHpbar(other), enemyBar);
    EXPECT_EQ(enemyBar->owner.get(), other);
    EXPECT_EQ(manager.hpBars.size(), 2u);
}

// A room's first volley may strike a whole crowd in one frame: after the room's stocking, the
// bars, damage texts and sparks of those hits are all ones built before, and the hero still gets
// a bar of its own kind.
TEST(PSEffectManager, AVolleyOnACrowdAfterTheStockingTakesWhatWasBuiltAhead) {
    DamageTextRoom room;
    auto& manager = room.manager;
    manager.StockFirstHits(static_cast<int>(WeaponType::Gun));
    // Stocking fills up to a level and does not add a fixed amount, so a second call with nothing
    // used in between must leave the counts as they are.
    manager.StockFirstHits(static_cast<int>(WeaponType::Gun));
    ASSERT_EQ(manager.hpBars.size(), static_cast<size_t>(PSEffectManager::kBarsAhead)) << "stocked up to the level, once";
    ASSERT_EQ(manager.texts.size(), static_cast<size_t>(PSEffectManager::kTextsAhead));
    std::set<HpBarHandler*> stockedBars;
    for (auto& bar : manager.hpBars) stockedBars.insert(bar.get());
    auto& stock = room.tw.world().GetSystem<eng::TemplateStock>();
    // Effects built ahead wait in the TemplateStock under their template, not in the manager's
    // psEffects, so a name has to be turned into its template path before it can be counted.
    auto held = [&](const char* name) {
        return stock.held(eng::Resources::LoadTemplate(PSEffectManager::TemplatePathFor(name)));
    };
    ASSERT_EQ(held(PSEffectManager::kBloodSpark), PSEffectManager::kSparksAhead);
    ASSERT_EQ(held("Hit_Gun"), PSEffectManager::kSparksAhead);

    // The crowd is as large as the stock of bars. The checks below therefore also need kTextsAhead
    // and kSparksAhead to be no smaller than kBarsAhead.
    const int crowd = PSEffectManager::kBarsAhead;
    std::set<HpBarHandler*> taken;
    for (int i = 0; i < crowd; ++i) {
        auto* enemy = GameObject::Create("Enemy")->AddComponent<DetectorHandler>();
        enemy->roleType_ = RoleType::Enemy_Normal;
        HpBarHandler* bar = manager.CreateHpbar(enemy);
        EXPECT_FALSE(bar->gameObject()->activeSelf()) << "hidden until the fighter's first refresh";
        EXPECT_EQ(bar->transform()->parent(), manager.hpBarGroup->transform());
        EXPECT_EQ(bar->owner.get(), enemy);
        taken.insert(bar);
        // The fighters stand in rows of five, so the eighth, i = 7, is at (2, 0, 1).
        const Vector3 at(static_cast<float>(i % 5), 0, static_cast<float>(i / 5));
        manager.DamageText("12", DamageType::Normal, at, false);
        EXPECT_NE(manager.BloodEffect(0, at, false, 0), nullptr);
        EXPECT_NE(manager.HitEffect(at, static_cast<int>(WeaponType::Gun), 0), nullptr);
    }
    // Equal sets prove two things at once: no bar was given out twice, since the set would then be
    // smaller, and none was made outside the stock.
    EXPECT_EQ(taken, stockedBars) << "every fighter its own bar, all of them stocked";
    EXPECT_EQ(manager.hpBars.size(), static_cast<size_t>(PSEffectManager::kBarsAhead));
    EXPECT_EQ(manager.texts.size(), static_cast<size_t>(PSEffectManager::kTextsAhead)) << "no text made";
    // Counting the visible texts shows that each hit got one of its own; an unchanged pool size
    // alone would also result if no text had been shown.
    const auto flying = std::count_if(manager.texts.begin(), manager.texts.end(),
                                      [](const auto& text) { return text->gameObject()->activeSelf(); });
    EXPECT_EQ(flying, crowd);
    EXPECT_EQ(held(PSEffectManager::kBloodSpark), PSEffectManager::kSparksAhead - crowd) << "sparks taken, not built";
    EXPECT_EQ(held("Hit_Gun"), PSEffectManager::kSparksAhead - crowd);

    auto* hero = GameObject::Create("Hero")->AddComponent<DetectorHandler>();
    hero->roleType_ = RoleType::Player;
    HpBarHandler* heroBar = manager.CreateHpbar(hero);
    EXPECT_EQ(heroBar->gameObject()->name(), "HpBar_Player");
    EXPECT_FALSE(stockedBars.count(heroBar));
}

TEST(PSEffectManager, HpBarDrawsItsFillFromTheLeft) {
    TestWorld tw;
    auto* enemy = GameObject::Create("Enemy")->AddComponent<DetectorHandler>();
    enemy->roleType_ = RoleType::Enemy_Normal;
    HpBarHandler* bar = PSEffectManager::Get().CreateHpbar(enemy);
    auto* look = bar->GetComponent<HpBarLook>();
    ASSERT_NE(look, nullptr);
    bar->RefreshHpBar(0.25f, 25);
    tw.RunFrames(1);
    EXPECT_TRUE(bar->gameObject()->activeSelf());
    EXPECT_NEAR(look->fill->localScale().x, HpBarLook::kWidth * 0.25f, 1e-4f);
    // The fill is scaled around its centre, so it has to move left to keep its left edge in place.
    // At a quarter its centre is at -0.375 of the width and reaches 0.125 to each side, which puts
    // the edge at -0.5.
    EXPECT_NEAR(look->fill->localPosition().x, -0.75f * HpBarLook::kWidth * 0.5f, 1e-4f);
}

// Clearing empties the lists at once, while the objects themselves are gone after the next frame;
// the handles taken before the call show the second part.
TEST(PSEffectManager, ClearAllEmptiesEveryPoolAndTheNextRequestLoadsAgain) {
    TestWorld tw;
    auto& manager = PSEffectManager::Get();
    QV_PlayerPref::SetDamageTextOn(true);
    eng::Handle<GameObject> effect = manager.PSEffect("Hit_Punch", Vector3(0, 0, 0));
    manager.DamageText("3", DamageType::Normal, Vector3(0, 0, 0), false);
    manager.TextEffect2D("x", eng::Color::white(), Vector3(0, 0, 0));
    manager.TextNotice("n", eng::Color::white(), Vector3(0, 0, 0), 0, false);
    manager.UICoinEffect(Vector3(0, 0, 0), 5);
    auto* unit = GameObject::Create("Unit")->AddComponent<DetectorHandler>();
    // The unit is still alive and owns this bar. Ordinary reuse would leave an owned bar alone,
    // but clearing must remove it as well.
    eng::Handle<HpBarHandler> bar = manager.CreateHpbar(unit);
    eng::Handle<QV_DamageText> text = manager.texts.back();

    manager.ClearAllPSEffect();
    EXPECT_TRUE(manager.psEffects.empty());
    EXPECT_TRUE(manager.texts.empty());
    EXPECT_TRUE(manager.texts2D.empty());
    EXPECT_TRUE(manager.notices.empty());
    EXPECT_TRUE(manager.textAndIcons.empty());
    EXPECT_TRUE(manager.hpBars.empty());
    tw.RunFrames(1);
    EXPECT_FALSE(effect);
    EXPECT_FALSE(text);
    EXPECT_FALSE(bar) << "a bar with an owner goes too";

    // A request after the clearing has to build its effect again, and the pool of that name then
    // holds only the new copy.
    GameObject* again = manager.PSEffect("Hit_Punch", Vector3(0, 0, 0));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(manager.psEffects["Hit_Punch"].size(), 1u);
    // the cleared copies' returns must not run into freed objects
    tw.RunSeconds(3.5f);
}

}  // namespace
