/*
 * Passes a mode number from the "ChangeModeInt" message to the animator's "Mode" parameter, as an
 * integer or a float. A lock, released by a delayed call, limits how often this happens.
 */
#include "battle/enemies/Enemy62046.h"

#include <variant>

#include "battle/session/AnimatorHandler.h"
#include "platform/tween/Tween.h"

void Enemy62046::Awake() {
    if (!_animatorHandler) _animatorHandler = gameObject()->GetComponent<AnimatorHandler>();
    RegisterMessage("ChangeModeInt", [this](const eng::MessageArg& arg) {
        // A message carrying something other than an int is ignored.
        if (const int* mode = std::get_if<int>(&arg)) ChangeModeInt(*mode);
    });
}

void Enemy62046::ChangeModeInt(int mode) {
    // A request during the lock is dropped, not queued: after one at 2.00 seconds, another at 2.05
    // is lost.
    if (isChangeing) return;
    isChangeing = true;
    if (AnimatorHandler* handler = _animatorHandler.get()) {
        // an animator that counts its modes in whole numbers takes the mode as one
        eng::Animator* animator = handler->getAnimator();
        bool whole = false;
        if (animator)
            for (const auto& parameter : animator->parameters())
                whole = whole || (parameter.name == "Mode" && parameter.type == eng::AnimatorControllerParameterType::Int);
        if (whole && animator->enabled())
            animator->SetInteger("Mode", mode);
        else
            handler->SetAnimatorParameter("Mode", static_cast<float>(mode));
    }
    eng::Handle<Enemy62046> self = this;
    // bound to the enemy: the unlock goes with it
    eng::Tween::DelayedCall(gameObject(), kLockSeconds, [self] {
        if (self) self->isChangeing = false;
    });
}
