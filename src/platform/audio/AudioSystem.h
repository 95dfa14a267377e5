#pragma once
// The audio module: advances every source in real time and owns the mixer.
#include <memory>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/core/World.h"

namespace eng {

class AudioSource;

class AudioSystem final : public WorldSystem {
public:
    explicit AudioSystem(World& world);
    void Update() override;

    // The null mixer unless a host sets another.
    void SetMixer(std::unique_ptr<AudioMixer> mixer);
    AudioMixer& mixer() { return *mixer_; }

    void Add(AudioSource* s);
    void Remove(AudioSource* s);
    const std::vector<AudioSource*>& sources() const { return sources_; }

private:
    World& world_;
    std::unique_ptr<AudioMixer> mixer_;
    std::vector<AudioSource*> sources_;
};

}  // namespace eng
