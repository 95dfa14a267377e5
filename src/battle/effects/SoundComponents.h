#pragma once
// Small components through which scenes and object templates make sound at one fixed moment
// (enabled, started), all through the sound manager so that its switches apply.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

// A one-shot each time its object is enabled.
class SuperAddSound final : public eng::Behaviour {
public:
    std::string _path;
    float volume = 1.0f;

protected:
    void OnEnable() override;
};

// Plays its sounds silently once, so that each clip is loaded before it is needed.
class SuperSoundPreload final : public eng::Behaviour {
public:
    std::vector<std::string> soundHere;

protected:
    void Start() override;
};

// Switches the music each time its object is enabled.
class SelfBGMChanger final : public eng::Behaviour {
public:
    std::string BGM_Path;

protected:
    void OnEnable() override;
};

// Starts a source a moment after its object is enabled.
class SoundPlug final : public eng::Behaviour {
public:
    eng::Handle<eng::AudioSource> src;
    float delayTime = 0.0f;

protected:
    void OnEnable() override;
};

// Gives its object's source a random clip at a slightly random pitch.
class RandomSFX final : public eng::Behaviour {
public:
    std::vector<std::shared_ptr<eng::AudioClip>> clips;
    eng::AudioSource* asource = nullptr;

protected:
    void Start() override;
};

// A register of named sources that lives with its scene object.
class SoundGlobalRegister final : public eng::Behaviour {
public:
    static SoundGlobalRegister* instance;
    std::map<std::string, eng::Handle<eng::AudioSource>> GlobalSoundRegister;

protected:
    void Awake() override;
    void OnDestroy() override;
};

// Enters its source in the register under its key; the first source of a key stays.
class SoundGlobalSource final : public eng::Behaviour {
public:
    std::string keyId;
    eng::Handle<eng::AudioSource> linkedSource;

protected:
    void Start() override;
};
