#include "boot/autoplay/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "battle/session/BattleManager.h"
#include "battle/session/QV_TeleportMaster.h"
#include "battle/combat/CollectItemHandler.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/ProjectileMover.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "screens/battle_ui/BattleTouchCallout.h"
#include "screens/home/TUT6.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"

namespace autoplay {

namespace {

using eng::Vector3;

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }
float GroundDistance(Vector3 a, Vector3 b) { return Flat(a - b).magnitude(); }

// The blow of every enemy swing falls by this share of its clip; after it the swing is harmless.
constexpr float kBlowOverAt = 0.62f;
// The hero's swing may be left for a run only late in its clip.
constexpr float kSwingLeaveAt = 0.6f;
constexpr int kEscapeDirections = 16;
// A bullet climbing or sinking slower than this (metres a second) holds its height in flight.
constexpr float kLevelClimb = 0.05f;

struct StateRead {
    bool found = false;
    float normalizedTime = 0;
};

// The state an animator's base layer is playing or blending into, when it has that name.
StateRead Playing(const eng::Animator& animator, std::initializer_list<const char*> names) {
    const eng::AnimatorStateInfo now = animator.GetCurrentAnimatorStateInfo(0);
    for (const char* name : names)
        if (now.IsName(name)) return {true, now.normalizedTime};
    if (animator.IsInTransition(0)) {
        const eng::AnimatorStateInfo next = animator.GetNextAnimatorStateInfo(0);
        for (const char* name : names)
            if (next.IsName(name)) return {true, 0.0f};
    }
    return {};
}

EnemyMove MoveOf(const eng::Animator& animator) {
    if (StateRead blow = Playing(animator, {"Attack"}); blow.found)
        return blow.normalizedTime < kBlowOverAt ? EnemyMove::Blow : EnemyMove::Other;
    if (Playing(animator, {"Shooting"}).found) return EnemyMove::Shot;
    if (Playing(animator, {"GetHit"}).found) return EnemyMove::Reeling;
    // a roar or a summons hurts no one; the jump lands on where the hero stood
    if (Playing(animator, {"JumpAttack"}).found) return EnemyMove::Charge;
    return EnemyMove::Other;
}

// The body's height against a soldier's two metres.
float SizeOf(eng::GameObject& enemy) {
    auto* body = enemy.GetComponent<eng::CapsuleCollider>();
    if (!body) return 1.0f;
    const float height = body->height() * enemy.transform()->lossyScale().y;
    return std::max(1.0f, height / 2.0f);
}

// A bigger body swings a longer weapon from further off, but not in step with its height: a boss
// twice a soldier's size reaches about a third further.
constexpr float kReachGrowth = 0.35f;
float Reach(float base, float size) { return base * (1.0f + kReachGrowth * (size - 1.0f)); }
// A hero this far from where it was first caught is free of that place.
constexpr float kFreedDistance = 2.0f;
constexpr int kLongestDetourRound = 3;
constexpr float kDetourLean = 0.7f;
// What a body's size adds to the hero's reach: a soldier-sized body's radius grows with it.
constexpr float kGirthReach = 0.36f;
// An enemy seen this close to where one stood a look before is that one.
constexpr float kSameFoeDistance = 1.0f;
// A ring's bullets leave from a gun in front of the body, about half its height away, at speed.
constexpr float kRingLeavingDistance = 1.2f;
constexpr float kRingLeavingSpeed = 2.0f;
// A body this big is no boss's but a giant's, whose throws are single.
constexpr float kGiantSize = 2.8f;
// So many bullets leaving together make a ring, not an aimed shot.
constexpr int kRingBullets = 4;
// A volley begun this soon after the one before follows it at once.
constexpr float kBackToBack = 0.3f;
// What a run that stays clear only by running on counts against it, as a near pass would.
constexpr float kRunDoubt = 0.5f;

// The box choice's boxes as they stand in the room, in their order; a whole box shows its box
// model, a broken one only its pieces.
constexpr const char* kSkillBoxNames[] = {"SkillBox3D_1", "SkillBox3D_2", "SkillBox3D_3"};
constexpr const char* kWholeBoxPart = "IdleObj";

std::vector<Vector3> WholeSkillBoxes() {
    std::vector<Vector3> boxes;
    for (const char* name : kSkillBoxNames) {
        eng::GameObject* box = eng::GameObject::Find(name);
        if (!box || box->IsDestroyPending()) continue;
        eng::Transform* whole = box->transform()->Find(kWholeBoxPart);
        if (whole && whole->gameObject()->activeInHierarchy()) boxes.push_back(box->transform()->position());
    }
    return boxes;
}

// The fish game's runners racing for the treasure, and the treasure itself, are no one's to
// fight: the hero's sword never turns to them and they never turn on the hero. Once the hunters
// are down they only mill round the treasure, so a pilot that counted them would wait for ever
// beside an open portal.
bool FishGameBystander(const DetectorHandler& unit) {
    const BattleManager* hub = BattleManager::instance;
    if (!hub || hub->CurrentGameMode != MultiPlayMode::FishGame) return false;
    return std::any_of(hub->protectedObjects.begin(), hub->protectedObjects.end(),
                       [&unit](const eng::Handle<DetectorHandler>& h) { return h.get() == &unit; });
}

// The first offer's button of the skill choice popup while the popup is on the screen.
std::optional<eng::Rect> FirstChoice() {
    const QV_RandomGameSkill* popup = QV_RandomGameSkill::instance;
    if (!popup || !QV_RandomGameSkill::showing || !popup->gameObject()->activeInHierarchy()) return std::nullopt;
    eng::Transform* button = popup->transform()->FindDeep(QV_RandomGameSkill::kChoiceButtonNames[0]);
    if (!button || !button->gameObject()->activeInHierarchy()) return std::nullopt;
    const eng::Rect rect = popup->ChoiceScreenRect(0);
    if (rect.width <= 0.0f || rect.height <= 0.0f) return std::nullopt;
    return rect;
}

}  // namespace

