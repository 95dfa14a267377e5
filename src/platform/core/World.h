#pragma once
// The world: every object, the frame loop and the services the static facades read.
//
// Order of one frame (Step):
//   1. time advances; Start runs for behaviours enabled since the last frame
//   2. physics steps at the fixed rate: FixedUpdate, systems' FixedStep (physics, triggers),
//      then routines waiting for the fixed step
//   3. systems' PreUpdate (input, UI events)
//   4. Update
//   5. routines (next frame, seconds, until, nested), delayed calls
//   6. systems' Update (tweens, animation, navigation)
//   7. LateUpdate, then systems' LateUpdate and Render
//   8. routines waiting for the end of the frame, systems' EndOfFrame
//   9. destroyed objects are freed; a requested scene load happens
// Start also runs before each fixed step and after systems' PreUpdate, for behaviours enabled
// since the last such point, so a behaviour enabled by input or a UI event starts in time for
// this frame's Update.
//
// Order between behaviours and objects:
//   - Waking: a behaviour's OnEnable follows its own Awake at once, before the next behaviour
//     wakes. When a hierarchy becomes active (a template instantiated, an inactive root
//     activated, a tree moved under an active parent) the parent's behaviours wake first, in the
//     order they were added, then each child in sibling order, depth first (a child's own
//     children before its next sibling). An inactive object and all below it wake only when it
//     is activated itself. Deactivation runs OnDisable in the same order.
//   - Starting: Start runs in the order behaviours were enabled, not made, so a hierarchy
//     activated at once starts parent first, and objects made in one frame start in the order
//     they were made. A behaviour enabled during a Start is started in the same pass, in time for
//     the frame's Update; one enabled later in the frame (in Update, a routine, LateUpdate) starts
//     at the beginning of the next frame, and no hook of the frame it was made in reaches it
//     before its Start.
//   - Destroying: an object goes with its whole tree. First every enabled behaviour of the tree
//     gets OnDisable, then every behaviour that woke gets OnDestroy, both parent first, depth
//     first, in the waking order. A behaviour that never woke gets neither. The same holds for
//     Destroy (at the end of the frame), DestroyImmediate, a scene switch and the world's end.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace eng {

class World;

// Hashes any text alike, so that a map keyed by strings is searched with a view without a copy.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// An engine module that takes part in the frame (physics, tweens, UI, rendering...).
// Created on first use by World::GetSystem and kept for the world's life.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Lower runs first within each phase.
    virtual int Order() const { return 0; }
    virtual void FixedStep(float dt) { (void)dt; }
    virtual void PreUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
    // An object is about to be freed (its components are still there).
    virtual void OnObjectDestroyed(GameObject& object) { (void)object; }
    virtual void OnSceneLoaded(const Scene& scene) { (void)scene; }

private:
    friend class World;
    double costSeconds_ = 0;  // time spent in this module's frame phases since the last reset
};

// Where the frames' time went since the last reset, so that a slower frame names its phase.
struct FrameCosts {
    long long frames = 0;
    double behaviours = 0;  // seconds in behaviours' hooks, routines and delayed calls
    double cleanup = 0;     // seconds freeing destroyed objects and switching scenes
    // seconds in each module (every phase of it), by the module's class name
    std::vector<std::pair<std::string, double>> modules;
};

struct WorldConfig {
    std::filesystem::path dataPath;    // empty: Application::DefaultDataPath()
    std::filesystem::path assetsPath;  // empty: Application::DefaultAssetsPath()
    uint32_t seed = 0;                 // 0: seeded from the clock
    float fixedDeltaTime = 0.02f;
    std::shared_ptr<Clock> clock;      // null: the system clock
    std::shared_ptr<RandomSource> random;  // null: DefaultRandom(seed)
    DeviceProfile device;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    bool logFile = true;               // append the log to brivane.log in the data folder
    int asyncLoadFrames = 4;           // frames a background load takes to reach 0.9
    // Time each phase and module of every frame (the window's statistics line, the benchmarks).
    // A world no one asks (a headless run) leaves it off: the clock reads cost a few percent.
    bool costFrames = true;
};

