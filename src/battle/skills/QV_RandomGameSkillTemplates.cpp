#include "battle/skills/QV_RandomGameSkillTemplates.h"

#include "battle/session/BattleScreens.h"
#include "battle/skills/QV_RandomGameSkill3D.h"
#include "battle/skills/QV_SkillBox3D.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

namespace skill_choice_templates {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Vector3;

GameObject* Part(const char* name, eng::Transform* parent, eng::PrimitiveType type, Vector3 at, Vector3 size,
                 Color color) {
    return eng::CreatePrimitive(type, name, parent, at, size, color);
}

// The start room lies at z = -70 with the hero walking in at z = -74; the boxes stand between
// the hero and the room's exit.
constexpr float kRoomZ = -70.0f;
constexpr float kBoxSpacing = 3.0f;

void BuildBox(QV_SkillBox3D& box) {
    eng::Transform* t = box.transform();
    auto* trigger = box.gameObject()->AddComponent<eng::BoxCollider>();
    trigger->set_isTrigger(true);
    trigger->set_size({1.4f, 1.6f, 1.4f});
    trigger->set_center({0, 0.8f, 0});
    GameObject* idle = GameObject::Create("IdleObj", t);
    Part("Box", idle->transform(), eng::PrimitiveType::Cube, {0, 0.6f, 0}, {1.2f, 1.2f, 1.2f}, Color(0.55f, 0.38f, 0.2f));
    GameObject* faces[3] = {
        Part("Face_Front", idle->transform(), eng::PrimitiveType::Quad, {0, 0.6f, -0.61f}, {0.9f, 0.9f, 1}, Color::white()),
        Part("Face_Left", idle->transform(), eng::PrimitiveType::Quad, {-0.61f, 0.6f, 0}, {0.9f, 0.9f, 1}, Color::white()),
        Part("Face_Right", idle->transform(), eng::PrimitiveType::Quad, {0.61f, 0.6f, 0}, {0.9f, 0.9f, 1}, Color::white()),
    };
    faces[1]->transform()->SetLocalEulerAngles({0, 90, 0});
    faces[2]->transform()->SetLocalEulerAngles({0, -90, 0});
    box.IdleObj = idle;
    box.skillSprite = faces[0];
    box.skillSprite2 = faces[1];
    box.skillSprite3 = faces[2];
    GameObject* broken = Part("breakObj", t, eng::PrimitiveType::Sphere, {0, 0.4f, 0}, {1.4f, 0.3f, 1.4f},
                              Color(1.0f, 0.85f, 0.3f));
    broken->SetActive(false);
    GameObject* brokenV2 = Part("breakObjv2", t, eng::PrimitiveType::Sphere, {0, 0.4f, 0}, {1.2f, 0.2f, 1.2f},
                                Color(0.45f, 0.35f, 0.25f));
    brokenV2->SetActive(false);
    box.breakObj = broken;
    box.breakObjv2 = brokenV2;
}

void BuildBoxChoice(GameObject& root) {
    auto* choice = root.AddComponent<QV_RandomGameSkill3D>();
    for (int i = 0; i < 3; ++i) {
        GameObject* boxObject = GameObject::Create(eng::Format("SkillBox3D_{0}", i + 1), root.transform());
        boxObject->transform()->SetLocalPosition({(i - 1) * kBoxSpacing, 0, kRoomZ + 1.0f});
        auto* box = boxObject->AddComponent<QV_SkillBox3D>();
        BuildBox(*box);
        choice->skillbox3D[i] = box;
    }
    // drawn across the room in front of the exit; it does not stop the hero (see the report of
    // the choice: a run's player that does not break a box still reaches the exit)
    choice->blockPlane = Part("blockPlane", root.transform(), eng::PrimitiveType::Cube, {0, 0.05f, kRoomZ + 3.5f},
                              {13.0f, 0.1f, 0.3f}, Color(0.9f, 0.2f, 0.2f));
}

}  // namespace

void Ensure() {
    if (!eng::Resources::Exists(QV_RandomGameSkill3D::kTemplatePath))
        eng::Resources::RegisterTemplate(QV_RandomGameSkill3D::kTemplatePath, BuildBoxChoice);
    // the choices and popups drawn on the screen are the screens' own
    BattleScreens::Get().RegisterSkillChoiceTemplates();
}

GameObject* Make(const char* path, const char* what) {
    Ensure();
    eng::Prefab made = eng::Resources::LoadTemplate(path);
    if (!made) {
        eng::Log::ErrorF("the {0} {1} is missing", what, path);
        return nullptr;
    }
    return made.Instantiate();
}

}  // namespace skill_choice_templates
