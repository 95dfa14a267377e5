/*
 * Copies an object along a straight line when enabled, then removes itself if told to.
 */
#include "battle/effects/SuperOnEnableClone.h"

#include "platform/core/ObjectCopy.h"

void SuperOnEnableClone::OnEnable() {
    if (laying_ == 0 && cloneObject) {
        ++laying_;
        originalXYZ = cloneObject->transform()->localPosition();
        // The bound is inclusive: cloneTimes 3 makes four copies, the first at the original's own
        // position.
        for (int i = 0; i <= cloneTimes; ++i) {
            eng::GameObject* copy = eng::CopyObject(cloneObject.get());
            copy->transform()->SetLocalPosition(originalXYZ + distance * static_cast<float>(i));
        }
        --laying_;
    }
    // the row is laid on the first enable only
    if (destroyMe) eng::Object::Destroy(this);
}
