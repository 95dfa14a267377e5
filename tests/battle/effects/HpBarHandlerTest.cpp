// The floating hp bars: made and pooled by the effects manager, shown above their owner for a
// while, and the boss bar taken only while it is free.
#include "battle/effects/HpBarHandler.h"

#include <gtest/gtest.h>

#include <memory>

#include "../combat/CombatFixture.h"
#include "battle/effects/EffectTemplates.h"
#include "battle/effects/PSEffectManager.h"
#include "battle/session/BattleQuestCounterManager.h"
#include "battle/session/BodyNode.h"
#include "battle/session/ModeRules.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/text/FontPro.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace {

using combat_testing::CombatTest;

// The empty subclass only gives these tests a suite name of their own; tw, battle, MakeFighter and
// Equip, used throughout, are inherited from CombatTest.
class HpBarHandlerTest : public CombatTest {};

// The timing is counted from the single refresh: 0.7 s is just past the 0.6 s slide of the trail,
// and 0.7 + 4.5 = 5.2 s is just past the five seconds a bar stays up.
TEST_F(HpBarHandlerTest, ARefreshShowsTheBarAboveItsOwnerForFiveSeconds) {
    auto* enemy = MakeFighter(RoleType::Enemy_Normal, 250);
    enemy->transform()->SetPosition({3, 0, 1});
    HpBarHandler* bar = enemy->hpBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maxHpText, "250");
    EXPECT_FALSE(bar->gameObject()->activeSelf()) << "a new bar waits for its first refresh";
    // A fractional value separates the two outputs: the number is cut down to 99, while the fill
    // uses the uncut share, 99.7 / 250 = 0.3988.
    enemy->currentHp = 99.7f;
    enemy->RefreshHpBar();
    EXPECT_TRUE(bar->gameObject()->activeSelf());
    EXPECT_EQ(bar->currentHpText, "99");
    EXPECT_FLOAT_EQ(bar->fillAmount, 99.7f / 250);
    // This fighter has been given no hp bar point, so the bar stands at the default height, four
    // above the owner's position.
    EXPECT_EQ(bar->transform()->position(), (eng::Vector3{3, 4, 1}));
    tw.RunSeconds(0.7f);
    EXPECT_NEAR(bar->trailFillAmount, bar->fillAmount, 1e-5f) << "the trailing fill catches up in 0.6 s";
    tw.RunSeconds(4.5f);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
}

// Being free means having no owner, not being switched off. Both states look the same on screen,
// since a new bar is also off until its first refresh, so a pool that tested activeSelf alone
// would hand one bar to two fighters.
TEST_F(HpBarHandlerTest, OnlyABarReleasedFromItsOwnerIsTakenAgain) {
    auto* first = MakeFighter(RoleType::Enemy_Normal, 100);
    HpBarHandler* bar = first->hpBar();
    auto* second = MakeFighter(RoleType::Enemy_Normal, 100);
    EXPECT_NE(second->hpBar(), bar) << "a hidden bar that still has an owner is not free";
    // DisableHpBar drops the owner, which puts the bar back into circulation; the next fighter to
    // ask for a bar gets this same object and becomes its owner.
    bar->DisableHpBar();
    auto* third = MakeFighter(RoleType::Enemy_Normal, 100);
    EXPECT_EQ(third->hpBar(), bar);
    EXPECT_EQ(bar->owner.get(), third);
}

// A fighter's hpBar() tries its bossHpBar first. The first boss takes it because it has no owner;
// the second finds it owned and falls back to a floating bar from the pool.
TEST_F(HpBarHandlerTest, ABossBarOwnedByAnotherBossIsNotTakenOver) {
    auto* screen = eng::GameObject::Create("boss bar");
    auto* bossBar = screen->AddComponent<BossHpBarHandler>();
    auto* first = MakeFighter(RoleType::Enemy_Boss, 1000);
    first->bossHpBar = bossBar;
    EXPECT_EQ(first->hpBar(), bossBar);
    EXPECT_TRUE(bossBar->isBoss);
    auto* second = MakeFighter(RoleType::Enemy_Boss, 1000);
    second->bossHpBar = bossBar;
    HpBarHandler* floating = second->hpBar();
    EXPECT_NE(floating, bossBar);
    // The refused fighter also forgets the screen bar, so its later refreshes go to the floating
    // bar and cannot write over the first boss's display.
    EXPECT_FALSE(second->bossHpBar);
    EXPECT_FALSE(floating->isBoss);
}

