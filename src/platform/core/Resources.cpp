/*
 * Keeps templates by path, makes instances of them and finds asset files. LoadTemplate hands out a
 * copy of the registered Prefab, whose Instantiate calls lead to Make: it takes an instance from
 * the stock or builds one while inactive, then places, activates and announces it. File lookups go
 * through Index, which walks the assets folder on first use, after Refresh and when the folder's
 * path changes. Both sides fold paths before comparing, so letter case, slash direction and outer
 * slashes do not matter.
 */
#include "platform/core/Resources.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

#include "platform/core/DurableFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectCopy.h"
#include "platform/core/TemplateStock.h"
#include "platform/core/World.h"

namespace eng {

namespace {
constexpr std::size_t kMaxTextAssetBytes = 64u * 1024u * 1024u;

// Gives the form used as a key: "\UI\Menu.PNG" becomes "ui/menu.png".
std::string Fold(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        if (c == '\\') c = '/';
        // The cast is needed because tolower is undefined for a negative char, which bytes outside
        // ASCII can be.
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    while (!out.empty() && out.front() == '/') out.erase(out.begin());
    while (!out.empty() && out.back() == '/') out.pop_back();
    return out;
}

std::map<std::string, Prefab>& Templates() {
    // Made on the first call, so templates can be registered while other statics are still being
    // initialised.
    static std::map<std::string, Prefab> templates;
    return templates;
}

// The watchers of instantiations, each with the world it watches.
struct InstantiatedWatch {
    const World* world = nullptr;
    std::function<void(const std::string&)> callback;
};
std::map<int, InstantiatedWatch>& InstantiatedWatches() {
    static std::map<int, InstantiatedWatch> watches;
    return watches;
}

// folded relative path without extension -> files that carry it
struct AssetIndex {
    // The folder the index was built from, compared on every use to notice a change.
    std::filesystem::path root;
    std::multimap<std::string, std::filesystem::path> byStem;
    std::map<std::string, std::filesystem::path> byFullName;
    bool built = false;
};

AssetIndex& Index() {
    static AssetIndex index;
    const auto& root = World::Get().app().assetsPath;
    if (!index.built || index.root != root) {
        index = {};
        index.root = root;
        index.built = true;
        std::error_code ec;
        if (std::filesystem::is_directory(root, ec)) {
            // Errors end the walk instead of throwing; the files found until then stay in the
            // index.
            for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
                 !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
                if (!it->is_regular_file(ec)) continue;
                auto rel = std::filesystem::relative(it->path(), root, ec).generic_string();
                std::string folded = Fold(rel);
                // Of two files whose names fold alike the later one met stays here, while byStem
                // holds both.
                index.byFullName[folded] = it->path();
                auto dot = folded.rfind('.');
                auto slash = folded.rfind('/');
                // Only a dot after the last slash begins an extension: "v1.2/readme" is its own
                // stem, and "v1.2/readme.txt" has the stem "v1.2/readme".
                std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                                       ? folded.substr(0, dot)
                                       : folded;
                index.byStem.emplace(stem, it->path());
            }
        }
    }
    return index;
}
}  // namespace

// Copies of a template share one builder that cannot be changed. An empty builder leaves the
// pointer null.
Prefab::Prefab(std::string path, Builder builder, bool activeAtStart)
    : path_(std::move(path)),
      builder_(builder ? std::make_shared<const Builder>(std::move(builder)) : nullptr),
      activeAtStart_(activeAtStart) {}

