#pragma once
// The moves of every character: bone tracks for the clips of each animator state, made in code.
// Idle breathing, running with arms and legs, each weapon's swing with its wind-up held back
// until the blow lands on the clip's hit event, shots with recoil on the projectile's event,
// casting, roars, hits, falls that fade, rolls, jumps, the zombies' bites and the boomer's
// swell. Only the bones below the hips move: the object itself moves by root motion and the
// rules as before, and the events stay where they are.
#include <string>

namespace eng {
class AnimationClipData;
class AnimatorController;
}  // namespace eng

namespace looks {

// What kind of body plays the moves; it changes how they look, never when they happen.
struct MotionStyle {
    bool zombie = false;   // hunched, arms reaching; its shot is a spit
    bool boomer = false;   // swollen; its attack is the swell before the blast
    bool flyer = false;    // floats over the ground beating its wings
    bool heavy = false;    // brutes and bosses: broad, slow, big moves
    bool fadeOnDeath = true;
    bool pet = false;      // hops and pecks
    bool figure = false;   // a standing figure that waves and walks off
    bool gunInLeftHand = false;  // the hero holds a pistol in the left hand
};

// The move each state plays, by the state's name; an overlay layer's hit state flinches only the
// upper body. A state whose clip already carries tracks keeps them. Returns the number of states
// given tracks.
int AnimateController(eng::AnimatorController& controller, const MotionStyle& style);

// The bone tracks of the move named for a state (see above), added to `clip`; false for a state
// that has no move of its own (an overlay layer's empty rest).
bool AnimateClip(eng::AnimationClipData& clip, const std::string& stateName, bool overlayLayer,
                 const MotionStyle& style);

}  // namespace looks