// Two quiet cases share this test: a refresh for RoleType::None leaves the bar switched off, and a
// maximum of 0 must give a fill of 0 instead of the result of a division by zero, which would fail
// the comparison.
TEST_F(HpBarHandlerTest, NothingShowsForAnOwnerWithoutARoleAndAZeroMaximumFillsNothing) {
    auto* prop = MakeFighter(RoleType::None, 100);
    HpBarHandler* bar = prop->hpBar();
    prop->RefreshHpBar();
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    auto* empty = MakeFighter(RoleType::Enemy_Normal, 0);
    empty->RefreshHpBar();
    EXPECT_FLOAT_EQ(empty->hpBar()->fillAmount, 0.0f);
}

TEST_F(HpBarHandlerTest, TheHerosBarComesFromItsOwnTemplate) {
    // The registry outlives the test: the stand-in builds the real bar and keeps its flag alive,
    // so the tests after it get the bar they expect and write to no frame that has ended.
    effect_templates::RegisterHpBarTemplates();
    // The real template has to be fetched before the registration below replaces the entry of that
    // name. Fetched afterwards, it would be the replacement itself, whose builder would then call
    // itself without end.
    const eng::Prefab real = eng::Resources::LoadTemplate(effect_templates::kHeroHpBar);
    ASSERT_TRUE(real);
    auto heroTemplateUsed = std::make_shared<bool>(false);
    eng::Resources::RegisterTemplate(effect_templates::kHeroHpBar, [heroTemplateUsed, real](eng::GameObject& root) {
        *heroTemplateUsed = true;
        real.Build(root);
    }, false);
    auto* hero = MakeFighter(RoleType::Player, 100);
    HpBarHandler* bar = hero->hpBar();
    EXPECT_TRUE(*heroTemplateUsed);
    // Coming from a template of its own does not change where the bar lives: it hangs under the
    // manager's bar group like the enemies' bars.
    EXPECT_EQ(bar->transform()->parent(), PSEffectManager::Get().hpBarGroup->transform());
}

// Shares run from 0 to 1. In the Loss row, 0.8 to 0.5, front is already 0.5 while trail still
// shows 0.8; in the Gain row, 0.4 to 0.7, front waits at 0.4 and trail is already 0.7.
struct FillCase {
    const char* name;
    float before;  // the fill shown before the change
    float after;
    // right after the change
    float front;
    float trail;
};

// A loss drops the fill at once and the trail slides after it; a gain puts the trail at the new
// share and the fill slides up to it; an unchanged share slides nothing but is shown again.
const FillCase kFillCases[] = {
    {"Loss", 0.8f, 0.5f, 0.5f, 0.8f},
    {"Gain", 0.4f, 0.7f, 0.4f, 0.7f},
    {"Same", 0.6f, 0.6f, 0.6f, 0.6f},
};

