/*
 * Applies one dark buff to an enemy and handles what follows from it later. GiveTo() adds the
 * component and calls AddDarkBuff(), which changes the stats and the outline at once; the fire
 * trail then runs in Update(), and the split waits for DarkModeDeath(). The component enters
 * itself in the controller's addDarkBuff, and the death handling finds both the buff and the heal
 * lines through that link. AddDarkBuff() multiplies current values, so it must run once per unit.
 */
#include "battle/enemies/AddDarkBuffToEnemy.h"

#include <array>

#include "battle/session/BattleEnemySpawningHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BodyNode.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/DetectorNode.h"
#include "battle/enemies/EnemyAIController.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"

namespace {

constexpr float kCommonHpFactor = 1.5f;
constexpr float kTripled = 3;
constexpr float kSpeedGain = 20;
constexpr const char* kFireTemplate = "Summon/Drop_1";

constexpr eng::Color Rgba(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

struct OutlineRow {
    DarkModeEnemyBuff buff;
    bool outlined;
    eng::Color color;
};
// Row i describes the buff with value i, and OutlineColor() indexes the table directly. A row left
// out would be zero-filled and read as buff 0, so the check below stops the build in that case as
// well as when rows are swapped.
constexpr std::array<OutlineRow, kDarkModeEnemyBuffCount> kOutlines{{
    {DarkModeEnemyBuff::Hp_X3, true, Rgba(0, 255, 0)},
    {DarkModeEnemyBuff::Attack_X3, true, Rgba(255, 50, 50)},
    {DarkModeEnemyBuff::MoveSpeed_X3, true, Rgba(0, 255, 255)},
    {DarkModeEnemyBuff::NoCD, true, Rgba(255, 255, 255)},
    {DarkModeEnemyBuff::DieToSpwanX2, true, Rgba(0, 0, 0)},
    {DarkModeEnemyBuff::WalkWithFire, false, {}},
}};
constexpr bool RowsInOrder() {
    for (size_t i = 0; i < kOutlines.size(); ++i)
        if (static_cast<size_t>(kOutlines[i].buff) != i) return false;
    return true;
}
static_assert(RowsInOrder(), "the outline table is indexed by the buff value");

}  // namespace

DetectorHandler* AddDarkBuffToEnemy::detector() {
    if (!_detector) _detector = gameObject()->GetComponent<DetectorHandler>();
    return _detector.get();
}

// On false the output colour is left untouched, so a caller must not use it then. The range test
// comes first because it guards the table access.
bool AddDarkBuffToEnemy::OutlineColor(int buff, eng::Color& out) {
    if (buff < 0 || buff >= kDarkModeEnemyBuffCount || !kOutlines[static_cast<size_t>(buff)].outlined) return false;
    out = kOutlines[static_cast<size_t>(buff)].color;
    return true;
}

int AddDarkBuffToEnemy::SpawnBuffValue(int drawn) {
    // With six buffs a draw of 3 stays 3, while 6 or -1 is replaced by a random value from 0 to 5.
    if (drawn >= 0 && drawn < kDarkModeEnemyBuffCount) return drawn;
    return eng::Random::Range(0, kDarkModeEnemyBuffCount);
}

void AddDarkBuffToEnemy::GiveTo(DetectorHandler& unit, int drawn) {
    unit.gameObject()->AddComponent<AddDarkBuffToEnemy>()->AddDarkBuff(SpawnBuffValue(drawn));
}

void AddDarkBuffToEnemy::DarkModeDeath(DetectorHandler& dying) {
    auto* ai = dying.gameObject()->GetComponent<EnemyAIController>();
    // The buff is reached through the controller, so an enemy without one never splits.
    AddDarkBuffToEnemy* buff = ai != nullptr ? ai->addDarkBuff.get() : nullptr;
    auto* spawner = BattleEnemySpawningHandler::instance;
    auto* hub = BattleManager::instance;
    if (buff != nullptr && buff->myBuffs == DarkModeEnemyBuff::DieToSpwanX2 && spawner != nullptr && hub != nullptr) {
        eng::Transform* at = dying.transform();
        eng::Transform* first = spawner->spawningPoints.empty() ? nullptr : spawner->spawningPoints[0].get();
        BattleEnemySpawningPoint* point = first ? first->gameObject()->GetComponent<BattleEnemySpawningPoint>() : nullptr;
        // Place and direction are read once before the loop, so both new enemies are laid out from
        // the same spot.
        const eng::Vector3 place = at->position();
        const eng::Vector3 right = at->right();
        for (int i = 0; i < 2; ++i) {
            DetectorHandler* half = spawner->CreateEnemy(dying.id, at, point, true, nullptr, true, hub->enemys);
            if (half == nullptr) break;
            half->isSummon = true;
            // The first one stands where the dying enemy was, the second 2 units along its right
            // side.
            half->transform()->SetPosition(place + right * (2.0f * static_cast<float>(i)));
        }
    }
    // The line is stored in the buff of the owner, not of the dying enemy, so the way to it leads
    // through DarkSkillOwner.
    if (dying.DarkSkillOwner && dying.isSuperAddHp) {
        if (auto* ownerAi = dying.DarkSkillOwner->gameObject()->GetComponent<EnemyAIController>()) {
            if (AddDarkBuffToEnemy* ownerBuff = ownerAi->addDarkBuff.get()) ownerBuff->DisableBloodLineOf(dying);
        }
        // Cleared here too, because the owner may have no controller or buff left to do it.
        dying.isSuperAddHp = false;
    }
}

void AddDarkBuffToEnemy::AddDarkBuff(int buff) {
    myBuffs = static_cast<DarkModeEnemyBuff>(buff);
    DetectorHandler* unit = detector();
    if (unit == nullptr) return;
    auto* ai = gameObject()->GetComponent<EnemyAIController>();
    if (ai != nullptr) ai->addDarkBuff = this;

    // The common factor goes to every buffed enemy, and the health buff multiplies on top of it: a
    // maximum of 100 becomes 150, and with Hp_X3 150 * 3 = 450.
    unit->SetMaxHp(unit->MaxHp() * kCommonHpFactor);
    unit->currentHp *= kCommonHpFactor;

    eng::Color color;
    if (OutlineColor(buff, color)) DrawOutline(color);

    switch (myBuffs) {
        case DarkModeEnemyBuff::Hp_X3:
            unit->SetMaxHp(unit->MaxHp() * kTripled);
            unit->currentHp *= kTripled;
            break;
        case DarkModeEnemyBuff::Attack_X3:
            // only the bonus is tripled: an enemy without one hits as hard as before and shows
            // the red outline alone
            unit->extraAtk *= kTripled;
            break;
        case DarkModeEnemyBuff::MoveSpeed_X3:
            // a fixed gain, whatever the enemy's own pace
            if (ai != nullptr) ai->walkSpeed += kSpeedGain;
            break;
        case DarkModeEnemyBuff::NoCD:
            if (ai != nullptr) ai->_idleMaxTime = 0;
            break;
        default: break;
    }
}

// Expects a unit to be present; AddDarkBuff() has already returned when there is none. A body
// without a skin or renderer simply stays without an outline.
void AddDarkBuffToEnemy::DrawOutline(const eng::Color& color) {
    BodyNode* rig = detector()->bodyNode();
    if (rig == nullptr || !rig->skinBody) return;
    auto* renderer = rig->skinBody->GetComponent<eng::Renderer>();
    if (renderer == nullptr) return;
    // the renderer's own copy, so the other enemies of the template keep their look
    eng::Material* material = renderer->material();
    if (material == nullptr) return;
    material->SetShader(kEnemyOutlineShader);
    material->SetColor("_OutlineColor", color);
    material->SetFloat("_Outline", kOutlineWidth);
}

void AddDarkBuffToEnemy::Update() {
    if (myBuffs != DarkModeEnemyBuff::WalkWithFire || detector() == nullptr) return;
    if (eng::Time::time() <= _counter) return;
    // The counter holds the earliest time of the next drop. It starts at 0, so the first fire
    // falls almost at once; after a drop at 10 s the next one comes later than 10.75 s.
    _counter = eng::Time::time() + kFireInterval;
    DropFire();
}

void AddDarkBuffToEnemy::DropFire() {
    eng::Prefab fire = eng::Resources::LoadTemplate(kFireTemplate);
    if (!fire) {
        eng::Log::ErrorF("the fire trail template {0} is missing", kFireTemplate);
        return;
    }
    const eng::Vector3 at = transform()->position();
    // Only the ground position follows the enemy; the height is fixed, so the fire lies at the
    // same level even under an enemy that is off the ground.
    eng::GameObject* drop = fire.Instantiate({at.x, kFireHeight, at.z}, eng::Quaternion::identity());
    if (auto* node = drop->GetComponent<DetectorNode>()) {
        // The owner is set before the detector is enabled, so that it never works without one.
        node->detectorHandler = detector();
        node->EnableDetector();
    }
}

void AddDarkBuffToEnemy::DisableBloodLineOf(DetectorHandler& enemy) {
    for (auto it = SuperAddHpLines.begin(); it != SuperAddHpLines.end(); ++it) {
        if (it->enemy.get() != &enemy) continue;
        enemy.isSuperAddHp = false;
        if (it->line) {
            it->line->gameObject()->SetActive(false);
            eng::Object::Destroy(it->line->gameObject());
        }
        // Erasing invalidates the iterator, so the loop must be left right here. One call
        // therefore removes at most one line.
        SuperAddHpLines.erase(it);
        return;
    }
}

void AddDarkBuffToEnemy::DisableBloodLines(int index) {
    std::vector<eng::Handle<DetectorHandler>>* enemies = BattleManager::instance ? &BattleManager::instance->enemys : nullptr;
    auto drop = [](HealLine& entry) {
        if (entry.enemy) entry.enemy->isSuperAddHp = false;
        if (entry.line) eng::Object::Destroy(entry.line->gameObject());
    };
    if (index == -1) {
        // Nothing is erased during this walk, which keeps the iterators valid; the list is emptied
        // in one go afterwards.
        for (auto it = SuperAddHpLines.rbegin(); it != SuperAddHpLines.rend(); ++it) drop(*it);
        SuperAddHpLines.clear();
        return;
    }
    if (enemies == nullptr || index < 0 || static_cast<size_t>(index) >= enemies->size()) return;
    // The index counts places in the battle's enemy list, not in SuperAddHpLines, so it is first
    // turned into an enemy and the line is then searched by that enemy.
    if (DetectorHandler* enemy = (*enemies)[static_cast<size_t>(index)].get()) DisableBloodLineOf(*enemy);
}

void AddDarkBuffToEnemy::OnDestroy() {
    // A line may already be gone at this point, hence the test of each handle.
    for (HealLine& entry : SuperAddHpLines)
        if (entry.line) eng::Object::Destroy(entry.line->gameObject());
    SuperAddHpLines.clear();
}
