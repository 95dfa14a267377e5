/*
 * Checks the list of build cards on the lawn: how far a card must be pulled, where its model lands
 * and what a sideways drag does instead. Two tests call the arithmetic of QV_BuildModelUI
 * directly; the others use CardsWorld, which enters the scene and hands hand-made pointer events
 * to one card. A drag has to go through OnBeginDrag, OnDrag and OnEndDrag in that order, because
 * the first decides between pulling the card and scrolling the list. Pull distances are measured
 * from the card's slot, so each drag position is written as the slot plus an offset.
 */
#include "screens/modes/QV_BuildManager.h"

#include <gtest/gtest.h>

#include "data/text/GameLanguageManager.h"
#include "platform/ui/RectTransform.h"
#include "screens/modes/ArenaScenes.h"
#include "screens/modes/QV_PlantsVsZombie.h"
#include "support/TowerWorld.h"

namespace {

using tower_testing::TowerWorld;

// The lawn with its card list made.
struct CardsWorld : TowerWorld {
    QV_BuildManager* list = nullptr;
    CardsWorld() {
        EnterScene(arena_scenes::kPlantsVsZombiesScene, MultiPlayMode::None);
        // Stops the mode's own routines so that they do not change the lawn while a test drags
        // cards.
        if (QV_PlantsVsZombie::instance) QV_PlantsVsZombie::instance->StopAllCoroutines();
        tw.RunFrames(2);
        // Read after two frames, which give the list time to make its cards. It can still be null,
        // so each test asserts it before using a card.
        list = QV_BuildManager::instance;
    }
    QV_BuildModelUI& card(int i) { return *list->cards.at(i); }
    // Taken while the card rests in its slot and kept by the tests, since later drag positions are
    // offsets from this point.
    eng::Vector2 slot(int i) {
        const eng::Vector3 at = card(i).transform()->position();
        return {at.x, at.y};
    }
    static eng::PointerEventData At(eng::Vector2 position, eng::Vector2 delta) {
        eng::PointerEventData data;
        data.position = position;
        data.delta = delta;
        return data;
    }
    int placed() {
        int n = 0;
        for (QV_BuildModelData* model : tw.world().FindObjectsOfType<QV_BuildModelData>())
            if (model->gameObject()->name().rfind("PlacedModel_", 0) == 0) ++n;
        // The comparison asks whether the name starts with the prefix, so a copy still under the
        // finger counts only if it already bears such a name.
        return n;
    }
};

TEST(QVBuildModelUI, ACardShrinksWithItsPullAndStaysAtNothingBeyondThePlace) {
    struct Row {
        float distance, scale;
    };
    // The scale falls evenly from 1 at rest to 0 at 350: a pull of 262.5 is three quarters of the
    // way and leaves 0.25. At 500 the same line would give about -0.43, which would mirror the
    // card, so it is held at 0.
    for (const Row& row : {Row{0, 1}, Row{175, 0.5f}, Row{262.5f, 0.25f}, Row{350, 0}, Row{500, 0}, Row{5000, 0}}) {
        SCOPED_TRACE(row.distance);
        EXPECT_FLOAT_EQ(QV_BuildModelUI::CardScale(row.distance), row.scale);
    }
}

TEST(QVBuildModelUI, APlacedModelStandsOnTheGroundAtWholeUnitsCutTowardZero) {
    struct Row {
        eng::Vector3 hit, at;
    };
    // The negative rows tell cutting from rounding down: -3.7 becomes -3, where rounding down
    // would give -4. The height of the hit is dropped, so a model stands at 0 even when the ray
    // struck at 1.
    const Row rows[] = {{{3.8f, 0.2f, -2.6f}, {3, 0, -2}}, {{-3.7f, -0.4f, 2.2f}, {-3, 0, 2}}, {{0.99f, 0, -0.99f}, {0, 0, 0}},
                        {{12, 1, -5}, {12, 0, -5}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.hit.x);
        const eng::Vector3 at = QV_BuildModelUI::Snap(row.hit);
        EXPECT_FLOAT_EQ(at.x, row.at.x);
        EXPECT_FLOAT_EQ(at.y, row.at.y);
        EXPECT_FLOAT_EQ(at.z, row.at.z);
    }
    // The vertical part must be strictly larger than the horizontal one, whatever their signs. So
    // (-3, -4) pulls the card although it points down, and (3, -3) is a tie and does not.
    EXPECT_TRUE(QV_BuildModelUI::PullsCard({1, 2}));
    EXPECT_TRUE(QV_BuildModelUI::PullsCard({-3, -4}));
    EXPECT_FALSE(QV_BuildModelUI::PullsCard({5, 2}));
    EXPECT_FALSE(QV_BuildModelUI::PullsCard({3, -3})) << "a diagonal start scrolls";
}

// The list holds a card per model, each with its model's icon and name.
TEST(QVBuildManager, EveryModelHasItsCardWithItsIconAndName) {
    CardsWorld w;
    ASSERT_TRUE(w.list);
    ASSERT_EQ(w.list->cards.size(), std::size(arena_scenes::kBuildModels));
    for (size_t i = 0; i < w.list->cards.size(); ++i) {
        SCOPED_TRACE(i);
        QV_BuildModelUI& card = w.card(static_cast<int>(i));
        // The id is the position in kBuildModels, so the cards must be made in the order of that
        // table.
        EXPECT_EQ(card.modelId, static_cast<int>(i));
        EXPECT_EQ(card.transform()->parent(), w.list->modelUIParent.get());
        ASSERT_TRUE(card.showIcon && card.showName);
        EXPECT_EQ(card.showIcon->sprite(), arena_scenes::kBuildModels[i].sprite);
        EXPECT_EQ(card.showName->text(), GameLanguageManager::GetStringById(arena_scenes::kBuildModels[i].nameId));
        EXPECT_FALSE(card.showName->text().empty());
    }
}

// A card pulled up: half size and half faded at 175, gone at 350 with its model under the
// finger on whole units; pulled back, the model goes; let go far enough, the model stays as a
// protected unit of 100 hit points.
TEST(QVBuildManager, ACardPulledUpPlacesItsModelAndAPullBackCancels) {
    CardsWorld w;
    ASSERT_TRUE(w.list);
    QV_BuildModelUI& card = w.card(1);
    const eng::Vector2 slot = w.slot(1);
    card.OnBeginDrag(CardsWorld::At(slot, {1, 6}));
    ASSERT_TRUE(card.isDragCard);
    card.OnDrag(CardsWorld::At(slot + eng::Vector2{0, 175}, {0, 6}));
    EXPECT_FLOAT_EQ(card.mainCanv->transform()->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(card.mainCanv->alpha(), 0.5f);
    EXPECT_EQ(card.mainCanv->transform()->parent(), w.list->dragTempParent.get());
    EXPECT_FALSE(card._tempModel);

    // Cleared so that the hit checked below must come from this drag step and not from an earlier
    // one.
    card.hit = {};
    card.OnDrag(CardsWorld::At(slot + eng::Vector2{0, 400}, {0, 6}));
    EXPECT_FLOAT_EQ(card.mainCanv->transform()->localScale().x, 0.0f) << "never mirrored";
    EXPECT_FLOAT_EQ(card.mainCanv->alpha(), 0.0f);
    ASSERT_TRUE(card._tempModel);
    ASSERT_TRUE(card.hit.collider) << "the finger is over the lawn";
    EXPECT_EQ(card.hit.collider->gameObject()->layer(), 4);
    EXPECT_EQ(card.hit.collider->gameObject()->name().rfind("Lane_", 0), 0u);
    const eng::Vector3 at = card._tempModel->position();
    EXPECT_EQ(at, QV_BuildModelUI::Snap(card.hit.point)) << "on the ground hit, snapped";
    EXPECT_EQ(at.x, std::trunc(at.x));
    EXPECT_EQ(at.y, 0.0f);

    // pulled back: the copy goes, and letting go there leaves nothing
    card.OnDrag(CardsWorld::At(slot + eng::Vector2{0, 200}, {0, -6}));
    // At 200 the pull is back under 350, so the copy is removed during the drag, before the finger
    // is lifted.
    EXPECT_FALSE(card._tempModel);
    card.OnEndDrag(CardsWorld::At(slot + eng::Vector2{0, 200}, {0, -6}));
    w.tw.RunFrames(1);
    EXPECT_EQ(w.placed(), 0);
    // Ending a drag returns the card to its slot and restores full size and opacity, ready for the
    // next pull.
    EXPECT_EQ(card.mainCanv->transform()->parent(), card.transform());
    EXPECT_FLOAT_EQ(card.mainCanv->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(card.mainCanv->transform()->localScale().x, 1.0f);

    // past the place distance with the finger off the lawn (above the horizon): no copy yet
    card.OnBeginDrag(CardsWorld::At(slot, {0, 6}));
    card.OnDrag(CardsWorld::At(slot + eng::Vector2{0, 1000}, {0, 6}));
    EXPECT_FLOAT_EQ(card.mainCanv->alpha(), 0.0f) << "the card is pulled out";
    EXPECT_FALSE(card._tempModel) << "no copy stands where no ground is under the finger";
    card.OnEndDrag(CardsWorld::At(slot + eng::Vector2{0, 1000}, {0, 6}));
    w.tw.RunFrames(1);
    EXPECT_EQ(w.placed(), 0);

    // pulled out and let go: it stays as a protected unit
    const size_t protectedBefore = w.hub().protectedObjects.size();
    card.OnBeginDrag(CardsWorld::At(slot, {0, 6}));
    card.hit = {};
    card.OnDrag(CardsWorld::At(slot + eng::Vector2{-80, 380}, {0, 6}));
    ASSERT_TRUE(card._tempModel && card.hit.collider);
    // Worked out before the finger is lifted, to compare with the model's place afterwards. The
    // offset (-80, 380) is about 388 from the slot, far enough past 350 to place a model.
    const eng::Vector3 standsAt = QV_BuildModelUI::Snap(card.hit.point);
    card.OnEndDrag(CardsWorld::At(slot + eng::Vector2{-80, 380}, {0, 6}));
    // The card lets go of its reference while the model itself lives on, so a later drag cannot
    // move or remove it.
    EXPECT_FALSE(card._tempModel);
    w.tw.RunFrames(2);
    ASSERT_EQ(w.placed(), 1);
    QV_BuildModelData* model = nullptr;
    for (QV_BuildModelData* m : w.tw.world().FindObjectsOfType<QV_BuildModelData>())
        if (m->gameObject()->name() == "PlacedModel_1") model = m;
    ASSERT_TRUE(model);
    EXPECT_EQ(model->transform()->position(), standsAt) << "it stays where the drag ended";
    EXPECT_FLOAT_EQ(model->currentHp, QV_BuildModelData::kHitPoints);
    EXPECT_EQ(model->teamIndex, -1);
    // The new unit is appended, so it is expected at the back of the hub's list, with the earlier
    // entries untouched.
    ASSERT_EQ(w.hub().protectedObjects.size(), protectedBefore + 1);
    EXPECT_EQ(w.hub().protectedObjects.back().get(), model);
}

// A mostly sideways drag scrolls the list and never makes a model.
TEST(QVBuildManager, ASidewaysDragScrollsTheListAndPlacesNothing) {
    CardsWorld w;
    ASSERT_TRUE(w.list);
    auto* content = eng::RectTransform::Of(w.list->modelUIParent.get());
    ASSERT_TRUE(content);
    const float before = content->anchoredPosition().x;
    QV_BuildModelUI& card = w.card(0);
    eng::Vector2 at = w.slot(0);
    // The first movement is 8 across and 1 up, so this drag belongs to the list from the start.
    eng::PointerEventData data = CardsWorld::At(at, {-8, 1});
    data.pressPosition = at;
    card.OnBeginDrag(data);
    EXPECT_FALSE(card.isDragCard);
    for (int i = 0; i < 10; ++i) {
        // These steps are steeper than they are wide and end at (-120, 400), beyond the place
        // distance. Still no model appears, because the choice made in OnBeginDrag holds for the
        // whole drag.
        at = at + eng::Vector2{-12, 40};
        data = CardsWorld::At(at, {-12, 40});
        data.pressPosition = w.slot(0);
        card.OnDrag(data);
    }
    card.OnEndDrag(data);
    w.tw.RunFrames(1);
    EXPECT_LT(content->anchoredPosition().x, before) << "the list moved with the finger";
    EXPECT_EQ(w.placed(), 0);
    EXPECT_EQ(card.mainCanv->transform()->parent(), card.transform()) << "the card stayed in its slot";
}

}  // namespace