// Each row runs on a new fighter with its own bar, so no slide from the row before can disturb the
// values read here.
TEST_F(HpBarHandlerTest, ALossJumpsTheFillAndAGainJumpsTheTrail) {
    for (const FillCase& c : kFillCases) {
        SCOPED_TRACE(c.name);
        auto* enemy = MakeFighter(RoleType::Enemy_Normal, 100);
        HpBarHandler* bar = enemy->hpBar();
        bar->RefreshHpBar(c.before, 100 * c.before);
        // Both fills have to come to rest at the starting share first; otherwise the second
        // refresh would begin in the middle of a slide and the values right after it would be
        // unpredictable.
        tw.RunSeconds(0.7f);
        ASSERT_NEAR(bar->fillAmount, c.before, 1e-5f);
        ASSERT_NEAR(bar->trailFillAmount, c.before, 1e-5f);
        bar->RefreshHpBar(c.after, 100 * c.after);
        EXPECT_NEAR(bar->fillAmount, c.front, 1e-5f);
        EXPECT_NEAR(bar->trailFillAmount, c.trail, 1e-5f);
        tw.RunSeconds(0.3f);
        // Only one of the two fills is under way: the trail after a loss, the front after a gain.
        // The equal row has no mover, which is why the checks below leave it out.
        const float moving = c.after < c.before ? bar->trailFillAmount : bar->fillAmount;
        if (c.after != c.before) {
            // The bounds only ask that the slide has started and not ended, so they hold for any
            // easing curve. For the Loss row the trail must be more than 0.01 but less than 0.3
            // away from 0.5.
            EXPECT_GT(std::abs(moving - c.after), 0.01f) << "half way through its 0.6 s slide";
            EXPECT_LT(std::abs(moving - c.after), std::abs(c.before - c.after));
        }
        // 0.3 + 0.4 = 0.7 s since the change, past the 0.6 s slide, so both fills must have met at
        // the new share.
        tw.RunSeconds(0.4f);
        EXPECT_NEAR(bar->fillAmount, c.after, 1e-5f);
        EXPECT_NEAR(bar->trailFillAmount, c.after, 1e-5f);
        EXPECT_FLOAT_EQ(bar->latestValue, c.after);
    }
}

// The images and the number are replaced by hand-made ones here, which shows that the handler
// writes its fills into whatever its fields point to.
TEST_F(HpBarHandlerTest, TheImagesOfABarFollowItsFills) {
    auto* enemy = MakeFighter(RoleType::Enemy_Normal, 100);
    HpBarHandler* bar = enemy->hpBar();
    bar->bar = eng::GameObject::Create("Front")->AddComponent<eng::Image>();
    bar->buffBar = eng::GameObject::Create("Trail")->AddComponent<eng::Image>();
    bar->hpValue = eng::GameObject::Create("Number")->AddComponent<FontPro>();
    // 25.9 of 100 gives a fill of 0.259 and the text 25, because the number is truncated rather
    // than rounded up to 26.
    enemy->currentHp = 25.9f;
    enemy->RefreshHpBar();
    EXPECT_FLOAT_EQ(bar->bar->fillAmount(), 0.259f);
    // A new bar starts full, so right after the first loss the trail image still stands at 1 and
    // has the whole way down to 0.259 ahead of it.
    EXPECT_FLOAT_EQ(bar->buffBar->fillAmount(), 1.0f);
    EXPECT_EQ(bar->hpValue->text(), "25");
    tw.RunSeconds(0.7f);
    EXPECT_NEAR(bar->buffBar->fillAmount(), 0.259f, 1e-5f);
}

struct RoleCase {
    RoleType role;
    bool staysShown;
};

// Only the hero's and the objects' bars stay up without refreshes.
const RoleCase kRoleCases[] = {
    {RoleType::Player, true},        {RoleType::Object, true},      {RoleType::Enemy_Normal, false},
    {RoleType::Pet, false},          {RoleType::Enemy_Boss, false}, {RoleType::Enemy_Zombie, false},
    {RoleType::Enemy_MiniBoss, false},
};

// The second refresh comes at 3 s. At 7 s the bar would be gone if the first refresh still
// counted, but only 4 s have passed since the last one; at 8.5 s it is 5.5 s, and the role
// decides.
TEST_F(HpBarHandlerTest, BarsHideFiveSecondsAfterTheirLastRefreshByRole) {
    for (const RoleCase& c : kRoleCases) {
        SCOPED_TRACE(static_cast<int>(c.role));
        // No bossHpBar is set for the Enemy_Boss row, so that unit gets a floating bar, which
        // times out like those of other enemies; the boss's screen bar behaves differently and has
        // its own test below.
        auto* unit = MakeFighter(c.role, 100);
        HpBarHandler* bar = unit->hpBar();
        unit->RefreshHpBar();
        tw.RunSeconds(3.0f);
        unit->RefreshHpBar();  // the time-out starts again
        tw.RunSeconds(4.0f);
        EXPECT_TRUE(bar->gameObject()->activeSelf());
        tw.RunSeconds(1.5f);
        EXPECT_EQ(bar->gameObject()->activeSelf(), c.staysShown);
    }
}

