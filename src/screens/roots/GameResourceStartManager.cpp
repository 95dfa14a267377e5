/*
 * Creates the shared objects over several frames and reports the end through a callback.
 * StartInitPrefab() looks at the static list first: if it has entries they are only switched on,
 * otherwise the root is made and LoadPreab() runs for each listed name. The list outlives this
 * component, so its handles are tested before use.
 */
#include "screens/roots/GameResourceStartManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/StaticReset.h"
#include "data/profile/Debug.h"

GameResourceStartManager* GameResourceStartManager::instance = nullptr;
std::vector<eng::Handle<eng::GameObject>> GameResourceStartManager::listOfDontDestroy;

namespace {

// The list has to be emptied along with the pointer: a leftover entry, even a dead handle, would
// send the next StartInitPrefab() down the resume path and nothing would be created.
const bool kReset = eng::StaticReset::Add([] {
    GameResourceStartManager::instance = nullptr;
    GameResourceStartManager::listOfDontDestroy.clear();
});

constexpr const char* kSharedRoot = "ShareDontDestroyUIManager";
constexpr float kPlayerGroupDrop = 100.0f;

void SetAllActive(bool active) {
    for (auto& kept : GameResourceStartManager::listOfDontDestroy) {
        if (kept) kept->SetActive(active);
    }
}

}  // namespace

void GameResourceStartManager::Awake() { instance = this; }

void GameResourceStartManager::OnDestroy() {
    // Another component may have taken the pointer in its Awake(), so only the current holder
    // clears it.
    if (instance == this) instance = nullptr;
}

void GameResourceStartManager::HideDontDestroy() { SetAllActive(false); }
void GameResourceStartManager::ResumeDontDestroy() { SetAllActive(true); }

void GameResourceStartManager::Complete() {
    if (!onComplete) return;
    // Moved out and cleared before the call, so the callback runs once and may start another run
    // without its new callback being wiped.
    auto complete = std::move(onComplete);
    onComplete = nullptr;
    complete();
}

eng::Routine GameResourceStartManager::StartInitPrefab(const void* processBar, std::function<void()> complete) {
    (void)processBar;
    onComplete = std::move(complete);
    if (!listOfDontDestroy.empty()) {
        ResumeDontDestroy();
        Complete();
        co_return;
    }
    eng::GameObject* shareUI = nullptr;
    if (eng::Prefab root = eng::Resources::LoadTemplate(kSharedRoot)) {
        shareUI = root.Instantiate();
        eng::Object::DontDestroyOnLoad(shareUI);
        listOfDontDestroy.emplace_back(shareUI);
    } else {
        Debug::LogErrorFormat("The shared interface root '{0}' has no template", kSharedRoot);
    }
    // A handle, because the root may be destroyed while the routine waits between frames; later
    // objects are then created without a parent.
    eng::Handle<eng::GameObject> root = shareUI;
    co_await eng::NextFrame();
    for (const std::string& name : listOfPrefab) {
        LoadPreab(root ? root.get() : nullptr, name);
        co_await eng::NextFrame();
    }
    Complete();
}

void GameResourceStartManager::LoadPreab(eng::GameObject* shareUI, const std::string& pname) {
    eng::Prefab prefab = eng::Resources::LoadTemplate("DontDestroy/" + pname);
    if (!prefab) {
        Debug::LogWarningFormat("No shared object template 'DontDestroy/{0}'; it is skipped", pname);
        return;
    }
    eng::GameObject* made = prefab.Instantiate(shareUI ? shareUI->transform() : nullptr);
    if (pname == "Player_Group") {
        eng::Vector3 position = made->transform()->position();
        // Works on the world position after parenting: a y of 20 becomes -80.
        position.y -= kPlayerGroupDrop;
        made->transform()->SetPosition(position);
    }
    listOfDontDestroy.emplace_back(made);
}
