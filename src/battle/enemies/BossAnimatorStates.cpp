/*
 * Sends an animator on layer 0 back to "Idle" once its non-looping reset clip has played through
 * with no transition running.
 */
#include "battle/enemies/BossAnimatorStates.h"

#include "battle/session/AnimatorHandler.h"
#include "battle/enemies/EnemyAnimators.h"

namespace boss_animator_states {

bool LeaveSpentResetState(AnimatorHandler* handler) {
    eng::Animator* animator = handler ? handler->getAnimator() : nullptr;
    if (!animator || !animator->enabled() || animator->layerCount() == 0 || animator->IsInTransition(0)) return false;
    if (!animator->IsCurrentState(0, enemy_animators::kResetState)) return false;
    eng::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // normalizedTime counts plays, so 0.6 is still mid-clip and 1.0 its end; a looping state
    // passes 1.0 without being finished.
    if (info.loop || info.normalizedTime < 1.0f) return false;
    handler->Play("Idle");
    return true;
}

}  // namespace boss_animator_states
