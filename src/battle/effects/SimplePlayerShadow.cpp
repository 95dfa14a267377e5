/*
 * Passes static calls on to the current instance, doing nothing while none exists.
 */
#include "battle/effects/SimplePlayerShadow.h"

void SimplePlayerShadow::SetSimpleShadow(bool on) {
    if (instance) instance->InternalSimpleShadow(on);
}

void SimplePlayerShadow::InternalSimpleShadow(bool on) {
    if (shadowObject) shadowObject->SetActive(on);
}