class World {
public:
    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the static facades act on: the most recently made one still alive.
    static World* Current();
    static World& Get();
    void MakeCurrent();

    // One frame of `realDelta` seconds.
    void Step(float realDelta);
    // The time of the frames stepped since the world began or since ResetFrameCosts.
    FrameCosts frameCosts() const;
    void ResetFrameCosts();

    TimeState& time() { return time_; }
    ApplicationState& app() { return app_; }
    DeviceProfile& device() { return device_; }
    InputState& input() { return input_; }
    LayerTable& layers() { return layers_; }
    PlayerPrefsStore& prefs() { return prefs_; }
    RandomSource& random() { return *random_; }
    void SetRandom(std::shared_ptr<RandomSource> source);
    Clock& clock() { return *clock_; }
    void SetClock(std::shared_ptr<Clock> clock);
    const WorldConfig& config() const { return config_; }
    // A world whose frames nobody sees (the headless host, tests, benchmarks) builds none: its
    // render phase keeps only what the game itself reads back, which renderers a camera sees.
    void set_drawsIntoNothing(bool on) { drawsIntoNothing_ = on; }
    bool drawsIntoNothing() const { return drawsIntoNothing_; }

    template <class T>
    T& GetSystem() {
        auto key = std::type_index(typeid(T));
        auto it = systemIndex_.find(key);
        if (it != systemIndex_.end()) return static_cast<T&>(*it->second);
        auto system = std::make_unique<T>(*this);
        T& ref = *system;
        AddSystem(key, std::move(system));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Services: an interface that one part of the game provides and another asks for, held by
    // type, the way systems are. The provider keeps ownership and withdraws it before it goes;
    // a withdraw by anyone but the current provider changes nothing, so a late withdraw of an
    // old provider never removes its successor.
    template <class T>
    void Provide(T& service) {
        services_[std::type_index(typeid(T))] = &service;
    }
    template <class T>
    void Withdraw(T& service) {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it != services_.end() && it->second == &service) services_.erase(it);
    }
    // The provided service, or null when none is provided.
    template <class T>
    T* Service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    // The service of the current world, or null. A service asked for and missing is reported with
    // `missing` the first time in each world (every time when there is no world), so a part of
    // the game that no one provided shows as missing in one place and one log line.
    template <class T>
    static T* CurrentService(std::string_view missing, LogLevel level = LogLevel::Warning) {
        World* world = Current();
        if (world != nullptr)
            if (T* service = world->Service<T>()) return service;
        ReportMissingService(world, std::type_index(typeid(T)), missing, level);
        return nullptr;
    }

    // objects
    GameObject* CreateObject(const std::string& name, Transform* parent);
    void Destroy(Object* object, float delay);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(Object* object);
    // Every live object, in creation order.
    std::vector<GameObject*> AllObjects() const;
    std::vector<GameObject*> RootObjects(int sceneHandle) const;
    int objectCount() const { return liveObjects_; }
    // Calls `visit` on every live object in creation order, without copying the list; `visit`
    // must neither make nor free objects.
    template <class F>
    void ForEachObject(F&& visit) const {
        for (const auto& o : objects_)
            if (o && o->life()->object) visit(*o);
    }
    // The first live object in creation order that `match` accepts, or null.
    template <class F>
    GameObject* FirstObject(F&& match) const {
        for (const auto& o : objects_)
            if (o && o->life()->object && match(*o)) return o.get();
        return nullptr;
    }
    // The live objects of one name, or of one tag, in creation order; the default tag
    // ("Untagged") is not listed (TagIsListed), so its objects are found by a walk.
    const std::vector<GameObject*>& ObjectsNamed(std::string_view name) const;
    const std::vector<GameObject*>& ObjectsTagged(std::string_view tag) const;
    static bool TagIsListed(std::string_view tag) { return tag != kDefaultTag; }
    static constexpr std::string_view kDefaultTag = "Untagged";