// A pet has no body point here and gets the fixed height of 4, while a fighter with a BodyNode
// uses its hpBarPoint, at height 2.5 in this case.
TEST_F(HpBarHandlerTest, APetsBarStandsFourAboveItAndOthersAtTheirHpBarPoint) {
    auto* pet = MakeFighter(RoleType::Pet, 100);
    pet->transform()->SetPosition({1, 0, 2});
    auto* enemy = MakeFighter(RoleType::Enemy_Normal, 100);
    auto* body = enemy->gameObject()->AddComponent<BodyNode>();
    // The point is a child of the enemy, so it moves along with it, and its world position after
    // the move below is the enemy's position plus 2.5 in height.
    auto* point = eng::GameObject::Create("HpBarPoint", enemy->transform());
    point->transform()->SetLocalPosition({0, 2.5f, 0});
    body->hpBarPoint = point->transform();
    enemy->transform()->SetPosition({-3, 0, 0});
    HpBarHandler* petBar = pet->hpBar();
    HpBarHandler* enemyBar = enemy->hpBar();
    pet->RefreshHpBar();
    enemy->RefreshHpBar();
    // The units move after their refresh and no further refresh follows, so the bars reach the
    // expected places only if they follow their owners on each frame.
    pet->transform()->SetPosition({5, 0, 5});
    enemy->transform()->SetPosition({0, 0, 7});
    tw.RunFrames(1);
    EXPECT_EQ(petBar->transform()->position(), (eng::Vector3{5, 4, 5}));
    EXPECT_EQ(enemyBar->transform()->position(), (eng::Vector3{0, 2.5f, 7}));
}

