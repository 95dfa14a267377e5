/*
 * Raises one wooden box at a time: the template is placed as a child of the point, below the
 * floor, and a tween lifts it. The crate gets a link back to its point, and its solid collider
 * stays off until the tween ends.
 */
#include "battle/combat/QV_HitBox_BoxData.h"

#include "battle/combat/TrapTemplates.h"
#include "battle/combat/Traps.h"
#include "platform/tween/Tween.h"

void QV_HitBox_BoxData::CreateBox() {
    if (haveBox) return;
    trap_templates::RegisterTemplates();
    eng::Prefab made = eng::Resources::LoadTemplate(kBoxTemplate);
    if (!made) {
        eng::Log::ErrorF("The box point {0} has no box template {1}", gameObject()->name(), kBoxTemplate);
        return;
    }
    eng::GameObject* root = made.Instantiate(transform());
    root->transform()->SetLocalPosition({0, kRiseFrom, 0});
    root->transform()->SetLocalScale({1, 1, 1});
    TrapWoodBox* crate = root->transform()->childCount() > 0
                             ? root->transform()->GetChild(0)->GetComponent<TrapWoodBox>()
                             : nullptr;
    if (crate) {
        crate->myHitBoxData = this;
        if (crate->solidCollider) crate->solidCollider->set_enabled(false);
    }
    box_ = crate;
    // The callback runs a second later, when the crate may already be gone, so it holds a handle
    // it can test, not the raw pointer.
    eng::Handle<TrapWoodBox> held = crate;
    // solid only once it is up, so that nothing is caught in a box still rising
    eng::Tween::LocalMoveY(root->transform(), 0.0f, kRiseSeconds).SetLink(root).OnComplete([held] {
        if (held && held->solidCollider) held->solidCollider->set_enabled(true);
    });
    haveBox = true;
}

TrapWoodBox* QV_HitBox_BoxData::box() const { return box_.get(); }
