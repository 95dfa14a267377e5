#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"

namespace eng {

AnimationSystem::AnimationSystem(World& world) : world_(world) {}

template <class T>
void AnimationSystem::Compact(std::vector<T*>& list) {
    size_t kept = 0;
    for (T* item : list) {
        if (!item) continue;
        item->systemSlot_ = static_cast<int>(kept);
        list[kept++] = item;
    }
    list.resize(kept);
}

void AnimationSystem::Update() {
    const TimeState& time = world_.time();
    stepping_ = true;
    // by index, with the count taken first: components enabled during the step wait for the
    // next frame, and those disabled leave an empty slot
    size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* animator = animators_[i];
        if (!animator) continue;
        bool unscaled = animator->updateMode() == AnimatorUpdateMode::UnscaledTime;
        animator->Step(unscaled ? time.unscaledDeltaTime : time.deltaTime);
    }
    count = players_.size();
    for (size_t i = 0; i < count; ++i) {
        if (Animation* player = players_[i]) player->Step(time.deltaTime);
    }
    stepping_ = false;
    Compact(animators_);
    Compact(players_);
}

void AnimationSystem::Render() {
    // The rules see the rest pose; the drawn one is for the frame's drawing, and for a routine
    // resumed at the end of the frame, which runs while the bones are posed. A world that draws
    // into nothing with no such routine shows the pose to nobody: only the fade is kept.
    const bool seen = !world_.drawsIntoNothing() || world_.RoutineWaitsForEndOfFrame();
    for (Animator* animator : animators_)
        if (animator) animator->Pose(seen);
}

void AnimationSystem::EndOfFrame() {
    for (Animator* animator : animators_)
        if (animator) animator->RestorePose();
}

template <class T>
void AnimationSystem::Join(std::vector<T*>& list, T& item, int& count) {
    if (item.systemSlot_ >= 0) return;
    item.systemSlot_ = static_cast<int>(list.size());
    list.push_back(&item);
    ++count;
}

template <class T>
void AnimationSystem::Leave(std::vector<T*>& list, T& item, int& count) {
    int slot = item.systemSlot_;
    if (slot < 0 || slot >= static_cast<int>(list.size()) || list[slot] != &item) return;
    list[slot] = nullptr;
    item.systemSlot_ = -1;
    --count;
    if (!stepping_) Compact(list);
}

void AnimationSystem::Add(Animator& animator) { Join(animators_, animator, animatorCount_); }
void AnimationSystem::Remove(Animator& animator) { Leave(animators_, animator, animatorCount_); }
void AnimationSystem::Add(Animation& player) { Join(players_, player, playerCount_); }
void AnimationSystem::Remove(Animation& player) { Leave(players_, player, playerCount_); }

}  // namespace eng