std::string Prefab::name() const {
    auto slash = path_.find_last_of("/\\");
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

GameObject* Prefab::Instantiate(Transform* parent) const { return Make(nullptr, nullptr, parent); }

GameObject* Prefab::Instantiate(Vector3 position, Quaternion rotation, Transform* parent) const {
    return Make(&position, &rotation, parent);
}

// A null position or rotation means that the caller gave none, and the instance keeps the one it
// was built with. Returns null for an empty template or a failed build.
GameObject* Prefab::Make(const Vector3* position, const Quaternion* rotation, Transform* parent) const {
    if (!valid()) {
        Log::Error("An empty template cannot be instantiated");
        return nullptr;
    }
    // an instance built ahead is the same as one built now, unless it goes under a parent: a
    // builder may place its parts in the world, and the parent moves the world under it
    TemplateStock* stock = World::Get().FindSystem<TemplateStock>();
    GameObject* root = stock && !parent ? stock->Take(*this) : nullptr;
    if (!root) {
        if (stock) stock->NoteNestedBuild();
        root = GameObject::Create(name() + "(Clone)", parent);
        // built while inactive, so that Awake runs once the whole hierarchy is there
        root->SetActive(false);
        if (!Build(*root)) {
            // What the builder had added before it failed goes with the root, and no watcher hears
            // of it.
            Object::DestroyImmediate(root);
            return nullptr;
        }
    }
    // copies of the instance are made by the same builder
    detail::RememberBuilder(root, *builder_);
    // After the build, so that the requested pose wins over the builder's, and before activation,
    // so that Awake sees the final pose.
    if (position) root->transform()->SetPosition(*position);
    if (rotation) root->transform()->SetRotation(*rotation);
    // Otherwise the instance is returned inactive and the caller has to activate it.
    if (activeAtStart_) root->SetActive(true);
    if (!InstantiatedWatches().empty()) {
        const World* world = &World::Get();
        // a snapshot: a watcher may remove itself
        const auto watches = InstantiatedWatches();
        // Runs in the order the watchers were added. One that is removed by another during this
        // round is still called, since the copy holds it.
        for (const auto& [id, watch] : watches)
            if (watch.world == world && watch.callback) watch.callback(path_);
    }
    return root;
}

bool Prefab::Build(GameObject& root) const {
    try {
        (*builder_)(root);
        return true;
    } catch (const std::exception& e) {
        Log::ErrorF("Template '{0}' failed to build: {1}", path_, e.what());
        return false;
    }
}

void Resources::RegisterTemplate(const std::string& path, Prefab::Builder builder, bool activeAtStart) {
    // A path that folds to a key already present replaces that template; copies handed out earlier
    // keep the old builder. The Prefab stores the path as written, so its name keeps its letter
    // case.
    Templates()[Fold(path)] = Prefab(path, std::move(builder), activeAtStart);
}

std::vector<std::string> Resources::RegisteredTemplatePaths() {
    std::vector<std::string> paths;
    for (const auto& [key, prefab] : Templates()) paths.push_back(prefab.path());
    return paths;
}

int Resources::AddInstantiated(std::function<void(const std::string& path)> callback) {
    static int next = 0;
    // The watch is tied to the world current at this moment and stays silent for instances made in
    // another. Ids start at 1 and are not reused.
    InstantiatedWatches()[++next] = InstantiatedWatch{&World::Get(), std::move(callback)};
    return next;
}

void Resources::RemoveInstantiated(int id) { InstantiatedWatches().erase(id); }

Prefab Resources::LoadTemplate(const std::string& path) {
    auto it = Templates().find(Fold(path));
    // An unknown path gives an empty template, which tests false, and logs nothing here.
    if (it == Templates().end()) return {};
    return it->second;
}

GameObject* Resources::Instantiate(const std::string& path, Vector3 position, Quaternion rotation, Transform* parent) {
    Prefab prefab = LoadTemplate(path);
    if (!prefab) {
        Log::WarningF("No template at '{0}'", path);
        return nullptr;
    }
    return prefab.Instantiate(position, rotation, parent);
}

std::vector<Prefab> Resources::LoadAllTemplates(const std::string& folder) {
    std::string prefix = Fold(folder);
    // With the slash, "ui" matches "ui/menu" but not "uikit/menu". An empty folder leaves the
    // prefix empty and matches every template.
    if (!prefix.empty()) prefix += '/';
    std::vector<Prefab> out;
    for (const auto& [key, prefab] : Templates())
        if (key.compare(0, prefix.size(), prefix) == 0) out.push_back(prefab);
    return out;
}

std::optional<std::filesystem::path> Resources::FindFile(const std::string& path,
                                                         const std::vector<std::string>& extensions) {
    AssetIndex& index = Index();
    std::string folded = Fold(path);
    // Two dots in a row are refused wherever they stand, even within a name such as "a..b".
    if (folded.empty() || folded.find("..") != std::string::npos) return std::nullopt;
    // A path given with its extension is settled here, and `extensions` is not consulted.
    if (auto it = index.byFullName.find(folded); it != index.byFullName.end()) return it->second;
    auto [lo, hi] = index.byStem.equal_range(folded);
    if (lo == hi) return std::nullopt;
    // Files with the same stem keep the order in which the walk met them, so this is the first one
    // found.
    if (extensions.empty()) return lo->second;
    // Extensions form the outer loop, so their order is the priority: with menu.json and menu.txt
    // present, {".txt", ".json"} gives the text file.
    for (const auto& ext : extensions) {
        std::string want = Fold(ext);
        // "txt" and ".txt" mean the same; an empty string stays empty and matches a file without
        // an extension.
        if (!want.empty() && want[0] != '.') want = "." + want;
        for (auto it = lo; it != hi; ++it) {
            if (Fold(it->second.extension().string()) == want) return it->second;
        }
    }
    return std::nullopt;
}

bool Resources::Exists(const std::string& path) {
    return Templates().count(Fold(path)) > 0 || FindFile(path).has_value();
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto file = FindFile(path, {".txt", ".json", ".bytes", ".csv", ""});
    // When none of the listed extensions is there, any file with this stem will do.
    if (!file) file = FindFile(path);
    if (!file) return std::nullopt;
    auto read = ReadFileBounded(*file, kMaxTextAssetBytes);
    if (read.status != FileReadResult::Status::Ok) {
        Log::ErrorF("Asset {0} cannot be read", file->string());
        return std::nullopt;
    }
    // The bytes are taken as they are, with no change of encoding or line ends.
    return std::string(read.bytes.begin(), read.bytes.end());
}

std::vector<std::string> Resources::ListFiles(const std::string& folder) {
    std::string prefix = Fold(folder);
    if (!prefix.empty()) prefix += '/';
    std::vector<std::string> out;
    for (const auto& [stem, file] : Index().byStem)
        if (stem.compare(0, prefix.size(), prefix) == 0) out.push_back(stem);
    // unique drops only equal neighbours, which is enough because the multimap is sorted by stem:
    // menu.png and menu.txt give "menu" once.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Only marks the index; the new walk waits for the next lookup.
void Resources::Refresh() { Index().built = false; }

}  // namespace eng