    // The first component of kind T in creation order of the objects (then in the object's own
    // order), skipping inactive objects unless asked and components being destroyed.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        std::pair<int, int> foundAt{};
        ForEachOfType<T>(includeInactive, [&](T* t, std::pair<int, int> at) {
            if (!found || at < foundAt) {
                found = t;
                foundAt = at;
            }
        });
        return found;
    }
    // Every such component, in that order. Only the lists of classes that are a T are read.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<std::pair<std::pair<int, int>, T*>> found;
        ForEachOfType<T>(includeInactive, [&](T* t, std::pair<int, int> at) { found.emplace_back(at, t); });
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T*> out;
        out.reserve(found.size());
        for (const auto& entry : found) out.push_back(entry.second);
        return out;
    }

    // scenes
    Scene activeScene() const { return activeScene_; }
    void RequestLoad(const std::string& name);
    std::shared_ptr<AsyncOperation> RequestLoadAsync(const std::string& name);
    int AddSceneLoaded(std::function<void(const Scene&)> callback);
    void RemoveSceneLoaded(int id);
    static constexpr int kDontDestroyOnLoadHandle = -1;

    // application events, sent to every active behaviour
    void SendApplicationFocus(bool focused);
    void SendApplicationPause(bool paused);
    // OnApplicationQuit to every behaviour, then the preferences are saved.
    void SendApplicationQuit();

    // Physics and animation deliver their events through these, so that each call is
    // guarded and logged like the frame's own hooks.
    void SendTriggerEnter(GameObject& target, Collider* other);
    void SendTriggerStay(GameObject& target, Collider* other);
    // False while no behaviour in the world has an OnTriggerStay of its own: stays can go undelivered.
    bool HasTriggerStayListeners() const { return stayListeners_ > 0; }
    void SendTriggerExit(GameObject& target, Collider* other);
    void SendCollisionEnter(GameObject& target, const Collision& collision);
    void SendCollisionExit(GameObject& target, const Collision& collision);

    // routines (used by Behaviour)
    RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(const RoutineHandle& routine);
    void StopRoutines(Behaviour& owner);
    int routineCount() const { return static_cast<int>(routines_.size()); }
    // Whether a routine is waiting for the end of this frame (it resumes after the modules' Render).
    bool RoutineWaitsForEndOfFrame() const;

    // delayed calls (used by Behaviour::Invoke)
    void AddInvoke(Behaviour& owner, std::function<void()> action, float delay, float repeat, std::string key);
    void CancelInvokes(Behaviour& owner, const std::string* key);
    bool HasInvoke(const Behaviour& owner, const std::string* key) const;

    // Runs `hook` on `behaviour`, catching and logging anything it throws.
    void Guard(Behaviour& behaviour, const char* hookName, const std::function<void()>& hook);

