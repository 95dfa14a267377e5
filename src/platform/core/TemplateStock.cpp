/*
 * Builds template instances ahead of use and keeps them on one shelf per template. Keep sets a
 * shelf's level and fills it, Take hands one instance to the world, and EndOfFrame builds
 * replacements. While BuildOne runs, the world's random source and new-object list are swapped
 * out, which keeps the instance apart and shows whether the builder drew numbers. A refused shelf
 * stays refused until Clear drops it.
 */
#include "platform/core/TemplateStock.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace eng {

namespace {
// Stands in for the world's random source while an instance is built ahead: a builder that
// draws is told it cannot be stocked, and the world's sequence is left as it was.
class ProbeRandom final : public RandomSource {
public:
    void Seed(uint32_t) override { touched = true; }
    // The zero never reaches a stocked instance: touched makes BuildOne discard the whole build.
    uint32_t NextU32() override {
        touched = true;
        return 0;
    }
    bool touched = false;
};
}  // namespace

// Objects are popped from the back, so they go in reverse order of making and the root goes last.
TemplateStock::~TemplateStock() {
    // the world clears the stock before its objects go; a stock dropped otherwise frees what it
    // holds without waking it
    for (auto& shelf : shelves_)
        for (auto& instance : shelf.held)
            while (!instance.objects.empty()) instance.objects.pop_back();
}

void TemplateStock::Warm(const Prefab& prefab, int count) {
    if (!prefab || count <= 0) return;
    World::Get().GetSystem<TemplateStock>().Keep(prefab, count);
}

TemplateStock::Shelf* TemplateStock::Find(const Prefab& prefab) {
    for (auto& shelf : shelves_)
        if (shelf.prefab.SameAs(prefab)) return &shelf;
    return nullptr;
}

const TemplateStock::Shelf* TemplateStock::Find(const Prefab& prefab) const {
    for (const auto& shelf : shelves_)
        if (shelf.prefab.SameAs(prefab)) return &shelf;
    return nullptr;
}

void TemplateStock::Keep(const Prefab& prefab, int count) {
    // During a build, BuildOne holds a reference into shelves_; adding a shelf then could move the
    // vector's elements under it.
    if (!prefab || building_) return;
    Shelf* shelf = Find(prefab);
    if (!shelf) {
        shelves_.push_back({prefab, 0, false, {}});
        shelf = &shelves_.back();
    }
    // The level only rises: keeping 4 and then 2 leaves it at 4.
    shelf->level = std::max(shelf->level, count);
    while (!shelf->refused && static_cast<int>(shelf->held.size()) < shelf->level)
        if (!BuildOne(*shelf)) break;
}

int TemplateStock::held(const Prefab& prefab) const {
    const Shelf* shelf = Find(prefab);
    return shelf ? static_cast<int>(shelf->held.size()) : 0;
}

bool TemplateStock::refused(const Prefab& prefab) const {
    const Shelf* shelf = Find(prefab);
    return shelf && shelf->refused;
}

// Adds one instance to the shelf, or marks the shelf refused and returns false. The redirections
// set up before the builder runs are undone before the outcome is judged, so Discard works on the
// normal world.
bool TemplateStock::BuildOne(Shelf& shelf) {
    Instance instance;
    auto probe = std::make_shared<ProbeRandom>();
    std::shared_ptr<RandomSource> random = std::exchange(world_.random_, probe);
    world_.HoldNewObjects(&instance.objects);
    detail::RecordMadeObjects(&instance.made);
    building_ = true;
    nested_ = false;
    // Made while new objects are being held, so the root becomes the first entry of
    // instance.objects, which Take, Peek and Discard rely on.
    GameObject* root = GameObject::Create(shelf.prefab.name() + "(Clone)", nullptr);
    root->SetActive(false);
    const bool built = shelf.prefab.Build(*root);
    building_ = false;
    detail::RecordMadeObjects(nullptr);
    world_.HoldNewObjects(nullptr);
    world_.random_ = std::move(random);
    if (!built || nested_ || probe->touched) {
        shelf.refused = true;
        Log::InfoF("Template '{0}' is built at its use: its builder {1}", shelf.prefab.path(),
                   !built ? "failed" : nested_ ? "makes other templates" : "draws random numbers");
        Discard(instance);
        return false;
    }
    shelf.held.push_back(std::move(instance));
    return true;
}

// Returns null during a build ahead, for an unknown template and for an empty shelf. The shelf is
// left one short, which EndOfFrame makes up.
GameObject* TemplateStock::Take(const Prefab& prefab) {
    if (building_) return nullptr;
    Shelf* shelf = Find(prefab);
    if (!shelf || shelf->held.empty()) return nullptr;
    Instance instance = std::move(shelf->held.back());
    shelf->held.pop_back();
    // numbered as if made now, in the order the builder made them
    for (const auto& life : instance.made)
        if (life->object) detail::Renumber(*life->object);
    // Read before the loop, which moves ownership to the world and leaves these pointers null.
    GameObject* root = instance.objects.front().get();
    for (auto& object : instance.objects) world_.AdmitHeld(std::move(object));
    return root;
}

// Looks at the back of the shelf, the same instance Take would hand out next. The stock keeps
// ownership.
const GameObject* TemplateStock::Peek(const Prefab& prefab) const {
    const Shelf* shelf = Find(prefab);
    return shelf && !shelf->held.empty() ? shelf->held.back().objects.front().get() : nullptr;
}

// Ownership passes to the world first, then destroying the root removes the instance there. A
// build that made no objects has nothing to discard.
void TemplateStock::Discard(Instance& instance) {
    if (instance.objects.empty()) return;
    GameObject* root = instance.objects.front().get();
    for (auto& object : instance.objects) world_.AdmitHeld(std::move(object));
    instance.objects.clear();
    // it never woke: no hook runs
    Object::DestroyImmediate(root);
}

void TemplateStock::Clear() {
    for (auto& shelf : shelves_)
        for (auto& instance : shelf.held) Discard(instance);
    shelves_.clear();
}

// The budget is shared by the shelves in order. With shelves short by 4 and 5, this frame builds 4
// and 2, and the next builds the remaining 3. A refused build costs nothing from the budget.
void TemplateStock::EndOfFrame() {
    int budget = kRebuildsPerFrame;
    for (auto& shelf : shelves_)
        while (budget > 0 && !shelf.refused && static_cast<int>(shelf.held.size()) < shelf.level) {
            if (!BuildOne(shelf)) break;
            --budget;
        }
}

// The levels go too, so a new scene has to ask for its stock again.
void TemplateStock::OnSceneLoaded(const Scene&) { Clear(); }

}  // namespace eng