AutopilotView Autopilot::Look() {
    AutopilotView view;
    view.time = eng::Time::time();
    int heroTeam = 0;
    int heroLayer = 0;
    std::optional<float> heroTop;
    if (auto* hero = eng::GameObject::FindWithTag("Player")) {
        view.hero = hero->transform()->position();
        heroLayer = hero->layer();
        if (const auto* body = hero->GetComponent<eng::CapsuleCollider>()) heroTop = body->bounds().max().y;
        if (auto* unit = hero->GetComponent<DetectorHandler>()) {
            view.heroHp = unit->currentHp;
            view.heroMaxHp = unit->MaxHp();
            heroTeam = unit->teamIndex;
        }
        if (auto* animator = hero->GetComponentInChildren<eng::Animator>(true)) {
            const StateRead swing = Playing(*animator, {"MeleeAttack", "MeleeSprintAttack"});
            view.heroSwinging = swing.found && swing.normalizedTime < kSwingLeaveAt;
        }
    }
    for (auto* enemy : eng::GameObject::FindGameObjectsWithTag("Enemy")) {
        if (!enemy->activeInHierarchy() || enemy->IsDestroyPending()) continue;
        // some enemy bullets carry the enemies' tag; they are looked at as bullets below
        if (enemy->GetComponent<ProjectileMover>()) continue;
        auto* unit = enemy->GetComponent<DetectorHandler>();
        if (unit && unit->IsDead()) {
            // a body the hero passes through bars no way
            auto* body = enemy->GetComponent<eng::Collider>();
            if (body && body->enabled() && !body->isTrigger() && !eng::Physics::GetIgnoreLayerCollision(heroLayer, enemy->layer()))
                view.bodies.push_back(enemy->transform()->position());
            continue;
        }
        SeenEnemy seen;
        seen.position = enemy->transform()->position();
        seen.size = SizeOf(*enemy);
        seen.bystander = unit && FishGameBystander(*unit);
        seen.spared = unit && (unit->isInvincible || unit->isBuffInvincible || seen.bystander);
        if (auto* animator = enemy->GetComponent<eng::Animator>()) seen.move = MoveOf(*animator);
        view.enemies.push_back(seen.position);
        view.foes.push_back(seen);
    }
    for (const auto& handle : ProjectileMover::allbullet) {
        ProjectileMover* bullet = handle.get();
        if (!bullet || !bullet->gameObject()->activeInHierarchy()) continue;
        const DetectorHandler* owner = bullet->owner();
        if (owner && owner->teamIndex == heroTeam) continue;  // the hero's and its pets' own
        auto* body = bullet->gameObject()->GetComponent<eng::Rigidbody>();
        SeenProjectile seen{bullet->transform()->position(), body ? body->velocity() : Vector3()};
        // a falling bullet comes down on the hero however high it is now
        const bool level = body && !body->useGravity() && std::fabs(seen.velocity.y) < kLevelClimb;
        const auto* shape = bullet->gameObject()->GetComponent<eng::Collider>();
        seen.overhead = level && shape && heroTop && shape->bounds().min().y > *heroTop;
        // a curling bullet turns its heading by the same angle every physics step
        if (bullet->rotation != 0.0f && eng::Time::fixedDeltaTime() > 0.0f)
            seen.turn = bullet->rotation / eng::Time::fixedDeltaTime();
        view.projectiles.push_back(seen);
    }
    for (const auto& handle : CollectItemHandler::listOfItemOnGround) {
        CollectItemHandler* pickup = handle.get();
        if (!pickup || !pickup->gameObject()->activeInHierarchy() || pickup->_startGoToCharacter) continue;
        view.pickups.push_back(pickup->transform()->position());
    }
    for (auto* teleport : QV_Teleport::Enabled()) {
        if (!teleport->isActiveAndEnabled() || teleport->locker) continue;
        view.portal = teleport->transform()->position();
        break;
    }
    // The last tutorial room parks its portal out of reach: once the first run's rooms are
    // cleared, the way out is the trigger across the room's far end.
    if (const UserProfile* profile = SaveDataManager::GetProfile();
        TUT6::instance && !TUT6::showing && profile && profile->userIntroStep >= 0) {
        for (TUT6* copy : eng::World::Get().FindObjectsOfType<TUT6>()) {
            if (!copy->colliderOnly) continue;
            view.portal = copy->transform()->position();
            break;
        }
    }
    if (const BattleTouchCallout* character = BattleTouchCallout::instance;
        character && character->isActiveAndEnabled() && character->collider && character->collider->enabled())
        view.character = character->transform()->position();
    view.skillBoxes = WholeSkillBoxes();
    view.firstChoice = FirstChoice();
    if (auto* camera = eng::Camera::main()) {
        const Vector3 right = Flat(camera->transform()->right());
        const Vector3 forward = Flat(camera->transform()->forward());
        // Looking straight down leaves no forward on the ground: keep the defaults then.
        if (right.sqrMagnitude() > 1e-6f && forward.sqrMagnitude() > 1e-6f) {
            view.cameraRight = right;
            view.cameraForward = forward;
        }
    }
    return view;
}

