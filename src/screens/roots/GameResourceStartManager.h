#pragma once
// The loader of the objects that battles share: the interface root "ShareDontDestroyUIManager"
// and the templates under "DontDestroy/" that the scene lists, created one per frame before the
// first battle of a visit. Later runs only show them again.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class GameResourceStartManager final : public eng::Behaviour {
public:
    static GameResourceStartManager* instance;
    // Every persistent shared object made here or handed over by pages; never cleared.
    static std::vector<eng::Handle<eng::GameObject>> listOfDontDestroy;

    // Template names under "DontDestroy/", in creation order.
    std::vector<std::string> listOfPrefab;
    std::function<void()> onComplete;

    // A routine for the caller to start on one of its own components; `processBar` is unused.
    eng::Routine StartInitPrefab(const void* processBar, std::function<void()> complete);
    // Deactivate or activate every kept object that still exists.
    static void HideDontDestroy();
    static void ResumeDontDestroy();
    // Creates "DontDestroy/<pname>" under the shared root; a missing template creates nothing.
    void LoadPreab(eng::GameObject* shareUI, const std::string& pname);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Complete();
};
