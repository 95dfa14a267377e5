/*
 * Builds the encounter characters from code and registers each as a template under its path.
 * Register goes through kCharacters; each builder gives the root the look chosen by LookOf, a
 * trigger sphere, an animator and lastly the BattleTouchCallout that refers to both. The people
 * stand on the shared body rig, the wheel of fortune is made of plain meshes. One animator
 * controller serves them all: ExitCharacter fires its trigger, and WalkAway then moves the
 * character off until its object is destroyed.
 */
#include "screens/battle_ui/EncounterCharacters.h"

#include <cmath>
#include <functional>
#include <memory>

#include "battle/looks/BodyLooks.h"
#include "battle/looks/MeshKit.h"
#include "battle/looks/MotionClips.h"
#include "battle/looks/WeaponLooks.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

namespace encounter_characters {

namespace {

using eng::Color;
using eng::Transform;
using eng::Vector3;

// The "Exit" state: the character turns its back and walks off until its object goes.
class WalkAway final : public eng::StateMachineBehaviour {
public:
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override {
        // One half turn on entry reverses the forward direction, along which each update then
        // moves the body. Turning in the update would spin it.
        animator.transform()->Rotate(Vector3{0, 180, 0});
    }
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&, int) override {
        Transform* body = animator.transform();
        // Scaling by the frame time keeps the pace the same at any frame rate; one second covers
        // kWalkAwaySpeed units.
        body->SetPosition(body->position() + body->forward() * (kWalkAwaySpeed * eng::Time::deltaTime()));
    }
};

std::shared_ptr<eng::AnimatorController> CharacterController() {
    // Made at the first call and shared by all characters afterwards. WalkAway has no fields, so
    // sharing it mixes up no state between them.
    static std::shared_ptr<eng::AnimatorController> controller = [] {
        auto made = std::make_shared<eng::AnimatorController>("EncounterCharacter");
        // The name comes from BattleTouchCallout, so the parameter, the transition and the
        // SetTrigger call in ExitCharacter cannot drift apart.
        made->AddParameter(BattleTouchCallout::kExitTrigger, eng::AnimatorControllerParameterType::Trigger);
        auto& base = made->AddLayer("Base Layer");
        base.AddState("Idle", eng::AnimationClipData::Make("encounter_idle", 2.0f, true))
            .AddTransition("Exit")
            .If(BattleTouchCallout::kExitTrigger);
        // The clip is as long as the delay that ExitCharacter gives to Destroy, 3 seconds, so the
        // state lasts until the object goes.
        base.AddState("Exit", eng::AnimationClipData::Make("encounter_exit", BattleTouchCallout::kLeaveSeconds, true))
            .AddBehaviour<WalkAway>();
        looks::AnimateController(*made, {.figure = true});
        return made;
    }();
    return controller;
}

namespace w = looks::wear;
const Color kSkin{0.96f, 0.8f, 0.66f, 1};

// A standing figure on the body rig: a robe or clothes of the character's main colour.
looks::Rig Figure(Transform* top, Color main, Color trim, unsigned wear, Color accent, Color skin = kSkin) {
    looks::BodyStyle style;
    style.main = main;
    style.trim = trim;
    style.legs = looks::Shade(main, 0.6f);
    style.accent = accent;
    style.skin = skin;
    style.wear = wear;
    // The body has to be built before FindRig can look up its bones; the returned rig lets the
    // caller attach things to the hands.
    looks::BuildBody(*top->gameObject(), style);
    return looks::FindRig(top);
}

Transform* Hand(const looks::Rig& rig, bool right) {
    return rig[static_cast<int>(right ? looks::Bone::RightHand : looks::Bone::LeftHand)];
}

void Healer(Transform* top) {
    looks::Rig rig = Figure(top, Color(0.97f, 0.97f, 0.97f, 1), Color(0.9f, 0.2f, 0.2f, 1), w::Robe | w::Halo | w::ChestPlate | w::ShortHair,
                            Color(0.95f, 0.85f, 0.55f, 1));
    // Attached to the hand bone and not to the root, so that the staff follows the arm as the body
    // moves.
    looks::AttachModel(Hand(rig, true), "Staff", looks::StaffMesh(Color(0.55f, 0.85f, 1.0f, 1)));
}

void OldMaster(Transform* top) {
    looks::Rig rig = Figure(top, Color(0.45f, 0.36f, 0.26f, 1), Color(0.3f, 0.24f, 0.18f, 1), w::Robe | w::Beard | w::Hat,
                            Color(0.3f, 0.24f, 0.18f, 1));
    looks::AttachModel(Hand(rig, false), "Cane", looks::StaffMesh(Color(0.4f, 0.28f, 0.15f, 1)));
}

void MasterHealer(Transform* top) {
    looks::Rig rig = Figure(top, Color(0.2f, 0.62f, 0.55f, 1), Color(0.15f, 0.4f, 0.36f, 1), w::Robe | w::Beard | w::Hood,
                            Color(0.9f, 0.9f, 0.88f, 1));
    looks::MeshKit kit;
    // The round body sits 0.08 below the hand's origin and the neck at its height, so the hand
    // appears to hold the flask by the neck.
    kit.Paint(Color(0.95f, 0.15f, 0.25f, 1)).Ball({0, -0.08f, 0.05f}, {0.11f, 0.11f, 0.11f}, 7, 4);
    kit.Paint(Color(0.85f, 0.85f, 0.9f, 1)).Taper({0, 0.0f, 0.05f}, 0.03f, 0.03f, 0.08f, {}, 6);
    looks::AttachModel(Hand(rig, true), "Flask", kit.Finish("Flask"));
}

void Merchant(Transform* top) {
    Figure(top, Color(0.62f, 0.42f, 0.2f, 1), Color(0.35f, 0.22f, 0.12f, 1), w::Hat | w::Belly | w::Beard, Color(0.2f, 0.35f, 0.6f, 1));
    looks::MeshKit kit;
    // Centred at 0.75 and 0.5 high, the tray reaches from 0.5 to 1.0; the goods that follow are
    // placed at about that upper edge.
    kit.Paint(Color(0.5f, 0.32f, 0.16f, 1)).Box({0, 0.75f, 0}, {1.0f, 0.5f, 1.4f});
    kit.Paint(Color(0.9f, 0.75f, 0.3f, 1)).Box({0.15f, 1.12f, -0.2f}, {0.45f, 0.3f, 0.5f}, {0, 15, 0});
    kit.Paint(Color(0.35f, 0.6f, 0.3f, 1)).Ball({-0.2f, 1.15f, 0.3f}, {0.22f, 0.2f, 0.22f}, 7, 4);
    kit.Paint(Color(0.8f, 0.25f, 0.2f, 1)).Taper({0.2f, 1.0f, 0.35f}, 0.15f, 0.13f, 0.3f, {}, 8);
    // The wheels' centres are 0.4 above the ground and their radius is 0.4, so they just touch it.
    // The turn of 90 degrees stands the flat discs upright.
    for (float z : {-0.55f, 0.55f})
        kit.Paint(Color(0.25f, 0.2f, 0.15f, 1)).Taper({0.52f, 0.4f, z}, 0.4f, 0.4f, 0.06f, {0, 0, 90}, 10);
    kit.Paint(Color(0.45f, 0.3f, 0.15f, 1)).Box({-0.85f, 0.55f, 0}, {0.9f, 0.06f, 0.06f}, {0, 0, 10});
    // The cart hangs on the root, 1.3 to the side, so arm movements leave it alone but it still
    // goes along when the merchant walks away.
    looks::AttachModel(top, "Cart", kit.Finish("Cart"), {1.3f, 0, 0});
}

void HornedTrader(Transform* top) {
    Figure(top, Color(0.55f, 0.08f, 0.1f, 1), Color(0.1f, 0.05f, 0.08f, 1), w::Horns | w::Cape | w::Tail, Color(0.12f, 0.1f, 0.1f, 1),
           Color(0.75f, 0.25f, 0.25f, 1));
}

// A wheel of fortune on its stand: the stand stays, the wheel (its own node) turns while idle.
void WheelOnAStand(Transform* top) {
    looks::MeshKit kit;
    kit.Paint(Color(0.3f, 0.3f, 0.36f, 1)).Box({0, 0.8f, 0}, {0.25f, 1.6f, 0.25f});
    kit.Paint(Color(0.25f, 0.25f, 0.3f, 1)).Box({0, 0.05f, 0}, {1.2f, 0.1f, 0.6f});
    // The pointer sits at the disc's upper rim: the hub is 2.0 high and the disc's radius 0.8,
    // which puts the rim at 2.8.
    kit.Paint(Color(0.1f, 0.1f, 0.1f, 1)).Taper({0, 2.85f, 0.3f}, 0, 0.08f, 0.25f, {180, 0, 0}, 4);
    looks::AttachModel(top, "Body", kit.Finish("WheelStand"));
    eng::GameObject* wheel = eng::GameObject::Create("Wheel", top);
    // The node lies at the hub and the disc is modelled around its origin, so turning the node
    // spins the wheel in place.
    wheel->transform()->SetLocalPosition({0, 2.0f, 0.2f});
    const Color segments[] = {{0.9f, 0.25f, 0.25f, 1}, {0.25f, 0.6f, 0.9f, 1}, {0.3f, 0.8f, 0.35f, 1},
                              {0.95f, 0.6f, 0.2f, 1},  {0.65f, 0.35f, 0.85f, 1}, {0.95f, 0.95f, 0.95f, 1}};
    looks::MeshKit disc;
    disc.Paint(Color(1.0f, 0.82f, 0.25f, 1)).Taper({0, 0, -0.02f}, 0.8f, 0.8f, 0.04f, {90, 0, 0}, 12);
    for (int i = 0; i < 6; ++i) {
        // The plates stand 60 degrees apart, clockwise from the top. Sine and cosine need radians,
        // while the box takes its turn in degrees. For i = 1 the plate lies at x = 0.5 * 0.866 =
        // 0.433 and y = 0.5 * 0.5 = 0.25, turned by -60 degrees so that its edge faces outwards.
        const float angle = 60.0f * static_cast<float>(i) * 3.14159265f / 180.0f;
        disc.Paint(segments[i]).Box({0.5f * std::sin(angle), 0.5f * std::cos(angle), 0.04f}, {0.3f, 0.3f, 0.04f}, {0, 0, -60.0f * i});
    }
    disc.Paint(Color(0.3f, 0.25f, 0.2f, 1)).Ball({0, 0, 0.06f}, {0.1f, 0.1f, 0.06f}, 6, 3);
    looks::AttachModel(wheel->transform(), "Disc", disc.Finish("Wheel"));
}

void (*LookOf(BattleTouchCallout::CallOutType type))(Transform*) {
    using T = BattleTouchCallout::CallOutType;
    switch (type) {
        case T::HealOrUpgrade: return Healer;
        case T::Master: return OldMaster;
        case T::MasterHeal: return MasterHealer;
        case T::BlackMarket: return Merchant;
        case T::DevilTrader: return HornedTrader;
        // The three LuckyWheel types share this look, and None falls here too, so every type gets
        // a body.
        default: return WheelOnAStand;
    }
}

}  // namespace

void Register() {
    for (const Character& character : kCharacters) {
        // A path that already has a template keeps it, which makes repeated calls harmless.
        if (eng::Resources::Exists(character.path)) continue;
        // Copied, so that the stored builder does not depend on the loop's reference.
        const BattleTouchCallout::CallOutType type = character.type;
        eng::Resources::RegisterTemplate(character.path, [type](eng::GameObject& root) {
            LookOf(type)(root.transform());
            auto* volume = root.AddComponent<eng::SphereCollider>();
            // As a trigger the sphere reports the hero's entry without blocking the way.
            volume->set_isTrigger(true);
            volume->set_center({0, 1.0f, 0});
            volume->set_radius(kTriggerRadius);
            auto* animator = root.AddComponent<eng::Animator>(CharacterController());
            // the trigger last: it takes the place of any character standing there already
            auto* callout = root.AddComponent<BattleTouchCallout>();
            // These fields are filled after the component was added, so Awake cannot count on
            // them; BattleTouchCallout::Awake touches only the shared instance.
            callout->calloutType = type;
            callout->collider = volume;
            callout->animator1 = animator;
        });
    }
}

}  // namespace encounter_characters
