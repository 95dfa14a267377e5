#pragma once
// Sounds that scenes and animations play without code of their own: a loader whose operations
// animation events call by name, and an animation-state behaviour that switches its source.
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"

class SoundLoader final : public eng::Behaviour {
public:
    struct ClipRequest {
        std::string name;
        float volume = 1.0f;
    };
    // "name" or "name=volume"; empty when nothing should play (an empty string, a volume that
    // is not a finite number).
    static std::optional<ClipRequest> ParseRequest(const std::string& text);

    bool DoOnly_2DPlaySound = false;
    std::vector<std::string> filePath;
    std::string _path = "OrlenSound/";
    eng::Handle<eng::AudioSource> audio;  // switched by BehaviourSoundLoader

    // Animation-event receivers; the names are the ones the animation clips call.
    void ______________2DPlaySoundWithPath(const std::string& request);
    void ______________PlaySoundWithPath(const std::string& request);
    void ______________PlaySoundByPath(const std::string& request);
    void ______________2DPlaySound(const std::string& request);
    void ______________PlaySound(const std::string& request);
    void __PlaySound(const std::string& name);
    void _____PlayHitSound();
    void BackgroundMusic(const std::string& track);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void PlayOnePick();
};

// On an animation state: keeps its object's SoundLoader source enabled while the state runs.
class BehaviourSoundLoader final : public eng::StateMachineBehaviour {
public:
    eng::Handle<eng::AudioSource> _audioScoure;
    eng::Handle<SoundLoader> _soundLoader;

    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& stateInfo, int layerIndex) override;

private:
    void Find(eng::Animator& animator);
};

// On an animation state: one sound as the state is entered.
class BehaviourPlaySound final : public eng::StateMachineBehaviour {
public:
    std::string soundName;
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& stateInfo, int layerIndex) override;
};
