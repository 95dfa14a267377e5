#pragma once
// What the mini-boss and boss controllers add to their families' animators at run time.
class AnimatorHandler;

namespace boss_animator_states {

// The reset state ends every move and hands back to "Idle" when its short clip has played. When
// the blend into it outlasts the clip, its way out is never taken and every later move waits
// for good; an animator found standing in a played-out reset state is sent to "Idle" instead.
// True when it was.
bool LeaveSpentResetState(AnimatorHandler* handler);

}  // namespace boss_animator_states
