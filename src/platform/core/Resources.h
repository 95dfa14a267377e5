#pragma once
// Resources by path: object templates (builder functions registered by path) and files
// under the assets folder. Lookups fold case, since the game's paths differ in case.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

class GameObject;
class Transform;

// An object template: instantiating it runs the builder on a fresh inactive root, then
// activates the root (unless the template starts inactive), so that Awake sees the whole
// hierarchy.
class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;
    Prefab() = default;
    Prefab(std::string path, Builder builder, bool activeAtStart = true);
    bool valid() const { return builder_ && *builder_; }
    explicit operator bool() const { return valid(); }
    const std::string& path() const { return path_; }
    // The last part of the path: the name instances are given (with "(Clone)").
    std::string name() const;

    GameObject* Instantiate(Transform* parent = nullptr) const;
    GameObject* Instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr) const;
    // The same template: copies of one registration, whatever their paths say.
    bool SameAs(const Prefab& other) const { return builder_ == other.builder_; }
    // Runs the builder on `root`, which is inactive; false (and logged) when it threw.
    bool Build(GameObject& root) const;

private:
    friend class TemplateStock;
    GameObject* Make(const Vector3* position, const Quaternion* rotation, Transform* parent) const;
    std::string path_;
    std::shared_ptr<const Builder> builder_;
    bool activeAtStart_ = true;
};

class Resources {
public:
    // Process-wide registry of templates, by path.
    static void RegisterTemplate(const std::string& path, Prefab::Builder builder, bool activeAtStart = true);
    // An invalid prefab when nothing is registered under the path (case folded).
    static Prefab LoadTemplate(const std::string& path);
    static GameObject* Instantiate(const std::string& path, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);
    // All templates whose path lies under `folder`.
    static std::vector<Prefab> LoadAllTemplates(const std::string& folder);
    // The path of every template registered so far, as registered, in folded order.
    static std::vector<std::string> RegisteredTemplatePaths();
    // Called with the path of each template instantiated while the world that was current at the
    // call is current; returns an id for RemoveInstantiated.
    static int AddInstantiated(std::function<void(const std::string& path)> callback);
    static void RemoveInstantiated(int id);

    // Files under the assets folder. `path` is relative and may omit the extension.
    static bool Exists(const std::string& path);
    static std::optional<std::filesystem::path> FindFile(const std::string& path,
                                                         const std::vector<std::string>& extensions = {});
    // The text of a text asset (.txt, .json, .bytes, .csv or none), or nothing.
    static std::optional<std::string> LoadText(const std::string& path);
    // Relative paths (without extension) of the files under `folder`, sorted.
    static std::vector<std::string> ListFiles(const std::string& folder);
    // Forgets the file index (after files were added under the assets folder).
    static void Refresh();
};

}  // namespace eng