// A fixed pitch put a bar edge-on, a thin upright stick, once the camera turned away from it.
TEST_F(HpBarHandlerTest, BarsFaceTheCameraHoweverItIsTurnedInEitherCameraMode) {
    eng::StoreSettings settings;
    settings.store.pbkdf2Iterations = 1000;
    SaveDataManager::SetStoreSettings(settings);
    eng::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
    // The loop below writes cameraMode into the current profile, so one has to exist before it;
    // the SaveDataManager component that holds it must be created first.
    SaveDataManager::CreateNewProfile();
    eng::GameObject* cameraObject = eng::GameObject::Create("Camera");
    cameraObject->set_tag("MainCamera");
    cameraObject->AddComponent<eng::Camera>();
    auto* enemy = MakeFighter(RoleType::Enemy_Normal, 100);
    enemy->transform()->SetPosition({2, 0, 3});
    // The unit is turned by 75 degrees so that a bar that merely took over its owner's rotation
    // would fail.
    enemy->transform()->SetEulerAngles({0, 75, 0});
    HpBarHandler* bar = enemy->hpBar();
    enemy->RefreshHpBar();
    const struct {
        CamMode mode;
        eng::Vector3 angles;
    } cases[] = {{CamMode::topdown, {50, 0, 0}},   {CamMode::topdown, {62, 90, 0}},
                 {CamMode::topdown, {35, 200, 0}}, {CamMode::play, {27, 0, 0}},
                 {CamMode::play, {40, -120, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " " << c.angles.x << "," << c.angles.y);
        SaveDataManager::GetProfile()->cameraMode = c.mode;
        cameraObject->transform()->SetEulerAngles(c.angles);
        // Stepping back ten units along the view direction keeps the unit in the middle of the
        // view for each set of angles.
        cameraObject->transform()->SetPosition(enemy->transform()->position() - cameraObject->transform()->forward() * 10);
        tw.RunFrames(1);
        eng::Transform* camera = cameraObject->transform();
        // the bar's face is the camera's view plane: its width runs along the screen
        EXPECT_NEAR(eng::Vector3::Dot(bar->transform()->forward(), camera->forward()), 1.0f, 1e-4f);
        // Agreement of the forward vectors alone would still allow the bar to be rolled around the
        // view line; comparing the right vectors as well rules that out.
        EXPECT_NEAR(eng::Vector3::Dot(bar->transform()->right(), camera->right()), 1.0f, 1e-4f);
        EXPECT_EQ(bar->transform()->position(), (eng::Vector3{2, 4, 3})) << "over its unit";
    }
}

// A bar with onScreen set lives in screen coordinates, so it must neither turn toward the camera
// nor move above its owner, although it has an owner and is refreshed like a floating one.
TEST_F(HpBarHandlerTest, ABarInTheInterfaceStaysFlatInItWhenItIsSetUp) {
    eng::GameObject* cameraObject = eng::GameObject::Create("Camera");
    cameraObject->set_tag("MainCamera");
    cameraObject->AddComponent<eng::Camera>();
    // With the camera at its default rotation, facing the camera and lying flat would look the
    // same; these angles tell the two apart.
    cameraObject->transform()->SetEulerAngles({55, 30, 0});
    auto* bossBar = eng::GameObject::Create("boss bar")->AddComponent<BossHpBarHandler>();
    bossBar->onScreen = true;
    bossBar->transform()->SetPosition({640, 660, 0});
    auto* boss = MakeFighter(RoleType::Enemy_Boss, 1000);
    bossBar->AssignBossOwner(boss);
    bossBar->InitBar(1000, true);
    boss->RefreshHpBar();
    tw.RunFrames(2);
    EXPECT_NEAR(eng::Vector3::Dot(bossBar->transform()->forward(), eng::Vector3::forward()), 1.0f, 1e-5f);
    EXPECT_EQ(bossBar->transform()->position(), (eng::Vector3{640, 660, 0}));
}

// One bar is visible and the other has timed out, yet both still name their owners. Destroying the
// fighters must release both bars, and a hidden bar is the harder case because it cannot rely on
// its own frame updates.
TEST_F(HpBarHandlerTest, BarsAreGoneWithTheirOwnerShownOrHidden) {
    auto* shown = MakeFighter(RoleType::Enemy_Normal, 100);
    auto* hidden = MakeFighter(RoleType::Enemy_Normal, 100);
    HpBarHandler* shownBar = shown->hpBar();
    HpBarHandler* hiddenBar = hidden->hpBar();
    shown->RefreshHpBar();
    hidden->RefreshHpBar();
    tw.RunSeconds(5.5f);
    ASSERT_FALSE(hiddenBar->gameObject()->activeSelf());
    // Both bars have timed out after 5.5 s; this refresh brings only the first one back, which
    // gives the shown and hidden pair the test needs.
    shown->RefreshHpBar();
    // DestroyImmediate is followed by the checks without a frame in between, so the owner has to
    // be cleared during the destruction itself.
    eng::Object::DestroyImmediate(hidden->gameObject());
    eng::Object::DestroyImmediate(shown->gameObject());
    EXPECT_FALSE(hiddenBar->owner) << "a hidden bar no longer names its destroyed owner";
    EXPECT_FALSE(shownBar->owner);
    EXPECT_TRUE(hiddenBar->IsFree());
    EXPECT_TRUE(shownBar->IsFree());
    auto* next = MakeFighter(RoleType::Enemy_Normal, 100);
    HpBarHandler* reused = next->hpBar();
    // Either of the two freed bars will do; the order in which the pool offers them is
    // deliberately left open here.
    EXPECT_TRUE(reused == hiddenBar || reused == shownBar) << "a freed bar is taken again";
    EXPECT_EQ(reused->owner.get(), next);
}

// Losing the owner while visible, with frames running, ends a floating bar for good: it destroys
// itself and its entry disappears from hpBars, so the pool cannot offer a dead object later.
TEST_F(HpBarHandlerTest, AShownBarThatLostItsOwnerLeavesThePoolAndTheScene) {
    auto* enemy = MakeFighter(RoleType::Enemy_Normal, 100);
    HpBarHandler* bar = enemy->hpBar();
    enemy->RefreshHpBar();
    // The handle turns empty when its object is destroyed, which the raw pointer cannot tell.
    // After that, bar serves only as an address to compare with and must not be dereferenced.
    eng::Handle<HpBarHandler> held = bar;
    bar->ClearOwner();
    tw.RunFrames(2);
    EXPECT_FALSE(held) << "the bar destroyed itself";
    for (const auto& pooled : PSEffectManager::Get().hpBars) EXPECT_NE(pooled.get(), bar);
}

// The boss bar is a single object of the screen and not one of the pool, so losing its boss must
// not destroy it as it would a floating bar. It is moved to the parked height instead and can be
// given to another boss.
TEST_F(HpBarHandlerTest, ABossBarWithoutABossWaitsOutOfView) {
    auto* bossBar = eng::GameObject::Create("boss bar")->AddComponent<BossHpBarHandler>();
    auto* boss = MakeFighter(RoleType::Enemy_Boss, 1000);
    bossBar->AssignBossOwner(boss);
    bossBar->InitBar(1000, true);
    boss->RefreshHpBar();
    tw.RunSeconds(6.0f);
    EXPECT_TRUE(bossBar->gameObject()->activeSelf()) << "a boss bar never times out";
    bossBar->ClearOwner();
    tw.RunFrames(2);
    ASSERT_TRUE(eng::Handle<BossHpBarHandler>(bossBar));
    EXPECT_EQ(bossBar->transform()->position(), (eng::Vector3{0, HpBarHandler::kParkedHeight, 0}));
}

// The bar is not told the damage; it works it out from the fall in hit points between two
// refreshes and adds that to a running sum, which is cleared once two seconds pass without a hit.
TEST_F(HpBarHandlerTest, TheBossSumsABurstOfHitsAndClearsTwoSecondsAfterTheLast) {
    auto* bossBar = eng::GameObject::Create("boss bar")->AddComponent<BossHpBarHandler>();
    bossBar->damageText = eng::GameObject::Create("damage")->AddComponent<eng::Text>();
    auto* boss = MakeFighter(RoleType::Enemy_Boss, 1000);
    boss->bossHpBar = bossBar;
    ASSERT_EQ(boss->hpBar(), bossBar);
    // Only the hit points are changed before the refresh, so the sum shown can come from nothing
    // but the difference to the previous value.
    const auto hit = [&](float damage) {
        boss->currentHp -= damage;
        boss->RefreshHpBar();
    };
    hit(100);
    EXPECT_EQ(bossBar->damageText->text(), "100");
    EXPECT_FLOAT_EQ(bossBar->fillAmount, 0.9f);
    tw.RunSeconds(1.0f);
    hit(50);
    tw.RunSeconds(1.5f);
    // This hit comes 2.5 s after the first but 1.5 s after the second. The sum reaches 100 + 50 +
    // 30 = 180 only because each hit starts the two seconds again.
    hit(30);
    EXPECT_EQ(bossBar->damageText->text(), "180");
    EXPECT_EQ(bossBar->_damage, 180);
    tw.RunSeconds(1.8f);
    EXPECT_EQ(bossBar->damageText->text(), "180") << "still within two seconds of the last hit";
    // 1.8 + 0.4 = 2.2 s since the last hit, so both the text and the sum behind it are cleared;
    // clearing the text alone would make the next hit show 200 instead of 20.
    tw.RunSeconds(0.4f);
    EXPECT_EQ(bossBar->damageText->text(), "");
    EXPECT_EQ(bossBar->_damage, 0);
    hit(20);
    EXPECT_EQ(bossBar->damageText->text(), "20") << "the sum starts again";
    // A rise in hit points counts as negative damage: 20 - 5 = 15.
    boss->currentHp += 5;
    boss->RefreshHpBar();
    EXPECT_EQ(bossBar->damageText->text(), "15") << "a heal takes from the sum";
}

// The boss is already at 600 of 1000 when it is bound. The starting point of the sum must be its
// hit points at that moment: 600 - 560 = 40, whereas starting from the maximum would show 440.
TEST_F(HpBarHandlerTest, ABossBarBoundByTheModeSumsFromTheBossesHitPointsThen) {
    auto* bossBar = eng::GameObject::Create("boss bar")->AddComponent<BossHpBarHandler>();
    bossBar->damageText = eng::GameObject::Create("damage")->AddComponent<eng::Text>();
    auto* boss = MakeFighter(RoleType::Enemy_Boss, 1000);
    boss->currentHp = 600;
    bossBar->InitBar(1000, true);
    bossBar->AssignBossOwner(boss);
    boss->currentHp -= 40;
    boss->RefreshHpBar();
    EXPECT_EQ(bossBar->damageText->text(), "40");
}

// The tower's rules as the hero's bar reaches them.
class TowerRules final : public ModeRules {
public:
    // The state is kept between the cases of the test below, so what one case writes is what the
    // next one finds.
    TowerState state{0, 300, 200};
    int calls = 0;
    TowerState Tower() const override { return state; }
    // Both values arrive in one call, so the bar has to pass on the other hero's number unchanged
    // when it reports the one who is fighting.
    void SetTowerHp(int mainHp, int subHp) override {
        ++calls;
        state.mainCurrentHp = static_cast<float>(mainHp);
        state.subCurrentHp = static_cast<float>(subHp);
    }
};

// The hero in the fight is the sub hero when towerHero equals the profile's usingSubHero, here 7;
// any other number, such as 3, is taken as the main hero.
TEST_F(HpBarHandlerTest, TheHerosBarKeepsTheTowerDisplaysHitPointsOfTheHeroInTheFight) {
    Equip(EquipSlot::Hero, nullptr);
    SaveDataManager::GetProfile()->usingSubHero = 7;
    TowerRules tower;
    tw.world().Provide<ModeRules>(tower);
    battle->mode = MultiPlayMode::UnlimitedTower;
    auto* hero = MakeFighter(RoleType::Player, 500);
    struct Case {
        int fighting;
        float expectedMain;
        float expectedSub;
    } cases[] = {{7, 300, 123}, {3, 123, 123}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fighting);
        battle->towerHero = c.fighting;
        // 123.8 reaches the rules as the whole number 123, cut off in the same way as the number
        // on the bar.
        hero->currentHp = 123.8f;
        hero->RefreshHpBar();
        EXPECT_FLOAT_EQ(tower.state.mainCurrentHp, c.expectedMain);
        EXPECT_FLOAT_EQ(tower.state.subCurrentHp, c.expectedSub);
    }
    auto* enemy = MakeFighter(RoleType::Enemy_Normal, 100);
    const int before = tower.calls;
    enemy->RefreshHpBar();
    EXPECT_EQ(tower.calls, before) << "only the hero's bar writes the tower's display";
    // The rules object is a local of this test and ends before the fixture's world does, so it has
    // to be taken out of the world here.
    tw.world().Withdraw<ModeRules>(tower);
}