eng::Vector2 Autopilot::StickFor(Vector3 direction, const AutopilotView& view) {
    const Vector3 flat = Flat(direction);
    if (flat.magnitude() < 1e-4f) return {0, 0};
    // The game moves along stick.x * right + stick.y * forward; right and forward are at right
    // angles, so each stick part is the direction's share along that axis.
    const eng::Vector2 stick(Vector3::Dot(flat, view.cameraRight) / view.cameraRight.sqrMagnitude(),
                             Vector3::Dot(flat, view.cameraForward) / view.cameraForward.sqrMagnitude());
    const float length = stick.magnitude();
    return length < 1e-6f ? eng::Vector2(0, 0) : stick / length;
}

Vector3 Autopilot::NextWaypoint(Vector3 from, Vector3 to) const {
    auto* nav = eng::World::Get().FindSystem<eng::NavigationSystem>();
    if (!nav || !nav->hasMesh()) return to;
    const eng::NavPath path = nav->FindPath(from, to);
    for (const auto& corner : path.corners) {
        if (GroundDistance(corner, from) > settings_.waypointRadius) return corner;
    }
    return to;
}

namespace {

// How near two walkers pass between two look steps, each going straight from its first point to
// its second, and at what share of the step.
std::pair<float, float> NearestInStep(Vector3 hero0, Vector3 hero1, Vector3 bullet0, Vector3 bullet1) {
    const Vector3 r0 = hero0 - bullet0;
    const Vector3 closing = (hero1 - bullet1) - r0;
    const float length2 = closing.sqrMagnitude();
    const float share = length2 < 1e-8f ? 0.0f : std::clamp(-Vector3::Dot(r0, closing) / length2, 0.0f, 1.0f);
    return {(r0 + closing * share).magnitude(), share};
}

// Look steps a bullet's flight is cut into for the circles drawn round it.
constexpr int kStretchSteps = 5;
// What float rounding may take off a pass: a stretch is passed by unlooked only when it stays
// clear by more than this.
constexpr float kRoundingSlack = 1e-3f;

}  // namespace

