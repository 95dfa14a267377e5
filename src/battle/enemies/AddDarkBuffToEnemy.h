#pragma once
// The dark buff of one enemy in a dark area: stronger stats, a coloured outline on the body and,
// for the fire walker, a trail of fire dropped while it lives. The spawner gives it (GiveTo);
// the death handling reads it back through the controller's `addDarkBuff`.
#include <vector>

#include "platform/Engine.h"
#include "platform/core/Math.h"

namespace eng {
class LineRenderer;
}
class DetectorHandler;

enum class DarkModeEnemyBuff {
    Hp_X3 = 0,
    Attack_X3 = 1,
    MoveSpeed_X3 = 2,
    NoCD = 3,
    DieToSpwanX2 = 4,
    WalkWithFire = 5,
};
inline constexpr int kDarkModeEnemyBuffCount = 6;

class AddDarkBuffToEnemy final : public eng::Behaviour {
public:
    // The outline shader of the dark enemies, with its width and colour properties.
    static constexpr const char* kEnemyOutlineShader = "Custom/EnemyOutline";
    static constexpr float kOutlineWidth = 8;
    static constexpr float kFireInterval = 0.75f;
    static constexpr float kFireHeight = 0.25f;

    // A heal line towards a linked enemy. Lines are kept with their enemy rather than by the
    // enemy's place in the battle's list, which shifts whenever an enemy leaves it.
    struct HealLine {
        eng::Handle<DetectorHandler> enemy;
        eng::Handle<eng::LineRenderer> line;
    };

    DarkModeEnemyBuff myBuffs = DarkModeEnemyBuff::Hp_X3;
    std::vector<HealLine> SuperAddHpLines;
    float _counter = 0;

    DetectorHandler* detector();
    void AddDarkBuff(int buff);
    // Removes the heal line of the enemy at that index of the battle's enemy list; -1 removes
    // every line. Only the enemies that had a line lose their fast regeneration.
    void DisableBloodLines(int index);
    void DisableBloodLineOf(DetectorHandler& enemy);

    // The outline colour of a buff; none for the fire walker and values that are no buff.
    static bool OutlineColor(int buff, eng::Color& out);
    // What the spawner's draw becomes: a value that names no buff is drawn again among the
    // buffs, so that every enemy showing the dark hp bar carries a real buff.
    static int SpawnBuffValue(int drawn);
    // Gives a unit of a dark stage the dark buff of the spawner's draw (see SpawnBuffValue).
    static void GiveTo(DetectorHandler& unit, int drawn);
    // The dark-mode part of an enemy's death: the split of a splitting enemy, and the cut of the
    // heal line that linked it to its owner.
    static void DarkModeDeath(DetectorHandler& dying);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void DrawOutline(const eng::Color& color);
    void DropFire();
    eng::Handle<DetectorHandler> _detector;
};