private:
    friend class GameObject;
    friend class Behaviour;
    friend class TemplateStock;
    // While set, objects made are kept out of the world, owned by `into` in the order made.
    void HoldNewObjects(std::vector<std::unique_ptr<GameObject>>* into) { holding_ = into; }
    // Brings a held object into the world as if it were made now, in the active scene.
    void AdmitHeld(std::unique_ptr<GameObject> object);
    // Calls `visit(t, {object's creation rank, place among its components})` for each live
    // component of kind T that the search would return.
    template <class T, class F>
    void ForEachOfType(bool includeInactive, F&& visit) const {
        for (const auto& list : byClass_) {
            if (list.empty() || ComponentCast<T>(list.front()) == nullptr) continue;
            for (Component* c : list) {
                GameObject* go = c->gameObject();
                T* t = ComponentCast<T>(c);
                if ((!includeInactive && !go->activeInHierarchy()) || t->IsDestroyPending()) continue;
                visit(t, std::pair<int, int>(go->worldIndex_, PlaceAmongComponents(*go, *c)));
            }
        }
    }
    static int PlaceAmongComponents(const GameObject& object, const Component& component);
    using ObjectLists = std::unordered_map<std::string, std::vector<GameObject*>, TextHash, std::equal_to<>>;
    static void InsertInOrder(std::vector<GameObject*>& list, GameObject& object);
    static void Unlist(ObjectLists& lists, std::string_view key, const GameObject& object);
    // the lists by name, tag and class, kept as objects and components come and go
    void Listed(GameObject& object);
    void Unlisted(GameObject& object);
    void Renamed(GameObject& object, const std::string& old);
    void Retagged(GameObject& object, const std::string& old);
    void ListComponent(Component& component);
    void UnlistComponent(Component& component);
    static bool HearsTriggerStay(const Component& component);
    void ComponentReplaced(Component& old, Component& replacement);
    struct Invocation {
        Behaviour* owner;
        std::function<void()> action;
        double due;
        float repeat;
        std::string key;
        bool cancelled = false;
    };
    struct DelayedDestroy {
        std::shared_ptr<detail::Life> target;
        double due;
    };

    static void ReportMissingService(World* world, std::type_index key, std::string_view missing, LogLevel level);
    void AddSystem(std::type_index key, std::unique_ptr<WorldSystem> system);
    std::vector<WorldSystem*> SystemsSnapshot() const;
    void RegisterObject(std::unique_ptr<GameObject> object);
    // lifecycle plumbing used by GameObject and Behaviour
    void ComponentAttached(GameObject& object, Component& component);
    void Activate(Behaviour& b);
    void Deactivate(Behaviour& b);
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void DestroyTree(GameObject& object);
    void FreePending();
    void RunStarts();
    void RunFixedSteps();
    void ResumeRoutines(WaitKind phase);
    void Resume(const std::shared_ptr<detail::RoutineState>& state);
    bool Ready(detail::RoutineState& state, WaitKind phase);
    void FinishRoutine(detail::RoutineState& state);
    void RunInvokes();
    void RunDelayedDestroys();
    void ProcessSceneLoads();
    void SwitchScene(const std::string& name);
    template <class F>
    void ForEachActive(F&& f, unsigned char hook = Behaviour::kEveryHook);
    template <class F>
    void EachSystem(F&& phase);

    WorldConfig config_;
    TimeState time_;
    ApplicationState app_;
    DeviceProfile device_;
    InputState input_;
    LayerTable layers_;
    PlayerPrefsStore prefs_;
    std::shared_ptr<RandomSource> random_;
    std::shared_ptr<Clock> clock_;
    World* previous_ = nullptr;

    std::vector<std::unique_ptr<WorldSystem>> systems_;  // sorted by Order()
    std::map<std::type_index, WorldSystem*> systemIndex_;
    std::map<std::type_index, void*> services_;
    std::set<std::type_index> missingServicesReported_;

    std::vector<std::unique_ptr<GameObject>> objects_;  // null slots until compaction
    int liveObjects_ = 0;
    int stayListeners_ = 0;  // listed behaviours that may hear OnTriggerStay
    // live objects by name and by tag (not the default one), each list in creation order;
    // a name or tag no live object carries has no entry
    ObjectLists byName_;
    ObjectLists byTag_;
    // live components by their class number (Component::ClassIndex), in no order
    std::vector<std::vector<Component*>> byClass_;
    // An enabled behaviour with the frame hooks of its class beside it, so that a pass over one
    // hook reads only the behaviours that have it.
    struct ActiveSlot {
        Behaviour* behaviour = nullptr;
        unsigned char hooks = 0;
        explicit operator bool() const { return behaviour != nullptr; }
    };
    std::vector<ActiveSlot> active_;                    // enabled behaviours; null slots until compaction
    std::vector<Behaviour*> pendingStart_;
    std::vector<std::shared_ptr<detail::Life>> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::unique_ptr<Object>> graveyard_;    // freed at the end of the frame
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
    std::vector<Invocation> invokes_;

    Scene activeScene_;
    int nextSceneHandle_ = 1;
    std::string pendingLoad_;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
    std::map<int, std::function<void(const Scene&)>> sceneLoaded_;
    int nextCallbackId_ = 1;
    int logFileSink_ = 0;
    bool freeing_ = false;
    bool drawsIntoNothing_ = false;
    std::vector<std::unique_ptr<GameObject>>* holding_ = nullptr;
    long long costedFrames_ = 0;
    double behavioursSeconds_ = 0;
    double cleanupSeconds_ = 0;
    double fixedAccumulator_ = 0.0;
};

}  // namespace eng
