/*
 * Drives a game world: it owns the objects and systems, calls the hooks of behaviours, runs their
 * routines and delayed calls, and switches scenes. Step is the centre: it advances time, then
 * alternates behaviour hooks with system phases and ends with cleanup and scene loads. Destruction
 * has two stages: hooks run and the life record's pointer is cleared first, while the memory rests
 * in graveyard_ until FreePending, so raw pointers held by a running pass stay valid. Lists walked
 * during a frame are emptied slot by slot and compacted only in FreePending. Exceptions from hooks
 * are logged and do not stop the frame.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/TemplateStock.h"

namespace eng {

namespace {
// The world the static facades act on. The constructor and Step set it, and the destructor hands
// it back to the world that was current before.
World* gCurrent = nullptr;

// frame times add up in floating point: a wait of 0.3 s after three 0.1 s frames is due
constexpr double kTimeSlack = 1e-5;

// scene builders are part of the program, like its code
std::map<std::string, SceneManager::Builder>& SceneRegistry() {
    // A function-local static is built on first use, so a scene may be registered from another
    // file's static initialiser without depending on initialisation order. The registry is shared
    // by all worlds in the process.
    static std::map<std::string, SceneManager::Builder> registry;
    return registry;
}

void LogHookFailure(Behaviour& b, const char* hook, const char* what) {
    GameObject* go = b.gameObject();
    Log::ErrorF("{0} on '{1}' failed in {2}: {3}", b.TypeName(), go ? go->name() : std::string("?"), hook, what);
}
}  // namespace

// A template, so the frequent hook calls need no std::function. What the hook throws ends here as
// a log line: the caller carries on with the next behaviour, and flags set before the call, such
// as awoken_ or started_, stay set.
template <class F>
static void GuardCall(Behaviour& b, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogHookFailure(b, hook, e.what());
    } catch (...) {
        LogHookFailure(b, hook, "unknown exception");
    }
}

World::World(WorldConfig config) : config_(std::move(config)) {
    // Worlds nest: the previous one is remembered and made current again by the destructor, which
    // expects the inner world to end before the outer one.
    previous_ = gCurrent;
    gCurrent = this;

    app_.platform = config_.platform;
    app_.dataPath = config_.dataPath.empty() ? Application::DefaultDataPath() : config_.dataPath;
    app_.assetsPath = config_.assetsPath.empty() ? Application::DefaultAssetsPath() : config_.assetsPath;
    device_ = config_.device;
    time_.fixedDeltaTime = config_.fixedDeltaTime;
    clock_ = config_.clock ? config_.clock : std::make_shared<SystemClock>();
    uint32_t seed = config_.seed;
    // A zero seed means "pick one from the clock". The clock-made seed goes only to the default
    // source; a source supplied by the config is reseeded only when the config names a non-zero
    // seed, and otherwise keeps its own state.
    if (seed == 0) seed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    random_ = config_.random ? config_.random : std::make_shared<DefaultRandom>(seed);
    if (config_.random && config_.seed != 0) random_->Seed(config_.seed);

    std::error_code ec;
    std::filesystem::create_directories(app_.dataPath, ec);
    if (ec) Log::ErrorF("Cannot create the data folder {0}: {1}", app_.dataPath.string(), ec.message());
    // The log file lives in the data folder, so it is opened only if that folder could be created.
    if (config_.logFile && !ec) Log::SetFile((app_.dataPath / "brivane.log").string());
    prefs_.Open(app_.dataPath / "prefs.json");

    activeScene_ = {"Untitled", nextSceneHandle_++};
}

void World::ReportMissingService(World* world, std::type_index key, std::string_view missing, LogLevel level) {
    // The set remembers which services were reported, so a lookup repeated each frame logs once
    // per world. Without a world there is nowhere to remember it, and each call logs.
    if (world != nullptr && !world->missingServicesReported_.insert(key).second) return;
    Log::Write(level, missing);
}

World::~World() {
    // objects built ahead join the others, to go the same way
    if (auto* stock = FindSystem<TemplateStock>()) stock->Clear();
    // objects go first, while the systems they unregister from still exist
    std::vector<GameObject*> roots;
    // The roots are gathered before any is destroyed, because the hooks may change objects_. If a
    // hook destroys a later root, that object waits in graveyard_ until FreePending below, so its
    // pointer is still valid and DestroyNow returns at its life check.
    for (auto& o : objects_)
        if (o && !o->transform()->parent()) roots.push_back(o.get());
    for (GameObject* root : roots) DestroyNow(*root);
    FreePending();
    routines_.clear();
    invokes_.clear();
    while (!systems_.empty()) systems_.pop_back();
    // The index holds raw pointers into systems_. Systems are popped from the back, so those with
    // the highest order go first.
    systemIndex_.clear();
    if (config_.logFile) Log::SetFile("");
    if (gCurrent == this) gCurrent = previous_;
}

World* World::Current() { return gCurrent; }

World& World::Get() {
    if (!gCurrent) {
        // a static facade used before any world exists: a programming error in the host
        Log::Error("No world exists; the engine's facades need one");
        std::terminate();
    }
    return *gCurrent;
}

void World::MakeCurrent() { gCurrent = this; }

void World::SetRandom(std::shared_ptr<RandomSource> source) {
    // A null source is ignored, so random_ stays usable without checks elsewhere. SetClock keeps
    // the same rule.
    if (source) random_ = std::move(source);
}

void World::SetClock(std::shared_ptr<Clock> clock) {
    if (clock) clock_ = std::move(clock);
}

void World::AddSystem(std::type_index key, std::unique_ptr<WorldSystem> system) {
    WorldSystem* raw = system.get();
    systemIndex_[key] = raw;
    // upper_bound puts a system behind those of equal order, so ties run in the order they were
    // added: with orders 10, 20, 20, 30 a new 20 lands just before the 30. Growing the vector
    // moves the unique_ptrs, not the systems, so raw pointers in the index stay good.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), raw->Order(),
                               [](int order, const auto& s) { return order < s->Order(); });
    systems_.insert(at, std::move(system));
}

std::vector<WorldSystem*> World::SystemsSnapshot() const {
    // a system created inside a phase (the first animator enabled from a tween callback, say)
    // must not change the list that phase is walking
    std::vector<WorldSystem*> out;
    out.reserve(systems_.size());
    for (const auto& s : systems_) out.push_back(s.get());
    return out;
}

void World::Guard(Behaviour& behaviour, const char* hookName, const std::function<void()>& hook) {
    GuardCall(behaviour, hookName, hook);
}

// ---- objects ----

GameObject* World::CreateObject(const std::string& name, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(name));
    GameObject* raw = object.get();
    // For a held object this is provisional: AdmitHeld sets the scene again, since another one may
    // be active by then.
    raw->sceneHandle_ = activeScene_.handle;
    if (holding_) {
        // out of the world: inactive and unlisted until admitted
        holding_->push_back(std::move(object));
        if (parent) raw->transform()->SetParent(parent, false);
        return raw;
    }
    RegisterObject(std::move(object));
    if (parent) {
        raw->transform()->SetParent(parent, false);
    } else {
        raw->UpdateActiveInHierarchy(true);
    }
    return raw;
}

void World::RegisterObject(std::unique_ptr<GameObject> object) {
    // worldIndex_ is both the slot in objects_ and the creation rank by which the name and tag
    // lists are sorted. It must be set before Listed, which compares it.
    object->worldIndex_ = static_cast<int>(objects_.size());
    GameObject& raw = *object;
    objects_.push_back(std::move(object));
    ++liveObjects_;
    Listed(raw);
}

void World::AdmitHeld(std::unique_ptr<GameObject> object) {
    object->sceneHandle_ = activeScene_.handle;
    RegisterObject(std::move(object));
}

namespace {
const std::vector<GameObject*> kNoObjects;

}  // namespace

// Puts `object` into a list kept in creation order; a new object goes last.
void World::InsertInOrder(std::vector<GameObject*>& list, GameObject& object) {
    const auto earlier = [](const GameObject* a, const GameObject* b) { return a->worldIndex_ < b->worldIndex_; };
    // A new object has the highest index, so the usual case is a plain append. The search serves
    // objects renamed or retagged later: index 7 going into 2, 5, 9 is placed before the 9.
    if (list.empty() || earlier(list.back(), &object)) {
        list.push_back(&object);
        return;
    }
    list.insert(std::lower_bound(list.begin(), list.end(), &object, earlier), &object);
}

void World::Unlist(ObjectLists& lists, std::string_view key, const GameObject& object) {
    auto it = lists.find(key);
    if (it == lists.end()) return;
    auto& list = it->second;
    const int index = object.worldIndex_;
    // The list is sorted by worldIndex_, so a binary search finds the object while its index is
    // still valid; callers must unlist before clearing the index. If the search lands elsewhere, a
    // linear search takes over.
    auto at = std::lower_bound(list.begin(), list.end(), index,
                               [](const GameObject* a, int rank) { return a->worldIndex_ < rank; });
    if (at == list.end() || *at != &object) at = std::find(list.begin(), list.end(), &object);
    if (at != list.end()) list.erase(at);
    // names come and go with the objects: an empty list is not kept
    if (list.empty()) lists.erase(it);
}

const std::vector<GameObject*>& World::ObjectsNamed(std::string_view name) const {
    auto it = byName_.find(name);
    // This is the live list, not a copy. Creating, renaming or destroying an object of this name
    // changes it, and the last one to leave erases the list itself, so a caller whose loop may do
    // that needs its own copy.
    return it == byName_.end() ? kNoObjects : it->second;
}

const std::vector<GameObject*>& World::ObjectsTagged(std::string_view tag) const {
    auto it = byTag_.find(tag);
    return it == byTag_.end() ? kNoObjects : it->second;
}

void World::Listed(GameObject& object) {
    // world_ marks the object as listed here. ComponentAttached tests it, so components added to a
    // held object are not listed one by one but all together when the object is admitted.
    object.world_ = this;
    InsertInOrder(byName_[object.name_], object);
    if (TagIsListed(object.tag_)) InsertInOrder(byTag_[object.tag_], object);
    for (const auto& c : object.components_) ListComponent(*c);
}

void World::Unlisted(GameObject& object) {
    Unlist(byName_, object.name_, object);
    if (TagIsListed(object.tag_)) Unlist(byTag_, object.tag_, object);
    for (const auto& c : object.components_) UnlistComponent(*c);
    object.world_ = nullptr;
}

void World::Renamed(GameObject& object, const std::string& old) {
    // The object already carries its new name, so the old key has to be passed in to find the list
    // it still stands in.
    Unlist(byName_, old, object);
    InsertInOrder(byName_[object.name_], object);
}

void World::Retagged(GameObject& object, const std::string& old) {
    if (TagIsListed(old)) Unlist(byTag_, old, object);
    if (TagIsListed(object.tag_)) InsertInOrder(byTag_[object.tag_], object);
}

bool World::HearsTriggerStay(const Component& component) {
    const auto* b = ComponentCast<Behaviour>(&component);
    return b && b->hearsTriggerStay_;
}

void World::ListComponent(Component& component) {
    // A slot of -1 means "not listed", so listing twice is harmless and cannot count a stay
    // listener twice.
    if (component.classSlot_ >= 0) return;
    const auto index = static_cast<size_t>(component.ClassIndex());
    if (index >= byClass_.size()) byClass_.resize(index + 1);
    auto& list = byClass_[index];
    component.classSlot_ = static_cast<int>(list.size());
    list.push_back(&component);
    if (HearsTriggerStay(component)) ++stayListeners_;
}

void World::UnlistComponent(Component& component) {
    if (component.classSlot_ < 0) return;
    // The count must fall by what ListComponent added, so hearsTriggerStay_ must not change while
    // the component is listed.
    if (HearsTriggerStay(component)) --stayListeners_;
    auto& list = byClass_[static_cast<size_t>(component.ClassIndex())];
    const auto slot = static_cast<size_t>(component.classSlot_);
    if (slot < list.size() && list[slot] == &component) {
        // The last entry fills the hole, which makes removal constant time but gives up creation
        // order: removing B from A, B, C, D leaves A, D, C, with D now in slot 1. If the component
        // is itself the last, it is assigned to itself and popped.
        list[slot] = list.back();
        list[slot]->classSlot_ = static_cast<int>(slot);
        list.pop_back();
    }
    component.classSlot_ = -1;
}

void World::ComponentReplaced(Component& old, Component& replacement) {
    UnlistComponent(old);
    ListComponent(replacement);
}

int World::PlaceAmongComponents(const GameObject& object, const Component& component) {
    const auto& list = object.components_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &component) return static_cast<int>(i);
    // A component that is not in the list ranks behind all that are.
    return static_cast<int>(list.size());
}

std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(static_cast<size_t>(liveObjects_));
    // Destroyed objects leave null slots until FreePending compacts the list, hence the first
    // test.
    for (const auto& o : objects_)
        if (o && o->life()->object) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> World::RootObjects(int sceneHandle) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (o && o->life()->object && !o->transform()->parent() && o->sceneHandle_ == sceneHandle) {
            out.push_back(o.get());
        }
    }
    return out;
}

void World::ComponentAttached(GameObject& object, Component& component) {
    // Listing comes before OnAttached and Activate, so a hook that searches by class already finds
    // the new component.
    if (object.world_ == this) ListComponent(component);
    component.OnAttached();
    if (auto* b = ComponentCast<Behaviour>(&component); b && object.activeInHierarchy()) Activate(*b);
}

void World::Activate(Behaviour& b) {
    if (!b.awoken_) {
        // Set before the call, so an Awake that leads back here does not run twice. Awake also
        // runs for a behaviour that is disabled, as long as its object is active; only OnEnable
        // waits for enabled_.
        b.awoken_ = true;
        GuardCall(b, "Awake", [&] { b.Awake(); });
    }
    // Looked up after Awake, which may have switched off, disabled or destroyed its own object. In
    // those cases OnEnable must not follow.
    GameObject* go = b.gameObject();
    if (b.enabled_ && go && go->activeInHierarchy() && !b.IsDestroyPending()) EnableBehaviour(b);
}

void World::Deactivate(Behaviour& b) {
    DisableBehaviour(b);
    // routines end with their object's activity, as in the engine the game was made for
    StopRoutines(b);
}

void World::EnableBehaviour(Behaviour& b) {
    if (b.enableCalled_) return;
    // All bookkeeping is done before OnEnable, so a hook that disables its own behaviour finds a
    // slot to clear and is matched by OnDisable.
    b.enableCalled_ = true;
    b.activeIndex_ = static_cast<int>(active_.size());
    active_.push_back({&b, b.frameHooks_});
    // Disabling does not take the behaviour out of this list, so switching it off and on before
    // its first Start queues it twice. RunStarts skips the second entry through started_.
    if (!b.started_) pendingStart_.push_back(&b);
    GuardCall(b, "OnEnable", [&] { b.OnEnable(); });
}

void World::DisableBehaviour(Behaviour& b) {
    if (!b.enableCalled_) return;
    b.enableCalled_ = false;
    // The slot is emptied rather than erased: ForEachActive may be walking the list by index, and
    // the other behaviours' activeIndex_ must stay true. FreePending closes the gap.
    if (b.activeIndex_ >= 0 && b.activeIndex_ < static_cast<int>(active_.size())) active_[b.activeIndex_] = {};
    b.activeIndex_ = -1;
    GuardCall(b, "OnDisable", [&] { b.OnDisable(); });
}

void World::Destroy(Object* object, float delay) {
    if (!object || !object->life()->object) return;
    if (dynamic_cast<Transform*>(object)) {
        Log::ErrorF("A transform cannot be destroyed on its own ('{0}'); destroy its object",
                    static_cast<Transform*>(object)->name());
        return;
    }
    if (delay > 0.0f) {
        // Only the life record is kept, so an object that dies earlier is simply skipped when the
        // time comes. The delay runs in game time and therefore stands still at a time scale of 0;
        // until it is due the object is not marked as pending.
        delayedDestroys_.push_back({object->life(), time_.time + delay});
        return;
    }
    // Several calls in one frame queue the object once. The hooks run when FreePending takes the
    // queue at the end of the frame.
    if (object->destroyPending_) return;
    object->destroyPending_ = true;
    destroyQueue_.push_back(object->life());
}

void World::DestroyImmediate(Object* object) {
    if (!object || !object->life()->object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        go->destroyPending_ = true;
        // Hooks run and the object leaves the lists before this returns, but its memory is kept
        // until FreePending. The caller's stack may still hold pointers to it, for instance when a
        // behaviour destroys itself.
        DestroyNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("A transform cannot be destroyed on its own; destroy its object");
            return;
        }
        c->destroyPending_ = true;
        DestroyComponentNow(*c);
    }
}

void World::DontDestroyOnLoad(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    }
    if (!go) return;
    GameObject* root = go->transform()->root()->gameObject();
    if (root != go) Log::WarningF("'{0}' is not a root; its root '{1}' is kept across loads instead", go->name(), root->name());
    // Only the root is marked, because SwitchScene destroys the roots that carry the active
    // scene's handle and a subtree goes or stays with its root.
    root->sceneHandle_ = kDontDestroyOnLoadHandle;
}

static void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    // Parents are listed before their children, so their OnDestroy hooks also run first.
    out.push_back(&root);
    for (Transform* child : root.transform()->children()) CollectTree(*child->gameObject(), out);
}

// Works in phases over the whole tree: deactivate, tell the systems, call OnDestroy, unlink, and
// only then clear the life records. During the hooks the objects can therefore still reach each
// other, and nothing is freed until FreePending.
void World::DestroyTree(GameObject& object) {
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    // The whole tree is marked before the first hook runs, so hooks see the children as going too,
    // and Destroy on any of them queues nothing.
    for (GameObject* go : tree) go->destroyPending_ = true;

    // the hooks may reparent or destroy things; we act on the tree as it was
    if (object.activeInHierarchy()) {
        object.activeSelf_ = false;
        object.UpdateActiveInHierarchy(false);
    }
    for (GameObject* go : tree) {
        for (WorldSystem* system : SystemsSnapshot()) system->OnObjectDestroyed(*go);
    }
    for (GameObject* go : tree) {
        // Indexed with a fresh size check, since an OnDestroy may add a component and reallocate
        // the vector.
        for (size_t i = 0; i < go->components_.size(); ++i) {
            auto* b = ComponentCast<Behaviour>(go->components_[i].get());
            if (!b) continue;
            // Usually a no-op after the deactivation above, as enableCalled_ is already false; it
            // catches a behaviour that a hook enabled again.
            DisableBehaviour(*b);
            StopRoutines(*b);
            CancelInvokes(*b, nullptr);
            if (b->awoken_) GuardCall(*b, "OnDestroy", [&] { b->OnDestroy(); });
        }
    }
    // Only the top object is cut from its parent. The links inside the tree stay, as those objects
    // go together.
    if (Transform* parent = object.transform()->parent()) {
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object.transform()), siblings.end());
        object.transform()->parent_ = nullptr;
        object.transform()->PoseChangedAll();
    }
    for (GameObject* go : tree) {
        // This has to precede the reset of worldIndex_ below, by which the name and tag lists are
        // searched.
        if (go->world_ == this) Unlisted(*go);
        for (auto& c : go->components_) {
            c->destroyPending_ = true;
            c->life()->object = nullptr;
        }
        go->life()->object = nullptr;
        int index = go->worldIndex_;
        go->worldIndex_ = -1;
        // Ownership moves only if the slot really holds this object; a held one is owned elsewhere
        // and was never counted in liveObjects_. The null slot left behind keeps the indices of
        // all later objects unchanged.
        if (index >= 0 && index < static_cast<int>(objects_.size()) && objects_[index].get() == go) {
            graveyard_.push_back(std::move(objects_[index]));
            --liveObjects_;
        }
    }
}

void World::DestroyNow(GameObject& object) {
    if (!object.life()->object) return;
    DestroyTree(object);
}

void World::DestroyComponentNow(Component& component) {
    if (!component.life()->object) return;
    GameObject* go = component.gameObject();
    if (auto* b = ComponentCast<Behaviour>(&component)) {
        DisableBehaviour(*b);
        StopRoutines(*b);
        CancelInvokes(*b, nullptr);
        if (b->awoken_) GuardCall(*b, "OnDestroy", [&] { b->OnDestroy(); });
    }
    // Cleared after the hooks, so OnDestroy still sees a living component. From here on holders of
    // the life record see it as gone, and a second call returns at the top.
    component.life()->object = nullptr;
    UnlistComponent(component);
    if (!go) return;
    auto& list = go->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            graveyard_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    }
}

template <class List>
static size_t FirstGap(const List& list) {
    size_t at = 0;
    while (at < list.size() && list[at]) ++at;
    return at;
}

void World::FreePending() {
    // Guards against a nested call, which would compact the lists and clear the graveyard under
    // the outer one.
    if (freeing_) return;
    freeing_ = true;
    // destroy callbacks may destroy more; each pass takes what the last one queued
    for (int pass = 0; pass < 64 && !destroyQueue_.empty(); ++pass) {
        // The queue is moved out because the hooks run below may push to destroyQueue_, which
        // would upset a loop over it. An entry whose object has died meanwhile, say a child that
        // went with its parent, is skipped.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& life : queue) {
            Object* o = life->object;
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyComponentNow(*c);
            }
        }
    }
    if (!destroyQueue_.empty()) Log::Warning("Destroy callbacks kept destroying objects; the rest waits a frame");
    // a component pointer may sit in the start list: drop the freed ones first
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](Behaviour* b) { return !b->life()->object; }),
                        pendingStart_.end());
    // This is where memory is released. Pointers to destroyed objects that a pass kept on its
    // stack are good up to here, so FreePending must run between passes, not within one.
    graveyard_.clear();
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& s) { return s->finished; }),
                    routines_.end());

    // compact the lists, keeping their order: the entries before the first gap already stand
    // at their index, and a room holds thousands of them, so they are not visited
    if (static_cast<int>(objects_.size()) != liveObjects_) {
        // Live entries slide down and take their new index: A, gap, C, gap, E becomes A, C, E,
        // with C at 1 and E at 2. The relative order is unchanged, so the name and tag lists stay
        // sorted without being touched.
        size_t w = FirstGap(objects_);
        for (size_t r = w; r < objects_.size(); ++r) {
            if (!objects_[r]) continue;
            objects_[w] = std::move(objects_[r]);
            objects_[w]->worldIndex_ = static_cast<int>(w);
            ++w;
        }
        objects_.resize(w);
    }
    // Compaction renumbers the slots, so it must not happen while ForEachActive walks active_ by
    // index.
    size_t w = FirstGap(active_);
    for (size_t r = w; r < active_.size(); ++r) {
        if (!active_[r]) continue;
        active_[w] = active_[r];
        active_[w].behaviour->activeIndex_ = static_cast<int>(w);
        ++w;
    }
    active_.resize(w);
    freeing_ = false;
}

// ---- the frame ----

template <class F>
void World::ForEachActive(F&& f, unsigned char hook) {
    // only the behaviours enabled before this pass began; slots of disabled ones are null
    size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        // Copied, because a hook that enables another behaviour appends to active_ and may
        // reallocate it.
        const ActiveSlot slot = active_[i];
        if (hook != Behaviour::kEveryHook && !(slot.hooks & hook)) continue;  // its class's hook is the empty one
        Behaviour* b = slot.behaviour;
        // Start comes before any other frame hook: a behaviour first enabled during Update is not
        // started yet, so it is passed over by LateUpdate and begins with the next RunStarts.
        if (b && b->started_) f(*b);
    }
}

void World::RunStarts() {
    for (int pass = 0; pass < 64 && !pendingStart_.empty(); ++pass) {
        // A Start may enable further behaviours, which then get theirs in the next pass of the
        // same call. After 64 passes the rest stays queued for the next call, so a Start that
        // keeps spawning cannot hang the frame.
        auto list = std::move(pendingStart_);
        pendingStart_.clear();
        for (Behaviour* b : list) {
            // The pointer may belong to a destroyed behaviour but not to a freed one, as
            // FreePending drops such entries before it clears the graveyard.
            if (!b->life()->object || b->started_) continue;
            if (!b->isActiveAndEnabled()) continue;  // queued again when next enabled
            b->started_ = true;
            GuardCall(*b, "Start", [&] { b->Start(); });
        }
    }
}

namespace {
// Adds the seconds `work` takes to `into` (only does the work when frames are not costed).
template <class F>
void Costed(bool costing, double& into, F&& work) {
    if (!costing) {
        work();
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    work();
    into += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

template <class F>
void World::EachSystem(F&& phase) {
    if (!config_.costFrames) {
        // Walks a snapshot, so a system added during the phase joins from the next phase on.
        for (WorldSystem* s : SystemsSnapshot()) phase(*s);
        return;
    }
    // one clock read between two modules ends the one's time and starts the next one's
    auto start = std::chrono::steady_clock::now();
    for (WorldSystem* s : SystemsSnapshot()) {
        phase(*s);
        const auto end = std::chrono::steady_clock::now();
        s->costSeconds_ += std::chrono::duration<double>(end - start).count();
        start = end;
    }
}

void World::RunFixedSteps() {
    float step = time_.fixedDeltaTime;
    if (step <= 0.0f) return;
    fixedAccumulator_ += time_.deltaTime;
    // a long frame runs at most a few steps, so a stall does not snowball
    int steps = 0;
    // The slack absorbs rounding: 0.1 s of game time at a 0.02 s step should give five steps even
    // if slightly less than 0.02 is left for the last one. What remains below a step is carried to
    // the next frame.
    while (fixedAccumulator_ >= step - 1e-6 && steps < 8) {
        fixedAccumulator_ -= step;
        ++steps;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        Costed(config_.costFrames, behavioursSeconds_, [&] {
            // Runs in each step, so behaviours enabled by the step before are started and can take
            // part in this one.
            RunStarts();
            ForEachActive([&](Behaviour& b) { GuardCall(b, "FixedUpdate", [&] { b.FixedUpdate(); }); },
                          Behaviour::kFixedUpdateHook);
        });
        EachSystem([&](WorldSystem& s) { s.FixedStep(step); });
        Costed(config_.costFrames, behavioursSeconds_, [&] { ResumeRoutines(WaitKind::FixedStep); });
        time_.inFixedStep = false;
    }
    // When the limit is hit the backlog is dropped, and fixed time falls behind game time. With a
    // 0.02 s step and 0.3 s to catch up, eight steps cover 0.16 s and the other 0.14 s is never
    // simulated.
    if (steps == 8) fixedAccumulator_ = 0.0;
}

void World::Step(float realDelta) {
    if (realDelta < 0.0f) realDelta = 0.0f;
    MakeCurrent();
    ++time_.frameCount;
    ++costedFrames_;
    time_.unscaledDeltaTime = realDelta;
    time_.unscaledTime += realDelta;
    time_.realtimeSinceStartup += realDelta;
    // The cap comes before the scale and applies to game time only. With a maximum of 0.1 and a
    // scale of 0.5, a 0.4 s stall moves game time by 0.05 s, while unscaled and real time move by
    // the full 0.4 s.
    time_.deltaTime = std::min(realDelta, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;

    Costed(config_.costFrames, behavioursSeconds_, [&] { RunStarts(); });
    RunFixedSteps();
    EachSystem([](WorldSystem& s) { s.PreUpdate(); });
    Costed(config_.costFrames, behavioursSeconds_, [&] {
        // Starts what the fixed steps and PreUpdate enabled, so those behaviours get their Update
        // in this frame.
        RunStarts();
        ForEachActive([&](Behaviour& b) { GuardCall(b, "Update", [&] { b.Update(); }); }, Behaviour::kUpdateHook);
        ResumeRoutines(WaitKind::NextFrame);
        RunInvokes();
    });
    EachSystem([](WorldSystem& s) { s.Update(); });
    Costed(config_.costFrames, behavioursSeconds_,
           [&] {
               ForEachActive([&](Behaviour& b) { GuardCall(b, "LateUpdate", [&] { b.LateUpdate(); }); },
                             Behaviour::kLateUpdateHook);
           });
    EachSystem([](WorldSystem& s) { s.LateUpdate(); });
    EachSystem([](WorldSystem& s) { s.Render(); });
    Costed(config_.costFrames, behavioursSeconds_, [&] { ResumeRoutines(WaitKind::EndOfFrame); });
    EachSystem([](WorldSystem& s) { s.EndOfFrame(); });
    Costed(config_.costFrames, cleanupSeconds_, [&] {
        // The order matters: delayed destroys that are due join the queue that FreePending empties
        // next, and scenes change only after that, when no behaviour or system pass is under way.
        RunDelayedDestroys();
        FreePending();
        ProcessSceneLoads();
    });
    // preferences changed in this frame reach the disk now, not only at a clean quit
    prefs_.SaveIfDue(time_.realtimeSinceStartup);
}

FrameCosts World::frameCosts() const {
    FrameCosts costs;
    costs.frames = costedFrames_;
    costs.behaviours = behavioursSeconds_;
    costs.cleanup = cleanupSeconds_;
    // The costs are sums since the last reset, to be divided by the frame count. Unless
    // config_.costFrames is set, the seconds stay at zero although the frames are counted. typeid
    // on the dereferenced pointer gives the system's actual class.
    for (const auto& s : systems_) costs.modules.emplace_back(ClassNameOf(typeid(*s)), s->costSeconds_);
    return costs;
}

void World::ResetFrameCosts() {
    costedFrames_ = 0;
    behavioursSeconds_ = 0;
    cleanupSeconds_ = 0;
    for (const auto& s : systems_) s->costSeconds_ = 0;
}

// ---- routines ----

RoutineHandle World::StartRoutine(Behaviour& owner, Routine routine) {
    if (!routine.valid()) return {};
    GameObject* go = owner.gameObject();
    if (!go || !go->activeInHierarchy() || owner.IsDestroyPending()) {
        Log::WarningF("A routine of {0} on '{1}' was not started: its object is inactive", owner.TypeName(),
                      go ? go->name() : std::string("?"));
        return {};
    }
    auto state = std::make_shared<detail::RoutineState>();
    // The state takes over the coroutine handle, and FinishRoutine later destroys it.
    state->handle = routine.Release();
    state->owner = &owner;
    // Listed before the first resume, so a routine that stops its owner's routines finds itself.
    // The body runs up to its first wait before StartRoutine returns.
    routines_.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void World::Resume(const std::shared_ptr<detail::RoutineState>& state) {
    if (state->finished || !state->handle) return;
    // While this is set, FinishRoutine only marks the state: destroying a coroutine that is
    // executing is undefined behaviour. The handle is destroyed further down, once control is
    // back.
    state->running = true;
    state->handle.resume();
    state->running = false;
    auto& promise = state->handle.promise();
    if (promise.exception) {
        try {
            std::rethrow_exception(promise.exception);
        } catch (const std::exception& e) {
            LogHookFailure(*state->owner, "a routine", e.what());
        } catch (...) {
            LogHookFailure(*state->owner, "a routine", "unknown exception");
        }
        promise.exception = nullptr;
        FinishRoutine(*state);
        return;
    }
    // Covers both the natural end and a routine stopped from within its own body, which has now
    // suspended and can be destroyed.
    if (state->handle.done() || state->finished) {
        FinishRoutine(*state);
        return;
    }
    auto& wait = promise.wait;
    // Remembering the frame keeps a routine started during Update from being resumed again by the
    // same frame's NextFrame phase.
    state->waitFrame = time_.frameCount;
    switch (wait.kind) {
        case WaitKind::Seconds: state->waitUntil = time_.time + wait.seconds; break;
        case WaitKind::RealSeconds: state->waitUntil = time_.realtimeSinceStartup + wait.seconds; break;
        case WaitKind::Routine:
            if (wait.child) {
                auto child = std::make_shared<detail::RoutineState>();
                // The nested coroutine becomes a routine of its own under the same owner. The wait
                // gives up its handle on the next line, so just one place destroys it. It runs at
                // once to its first wait, and the waiting routine continues in a NextFrame phase
                // after it has finished.
                child->handle = Routine::Handle::from_address(wait.child.address());
                wait.child = {};
                child->owner = state->owner;
                state->child = child;
                routines_.push_back(child);
                Resume(child);
            }
            break;
        default: break;
    }
}

bool World::Ready(detail::RoutineState& state, WaitKind phase) {
    const auto& wait = state.handle.promise().wait;
    switch (phase) {
        // These two phases resume only routines waiting for exactly them; the remaining kinds of
        // wait are judged in the NextFrame phase, after the Update hooks.
        case WaitKind::FixedStep: return wait.kind == WaitKind::FixedStep;
        case WaitKind::EndOfFrame: return wait.kind == WaitKind::EndOfFrame;
        default: break;
    }
    switch (wait.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return state.waitFrame < time_.frameCount;
        // Both conditions count: even a wait of 0 seconds lasts until the next frame. The slack
        // lets a sum that rounds to just under the target pass, so the wait does not cost an extra
        // frame.
        case WaitKind::Seconds: return state.waitFrame < time_.frameCount && time_.time >= state.waitUntil - kTimeSlack;
        case WaitKind::RealSeconds:
            return state.waitFrame < time_.frameCount && time_.realtimeSinceStartup >= state.waitUntil - kTimeSlack;
        case WaitKind::Until: {
            bool done = false;
            // If the condition throws, done stays false: the routine keeps waiting and the failure
            // is logged again on each check. A missing condition counts as met.
            GuardCall(*state.owner, "a routine's condition", [&] { done = !wait.until || wait.until(); });
            return done;
        }
        case WaitKind::Routine: {
            if (state.child) return state.child->finished;
            auto other = wait.other.lock();
            return !other || other->finished;
        }
        default: return false;
    }
}

bool World::RoutineWaitsForEndOfFrame() const {
    return std::any_of(routines_.begin(), routines_.end(), [](const auto& state) {
        return !state->finished && !state->running && state->handle &&
               state->handle.promise().wait.kind == WaitKind::EndOfFrame;
    });
}

void World::ResumeRoutines(WaitKind phase) {
    if (routines_.empty()) return;
    // Resuming may start or stop routines and so change routines_. The copy shares ownership of
    // the states, so they outlive the loop; routines started meanwhile wait for a later phase.
    auto snapshot = routines_;
    for (auto& state : snapshot) {
        if (state->finished || state->running || !state->handle) continue;
        if (Ready(*state, phase)) Resume(state);
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& s) { return s->finished; }),
                    routines_.end());
}

void World::FinishRoutine(detail::RoutineState& state) {
    state.finished = true;
    // Stopping a routine stops the nested one it waits for. The reverse does not hold: when only
    // the nested one is stopped it counts as finished, and the waiting routine goes on.
    if (state.child && !state.child->finished) FinishRoutine(*state.child);
    // a routine that stops itself is destroyed once it has suspended
    if (!state.running && state.handle) {
        // Destroying the handle runs the destructors of the coroutine's locals. Clearing it
        // afterwards makes a second FinishRoutine harmless.
        state.handle.destroy();
        state.handle = {};
    }
}

void World::StopRoutine(const RoutineHandle& routine) {
    if (auto state = routine.state().lock()) FinishRoutine(*state);
}

void World::StopRoutines(Behaviour& owner) {
    for (auto& state : routines_)
        if (state->owner == &owner && !state->finished) FinishRoutine(*state);
}

// ---- delayed calls ----

void World::AddInvoke(Behaviour& owner, std::function<void()> action, float delay, float repeat, std::string key) {
    if (!action) return;
    // A negative delay counts as 0, and a repeat of 0 or less means a single call. With no delay,
    // a call added in Update runs later in the same frame.
    invokes_.push_back({&owner, std::move(action), time_.time + std::max(0.0f, delay), repeat, std::move(key)});
}

void World::CancelInvokes(Behaviour& owner, const std::string* key) {
    // Entries are only marked, since RunInvokes may be walking the list. A marked entry can
    // outlive its owner, so cancelled has to be tested before the owner is used.
    for (auto& inv : invokes_)
        if (inv.owner == &owner && (!key || inv.key == *key)) inv.cancelled = true;
}

bool World::HasInvoke(const Behaviour& owner, const std::string* key) const {
    for (const auto& inv : invokes_)
        if (!inv.cancelled && inv.owner == &owner && (!key || inv.key == *key)) return true;
    return false;
}

void World::RunInvokes() {
    // Calls added by the actions wait for the next frame, even when already due, so a call that
    // schedules itself without delay cannot loop forever.
    size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled || invokes_[i].due > time_.time + kTimeSlack) continue;
        Behaviour* owner = invokes_[i].owner;
        auto action = invokes_[i].action;  // the call may add invocations
        if (invokes_[i].repeat > 0.0f) {
            // Counts on from the due time, not from now, so the rate does not drift. A late call
            // runs once a frame until it has caught up: due at 1.0 with a repeat of 0.1, in a
            // frame at 1.35, it is next due at 1.1. Rescheduling comes before the call, so the
            // action can cancel itself.
            invokes_[i].due += invokes_[i].repeat;
        } else {
            invokes_[i].cancelled = true;
        }
        GuardCall(*owner, "a delayed call", action);
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const auto& i) { return i.cancelled; }),
                   invokes_.end());
}

void World::RunDelayedDestroys() {
    if (delayedDestroys_.empty()) return;
    // The list is rebuilt: entries not yet due go back, those due move to the destroy queue, and
    // those whose object is already gone are dropped.
    auto list = std::move(delayedDestroys_);
    delayedDestroys_.clear();
    for (auto& d : list) {
        if (!d.target->object) continue;
        if (d.due <= time_.time + kTimeSlack) {
            Destroy(d.target->object, 0.0f);
        } else {
            delayedDestroys_.push_back(std::move(d));
        }
    }
}

// ---- application events ----

void World::SendApplicationFocus(bool focused) {
    // Updated before the hooks run, so they read the new state. Only behaviours that have had
    // their Start are told.
    app_.isFocused = focused;
    ForEachActive([&](Behaviour& b) { GuardCall(b, "OnApplicationFocus", [&] { b.OnApplicationFocus(focused); }); });
}

void World::SendApplicationPause(bool paused) {
    app_.isPaused = paused;
    ForEachActive([&](Behaviour& b) { GuardCall(b, "OnApplicationPause", [&] { b.OnApplicationPause(paused); }); });
}

void World::SendApplicationQuit() {
    ForEachActive([&](Behaviour& b) { GuardCall(b, "OnApplicationQuit", [&] { b.OnApplicationQuit(); }); });
    if (prefs_.dirty()) prefs_.Save();
}

// Trigger and contact events come by the hundred each step, most of them to objects with a
// few behaviours: the receivers are listed on the stack, as GetComponents lists them and before
// the first call (one a handler adds hears the next event), and the hook goes through a
// template rather than a std::function.
template <class F>
static void SendToObject(GameObject& target, const char* hook, F&& call) {
    constexpr size_t kOnStack = 16;
    Behaviour* onStack[kOnStack];
    std::vector<Behaviour*> many;
    size_t count = 0;
    for (const auto& c : target.components()) {
        auto* b = ComponentCast<Behaviour>(c.get());
        if (!b || b->IsDestroyPending()) continue;
        // Happens once, at the 17th receiver: the 16 on the stack are copied to the heap and later
        // ones follow them there, so the order is kept and smaller objects need no allocation.
        if (count == kOnStack) many.assign(onStack, onStack + kOnStack);
        if (count < kOnStack) {
            onStack[count] = b;
        } else {
            many.push_back(b);
        }
        ++count;
    }
    Behaviour* const* list = count <= kOnStack ? onStack : many.data();
    for (size_t i = 0; i < count; ++i) {
        Behaviour& b = *list[i];
        // Asked again before each call, because an earlier handler may have disabled or destroyed
        // this behaviour or its object. The pointer is still good, as destroyed components are not
        // freed before FreePending.
        if (!b.isActiveAndEnabled()) continue;
        GuardCall(b, hook, [&] { call(b); });
    }
}

void World::SendTriggerEnter(GameObject& target, Collider* other) {
    SendToObject(target, "OnTriggerEnter", [&](Behaviour& b) { b.OnTriggerEnter(other); });
}
void World::SendTriggerStay(GameObject& target, Collider* other) {
    SendToObject(target, "OnTriggerStay", [&](Behaviour& b) { b.OnTriggerStay(other); });
}
void World::SendTriggerExit(GameObject& target, Collider* other) {
    SendToObject(target, "OnTriggerExit", [&](Behaviour& b) { b.OnTriggerExit(other); });
}
void World::SendCollisionEnter(GameObject& target, const Collision& collision) {
    SendToObject(target, "OnCollisionEnter", [&](Behaviour& b) { b.OnCollisionEnter(collision); });
}
void World::SendCollisionExit(GameObject& target, const Collision& collision) {
    SendToObject(target, "OnCollisionExit", [&](Behaviour& b) { b.OnCollisionExit(collision); });
}

// ---- scenes ----

void World::RequestLoad(const std::string& name) {
    if (!SceneRegistry().count(name)) {
        Log::ErrorF("Scene '{0}' cannot be loaded: no such scene", name);
        return;
    }
    // Only a note: the switch happens at the end of the frame, so the calling code finishes in the
    // old scene. A second request in the same frame replaces the first.
    pendingLoad_ = name;
}

std::shared_ptr<AsyncOperation> World::RequestLoadAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = name;
    if (!SceneRegistry().count(name)) {
        Log::ErrorF("Scene '{0}' cannot be loaded: no such scene", name);
        // A failed operation is returned already done, so a caller waiting on isDone_ does not
        // wait forever. It is never queued, and its progress does not move.
        op->failed_ = true;
        op->isDone_ = true;
        return op;
    }
    asyncLoads_.push_back(op);
    return op;
}

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback) return;
    if (isDone_) {
        // Late subscribers are called at once, since the list of callbacks has already been used
        // up by then.
        callback(*this);
    } else {
        completed_.push_back(std::move(callback));
    }
}

int World::AddSceneLoaded(std::function<void(const Scene&)> callback) {
    int id = nextCallbackId_++;
    sceneLoaded_[id] = std::move(callback);
    return id;
}

void World::RemoveSceneLoaded(int id) { sceneLoaded_.erase(id); }

void World::ProcessSceneLoads() {
    if (!pendingLoad_.empty()) {
        // The name is moved out first, so a builder that requests another scene sets a new request
        // for the next frame rather than having it cleared.
        std::string name = std::move(pendingLoad_);
        pendingLoad_.clear();
        SwitchScene(name);
    }
    if (asyncLoads_.empty()) return;
    auto op = asyncLoads_.front();
    if (op->progress_ < 0.9f) {
        // Spreads the progress over the configured number of frames: with 3 it goes 0.3, 0.6, 0.9,
        // and the scene can switch on the fourth call. The snap below stops a rounding remainder
        // from costing one more frame.
        float step = 0.9f / static_cast<float>(std::max(1, config_.asyncLoadFrames));
        op->progress_ = std::min(0.9f, op->progress_ + step);
        if (op->progress_ > 0.9f - 1e-4f) op->progress_ = 0.9f;
        return;
    }
    // Operations are served one at a time in request order, so one that is held back here also
    // holds back those behind it.
    if (!op->allowSceneActivation) return;
    asyncLoads_.erase(asyncLoads_.begin());
    SwitchScene(op->sceneName_);
    op->progress_ = 1.0f;
    // Set before the callbacks run, so an OnCompleted made inside one of them is called directly
    // instead of landing in a list no longer read.
    op->isDone_ = true;
    auto callbacks = std::move(op->completed_);
    for (auto& cb : callbacks) {
        try {
            cb(*op);
        } catch (const std::exception& e) {
            Log::ErrorF("A scene load callback failed: {0}", e.what());
        }
    }
}

void World::SwitchScene(const std::string& name) {
    auto it = SceneRegistry().find(name);
    if (it == SceneRegistry().end()) {
        Log::ErrorF("Scene '{0}' cannot be loaded: no such scene", name);
        return;
    }
    // Roots moved to the keep-across-loads handle do not match and survive. FreePending then
    // releases the old scene before the new one is built, so the two are not in memory together.
    for (GameObject* root : RootObjects(activeScene_.handle)) DestroyNow(*root);
    FreePending();
    // The new handle must be in place before the builder runs, because CreateObject stamps it on
    // each object.
    activeScene_ = {name, nextSceneHandle_++};
    try {
        it->second();
    } catch (const std::exception& e) {
        // A builder that throws leaves its partly built scene active, and the systems and
        // callbacks are still told of the load.
        Log::ErrorF("Building scene '{0}' failed: {1}", name, e.what());
    }
    for (WorldSystem* s : SystemsSnapshot()) s->OnSceneLoaded(activeScene_);
    // A copy, so callbacks may add or remove entries. One removed during this loop is still called
    // this time, and one added waits for the next load.
    auto callbacks = sceneLoaded_;
    for (auto& [id, cb] : callbacks) {
        try {
            cb(activeScene_);
        } catch (const std::exception& e) {
            Log::ErrorF("A scene-loaded callback failed: {0}", e.what());
        }
    }
}

// ---- the scene facade ----

void SceneManager::Register(const std::string& name, Builder builder) { SceneRegistry()[name] = std::move(builder); }
bool SceneManager::IsRegistered(const std::string& name) { return SceneRegistry().count(name) > 0; }
std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> names;
    // The registry is a std::map, so the names come out sorted, not in order of registration.
    for (const auto& entry : SceneRegistry()) names.push_back(entry.first);
    return names;
}
// Needs a current world, as World::Get ends the program without one. The scene is still the old
// one when this returns.
void SceneManager::LoadScene(const std::string& name) { World::Get().RequestLoad(name); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return World::Get().RequestLoadAsync(name);
}
Scene SceneManager::GetActiveScene() { return World::Get().activeScene(); }
std::vector<GameObject*> SceneManager::GetRootGameObjects() {
    return World::Get().RootObjects(World::Get().activeScene().handle);
}
int SceneManager::AddSceneLoaded(std::function<void(const Scene&)> callback) {
    return World::Get().AddSceneLoaded(std::move(callback));
}
void SceneManager::RemoveSceneLoaded(int id) { World::Get().RemoveSceneLoaded(id); }

}  // namespace eng
