/*
 * Holds the registered sources as plain pointers, which each source adds and removes itself as it
 * is enabled and disabled, and feeds them the frame's unscaled time.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"

namespace eng {

AudioSystem::AudioSystem(World& world) : world_(world), mixer_(std::make_unique<NullAudioMixer>()) {}

void AudioSystem::SetMixer(std::unique_ptr<AudioMixer> mixer) {
    // A null argument falls back to the null mixer, so mixer() can always dereference.
    mixer_ = mixer ? std::move(mixer) : std::make_unique<NullAudioMixer>();
}

void AudioSystem::Add(AudioSource* s) {
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::Remove(AudioSource* s) { std::erase(sources_, s); }

void AudioSystem::Update() {
    const float dt = world_.time().unscaledDeltaTime;
    // Walks a copy, so an Add or Remove during the pass cannot invalidate the iteration.
    for (AudioSource* s : std::vector<AudioSource*>(sources_)) s->Advance(dt);
}

}  // namespace eng