// The timed mode runs first and the ordinary mode second, so the test also covers the way back
// from the timer to the hit points.
TEST_F(HpBarHandlerTest, InTimeAttackTheHerosBarShowsTheTimerInsteadOfTheHitPoints) {
    for (const MultiPlayMode mode : {MultiPlayMode::TimeAttack, MultiPlayMode::None}) {
        SCOPED_TRACE(static_cast<int>(mode));
        battle->mode = mode;
        auto* hero = MakeFighter(RoleType::Player, 100);
        HpBarHandler* bar = hero->hpBar();
        ASSERT_TRUE(bar->timerGroup) << "the hero's template has its timer group";
        ASSERT_TRUE(bar->hpbarGroup);
        bar->InitBar(100, false);
        const bool timed = mode == MultiPlayMode::TimeAttack;
        EXPECT_EQ(bar->timerGroup->activeSelf(), timed);
        EXPECT_EQ(bar->hpbarGroup->activeSelf(), !timed);
        if (timed) {
            EXPECT_TRUE(bar->timerValue->mustTrue) << "the clock keeps its own font";
        }
        // Releasing the bar before destroying the hero leaves it in the pool for the next pass. A
        // bar that served as a timer can come back this way, so InitBar has to set both groups
        // each time and not just switch the timer on.
        bar->DisableHpBar();
        eng::Object::DestroyImmediate(hero->gameObject());
    }
}

