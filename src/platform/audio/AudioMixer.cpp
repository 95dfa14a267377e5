#include "platform/audio/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace eng {

namespace {
constexpr int kChannels = 32;

// The sound libraries under SDL (ALSA, JACK) print their own complaints to the standard error
// while a device is looked for: nine lines when there is none. What they print while the device
// opens is kept out of the console and goes to the log file instead, where the one line that
// counts (a device or none) is the game's own.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        capture_ = std::tmpfile();
        saved_ = capture_ ? ::dup(STDERR_FILENO) : -1;
        if (saved_ >= 0 && ::dup2(::fileno(capture_), STDERR_FILENO) < 0) {
            ::close(saved_);
            saved_ = -1;
        }
    }
    ~QuietStderr() { Restore(); }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

    // Puts the standard error back and sends what was printed meanwhile to the log file.
    void Restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            saved_ = -1;
        }
        if (!capture_) return;
        std::rewind(capture_);
        char line[512];
        while (std::fgets(line, sizeof line, capture_)) {
            std::string text(line);
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            if (!text.empty()) Log::Debug("Sound library: " + text);
        }
        std::fclose(capture_);
        capture_ = nullptr;
    }

private:
    std::FILE* capture_ = nullptr;
    int saved_ = -1;
};
}  // namespace

int NullAudioMixer::Play(AudioClip& clip, float volume, float, bool loop) {
    int voice = next_++;
    Record({"play", clip.name(), voice, volume, loop});
    return voice;
}

void NullAudioMixer::Record(Event event) {
    events_.push_back(std::move(event));
    if (events_.size() > kKeptEvents) events_.pop_front();
}

SdlAudioMixer::SdlAudioMixer() {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        const std::string why = SDL_GetError();
        quiet.Restore();
        // a machine without sound is no fault of the game's: one line says so
        Log::InfoF("No sound device ({0}); the game plays silent", why);
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        const std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        quiet.Restore();
        Log::InfoF("No sound device ({0}); the game plays silent", why);
        return;
    }
    quiet.Restore();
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
