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

void AnimationSystem::Add(Animator& animator) {
    if (animator.systemSlot_ >= 0) return;
    animator.systemSlot_ = static_cast<int>(animators_.size());
    animators_.push_back(&animator);
    ++animatorCount_;
}

void AnimationSystem::Remove(Animator& animator) {
    int slot = animator.systemSlot_;
    if (slot < 0 || slot >= static_cast<int>(animators_.size()) || animators_[slot] != &animator) return;
    animators_[slot] = nullptr;
    animator.systemSlot_ = -1;
    --animatorCount_;
    if (!stepping_) Compact(animators_);
}

void AnimationSystem::Add(Animation& player) {
    if (player.systemSlot_ >= 0) return;
    player.systemSlot_ = static_cast<int>(players_.size());
    players_.push_back(&player);
    ++playerCount_;
}

void AnimationSystem::Remove(Animation& player) {
    int slot = player.systemSlot_;
    if (slot < 0 || slot >= static_cast<int>(players_.size()) || players_[slot] != &player) return;
    players_[slot] = nullptr;
    player.systemSlot_ = -1;
    --playerCount_;
    if (!stepping_) Compact(players_);
}

}  // namespace eng
