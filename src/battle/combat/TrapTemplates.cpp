/*
 * Builds the pickups, traps, crates and chests in code and registers each builder under a resource
 * name, so that instantiating the name gives the finished object. A builder adds the controlling
 * component to the root, then hangs shapes, colliders and effects on it and stores them in the
 * component's fields. Traps also get a child trigger node, linked both ways with its trap, which
 * passes contacts on. RegisterTemplates has to run before any of these names is instantiated.
 */
#include "battle/combat/TrapTemplates.h"

#include "battle/combat/BreakableItemController.h"
#include "battle/combat/CollectItemHandler.h"
#include "battle/combat/QV_TreasureBox.h"
#include "battle/combat/TrapSceneBehaviours.h"
#include "battle/combat/Traps.h"
#include "battle/effects/EffectTemplates.h"
#include "battle/effects/PSEffectManager.h"
#include "battle/effects/SuperAddForce.h"
#include "platform/Engine.h"
#include "platform/anim/AnimationClip.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"

namespace trap_templates {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vector3;

// A shape of the model: a coloured primitive without a collider of its own.
GameObject* Part(eng::PrimitiveType type, const char* name, eng::Transform* parent, Vector3 at, Vector3 size,
                 Color color) {
    return eng::CreatePrimitive(type, name, parent, at, size, color);
}

// A loop emits by rate, while a one-shot relies on its burst at time 0. Particles live 0.6 s, so a
// loop at 40 a second holds about 24 at once, and a one-shot's burst is gone after 0.6 s.
eng::ParticleSystem* Particles(GameObject& go, Color color, float size, float speed, bool loop, float rate,
                               int burst = 0) {
    auto* particles = go.AddComponent<eng::ParticleSystem>();
    particles->main.loop = loop;
    particles->main.duration = loop ? 1.0f : 0.6f;
    particles->main.startLifetime = 0.6f;
    particles->main.startSize = size;
    particles->main.startSpeed = speed;
    particles->main.startColor = color;
    particles->emission.rateOverTime = rate;
    if (burst > 0) particles->emission.bursts.push_back({0.0f, burst});
    return particles;
}

GameObject* EffectChild(eng::Transform* parent, const char* name, Color color, bool loop) {
    GameObject* go = GameObject::Create(name, parent);
    Particles(*go, color, loop ? 0.35f : 0.5f, loop ? 3.0f : 5.0f, loop, loop ? 40.0f : 0.0f, loop ? 0 : 30);
    return go;
}

// The trap's trigger node as a child box of that size, centred above the ground.
TrapDetectorNode* NodeBox(TrapBase& trap, Vector3 size) {
    GameObject* node = GameObject::Create("TrapNode", trap.transform());
    // Half the height up puts the bottom of the box on the ground: a box 2 high is centred at 1
    // and spans 0 to 2.
    node->transform()->SetLocalPosition({0, size.y * 0.5f, 0});
    auto* box = node->AddComponent<eng::BoxCollider>();
    box->set_isTrigger(true);
    box->set_size(size);
    auto* detector = node->AddComponent<TrapDetectorNode>();
    // The link goes both ways: the node needs its trap to forward contacts, and the trap needs its
    // node to switch the collider. The trap holds one node, so a second call would replace the
    // first in trapNode.
    detector->trap = &trap;
    trap.trapNode = detector;
    return detector;
}

// Wired like NodeBox, but the centre stays at 0.5 whatever the radius. A radius of 2 therefore
// reaches from 1.5 below the ground to 2.5 above it.
TrapDetectorNode* NodeSphere(TrapBase& trap, float radius) {
    GameObject* node = GameObject::Create("TrapNode", trap.transform());
    node->transform()->SetLocalPosition({0, 0.5f, 0});
    auto* sphere = node->AddComponent<eng::SphereCollider>();
    sphere->set_isTrigger(true);
    sphere->set_radius(radius);
    auto* detector = node->AddComponent<TrapDetectorNode>();
    detector->trap = &trap;
    trap.trapNode = detector;
    return detector;
}

// A legacy animation with empty clips of those names (the traps' open and close states).
eng::Animation* Clips(GameObject& go, std::initializer_list<const char*> names, float length = 0.3f) {
    auto* animation = go.AddComponent<eng::Animation>();
    animation->set_playAutomatically(false);
    for (const char* name : names) animation->AddClip(eng::AnimationClipData::Make(name, length));
    return animation;
}

// The unit whose hit points set the damage of spikes and swings; never hurt, on no side.
void TrapUnit(GameObject& root, float hp) {
    auto* unit = root.AddComponent<ObjectDetectorHandler>();
    // Base and current hit points start equal, so the unit begins at its full base value.
    unit->_baseHp = hp;
    unit->currentHp = hp;
    unit->teamIndex = 99;
}

// ---- pickups ----

// Lifts the pickup's model and drops it back while its drop animation plays.
class DropHop final : public eng::Behaviour {
public:
    eng::Handle<GameObject> model;

protected:
    void Awake() override {
        // The drop clip's event at time 0 sends this message. The handler looks at the model only
        // when it runs, because BuildPickup assigns it after the component has been added.
        RegisterMessage("DropHop", [this](const eng::MessageArg&) {
            if (!model) return;
            // Moves the model alone, so the pickup's root keeps its place.
            eng::Tween::PunchPosition(model->transform(), {0, 0.8f, 0}, kDropSeconds, 1, 0);
        });
    }
};

void BuildPickup(GameObject& root, CollectItemType type, eng::PrimitiveType shape, Vector3 size, Color color) {
    auto* pickup = root.AddComponent<CollectItemHandler>();
    pickup->type = type;
    // Half the height up, so the shape rests on the ground: a heart of 0.4 is centred at 0.2.
    GameObject* model = Part(shape, "Model", root.transform(), {0, size.y * 0.5f, 0}, size, color);
    pickup->coinObject = model;
    GameObject* trail = GameObject::Create("Trail", model->transform());
    auto* line = trail->AddComponent<eng::TrailRenderer>();
    line->time = 0.25f;
    line->startColor = color;
    trail->SetActive(false);
    pickup->trailEffect = trail;
    auto* animation = root.AddComponent<eng::Animation>();
    animation->set_playAutomatically(false);
    // The clip moves nothing itself; its two events drive the drop. DropHop starts the hop at 0,
    // and ReachGround is sent at kDropSeconds, as the hop ends. Messages are matched by text, so a
    // name changed here must change at its receiver too.
    auto clip = eng::AnimationClipData::Make("Drop", kDropSeconds);
    clip->AddEvent(0.0f, "DropHop");
    clip->AddEvent(kDropSeconds, "ReachGround");
    animation->AddClip(clip);
    animation->set_clip(clip);
    pickup->anim = animation;
    root.AddComponent<DropHop>()->model = model;
    // Of the pickup types, only Item carries a name label; for the others item_Name and item_Frame
    // are not set here.
    if (type == CollectItemType::Item) {
        GameObject* label = GameObject::Create("ItemName", root.transform());
        label->transform()->SetLocalPosition({0, 1.2f, 0});
        auto* text = label->AddComponent<eng::TextMesh>();
        text->anchor = eng::TextAnchor::MiddleCenter;
        pickup->item_Name = text;
        pickup->item_Frame = label;
    }
}

// ---- traps ----

// Starts the bomb's count-down when its lit model shows.
class CountDownWhenShown final : public eng::Behaviour {
public:
    eng::Handle<BombController> countDown;

protected:
    void OnEnable() override {
        // TriggerCountDown only sets a flag, so showing the model again goes on with the time that
        // is left rather than starting over. Nothing happens while countDown is unset, as when the
        // component is enabled before BuildBomb assigns it.
        if (countDown) countDown->TriggerCountDown();
    }
};

void BuildSpikeTrap(GameObject& root) {
    auto* trap = root.AddComponent<TrapSpikedItemController>();
    trap->trapType = GameTrapType::SpikedItem;
    trap->targetType = AttackTargetType::Both;
    TrapUnit(root, 300);
    Part(eng::PrimitiveType::Cube, "Plate", root.transform(), {0, 0.05f, 0}, {2, 0.1f, 2}, Color(0.35f, 0.33f, 0.3f, 1));
    for (int i = 0; i < 9; ++i) {
        // Turns the index into a 3 by 3 grid centred on the plate: i = 5 gives column 2 and row 1,
        // so x = 0.6 and z = 0. The spikes stay inside the plate, whose edges lie at 1.
        const float x = static_cast<float>(i % 3 - 1) * 0.6f;
        const float z = static_cast<float>(i / 3 - 1) * 0.6f;
        Part(eng::PrimitiveType::Cube, "Spike", root.transform(), {x, 0.3f, z}, {0.12f, 0.5f, 0.12f},
             Color(0.75f, 0.75f, 0.8f, 1));
    }
    NodeBox(*trap, {2, 1, 2});
    trap->trapAnimation = Clips(root, {"Opened"});
}

void BuildTimedTrap(GameObject& root, GameTrapType type, Color flame, const char* sound) {
    auto* trap = root.AddComponent<TrapTimingAttackController>();
    trap->trapType = type;
    trap->targetType = AttackTargetType::Both;
    Part(eng::PrimitiveType::Cylinder, "Vent", root.transform(), {0, 0.05f, 0}, {1.2f, 0.05f, 1.2f},
         Color(0.25f, 0.22f, 0.2f, 1));
    trap->psEffect = EffectChild(root.transform(), "Flames", flame, true);
    trap->playSound = sound != nullptr;
    // A std::string must not be built from null, so the name is set only when there is one. The
    // steam trap passes null and gets playSound false.
    if (sound != nullptr) trap->soundName = sound;
    NodeBox(*trap, {1.2f, 2, 1.2f});
    trap->trapAnimation = Clips(root, {"Open", "Opened", "Close", "Closed"});
}

void BuildPushCrate(GameObject& root) {
    auto* crate = root.AddComponent<TrapWoodBox>();
    crate->trapType = GameTrapType::WoodBox;
    // Unlike the spike and timed traps, which take both sides, this one targets enemies alone, so
    // a hero standing beside it is no target.
    crate->targetType = AttackTargetType::Enemy;
    auto* body = root.AddComponent<eng::Rigidbody>();
    body->set_mass(5);
    auto* solid = root.AddComponent<eng::BoxCollider>();
    solid->set_center({0, 0.5f, 0});
    crate->solidCollider = solid;
    crate->staticBomb = Part(eng::PrimitiveType::Cube, "Crate", root.transform(), {0, 0.5f, 0}, {1, 1, 1},
                             Color(0.6f, 0.42f, 0.22f, 1));
    crate->bombEffect = EffectChild(root.transform(), "Splinters", Color(0.55f, 0.4f, 0.2f, 1), false);
    crate->notActive.dynamicFriction = 1;
    crate->afterActive.dynamicFriction = 0.2f;
    GameObject* direction = GameObject::Create("PushDirection", root.transform());
    crate->addForceDirection = direction->AddComponent<SuperLookAtPlayer>();
    auto* push = root.AddComponent<SuperAddForce>();
    push->direction = direction;
    push->force = -4000;  // away from the hero the direction object faces
    crate->addForceObject = push;
    GameObject* trigger = GameObject::Create("EnemyTrigger", root.transform());
    trigger->set_tag("BreakableItem");  // bullets that touch it break the crate
    auto* sense = trigger->AddComponent<eng::SphereCollider>();
    sense->set_isTrigger(true);
    // Centred at ground level, the sphere sticks out 0.3 past the crate's sides at its base, as
    // those lie 0.5 from the middle. A body there meets the trigger before it meets the crate.
    sense->set_radius(0.8f);
    trigger->AddComponent<TrapWoodBoxTrigger>()->woodBoxBase = crate;
    NodeSphere(*crate, 2);
    crate->destroyParent = &root;
}

// The box a box point raises: the push crate as the first child, breaking with its whole root.
void BuildRisingBox(GameObject& root) {
    GameObject* crate = GameObject::Create("WoodBox", root.transform());
    BuildPushCrate(*crate);
    // BuildPushCrate set the WoodBox child as its own destroyParent. Pointing it at the outer root
    // makes both go together; otherwise an empty root would stay behind.
    if (auto* box = crate->GetComponent<TrapWoodBox>()) box->destroyParent = &root;
}

void BuildBomb(GameObject& root) {
    auto* bomb = root.AddComponent<TrapBomb>();
    bomb->trapType = GameTrapType::BombBox;
    auto* solid = root.AddComponent<eng::SphereCollider>();
    solid->set_center({0, 0.4f, 0});
    solid->set_radius(0.4f);
    bomb->solidCollider = solid;
    bomb->staticBomb = Part(eng::PrimitiveType::Sphere, "Bomb", root.transform(), {0, 0.4f, 0}, Vector3::one() * 0.8f,
                            Color(0.12f, 0.12f, 0.14f, 1));
    bomb->timeCountingBomb = Part(eng::PrimitiveType::Sphere, "Lit", root.transform(), {0, 0.4f, 0},
                                  Vector3::one() * 0.85f, Color(0.9f, 0.2f, 0.1f, 1));
    bomb->bombEffect = EffectChild(root.transform(), "FireExplosion", Color(1, 0.55f, 0.1f, 1), false);
    NodeSphere(*bomb, 2.5f);
    bomb->destroyParent = &root;
    GameObject* fuse = GameObject::Create("Fuse", root.transform());
    auto* sense = fuse->AddComponent<eng::SphereCollider>();
    sense->set_isTrigger(true);
    // The fuse lies wholly inside the hit node of radius 2.5: their centres are 0.5 apart, and 0.5
    // + 1.5 = 2. Whoever sets it off is thus already within the node's reach.
    sense->set_radius(1.5f);
    fuse->AddComponent<TrapBombTrigger>()->bombBase = bomb;
    auto* boom = root.AddComponent<TrapBombDirectBoom>();
    boom->bombBase = bomb;
    auto* countDown = root.AddComponent<BombController>();
    countDown->bombCountDown = 3;
    // The handler captures a handle, not a raw pointer, so a count that ends after the component
    // is destroyed finds it empty and does nothing.
    eng::Handle<TrapBombDirectBoom> boomNow = boom;
    countDown->explodeHandler = [boomNow] {
        if (boomNow) boomNow->BoomNow();
    };
    // Ties the count to the lit model: it starts when that model is enabled, and nothing else
    // built here starts it.
    bomb->timeCountingBomb->AddComponent<CountDownWhenShown>()->countDown = countDown;
}

void BuildBombBox(GameObject& root) {
    auto* box = root.AddComponent<TrapBreakableItemController>();
    box->trapType = GameTrapType::BombBox;
    root.AddComponent<eng::BoxCollider>();
    box->item = Part(eng::PrimitiveType::Cylinder, "OilTank", root.transform(), {0, 0.9f, 0}, {1, 0.9f, 1},
                     Color(0.75f, 0.15f, 0.1f, 1));
    box->psEffect = EffectChild(root.transform(), "Blast", Color(1, 0.5f, 0.1f, 1), false);
    NodeSphere(*box, 3);
    box->trapAnimation = Clips(root, {"Open"});
}

// ---- breakables and chests ----

void BuildCrate(GameObject& root) {
    // a stack of two crates, as high as a fighter's chest, so that it stops shots
    auto* crate = root.AddComponent<BreakableItemController>();
    auto* solid = root.AddComponent<eng::BoxCollider>();
    solid->set_center({0, 0.9f, 0});
    solid->set_size({1.4f, 1.8f, 1.4f});
    crate->solidCollider = solid;
    const Color wood(0.62f, 0.45f, 0.25f, 1);
    Part(eng::PrimitiveType::Cube, "Crate", root.transform(), {0, 0.45f, 0}, {1.4f, 0.88f, 1.4f}, wood);
    // Both cubes are 0.88 high, at centres 0.45 and 1.35, which leaves a gap of 0.02 as a seam.
    // The upper one is narrower and shifted, and its right side at 0.05 + 0.65 = 0.7 stays flush
    // with the collider.
    Part(eng::PrimitiveType::Cube, "Crate", root.transform(), {0.05f, 1.35f, 0}, {1.3f, 0.88f, 1.3f}, wood);
    Clips(root, {"death01", "death02"}, 0.5f);
}

void BuildChest(GameObject& root, int stages) {
    auto* chest = root.AddComponent<QV_TreasureBox>();
    auto* solid = root.AddComponent<eng::BoxCollider>();
    solid->set_center({0, 0.4f, 0});
    solid->set_size({1.2f, 0.8f, 0.8f});
    chest->solidCollider = solid;
    const Color wood(0.5f, 0.3f, 0.12f, 1);
    const Color gold(0.95f, 0.78f, 0.2f, 1);
    GameObject* closed = GameObject::Create("Closed", root.transform());
    Part(eng::PrimitiveType::Cube, "Body", closed->transform(), {0, 0.4f, 0}, {1.2f, 0.8f, 0.8f}, wood);
    Part(eng::PrimitiveType::Cube, "Lock", closed->transform(), {0, 0.5f, -0.41f}, {0.2f, 0.25f, 0.05f}, gold);
    chest->CloseObj = closed;
    GameObject* open = GameObject::Create("Open", root.transform());
    Part(eng::PrimitiveType::Cube, "Body", open->transform(), {0, 0.3f, 0}, {1.2f, 0.6f, 0.8f}, wood);
    Part(eng::PrimitiveType::Cube, "Lid", open->transform(), {0, 0.9f, 0.4f}, {1.2f, 0.7f, 0.1f}, wood);
    EffectChild(open->transform(), "Sparkle", gold, false);
    // Only the closed model starts visible; this one and the stages below are built hidden.
    open->SetActive(false);
    chest->OpenObj = open;
    for (int i = 0; i < stages; ++i) {
        GameObject* stage = GameObject::Create("Stage", root.transform());
        // Each stage is 0.15 lower than the one before: two stages give bodies 0.65 and 0.5 high,
        // against 0.8 when closed. A sixth would come out at -0.1, so the formula allows at most
        // five. The list keeps them tallest first.
        const float crack = 0.8f - 0.15f * static_cast<float>(i + 1);
        Part(eng::PrimitiveType::Cube, "Body", stage->transform(), {0, crack * 0.5f, 0}, {1.2f, crack, 0.8f}, wood);
        stage->SetActive(false);
        chest->subObj.push_back(stage);
    }
    chest->isDropCoins = true;
    chest->isDropHeartSmaller = true;
    chest->isDropGear = true;
    chest->dropDoins = 30;
}

void RegisterEffects() {
    const struct {
        const char* name;
        Color color;
    } effects[] = {
        {"Explosion", Color(1, 0.55f, 0.1f, 1)},
        {"FireExplosion", Color(1, 0.35f, 0.05f, 1)},
    };
    for (const auto& effect : effects) {
        // Copied into the builder by value, because the builder can run after this function and
        // its local table are gone.
        const Color color = effect.color;
        eng::Resources::RegisterTemplate(PSEffectManager::TemplatePathFor(effect.name), [color](GameObject& root) {
            Particles(root, color, 0.6f, 6, false, 0, 40);
        });
    }
}

}  // namespace

