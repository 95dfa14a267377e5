#include "platform/audio/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace eng {

namespace {
constexpr int kChannels = 32;
}

int NullAudioMixer::Play(AudioClip& clip, float volume, float, bool loop) {
    int voice = next_++;
    events_.push_back({"play", clip.name(), voice, volume, loop});
    return voice;
}

SdlAudioMixer::SdlAudioMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::WarningF("No sound device: {0}; the game plays silent", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::WarningF("The sound device did not open: {0}; the game plays silent", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    voiceOfChannel_.assign(kChannels, 0);
    ok_ = true;
}

SdlAudioMixer::~SdlAudioMixer() {
    if (!ok_) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioMixer::Channel(int voice) const {
    for (size_t c = 0; c < voiceOfChannel_.size(); ++c)
        if (voiceOfChannel_[c] == voice && Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
    return -1;
}

int SdlAudioMixer::Play(AudioClip& clip, float volume, float, bool loop) {
    // pitch is not changed by SDL2_mixer; the clip plays at its own speed
    if (!ok_ || clip.isSilence()) return 0;
    if (!clip.mixerData) {
        Mix_Chunk* chunk = Mix_LoadWAV(clip.file().string().c_str());
        if (!chunk) {
            Log::ErrorF("Cannot decode the sound clip {0}: {1}", clip.file().string(), Mix_GetError());
            clip.mixerData = std::shared_ptr<void>(static_cast<void*>(nullptr), [](void*) {});
            return 0;
        }
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &channels);
        const int bytes = SDL_AUDIO_BITSIZE(format) / 8;
        if (freq > 0 && channels > 0 && bytes > 0)
            clip.SetDecodedLength(static_cast<float>(chunk->alen) / (static_cast<float>(freq) * channels * bytes));
        clip.mixerData = std::shared_ptr<void>(chunk, [](void* c) {
            if (Mix_QuerySpec(nullptr, nullptr, nullptr)) Mix_FreeChunk(static_cast<Mix_Chunk*>(c));
        });
    }
    auto* chunk = static_cast<Mix_Chunk*>(clip.mixerData.get());
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(voiceOfChannel_.size())) return 0;
    Mix_Volume(channel, static_cast<int>(Mathf::Clamp01(volume) * MIX_MAX_VOLUME));
    int voice = next_++;
    voiceOfChannel_[static_cast<size_t>(channel)] = voice;
    return voice;
}

void SdlAudioMixer::Stop(int voice) {
    if (int c = Channel(voice); c >= 0) Mix_HaltChannel(c);
}

void SdlAudioMixer::SetPaused(int voice, bool paused) {
    if (int c = Channel(voice); c >= 0) paused ? Mix_Pause(c) : Mix_Resume(c);
}

void SdlAudioMixer::SetVolume(int voice, float volume) {
    if (int c = Channel(voice); c >= 0) Mix_Volume(c, static_cast<int>(Mathf::Clamp01(volume) * MIX_MAX_VOLUME));
}

}  // namespace eng
