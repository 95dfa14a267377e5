#pragma once
// Steps every enabled animator and legacy clip player once per frame, in the systems' Update
// phase (after the behaviours' Update, routines and delayed calls; before LateUpdate), and poses
// their bones for the frame's drawing.
#include <vector>

#include "platform/core/World.h"

namespace eng {

class Animator;
class Animation;

class AnimationSystem final : public WorldSystem {
public:
    explicit AnimationSystem(World& world);
    // after the tweens (0): a tween that moves a body is seen by this frame's root motion
    int Order() const override { return 10; }
    void Update() override;
    // The drawn pose: every animator poses its bones before the frame is drawn (the renderer
    // runs later in the same phase) and puts them back at the end of the frame. A world that
    // draws into nothing leaves the bones be while nothing could see them.
    void Render() override;
    void EndOfFrame() override;

    int animatorCount() const { return animatorCount_; }
    int playerCount() const { return playerCount_; }

private:
    friend class Animator;
    friend class Animation;
    // Components join while enabled; a slot left empty is reused after the frame's step.
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(Animation& player);
    void Remove(Animation& player);
    template <class T>
    void Join(std::vector<T*>& list, T& item, int& count);
    template <class T>
    void Leave(std::vector<T*>& list, T& item, int& count);
    template <class T>
    static void Compact(std::vector<T*>& list);

    World& world_;
    std::vector<Animator*> animators_;
    std::vector<Animation*> players_;
    int animatorCount_ = 0;
    int playerCount_ = 0;
    bool stepping_ = false;
};

}  // namespace eng