Autopilot::Flights Autopilot::Predict(const AutopilotView& view) const {
    Flights flights;
    if (!view.hero) return flights;
    const float step = settings_.lookStep;
    flights.points = 1 + static_cast<int>(std::ceil(settings_.bulletLookAhead / step));
    const float horizon = step * static_cast<float>(flights.points - 1);
    const Vector3 hero = Flat(*view.hero);
    for (const SeenProjectile& bullet : view.projectiles) {
        if (bullet.overhead) continue;
        Vector3 at = Flat(bullet.position);
        Vector3 velocity = Flat(bullet.velocity);
        // one that cannot come near wherever the hero runs within the look-ahead is left out
        const float reach = (velocity.magnitude() + settings_.heroSpeed) * horizon + settings_.bulletClearance;
        if ((at - hero).magnitude() > reach) continue;
        // a curling bullet's heading turns at its rate: each step flies the step's middle heading
        const eng::Quaternion halfTurn = eng::Quaternion::Euler(0, bullet.turn * step * 0.5f, 0);
        const std::size_t first = flights.at.size();
        for (int k = 0; k < flights.points; ++k) {
            flights.at.push_back(at);
            velocity = halfTurn * velocity;
            at = at + velocity * step;
            velocity = halfTurn * velocity;
        }
        for (int k = 0; k + 1 < flights.points; k += kStretchSteps) {
            const int last = std::min(k + kStretchSteps, flights.points - 1);
            Vector3 low = flights.at[first + k];
            Vector3 high = low;
            for (int j = k + 1; j <= last; ++j) {
                low = Vector3::Min(low, flights.at[first + j]);
                high = Vector3::Max(high, flights.at[first + j]);
            }
            Flights::Circle circle{(low + high) * 0.5f, 0.0f};
            for (int j = k; j <= last; ++j)
                circle.radius = std::max(circle.radius, (flights.at[first + j] - circle.centre).magnitude());
            flights.stretches.push_back(circle);
        }
    }
    return flights;
}

float Autopilot::BulletDanger(const Flights& flights, Vector3 from, Vector3 direction, float reach) const {
    if (flights.points < 2) return 0.0f;
    const float step = settings_.lookStep;
    const float horizon = step * static_cast<float>(flights.points - 1);
    const Vector3 start = Flat(from);
    const Vector3 way = Flat(direction);
    auto heroAt = [&](int k) { return start + way * std::min(settings_.heroSpeed * step * static_cast<float>(k), reach); };
    float danger = 0.0f;
    const Flights::Circle* stretch = flights.stretches.data();
    for (std::size_t first = 0; first + flights.points <= flights.at.size(); first += flights.points) {
        float nearest = std::numeric_limits<float>::max();
        float when = 0.0f;
        for (int k0 = 0; k0 + 1 < flights.points; k0 += kStretchSteps, ++stretch) {
            const int last = std::min(k0 + kStretchSteps, flights.points - 1);
            // the hero's walk over the stretch is a straight piece: half of it round its middle
            const Vector3 walkFrom = heroAt(k0);
            const Vector3 walkTo = heroAt(last);
            const float apart = ((walkFrom + walkTo) * 0.5f - stretch->centre).magnitude();
            // clear of the whole stretch: no step of it can be the nearest pass that counts
            if (apart - (walkTo - walkFrom).magnitude() * 0.5f - stretch->radius >
                settings_.bulletClearance + kRoundingSlack)
                continue;
            for (int k = k0; k < last; ++k) {
                const auto [pass, share] =
                    NearestInStep(heroAt(k), heroAt(k + 1), flights.at[first + k], flights.at[first + k + 1]);
                if (pass < nearest) {
                    nearest = pass;
                    when = step * (static_cast<float>(k) + share);
                }
            }
        }
        if (nearest >= settings_.bulletClearance) continue;
        // every bullet that lands counts, a near one more, and one that lands sooner is surer
        const float closeness = 1.0f + 2.0f * (settings_.bulletClearance - nearest) / settings_.bulletClearance;
        danger += closeness * (1.0f - 0.5f * when / horizon);
    }
    return danger;
}

float Autopilot::Headroom(Vector3 from, Vector3 direction, float length) const {
    auto* nav = eng::World::Get().FindSystem<eng::NavigationSystem>();
    if (!nav || !nav->hasMesh() || Flat(direction).sqrMagnitude() < 1e-6f) return length;
    // a wall or the floor's edge stops the hero short
    const eng::NavRaycastHit hit = nav->Raycast(from, from + Flat(direction) * length);
    return hit.hit ? GroundDistance(hit.position, from) : length;
}

