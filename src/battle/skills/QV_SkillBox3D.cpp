/*
 * Shows one skill on a breakable box and passes a weapon hit on to the live choice, which decides
 * what breaks. FillData dresses the faces, Start lists the box among the battle's breakable items,
 * and both ways of breaking go through Break. Whether IdleObj is active is the box's only broken
 * state.
 */
#include "battle/skills/QV_SkillBox3D.h"

#include <algorithm>
#include <memory>

#include "battle/session/BattleManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "battle/skills/QV_RandomGameSkill3D.h"

namespace {
// A skill whose icon cannot be found keeps a face colour of its own, so the three boxes stay
// tellable apart.
eng::Color FaceColor(int skillId) {
    // Skill 5 gives 185 % 100 = 85, so hue 0.85 and a colour of (0.91, 0.49, 1.0). The offsets
    // keep red and green at 0.4 or more and blue at 0.5 or more, so no face turns dark.
    const float hue = static_cast<float>((skillId * 37) % 100) / 100.0f;
    return eng::Color(0.4f + 0.6f * hue, 0.4f + 0.6f * (1 - hue), 0.5f + 0.5f * ((skillId % 3) / 2.0f));
}
}  // namespace

void QV_SkillBox3D::FillData(int skillId) {
    mySkillId = skillId;
    iconSprite = QV_RandomGameSkill::getSprite(skillId);
    std::shared_ptr<eng::Sprite> icon = iconSprite.empty() ? nullptr : eng::Sprites::Load(iconSprite);
    if (!icon && !iconSprite.empty())
        eng::Log::WarningF("the skill box of skill {0} has no icon at {1}; its faces show a colour", skillId, iconSprite);
    for (const auto& face : {skillSprite, skillSprite2, skillSprite3}) {
        if (!face) continue;
        auto* renderer = face->GetComponent<eng::MeshRenderer>();
        if (!renderer) continue;
        eng::Material* material = renderer->material();
        // White leaves the icon untinted; without an icon the texture is cleared, so only the
        // colour shows.
        material->set_color(icon ? eng::Color::white() : FaceColor(skillId));
        material->set_mainTexture(icon ? icon->texture() : nullptr);
    }
}

void QV_SkillBox3D::Start() {
    BattleManager* hub = BattleManager::instance;
    if (!hub) return;
    auto& items = hub->breakableItems;
    const bool listed = std::any_of(items.begin(), items.end(), [this](const auto& h) { return h.get() == transform(); });
    if (!listed) items.push_back(transform());
}

void QV_SkillBox3D::OnTriggerEnter(eng::Collider* other) {
    // A broken box stays in the room until its delayed destruction, so later weapon contacts must
    // be ignored here.
    if (other == nullptr || other->gameObject()->tag() != "Weapon" || !unbroken()) return;
    // Asking for live() means that a hit never creates a new choice.
    if (QV_RandomGameSkill3D* choice = QV_RandomGameSkill3D::live()) choice->ConfirmSkill(mySkillId);
}

void QV_SkillBox3D::BreakBox() { Break(breakObj.get()); }

void QV_SkillBox3D::BreakBoxV2() { Break(breakObjv2.get()); }

void QV_SkillBox3D::Break(eng::GameObject* animation) {
    if (IdleObj) IdleObj->SetActive(false);
    if (animation) animation->SetActive(true);
    // Leaving the list now, not at destruction 2 seconds later, stops attacks from aiming at a
    // broken box. OnDestroy repeats the call for a box that goes without being broken; a second
    // call finds nothing to remove.
    LeaveBreakables();
    eng::Object::Destroy(gameObject(), kDestroySeconds);
}

void QV_SkillBox3D::LeaveBreakables() {
    if (!BattleManager::instance) return;
    std::erase_if(BattleManager::instance->breakableItems,
                  [this](const auto& h) { return !h || h.get() == transform(); });
}

void QV_SkillBox3D::OnDestroy() { LeaveBreakables(); }
