/*
 * Finds and caches a weapon's hit node, and switches two-form weapons between their box sizes and
 * animator states.
 */
#include "battle/combat/WeaponHandler.h"

#include "battle/combat/DetectorNode.h"
#include "platform/anim/Animator.h"

DetectorNode* WeaponHandler::detectorNode() {
    if (!_detectorNode) _detectorNode = gameObject()->GetComponent<DetectorNode>();
    return _detectorNode.get();
}

void WeaponHandler::SetWeaponTransformStage(bool transformed) {
    // Without an animator the weapon has a single form, so its box keeps its size.
    if (!transformAnimator) return;
    if (DetectorNode* node = detectorNode()) {
        if (auto* box = dynamic_cast<eng::BoxCollider*>(node->myCollider()))
            box->set_size(transformed ? colliderSizeB : colliderSizeA);
    }
    transformAnimator->SetBool("IsTransform", transformed);
}