void Autopilot::FollowVolleys(const AutopilotView& view) {
    std::vector<Volley> now;
    volleyDue_.assign(view.foes.size(), false);
    for (std::size_t i = 0; i < view.foes.size(); ++i) {
        const SeenEnemy& foe = view.foes[i];
        if (foe.size < settings_.volleySize) continue;
        // the same enemy as last look: it stands where one stood a moment ago; a body of a boss's
        // size is expected to fire rings before its first is seen, a giant's only once seen to
        Volley volley{foe.position, foe.size < kGiantSize};
        bool seen = false;
        for (const Volley& was : volleys_)
            if (GroundDistance(was.at, foe.position) < kSameFoeDistance) {
                volley = was;
                volley.at = foe.position;
                seen = true;
            }
        // bullets just leaving its gun together, flying away from it, are a ring going out
        int leaving = 0;
        for (const SeenProjectile& bullet : view.projectiles) {
            const Vector3 out = Flat(bullet.position - foe.position);
            if (out.magnitude() < kRingLeavingDistance * foe.size && Vector3::Dot(Flat(bullet.velocity), out) > 0.0f &&
                Flat(bullet.velocity).magnitude() > kRingLeavingSpeed)
                ++leaving;
        }
        volley.rings = volley.rings || leaving >= kRingBullets;
        if (foe.move != EnemyMove::Shot) {
            if (!seen || volley.aiming) volley.endedAt = view.time;
            volley.aiming = false;
            now.push_back(volley);
            continue;
        }
        if (!seen || !volley.aiming) {
            // a volley begins: straight after the last one, its first ring comes as a next ring
            // would, and the opening is the one after the ring before
            const bool backToBack = seen && view.time - volley.endedAt < kBackToBack;
            volley.since = view.time;
            if (!backToBack) volley.lastRing.reset();
            volley.aiming = true;
        }
        // the next shot of the volley may follow any that leaves
        if (leaving > 0) volley.lastRing = view.time;
        // a giant not seen firing rings is fought as it aims
        volleyDue_[i] = volley.rings && (volley.lastRing ? view.time - *volley.lastRing < settings_.nextRingDue
                                                         : view.time - volley.since < settings_.firstRingDue);
        now.push_back(volley);
    }
    volleys_ = std::move(now);
}

bool Autopilot::VolleyDue(const AutopilotView& view, const SeenEnemy& foe) const {
    const std::size_t i = static_cast<std::size_t>(&foe - view.foes.data());
    return i < volleyDue_.size() && volleyDue_[i];
}

float Autopilot::StrikeDistance(const SeenEnemy& foe) const {
    // the sword reaches past a boss's front by a share of its girth
    return settings_.attackDistance + kGirthReach * (foe.size - 1.0f);
}

float Autopilot::BackOffReach(const SeenEnemy& foe) const { return StrikeDistance(foe) + settings_.backOffDistance; }

bool Autopilot::BackingOff(const AutopilotView& view, const SeenEnemy& foe) const {
    return backOffUntil_ && view.time < *backOffUntil_ && foe.size >= settings_.volleySize && !foe.spared;
}

bool Autopilot::Threatened(const AutopilotView& view, const Flights& flights, Vector3 at) const {
    for (const SeenEnemy& foe : view.foes) {
        const float d = GroundDistance(foe.position, at);
        if (foe.move == EnemyMove::Blow && d < Reach(settings_.blowReach, foe.size) + settings_.blowMargin) return true;
        if (foe.move == EnemyMove::Charge && d < Reach(settings_.chargeReach, foe.size)) return true;
        if (VolleyDue(view, foe) && d < settings_.volleyKeepOff) return true;
        if (BackingOff(view, foe) && d < BackOffReach(foe)) return true;
    }
    return BulletDanger(flights, at, Vector3(), 0.0f) > 0.0f;
}

float Autopilot::Safety(const AutopilotView& view, Vector3 at) const {
    float safety = 0.0f;
    for (const SeenEnemy& foe : view.foes) {
        const float d = GroundDistance(foe.position, at);
        float reach = Reach(settings_.blowReach, foe.size);
        float weight = 1.0f;
        if (foe.move == EnemyMove::Blow) weight = 4.0f;
        if (foe.move == EnemyMove::Charge) {
            reach = Reach(settings_.chargeReach, foe.size);
            weight = 4.0f;
        }
        if (VolleyDue(view, foe)) {
            reach = settings_.volleyKeepOff - settings_.blowMargin;
            weight = 4.0f;
        }
        if (BackingOff(view, foe)) {
            reach = std::max(reach, BackOffReach(foe) - settings_.blowMargin);
            weight = 4.0f;
        }
        // only being inside the reach counts: further off, every point is as good
        safety -= weight * std::max(0.0f, reach + settings_.blowMargin - d);
    }
    return safety;
}