void RegisterTemplates() {
    // The first template registered stands for the whole set: once kCoins exists, a repeated call
    // returns at once. Registering kCoins anywhere else beforehand would therefore keep all the
    // others out.
    if (eng::Resources::Exists(kCoins)) return;
    using Type = CollectItemType;
    eng::Resources::RegisterTemplate(kCoins, [](GameObject& root) {
        BuildPickup(root, Type::Coin, eng::PrimitiveType::Cylinder, {0.4f, 0.04f, 0.4f}, Color(1, 0.82f, 0.15f, 1));
        effect_templates::AddSparkle(root, Color(1, 0.82f, 0.15f, 1));
    });
    eng::Resources::RegisterTemplate(kHearts, [](GameObject& root) {
        BuildPickup(root, Type::Heart, eng::PrimitiveType::Sphere, Vector3::one() * 0.4f, Color(0.95f, 0.15f, 0.2f, 1));
    });
    eng::Resources::RegisterTemplate(kItems, [](GameObject& root) {
        BuildPickup(root, Type::Item, eng::PrimitiveType::Cube, Vector3::one() * 0.45f, Color(0.3f, 0.7f, 1, 1));
    });
    eng::Resources::RegisterTemplate(kMazeNormalDoorKey, [](GameObject& root) {
        BuildPickup(root, Type::Maze_NormalDoorKey, eng::PrimitiveType::Cube, {0.15f, 0.15f, 0.5f},
                    Color(0.85f, 0.85f, 0.3f, 1));
    });
    eng::Resources::RegisterTemplate(kMazeBossDoorKey, [](GameObject& root) {
        BuildPickup(root, Type::Maze_BossDoorKey, eng::PrimitiveType::Cube, {0.15f, 0.15f, 0.5f},
                    Color(0.7f, 0.3f, 0.9f, 1));
    });
    eng::Resources::RegisterTemplate(kSpikeTrap, BuildSpikeTrap);
    eng::Resources::RegisterTemplate(kFlameTrap, [](GameObject& root) {
        BuildTimedTrap(root, GameTrapType::Fire, Color(1, 0.45f, 0.05f, 1), "OrlenSound/Flame_4S");
    });
    eng::Resources::RegisterTemplate(kSteamTrap, [](GameObject& root) {
        BuildTimedTrap(root, GameTrapType::Steam, Color(0.9f, 0.92f, 0.95f, 1), nullptr);
    });
    eng::Resources::RegisterTemplate(kPushCrate, BuildPushCrate);
    eng::Resources::RegisterTemplate(kRisingBox, BuildRisingBox);
    eng::Resources::RegisterTemplate(kBomb, BuildBomb);
    eng::Resources::RegisterTemplate(kBombBox, BuildBombBox);
    eng::Resources::RegisterTemplate(kCrate, BuildCrate);
    // Zero stages leaves subObj empty; the staged chest below passes 2.
    eng::Resources::RegisterTemplate(kTreasureBox, [](GameObject& root) { BuildChest(root, 0); });
    eng::Resources::RegisterTemplate(kStagedTreasureBox, [](GameObject& root) { BuildChest(root, 2); });
    RegisterEffects();
}

}  // namespace trap_templates