// The objects for the different looks must come with the template, since the handler only switches
// them on and off.
TEST_F(HpBarHandlerTest, TheTemplatesCarryTheLooksTheBarsSwitch) {
    auto* enemy = MakeFighter(RoleType::Enemy_Normal, 100);
    HpBarHandler* bar = enemy->hpBar();
    ASSERT_TRUE(bar->normalHpBar && bar->purpleHpBar && bar->darkIcon && bar->hpValue);
    EXPECT_FALSE(bar->timerGroup) << "an enemy's bar has no timer";
    bar->ShowPurpleHpBar();
    EXPECT_FALSE(bar->normalHpBar->activeSelf());
    EXPECT_TRUE(bar->purpleHpBar->activeSelf());
    EXPECT_TRUE(bar->darkIcon->activeSelf());
    // InitBar brings back the normal look. Without that, a pooled bar would carry the purple look
    // and the dark icon over to its next owner.
    bar->InitBar(100, false);
    EXPECT_TRUE(bar->normalHpBar->activeSelf());
    EXPECT_FALSE(bar->purpleHpBar->activeSelf());
    EXPECT_FALSE(bar->darkIcon->activeSelf());
}

// fill is the unit's share of its hit points and counted the whole percentage expected from it;
// 0.999 must give 99, so that a wounded unit is not reported as full.
struct TargetCase {
    float fill;
    int counted;
};