Vector3 Autopilot::Escape(const AutopilotView& view, const Flights& flights, std::optional<Vector3> goal) const {
    const Vector3 hero = *view.hero;
    const float run = settings_.heroSpeed * settings_.bulletLookAhead;
    // standing still first: a step aside must win on its merits
    Vector3 best;
    float bestScore = Safety(view, hero) - 4.0f * BulletDanger(flights, hero, Vector3(), 0.0f);
    for (int i = 0; i < kEscapeDirections; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kEscapeDirections;
        const Vector3 direction(std::cos(angle), 0.0f, std::sin(angle));
        const float room = Headroom(hero, direction, std::max(run, settings_.escapeStep));
        const Vector3 to = hero + direction * std::min(room, settings_.escapeStep);
        // a step that stops once out of the way, or a run on through the look-ahead; a run clear
        // only until the look-ahead ends may still be caught up with after it, so a clear step wins
        const float danger = std::min(BulletDanger(flights, hero, direction, std::min(room, settings_.escapeStep)),
                                      kRunDoubt + BulletDanger(flights, hero, direction, std::min(room, run)));
        float score = Safety(view, to) - 4.0f * danger;
        // a short escape leaves the hero pinned where it stands
        score -= 0.5f * (settings_.escapeStep - GroundDistance(to, hero));
        // of the ways out, the ones that keep closing on the enemy fought win
        if (goal) score += settings_.goalPull * (GroundDistance(hero, *goal) - GroundDistance(to, *goal)) / settings_.escapeStep;
        if (score > bestScore) {
            bestScore = score;
            best = direction;
        }
    }
    return best;
}

const SeenEnemy* Autopilot::Target(const AutopilotView& view) const {
    const Vector3 hero = *view.hero;
    const SeenEnemy* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const SeenEnemy& foe : view.foes) {
        if (foe.spared) continue;
        int neighbours = 0;
        for (const SeenEnemy& other : view.foes)
            if (&other != &foe && GroundDistance(other.position, foe.position) < settings_.groupRadius) ++neighbours;
        // each neighbour weighs as much as a few metres of walking
        const float score = GroundDistance(foe.position, hero) + 2.5f * static_cast<float>(neighbours);
        if (score < bestScore) {
            bestScore = score;
            best = &foe;
        }
    }
    return best;
}

const SeenEnemy* Autopilot::SparedInTheWay(const AutopilotView& view, const SeenEnemy& target) const {
    const Vector3 hero = *view.hero;
    const float toTarget = GroundDistance(target.position, hero);
    const SeenEnemy* nearest = nullptr;
    for (const SeenEnemy& foe : view.foes) {
        if (!foe.spared || GroundDistance(foe.position, hero) >= toTarget + settings_.sparedMargin) continue;
        if (!nearest || GroundDistance(foe.position, hero) < GroundDistance(nearest->position, hero)) nearest = &foe;
    }
    return nearest;
}

Vector3 Autopilot::RoundBodies(const AutopilotView& view, Vector3 waypoint) const {
    const Vector3 hero = *view.hero;
    const Vector3 way = Flat(waypoint - hero);
    if (view.bodies.empty() || way.sqrMagnitude() < 1e-6f) return waypoint;
    const Vector3 ahead = way.normalized();
    const Vector3 side = Vector3::Cross(Vector3::up(), ahead);
    auto* nav = eng::World::Get().FindSystem<eng::NavigationSystem>();
    const bool ground = nav && nav->hasMesh();
    const Vector3* nearest = nullptr;
    float nearestAlong = 0.0f;
    for (const Vector3& body : view.bodies) {
        const Vector3 off = Flat(body - hero);
        const float along = Vector3::Dot(off, ahead);
        if (along <= 0.0f || along > std::min(way.magnitude(), settings_.bodyLookAhead)) continue;
        if ((off - ahead * along).magnitude() >= settings_.bodyClearance) continue;
        if (!nearest || along < nearestAlong) {
            nearest = &body;
            nearestAlong = along;
        }
    }
    if (!nearest) return waypoint;
    // beside the body, first on the side the way already passes it; a side that runs into a
    // wall or another body is no way round
    const float across = Vector3::Dot(Flat(*nearest - hero), side);
    for (float sign : {across > 0.0f ? -1.0f : 1.0f, across > 0.0f ? 1.0f : -1.0f}) {
        const Vector3 beside = hero + ahead * nearestAlong + side * (across + sign * settings_.bodyClearance);
        if (ground && nav->Raycast(hero, beside).hit) continue;
        bool clear = true;
        for (const Vector3& other : view.bodies) clear = clear && GroundDistance(other, beside) >= settings_.bodyClearance * 0.8f;
        if (clear) return beside;
    }
    return waypoint;
}

