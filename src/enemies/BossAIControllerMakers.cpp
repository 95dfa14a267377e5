/*
 * Attaches the AI controller of an enemy and sets it up from the enemy's template row. Install
 * passes MakeAction and MakeBoss to enemy_templates, one for each controller kind. A maker adds
 * its component to the given root object, copies limits from the row and returns the controller;
 * MakeAction also asks SummonIdFor which helper to summon.
 */
#include "enemies/BossAIControllerMakers.h"

#include "combat/DetectorHandler.h"

#include "enemies/BossAIController.h"
#include "enemies/Enemy62046.h"
#include "enemies/EnemyAIMiniBossHandler.h"
#include "enemies/EnemyTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace boss_controller_makers {

namespace {

// Where the skill's summon appears, beside the enemy and facing the way it faces.
constexpr eng::Vector3 kSummonSlot{2.0f, 0.0f, 1.0f};
// A summoned helper is half as tough and strong as the stage's row makes it.
constexpr float kSummonScale = 0.5f;

EnemyAIController* MakeAction(eng::GameObject& root, const EnemyTemplateRow& row) {
    auto* ai = root.AddComponent<EnemyAIMiniBossHandler>();
    ai->maxAttackIndex = row.maxAttackIndex;
    ai->maxShootingIndex = row.maxShootingIndex;
    ai->maxOtherActionIndex = row.maxOtherActionIndex;
    ai->haveHalfHpSkill = row.Has(enemy_traits::HalfHpSkill);
    // The three summon lists get one entry each, and the entries at the same index belong
    // together: place, id and scale.
    if (ai->haveHalfHpSkill) {
        eng::GameObject* slot = eng::GameObject::Create("SummonPoint", root.transform());
        slot->transform()->SetLocalPosition(kSummonSlot);
        ai->summonSpawnPoint = {slot->transform()};
        ai->summonPrefabNumber = {SummonIdFor(row.id)};
        ai->summonAbilityScaler = {kSummonScale};
    }
    return ai;
}

EnemyAIController* MakeBoss(eng::GameObject& root, const EnemyTemplateRow& row) {
    auto* ai = root.AddComponent<BossAIController>();
    ai->maxAttackIndex = row.maxAttackIndex;
    ai->maxShootingIndex = row.maxShootingIndex;
    if (row.Has(enemy_traits::ModeSwitch)) root.AddComponent<Enemy62046>();
    return ai;
}

}  // namespace

// Picks the highest soldier id not above enemyId, whatever the order of the rows. With soldiers 3,
// 7 and 12 and a fallback below 3, enemyId 10 gives 7; if no row qualifies, the fallback id is
// returned.
int SummonIdFor(int enemyId) {
    int best = enemy_templates::kFallbackEnemyId;
    for (const EnemyTemplateRow& row : enemy_templates::Rows())
        if (row.kind == EnemyKind::Soldier && row.id <= enemyId && row.id > best) best = row.id;
    return best;
}

void Install() {
    enemy_templates::SetControllerMaker(EnemyControllerKind::Action, MakeAction);
    enemy_templates::SetControllerMaker(EnemyControllerKind::Boss, MakeBoss);
}

}  // namespace boss_controller_makers
