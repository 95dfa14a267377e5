#pragma once
// Template instances built ahead of their use. A room that will fire volleys keeps a stock of its
// bullets and their effects, so that the frame a volley leaves in does not run the builders.
//
// An instance waiting in the stock is outside the world: no list, search or system sees it, it
// draws no random number, and it takes its instance ids when it is taken, so that a taken
// instance is in every way the one the template would have made at that moment. A template
// whose builder draws a random number or instantiates another template is never stocked: it is
// built at its use, as always. Instances placed under a parent are always built at their use.
#include <memory>
#include <vector>

#include "platform/core/Resources.h"
#include "platform/core/World.h"

namespace eng {

class TemplateStock : public WorldSystem {
public:
    // Taken instances are built back a few a frame, so that a volley taken at once is not
    // rebuilt at once.
    static constexpr int kRebuildsPerFrame = 6;

    explicit TemplateStock(World& world) : world_(world) {}
    ~TemplateStock() override;

    // Keeps `count` instances of the template in the current world's stock from now on
    // (the larger of this and any earlier count), building the missing ones now.
    static void Warm(const Prefab& prefab, int count);

    void Keep(const Prefab& prefab, int count);
    int held(const Prefab& prefab) const;
    // Whether the template was found unfit for building ahead.
    bool refused(const Prefab& prefab) const;
    // A held instance brought into the world, still inactive, or null when none is held.
    GameObject* Take(const Prefab& prefab);
    // A held instance, to read what it is made of (the templates it names), or null.
    const GameObject* Peek(const Prefab& prefab) const;
    // Everything held joins the world and is destroyed there; the counts to keep are forgotten.
    void Clear();
    // Called as a template is built at its use: inside a build ahead, that build is refused.
    void NoteNestedBuild() {
        if (building_) nested_ = true;
    }

    void EndOfFrame() override;
    void OnSceneLoaded(const Scene& scene) override;

private:
    struct Instance {
        std::vector<std::unique_ptr<GameObject>> objects;       // in the order made; the root first
        std::vector<std::shared_ptr<detail::Life>> made;        // every object and component, in order
    };
    struct Shelf {
        Prefab prefab;
        int level = 0;
        bool refused = false;
        std::vector<Instance> held;
    };
    Shelf* Find(const Prefab& prefab);
    const Shelf* Find(const Prefab& prefab) const;
    bool BuildOne(Shelf& shelf);
    void Discard(Instance& instance);

    World& world_;
    std::vector<Shelf> shelves_;  // a room stocks a handful of templates
    bool building_ = false;
    bool nested_ = false;
};

}  // namespace eng
