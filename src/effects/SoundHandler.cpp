/*
 * Plays one-shot sounds, loops and background music through audio sources on one persistent
 * object, sharing a cache of clips by name. One-shots rotate through a fixed set of sources, loops
 * reuse a stopped source or add one, and music has a source of its own. Sounds are dropped when
 * Silenced says so, while music is muted by its own setting. Started names go into a capped
 * history.
 */
#include "effects/SoundHandler.h"

#include "platform/core/StaticReset.h"
#include "startup/QV_PlayerPref.h"

SoundHandler* SoundHandler::instance = nullptr;
bool SoundHandler::mutedForAd = false;

namespace {
constexpr std::size_t kKeepPlayed = 256;
constexpr float kSlashVolume = 0.2f;

const bool kReset = eng::StaticReset::Add([] {
    SoundHandler::instance = nullptr;
    SoundHandler::mutedForAd = false;
});
}  // namespace

SoundHandler& SoundHandler::Get() {
    if (instance) return *instance;
    auto* go = eng::GameObject::Create("SoundHandler");
    eng::Object::DontDestroyOnLoad(go);
    return *go->AddComponent<SoundHandler>();
}

void SoundHandler::Awake() {
    instance = this;
    // All one-shot sources are made here, because Play3DSound indexes oneShots_ without checking
    // its size.
    for (int i = 0; i < kOneShotSources; ++i) {
        auto* source = gameObject()->AddComponent<eng::AudioSource>();
        source->playOnAwake = false;
        oneShots_.push_back(source);
    }
    music_ = gameObject()->AddComponent<eng::AudioSource>();
    music_->playOnAwake = false;
    music_->set_loop(true);
}

void SoundHandler::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool SoundHandler::Silenced() { return mutedForAd || !QV_PlayerPref::GetSoundOn(); }

std::shared_ptr<eng::AudioClip> SoundHandler::Clip(const std::string& name) {
    auto found = clips_.find(name);
    if (found != clips_.end()) return found->second;
    // The clip loader treats "Sound/x" and "x" alike, and a missing file as silence.
    auto clip = eng::AudioClip::Load(name);
    // Whatever the loader returns is stored, so a name with no file is not loaded again until
    // ClearSoundDict.
    clips_[name] = clip;
    return clip;
}

void SoundHandler::Remember(const std::string& name) {
    played_.push_back(name);
    if (played_.size() > kKeepPlayed) played_.erase(played_.begin());
}

void SoundHandler::Play3DSound(const std::string& name, float volume) {
    // Checked before Get, so a silenced call neither creates the handler nor enters the history.
    if (name.empty() || Silenced()) return;
    auto& self = Get();
    auto* source = self.oneShots_[self.nextOneShot_];
    // The index wraps to 0 after the last source, so consecutive sounds use different sources.
    self.nextOneShot_ = (self.nextOneShot_ + 1) % kOneShotSources;
    source->PlayOneShot(self.Clip(name), volume);
    self.Remember(name);
}

void SoundHandler::Play(const std::string& name, bool loop, float volume) {
    if (!loop) {
        Play3DSound(name, volume);
        return;
    }
    if (name.empty() || Silenced()) return;
    auto& self = Get();
    eng::AudioSource* free = nullptr;
    for (auto* source : self.loops_) {
        if (!source->isPlaying()) {
            free = source;
            break;
        }
    }
    if (!free) {
        free = self.gameObject()->AddComponent<eng::AudioSource>();
        free->playOnAwake = false;
        self.loops_.push_back(free);
    }
    free->set_clip(self.Clip(name));
    free->set_loop(true);
    free->set_volume(volume);
    free->Play();
    self.Remember(name);
}

void SoundHandler::StopLoop(const std::string& name) {
    // Reads instance instead of calling Get, so a stop request does not create a handler. Stopped
    // sources stay in loops_ for Play to reuse.
    if (!instance) return;
    for (auto* source : instance->loops_) {
        if (source->isPlaying() && source->clip() && source->clip()->path() == name) source->Stop();
    }
}

void SoundHandler::PlaySlashHit() {
    Play3DSound("Attack/Sword_Hit" + std::to_string(eng::Random::Range(2, 6)), kSlashVolume);
}

void SoundHandler::PlayBackgroundMusic(const std::string& track, float volume) {
    auto& self = Get();
    // Asking for the current track again leaves it running without a restart, and the volume
    // passed is not applied.
    if (track == self.currentMusic_) return;
    self.currentMusic_ = track;
    self.music_->set_clip(self.Clip(track));
    self.music_->set_volume(volume);
    // With music switched off the track still starts, but muted.
    self.music_->set_mute(!QV_PlayerPref::GetMusicOn());
    self.music_->Play();
    self.Remember(track);
}

void SoundHandler::ClearSoundDict() {
    // Drops the cache's references only; the next use of a name loads its clip again.
    if (instance) instance->clips_.clear();
}