eng::Vector2 Autopilot::WalkTo(const AutopilotView& view, Vector3 to) {
    const Vector3 hero = *view.hero;
    if (headwayTime_ < 0.0f || GroundDistance(hero, headwayAt_) > settings_.stuckDistance) {
        headwayAt_ = hero;
        headwayTime_ = view.time;
    }
    const Vector3 way = Flat(RoundBodies(view, NextWaypoint(hero, to)) - hero);
    if (view.time < detourUntil_) return StickFor(detour_, view);
    if (detours_ > 0 && GroundDistance(hero, caughtAt_) > kFreedDistance) detours_ = 0;
    if (view.time - headwayTime_ > settings_.stuckSeconds && way.sqrMagnitude() > 1e-6f) {
        if (detours_ == 0) caughtAt_ = hero;
        // sideways, and the other side next time, so a pocket is left either way; caught again
        // and again at the same place, the steps grow longer and lean back out of the pocket
        detourLeft_ = !detourLeft_;
        const int round = std::min(detours_ / 2, kLongestDetourRound);
        ++detours_;
        const Vector3 ahead = way.normalized();
        const Vector3 side = Vector3::Cross(Vector3::up(), ahead) * (detourLeft_ ? 1.0f : -1.0f);
        detour_ = round == 0 ? side : (side - ahead * kDetourLean).normalized();
        detourUntil_ = view.time + settings_.detourSeconds * static_cast<float>(1 + round);
        // the wait for headway starts again once the step aside is done
        headwayTime_ = detourUntil_;
        return StickFor(detour_, view);
    }
    return StickFor(way, view);
}

eng::Vector2 Autopilot::WalkClear(const AutopilotView& view, const Flights& flights, Vector3 to, Intent intent,
                                   bool dodging, float stopShort) {
    intent_ = intent;
    const eng::Vector2 stick = WalkTo(view, to);
    if (!dodging || flights.at.empty()) return stick;
    const Vector3 hero = *view.hero;
    const Vector3 way = view.cameraRight * stick.x + view.cameraForward * stick.y;
    if (way.sqrMagnitude() < 1e-6f) return stick;
    const Vector3 ahead = way.normalized();
    const float reach = Headroom(hero, ahead, std::clamp(GroundDistance(to, hero) - stopShort, 0.0f,
                                                         settings_.heroSpeed * settings_.bulletLookAhead));
    if (BulletDanger(flights, hero, ahead, reach) <= 0.0f) return stick;
    // the way there runs into a bullet: round it, or stand while it passes
    const Vector3 aside = Escape(view, flights, to);
    if (aside.sqrMagnitude() < 1e-6f) {
        intent_ = Intent::Wait;
        return {0, 0};
    }
    intent_ = Intent::Escape;
    return StickFor(aside, view);
}

