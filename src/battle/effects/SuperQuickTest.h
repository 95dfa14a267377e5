#pragma once
// The showcase of the test scene: cycles through lists of object templates, one position every
// 0.3 s, showing entry i of each list in its own display folder.
#include <vector>

#include "platform/Engine.h"

namespace eng {
class Text;
}

class SuperQuickTest final : public eng::Behaviour {
public:
    static constexpr float kStepSeconds = 0.3f;

    eng::GameObject* parentFolder = nullptr;
    eng::GameObject* parentFolderB = nullptr;
    eng::GameObject* parentFolderC = nullptr;
    std::vector<eng::Prefab> prefab;
    std::vector<eng::Prefab> prefabB;
    std::vector<eng::Prefab> prefabC;
    int num = 0;
    eng::Text* version = nullptr;
    eng::Text* versionB = nullptr;

protected:
    void Start() override;
    void OnEnable() override;

private:
    void Step(int generation);
    // Each enable starts one chain of steps; a chain of an earlier enable stops.
    int generation_ = 0;
};
