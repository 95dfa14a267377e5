/*
 * Holds one process-wide registry of named font faces and the list of fallback faces, guarded by a
 * single mutex. Each call locks it and passes values in or out by copy or move, so no caller keeps
 * a reference into the registry.
 */
#include "platform/text/FontFace.h"

#include <map>
#include <mutex>

#include "platform/core/StaticReset.h"

namespace eng {

namespace {
struct Registry {
    std::mutex mutex;
    std::map<std::string, FontFace> faces;
    std::vector<FontFace> fallbacks;
    unsigned generation = 0;
};

Registry& Faces() {
    static Registry registry;
    static const bool registered = StaticReset::Add([] {
        std::lock_guard lock(registry.mutex);
        registry.faces.clear();
        // The counter goes up rather than back to zero, so a generation remembered from before the
        // reset no longer matches.
        if (!registry.fallbacks.empty()) ++registry.generation;
        registry.fallbacks.clear();
    });
    (void)registered;
    return registry;
}
}  // namespace

void RegisterFont(const std::string& name, FontFace face) {
    auto& registry = Faces();
    std::lock_guard lock(registry.mutex);
    // Registering a name again replaces its face.
    registry.faces[name] = std::move(face);
}

std::optional<FontFace> RegisteredFont(const std::string& name) {
    auto& registry = Faces();
    std::lock_guard lock(registry.mutex);
    auto it = registry.faces.find(name);
    if (it == registry.faces.end()) return std::nullopt;
    return it->second;
}

void SetFallbackFaces(std::vector<FontFace> faces) {
    auto& registry = Faces();
    std::lock_guard lock(registry.mutex);
    // An equal list leaves the generation alone, so nothing is rebuilt for it; the same faces in
    // another order count as a change.
    if (faces == registry.fallbacks) return;
    registry.fallbacks = std::move(faces);
    ++registry.generation;
}

std::vector<FontFace> FallbackFaces() {
    auto& registry = Faces();
    std::lock_guard lock(registry.mutex);
    return registry.fallbacks;
}

unsigned FallbackGeneration() {
    auto& registry = Faces();
    std::lock_guard lock(registry.mutex);
    return registry.generation;
}

}  // namespace eng
