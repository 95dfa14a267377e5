/*
 * Cycles prefabs through three folders on a repeating timer. Each Step shows the entry at num from
 * the three lists, moves num on and schedules the next Step.
 */
#include "battle/effects/SuperQuickTest.h"

#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace {

void ShowIn(eng::GameObject* folder, const std::vector<eng::Prefab>& list, int index) {
    if (!folder || index < 0 || index >= static_cast<int>(list.size()) || !list[index]) return;
    eng::Transform* parent = folder->transform();
    for (int i = parent->childCount() - 1; i >= 0; --i) eng::Object::Destroy(parent->GetChild(i)->gameObject());
    eng::GameObject* copy = list[index].Instantiate();
    copy->transform()->SetParent(parent, true);
}

}  // namespace

void SuperQuickTest::Start() {
    if (version) version->SetText(eng::Application::version());
    if (versionB) versionB->SetText(eng::Application::version());
}

void SuperQuickTest::OnEnable() {
    num = 0;
    // A new generation number ends the chain left from an earlier enable, so two chains never
    // advance num together.
    Step(++generation_);
}

void SuperQuickTest::Step(int generation) {
    ShowIn(parentFolder, prefab, num);
    ShowIn(parentFolderB, prefabB, num);
    ShowIn(parentFolderC, prefabC, num);
    // The first list alone sets the cycle: three prefabs give 0, 1, 2, 0. A shorter second or
    // third list keeps its last copy meanwhile, because ShowIn returns before clearing the folder.
    num = num >= static_cast<int>(prefab.size()) - 1 ? 0 : num + 1;
    // The scheduler's call is not tied to this object, so it checks that the showcase still
    // exists before stepping again.
    eng::Handle<SuperQuickTest> self = this;
    eng::Tween::DelayedCall(kStepSeconds, [self, generation] {
        if (self && self->generation_ == generation) self->Step(generation);
    });
}
