#include "screens/battle_ui/EncounterCharacters.h"

#include <functional>
#include <memory>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

namespace encounter_characters {

namespace {

using eng::Color;
using eng::PrimitiveType;
using eng::Transform;
using eng::Vector3;

// The "Exit" state: the character turns its back and walks off until its object goes.
class WalkAway final : public eng::StateMachineBehaviour {
public:
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override {
        animator.transform()->Rotate(Vector3{0, 180, 0});
    }
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override {
        Transform* body = animator.transform();
        body->SetPosition(body->position() + body->forward() * (kWalkAwaySpeed * eng::Time::deltaTime()));
    }
};

std::shared_ptr<eng::AnimatorController> CharacterController() {
    static std::shared_ptr<eng::AnimatorController> controller = [] {
        auto made = std::make_shared<eng::AnimatorController>("EncounterCharacter");
        made->AddParameter(BattleTouchCallout::kExitTrigger, eng::AnimatorControllerParameterType::Trigger);
        auto& base = made->AddLayer("Base Layer");
        base.AddState("Idle", eng::AnimationClipData::Make("encounter_idle", 2.0f, true))
            .AddTransition("Exit")
            .If(BattleTouchCallout::kExitTrigger);
        base.AddState("Exit", eng::AnimationClipData::Make("encounter_exit", BattleTouchCallout::kLeaveSeconds, true))
            .AddBehaviour<WalkAway>();
        return made;
    }();
    return controller;
}

eng::GameObject* Part(PrimitiveType type, const char* name, Transform* parent, Vector3 at, Vector3 scale, Color color) {
    return eng::CreatePrimitive(type, name, parent, at, scale, color);
}

// A standing figure: the robe or body (named "Body", the character's main colour) and a head.
Transform* Figure(Transform* top, Color robe, Color skin, float width = 0.8f) {
    Part(PrimitiveType::Capsule, "Body", top, {0, 0.95f, 0}, {width, 0.95f, width}, robe);
    Part(PrimitiveType::Sphere, "Head", top, {0, 2.05f, 0}, {0.5f, 0.5f, 0.5f}, skin);
    return top;
}

const Color kSkin{0.96f, 0.8f, 0.66f, 1};

void Healer(Transform* top) {
    Figure(top, Color(0.97f, 0.97f, 0.97f, 1), kSkin);
    Part(PrimitiveType::Cylinder, "Halo", top, {0, 2.5f, 0}, {0.6f, 0.03f, 0.6f}, Color(1.0f, 0.88f, 0.35f, 1));
    Part(PrimitiveType::Cylinder, "Staff", top, {0.55f, 1.1f, 0.1f}, {0.07f, 1.1f, 0.07f}, Color(0.85f, 0.75f, 0.5f, 1));
    Part(PrimitiveType::Cube, "Cross", top, {0, 1.25f, 0.41f}, {0.3f, 0.08f, 0.02f}, Color(0.9f, 0.2f, 0.2f, 1));
}

void OldMaster(Transform* top) {
    Figure(top, Color(0.45f, 0.36f, 0.26f, 1), kSkin, 0.9f);
    Part(PrimitiveType::Cube, "Beard", top, {0, 1.75f, 0.22f}, {0.32f, 0.45f, 0.12f}, Color(0.92f, 0.92f, 0.9f, 1));
    Part(PrimitiveType::Cylinder, "Hat", top, {0, 2.35f, 0}, {0.75f, 0.06f, 0.75f}, Color(0.3f, 0.24f, 0.18f, 1));
    Part(PrimitiveType::Cylinder, "Cane", top, {-0.6f, 0.9f, 0.2f}, {0.06f, 0.9f, 0.06f}, Color(0.4f, 0.28f, 0.15f, 1));
}

void MasterHealer(Transform* top) {
    Figure(top, Color(0.2f, 0.62f, 0.55f, 1), kSkin, 0.9f);
    Part(PrimitiveType::Cube, "Beard", top, {0, 1.75f, 0.22f}, {0.3f, 0.35f, 0.12f}, Color(0.92f, 0.92f, 0.9f, 1));
    Part(PrimitiveType::Sphere, "Flask", top, {0.6f, 1.2f, 0.2f}, {0.3f, 0.3f, 0.3f}, Color(0.95f, 0.15f, 0.25f, 1));
}

void Merchant(Transform* top) {
    Figure(top, Color(0.62f, 0.42f, 0.2f, 1), kSkin);
    Part(PrimitiveType::Cylinder, "Hat", top, {0, 2.32f, 0}, {0.55f, 0.12f, 0.55f}, Color(0.2f, 0.35f, 0.6f, 1));
    Transform* cart = eng::GameObject::Create("Cart", top)->transform();
    cart->SetLocalPosition({1.3f, 0, 0});
    Part(PrimitiveType::Cube, "Bed", cart, {0, 0.75f, 0}, {1.0f, 0.5f, 1.4f}, Color(0.5f, 0.32f, 0.16f, 1));
    Part(PrimitiveType::Cube, "Goods", cart, {0, 1.15f, 0}, {0.8f, 0.3f, 1.1f}, Color(0.9f, 0.75f, 0.3f, 1));
    for (float z : {-0.55f, 0.55f}) {
        eng::GameObject* wheel =
            Part(PrimitiveType::Cylinder, "CartWheel", cart, {0.55f, 0.4f, z}, {0.8f, 0.05f, 0.8f}, Color(0.25f, 0.2f, 0.15f, 1));
        wheel->transform()->SetLocalEulerAngles({0, 0, 90});
    }
}

void HornedTrader(Transform* top) {
    Figure(top, Color(0.55f, 0.08f, 0.1f, 1), Color(0.75f, 0.25f, 0.25f, 1));
    for (float side : {-1.0f, 1.0f}) {
        eng::GameObject* horn = Part(PrimitiveType::Capsule, side < 0 ? "Horn_Left" : "Horn_Right", top,
                                     {0.2f * side, 2.4f, 0}, {0.1f, 0.25f, 0.1f}, Color(0.12f, 0.1f, 0.1f, 1));
        horn->transform()->SetLocalEulerAngles({0, 0, -25 * side});
    }
    Part(PrimitiveType::Cube, "Cape", top, {0, 1.2f, -0.35f}, {0.95f, 1.5f, 0.06f}, Color(0.1f, 0.05f, 0.08f, 1));
}

void WheelOnAStand(Transform* top) {
    Part(PrimitiveType::Cube, "Body", top, {0, 0.8f, 0}, {0.25f, 1.6f, 0.25f}, Color(0.3f, 0.3f, 0.36f, 1));
    Part(PrimitiveType::Cube, "Foot", top, {0, 0.05f, 0}, {1.2f, 0.1f, 0.6f}, Color(0.25f, 0.25f, 0.3f, 1));
    Transform* wheel = eng::GameObject::Create("Wheel", top)->transform();
    wheel->SetLocalPosition({0, 2.0f, 0.2f});
    eng::GameObject* disc = Part(PrimitiveType::Cylinder, "Disc", wheel, {}, {1.6f, 0.04f, 1.6f}, Color(1.0f, 0.82f, 0.25f, 1));
    disc->transform()->SetLocalEulerAngles({90, 0, 0});
    const Color segments[] = {{0.9f, 0.25f, 0.25f, 1}, {0.25f, 0.6f, 0.9f, 1}, {0.3f, 0.8f, 0.35f, 1},
                              {0.95f, 0.6f, 0.2f, 1},  {0.65f, 0.35f, 0.85f, 1}, {0.95f, 0.95f, 0.95f, 1}};
    for (int i = 0; i < 6; ++i) {
        const float angle = 60.0f * static_cast<float>(i) * 3.14159265f / 180.0f;
        Part(PrimitiveType::Cube, "Segment", wheel, {0.5f * std::sin(angle), 0.5f * std::cos(angle), 0.06f},
             {0.3f, 0.3f, 0.04f}, segments[i]);
    }
    Part(PrimitiveType::Cube, "Pointer", top, {0, 2.95f, 0.3f}, {0.12f, 0.25f, 0.06f}, Color(0.1f, 0.1f, 0.1f, 1));
}

void (*LookOf(BattleTouchCallout::CallOutType type))(Transform*) {
    using T = BattleTouchCallout::CallOutType;
    switch (type) {
        case T::HealOrUpgrade: return Healer;
        case T::Master: return OldMaster;
        case T::MasterHeal: return MasterHealer;
        case T::BlackMarket: return Merchant;
        case T::DevilTrader: return HornedTrader;
        default: return WheelOnAStand;
    }
}

}  // namespace

void Register() {
    for (const Character& character : kCharacters) {
        if (eng::Resources::Exists(character.path)) continue;
        const BattleTouchCallout::CallOutType type = character.type;
        eng::Resources::RegisterTemplate(character.path, [type](eng::GameObject& root) {
            LookOf(type)(root.transform());
            auto* volume = root.AddComponent<eng::SphereCollider>();
            volume->set_isTrigger(true);
            volume->set_center({0, 1.0f, 0});
            volume->set_radius(kTriggerRadius);
            auto* animator = root.AddComponent<eng::Animator>(CharacterController());
            // the trigger last: it takes the place of any character standing there already
            auto* callout = root.AddComponent<BattleTouchCallout>();
            callout->calloutType = type;
            callout->collider = volume;
            callout->animator1 = animator;
        });
    }
}

}  // namespace encounter_characters
