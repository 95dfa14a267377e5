/*
 * Turns the "DisableProjectile" message into a call on the steering handler found through the
 * parents, if there is one.
 */
#include "battle/BodyNode.h"

#include "battle/CharacterJoystickHandler.h"
#include "platform/core/GameObject.h"

void BodyNode::DisableProjectile() {
    auto* steering = gameObject()->GetComponentInParent<CharacterJoystickHandler>();
    if (steering) steering->SetCannotMoveTrue();
}

void BodyNode::Awake() {
    RegisterMessage("DisableProjectile", [this](const eng::MessageArg&) { DisableProjectile(); });
}