const TargetCase kTargetCases[] = {{0.45f, 45}, {0.3f, 30}, {0.999f, 99}, {0.5f, 50}, {0.0f, 0}};

// Unlike the floating bars, this one reads its unit by itself on each frame: the test changes
// currentHp and runs a frame without calling a refresh.
TEST_F(HpBarHandlerTest, TheProtectedUnitsBarWritesTheMissionsHitPointObjectives) {
    auto* screen = eng::GameObject::Create("target bar");
    auto* target = screen->AddComponent<TargetHpBarHandler>();
    target->targetHpBar = eng::GameObject::Create("front")->AddComponent<eng::Image>();
    target->targetHpBuff = eng::GameObject::Create("trail")->AddComponent<eng::Image>();
    target->targetIcon = eng::GameObject::Create("icon")->AddComponent<eng::Image>();
    auto* unit = MakeFighter(RoleType::Object, 100);
    target->Init(unit, 12, "Villager");
    EXPECT_EQ(target->targetIcon->sprite(), "Sprites/Npc_Icon/12");
    EXPECT_FLOAT_EQ(target->OriY, TargetHpBarHandler::kIconRestHeight);
    BattleQuestCounterManager& counters = BattleQuestCounterManager::Get();
    for (const TargetCase& c : kTargetCases) {
        SCOPED_TRACE(c.fill);
        unit->currentHp = 100 * c.fill;
        tw.RunFrames(1);
        // Both objectives receive the same plain percentage, whatever threshold their names carry;
        // the handler does not compare it with 30 or 50 here.
        EXPECT_EQ(counters._counters[QuestCounterType::NPCHP_Greater_30], c.counted);
        EXPECT_EQ(counters._counters[QuestCounterType::NPCHP_Greater_50], c.counted);
        EXPECT_FLOAT_EQ(target->targetHpBar->fillAmount(), unit->HpBarValue());
    }
    // The last row left the unit at 0, so after 0.6 s the trail has to arrive at 0 too.
    tw.RunSeconds(0.6f);
    EXPECT_NEAR(target->targetHpBuff->fillAmount(), 0.0f, 1e-5f) << "the trail has slid after the fill";
    eng::Object::DestroyImmediate(unit->gameObject());
    tw.RunFrames(1);
    EXPECT_FALSE(screen->activeSelf()) << "without its unit the bar hides";
    // The remembered share goes back to full when the unit is lost, so a bar set up again would
    // not begin from the dead unit's value.
    EXPECT_FLOAT_EQ(target->_hpValue, 1.0f);
}

}  // namespace
