/*
 * Turns sound paths into shared AudioClip objects, keeping one per folded path. Load consults the
 * cache first, then searches for the file and measures it if it is a WAV. Missing and unreadable
 * sounds are cached too, as silent clips, so a file added later goes unnoticed until the cache is
 * cleared.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <map>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/StaticReset.h"

namespace eng {

namespace {
struct ClipCache {
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
    // Kept apart from the clips so that ClearCache does not bring old warnings back.
    std::set<std::string> warned;
};
ClipCache& Cache() {
    // Built on first use, so it exists even when reached during static initialisation.
    static ClipCache cache;
    return cache;
}
// The constant exists for its initialiser, which registers a callback emptying both clips and
// warnings.
const bool kCacheReset = StaticReset::Add([] { Cache() = {}; });

std::string Fold(std::string s) {
    // tolower is undefined for negative values, hence the cast. "Sound\Menu" becomes "sound/menu".
    for (auto& c : s) c = static_cast<char>(c == '\\' ? '/' : std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Length of a WAV file from its header (through SDL, which needs no audio device for it).
bool WavLength(const std::filesystem::path& file, float& seconds, int& frequency, int& channels) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &bytes)) return false;
    const int sampleBytes = SDL_AUDIO_BITSIZE(spec.format) / 8;
    // 176400 bytes at 44100 Hz, two channels and 2 bytes a sample give 1 second. An unusable
    // format leaves seconds as the caller set it.
    if (spec.freq > 0 && spec.channels > 0 && sampleBytes > 0)
        seconds = static_cast<float>(bytes) / (static_cast<float>(spec.freq) * spec.channels * sampleBytes);
    frequency = spec.freq;
    channels = spec.channels;
    SDL_FreeWAV(buffer);
    return true;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Silence(const std::string& name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = name;
    clip->path_ = name;
    // file_ stays empty, which is what makes isSilence true.
    clip->length_ = std::max(0.0f, seconds);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    const std::string key = Fold(path);
    auto& cache = Cache();
    if (auto it = cache.clips.find(key); it != cache.clips.end()) return it->second;

    const std::vector<std::string> extensions{".wav", ".ogg", ".mp3", ".flac"};
    std::optional<std::filesystem::path> file;
    // Testing the folded key accepts the prefix in any case and with either slash; the search
    // itself gets the path as written.
    if (key.rfind("sound/", 0) == 0) {
        file = Resources::FindFile(path, extensions);
    } else {
        file = Resources::FindFile("Sound/" + path, extensions);
    }
    std::shared_ptr<AudioClip> clip;
    auto slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!file) {
        if (cache.warned.insert(key).second) Log::WarningF("No sound clip at \"{0}\"; it plays as silence", path);
        clip = Silence(name);
        // Silence put the bare name here; the full requested path replaces it.
        clip->path_ = path;
    } else {
        clip = std::make_shared<AudioClip>();
        clip->name_ = name;
        clip->path_ = path;
        clip->file_ = *file;
        if (file->extension() == ".wav" || file->extension() == ".WAV") {
            if (!WavLength(*file, clip->length_, clip->frequency_, clip->channels_)) {
                // a damaged file plays as silence rather than as noise or a crash
                Log::ErrorF("Cannot read the sound clip {0}: {1}", file->string(), SDL_GetError());
                // With no file the clip counts as silence, so the SDL mixer's Play returns 0
                // before trying to decode it.
                clip->file_.clear();
                clip->length_ = 0.0f;
            }
        } else {
            // other formats learn their length when the mixer decodes them; until then a guess
            clip->length_ = 1.0f;
        }
    }
    cache.clips[key] = clip;
    return clip;
}

// Clips still held elsewhere live on, but the next Load of their path creates a separate object.
void AudioClip::ClearCache() { Cache().clips.clear(); }

}  // namespace eng