eng::Vector2 Autopilot::Steer(const AutopilotView& view) {
    const Intent was = intent_;
    intent_ = Intent::Wait;
    if (!view.hero) {
        lastHp_ = -1.0f;
        return {0, 0};
    }
    if (view.heroMaxHp > 0.0f && view.heroHp <= 0.0f) return {0, 0};  // dead: wait for the revive page
    const Vector3 hero = *view.hero;
    // headway is only owed while walking somewhere
    if (was != Intent::Approach && was != Intent::Break && was != Intent::Collect && was != Intent::Meet &&
        was != Intent::Leave)
        headwayTime_ = -1.0f;
    if (view.firstChoice) {
        // the battle waits under the popup: only the tap counts
        intent_ = Intent::Choose;
        return {0, 0};
    }

    // a loss between two looks at the same hero in a fight is a hit; a new run's hero is another
    if (lastHp_ >= 0.0f && view.heroHp < lastHp_ && view.heroMaxHp == lastMaxHp_)
        hardestHit_ = std::max(hardestHit_, lastHp_ - view.heroHp);
    lastHp_ = view.heroHp;
    lastMaxHp_ = view.heroMaxHp;
    // a hero meant to be hurt stays where the blows land, and so does one that can take many more
    const bool takingHits =
        (letHitsInAbove_ > 0.0f && view.heroMaxHp > 0.0f && view.heroHp > letHitsInAbove_ * view.heroMaxHp) ||
        (hardestHit_ > 0.0f && view.heroHp > settings_.toughHits * hardestHit_);
    const Flights flights = Predict(view);
    FollowVolleys(view);
    // once a swing at a big enemy is over, the hero steps back out of its lunge before it goes in again
    if (settings_.backOffSeconds > 0.0f) {
        if (wasSwinging_ && !view.heroSwinging) {
            for (const SeenEnemy& foe : view.foes)
                if (foe.size >= settings_.volleySize && !foe.spared &&
                    GroundDistance(foe.position, hero) < StrikeDistance(foe) + kSameFoeDistance)
                    backOffUntil_ = view.time + settings_.backOffSeconds;
        }
        // out of every big enemy's lunge: the step back is over
        if (backOffUntil_ &&
            std::none_of(view.foes.begin(), view.foes.end(), [&](const SeenEnemy& foe) {
                return BackingOff(view, foe) && GroundDistance(foe.position, hero) < BackOffReach(foe);
            }))
            backOffUntil_.reset();
    }
    wasSwinging_ = view.heroSwinging;
    if (!takingHits && Threatened(view, flights, hero)) {
        intent_ = Intent::Escape;
        std::optional<Vector3> goal;
        if (const SeenEnemy* target = Target(view)) goal = target->position;
        return StickFor(Escape(view, flights, goal), view);
    }
    const bool dodging = !takingHits;
    if (const SeenEnemy* found = Target(view)) {
        // a swing already started is let land: walking off would waste it
        if (view.heroSwinging) {
            intent_ = Intent::Strike;
            return {0, 0};
        }
        const SeenEnemy& target = *found;
        const float strikeDistance = StrikeDistance(target);
        if (GroundDistance(target.position, hero) <= strikeDistance) {
            const SeenEnemy* spared = SparedInTheWay(view, target);
            if (!spared) {
                intent_ = Intent::Strike;
                return {0, 0};
            }
            // round to the far side of the one fought, where it is the nearest
            Vector3 away = Flat(target.position - spared->position);
            if (away.sqrMagnitude() < 1e-6f) away = Flat(target.position - hero);
            if (away.sqrMagnitude() > 1e-6f) {
                return WalkClear(view, flights, target.position + away.normalized() * settings_.farSideDistance,
                                 Intent::Approach, dodging);
            }
        }
        // the hero stops to swing once in reach: the way ends there
        return WalkClear(view, flights, target.position, Intent::Approach, dodging, strikeDistance);
    }
    if (std::any_of(view.foes.begin(), view.foes.end(), [](const SeenEnemy& foe) { return !foe.bystander; })) {
        // every enemy in sight is spared for now: stand clear of them until one can be fought
        return {0, 0};
    }
    if (!view.skillBoxes.empty()) {
        // the first box is taken: the hero's swing starts by itself beside a box, as at an enemy
        intent_ = Intent::Break;
        const Vector3 box = view.skillBoxes.front();
        if (GroundDistance(box, hero) <= settings_.boxStrikeDistance) return {0, 0};
        return WalkClear(view, flights, box, Intent::Break, dodging);
    }
    const Vector3* nearest = nullptr;
    for (const Vector3& pickup : view.pickups) {
        // a pickup lying still is seen at the very same point frame after frame: kept once
        const auto same = [&](const Vector3& v) { return v.x == pickup.x && v.y == pickup.y && v.z == pickup.z; };
        if (GroundDistance(pickup, hero) <= settings_.waypointRadius &&
            std::none_of(visited_.begin(), visited_.end(), same))
            visited_.push_back(pickup);
        bool done = false;
        for (const Vector3& v : visited_) done = done || GroundDistance(v, pickup) <= settings_.waypointRadius;
        if (!done && (!nearest || GroundDistance(pickup, hero) < GroundDistance(*nearest, hero))) nearest = &pickup;
    }
    if (nearest) {
        return WalkClear(view, flights, *nearest, Intent::Collect, dodging);
    }
    if (view.character) {
        return WalkClear(view, flights, *view.character, Intent::Meet, dodging);
    }
    if (view.portal) {
        return WalkClear(view, flights, *view.portal, Intent::Leave, dodging);
    }
    return {0, 0};
}

std::optional<bool> Autopilot::Tap(const AutopilotView& view, float unscaledTime) {
    if (pressing_) {
        pressing_ = false;
        return false;
    }
    if (!view.firstChoice || (lastTapAt_ >= 0.0f && unscaledTime - lastTapAt_ < settings_.retapSeconds))
        return std::nullopt;
    pressing_ = true;
    lastTapAt_ = unscaledTime;
    return true;
}

void Autopilot::Drive(eng::InputState& input) {
    const AutopilotView view = Look();
    if (const std::optional<bool> down = Tap(view, eng::Time::unscaledTime())) {
        if (*down && view.firstChoice) {
            const eng::Rect& r = *view.firstChoice;
            input.mousePosition = {r.x + r.width / 2, r.y + r.height / 2};
        }
        input.MouseButton(0, *down);
    }
    input.gamepadLeftStick = Steer(view);
}

}  // namespace autoplay
