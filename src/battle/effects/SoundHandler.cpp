/*
 * Plays sounds through static entry points that share one manager object, created by Get when no
 * live one exists. One-shots go round a fixed ring of sources, looping sounds borrow an idle
 * source from a pool that each successful loop request trims, and music has a source of its own.
 * The one-shot and looping paths test the sound and advert switches first and do nothing while
 * silenced, whereas music looks at its own switch only. Clips are found through GetAudioClip,
 * which reads the clip table before it asks the loader.
 */
#include "battle/effects/SoundHandler.h"

#include "platform/core/StaticReset.h"

SoundHandler* SoundHandler::instance = nullptr;
eng::Handle<eng::AudioSource> SoundHandler::backgourdMusic;
eng::Handle<eng::GameObject> SoundHandler::soundGameObject;
std::vector<eng::Handle<eng::AudioSource>> SoundHandler::audioSource;
std::vector<SoundData> SoundHandler::soundDatas;
std::map<std::string, std::shared_ptr<eng::AudioClip>> SoundHandler::audioClipDict;
bool SoundHandler::onSound = true;
bool SoundHandler::onMusic = true;
bool SoundHandler::adsMute = false;
std::string SoundHandler::cacheBackgroundMusic;

namespace {
constexpr std::size_t kKeepPlayed = 256;
constexpr float kSlashVolume = 0.2f;
constexpr float kMagicVolume = 0.5f;
const std::string kSoundFolder = "Sound/";

// Puts each static member back to its initial value; a static added to the class needs a line here
// too.
const bool kReset = eng::StaticReset::Add([] {
    SoundHandler::instance = nullptr;
    SoundHandler::backgourdMusic = nullptr;
    SoundHandler::soundGameObject = nullptr;
    SoundHandler::audioSource.clear();
    SoundHandler::soundDatas.clear();
    SoundHandler::audioClipDict.clear();
    SoundHandler::onSound = true;
    SoundHandler::onMusic = true;
    SoundHandler::adsMute = false;
    SoundHandler::cacheBackgroundMusic.clear();
});

eng::AudioSource* AddQuietSource(eng::GameObject& go) {
    auto* source = go.AddComponent<eng::AudioSource>();
    source->playOnAwake = false;
    return source;
}
}  // namespace

// A manager already marked for destruction counts as gone, so Get makes a new one instead of
// handing out a dying one.
bool SoundHandler::Live() { return instance && !instance->IsDestroyPending() && !instance->gameObject()->IsDestroyPending(); }

SoundHandler& SoundHandler::Get() {
    if (Live()) return *instance;
    auto* go = eng::GameObject::Create("SoundHandler");
    eng::Object::DontDestroyOnLoad(go);
    return *go->AddComponent<SoundHandler>();
}

void SoundHandler::Awake() {
    // A second manager leaves before it adds sources or touches the statics, so the first keeps
    // its music source and its place in the ring.
    if (Live() && instance != this) {
        eng::Object::Destroy(gameObject());
        return;
    }
    // Sources are added only to an empty list; a partly filled one stays as it is and
    // HasOneShotSources then refuses it.
    if (audioArray.empty()) {
        for (int i = 0; i < kOneShotSources; ++i) audioArray.push_back(AddQuietSource(*gameObject()));
    }
    if (!audioBgm) {
        audioBgm = AddQuietSource(*gameObject());
        audioBgm->set_loop(true);
    }
    instance = this;
    backgourdMusic = audioBgm;
    soundGameObject = gameObject();
    transform()->SetPosition(eng::Vector3{});
}

void SoundHandler::OnDestroy() {
    // A duplicate destroyed by Awake also ends here, and must not clear the pointer to the manager
    // that stays.
    if (instance == this) instance = nullptr;
}

bool SoundHandler::HasOneShotSources() {
    if (static_cast<int>(audioArray.size()) >= kOneShotSources) return true;
    if (!warnedSources_) {
        eng::Log::ErrorF("The sound manager on \"{0}\" has {1} one-shot sources of the {2} it needs; one-shots are dropped",
                         name(), audioArray.size(), kOneShotSources);
        warnedSources_ = true;
    }
    return false;
}

void SoundHandler::Remember(const std::string& name) {
    played_.push_back(name);
    if (played_.size() > kKeepPlayed) played_.erase(played_.begin());
}

std::shared_ptr<eng::AudioClip> SoundHandler::GetAudioClip(const std::string& name) {
    const std::string path = kSoundFolder + name;
    auto found = audioClipDict.find(path);
    if (found != audioClipDict.end() && found->second) return found->second;
    // the loader answers a missing file with silence (and warns once for it)
    auto clip = eng::AudioClip::Load(path);
    // Silence becomes null, so callers have a single test for a missing clip.
    if (!clip || clip->isSilence()) return nullptr;
    return clip;
}

void SoundHandler::Play3DSound(const std::string& name, float volume) {
    if (Silenced()) return;
    auto& self = Get();
    if (!self.HasOneShotSources()) return;
    auto clip = GetAudioClip(name);
    eng::AudioSource* source = self.audioArray[self.count];
    if (source) {
        source->set_volume(volume);
        // PlayOneShot gets the clip directly; it is also set on the source because
        // Play3DSoundOnceATime compares it there.
        source->set_clip(clip);
        if (clip) source->PlayOneShot(clip);
    }
    self.Remember(name);
    if (++self.count > kOneShotSources - 1) self.count = 0;
}

void SoundHandler::Play3DSoundOnceATime(const std::string& name, float volume) {
    if (Silenced()) return;
    auto& self = Get();
    if (!self.HasOneShotSources()) return;
    auto clip = GetAudioClip(name);
    // The count already points at the next source, so the last one used is one behind it: with
    // count 0 that is source 5.
    const eng::AudioSource* last = self.audioArray[self.count == 0 ? kOneShotSources - 1 : self.count - 1];
    if (last && last->clip() == clip && last->isPlaying()) return;
    Play3DSound(name, volume);
}

// Other names are dropped once their gap has passed, which keeps the list short. A refusal leaves
// the stored time alone, so steady requests still get through: with the 0.1 gap, a sound accepted
// at 5.00 is refused at 5.06 and accepted at 5.12.
bool SoundHandler::CheckSoundData(const std::string& name, bool is3DSound) {
    const float gap = is3DSound ? HOLD_3DSOUND : HOLD_2DSOUND;
    const float now = eng::Time::time();
    std::erase_if(soundDatas, [&](const SoundData& d) { return d.soundName != name && now - d.time > gap; });
    for (auto& data : soundDatas) {
        if (data.soundName != name) continue;
        if (now - data.time < gap) return false;
        data.time = now;
        return true;
    }
    soundDatas.push_back({name, now});
    return true;
}

// One-shots return null even when they play; only a loop gives the caller a source to stop.
eng::AudioSource* SoundHandler::Play(const std::string& name, bool isLoop, float volume) {
    if (!isLoop) {
        Play3DSound(name, volume);
        return nullptr;
    }
    if (Silenced()) return nullptr;
    auto clip = GetAudioClip(name);
    if (!CheckSoundData(name, false) || !clip) return nullptr;
    auto& self = Get();
    eng::AudioSource* source = nullptr;
    for (const auto& held : audioSource) {
        if (held && !held->isPlaying()) {
            source = held.get();
            break;
        }
    }
    if (!source) {
        eng::GameObject* owner = soundGameObject ? soundGameObject.get() : self.gameObject();
        source = AddQuietSource(*owner);
        audioSource.emplace_back(source);
    }
    source->set_loop(true);
    source->set_clip(clip);
    source->set_volume(volume);
    source->Play();
    // idle looping sources are not kept; a caller still holding one finds its handle empty
    for (auto it = audioSource.end(); it != audioSource.begin();) {
        --it;
        if (it->get() == source || (*it && (*it)->isPlaying())) continue;
        if (*it) eng::Object::Destroy(it->get());
        it = audioSource.erase(it);
    }
    self.Remember(name);
    return source;
}

void SoundHandler::ClearSoundDict() { audioClipDict.clear(); }

void SoundHandler::PlayBackgroundMusic(const std::string& trackName, float volume) {
    // Stopping the music does not clear this name, so asking for the same track again does
    // nothing; ResumeBGM restarts it.
    if (cacheBackgroundMusic == trackName) return;
    auto& self = Get();
    auto clip = GetAudioClip(trackName);
    if (clip && backgourdMusic) {
        backgourdMusic->set_volume(volume);
        backgourdMusic->set_clip(clip);
        backgourdMusic->set_loop(true);
        // With music off the clip is still set, ready for ResumeBGM to play.
        if (onMusic) backgourdMusic->Play();
    }
    cacheBackgroundMusic = trackName;
    if (!onMusic && backgourdMusic) backgourdMusic->set_mute(true);
    self.Remember(trackName);
}

void SoundHandler::ResumeBGM() {
    if (!backgourdMusic) return;
    backgourdMusic->set_mute(false);
    backgourdMusic->Play();
}

void SoundHandler::StopBackgroundMusic(bool /*muteTheSpeaker*/) {
    if (!backgourdMusic) return;
    backgourdMusic->set_mute(true);
    backgourdMusic->Stop();
}

void SoundHandler::PlaySlashHit() {
    // The upper bound is excluded, so 2 to 5 are drawn; a wider range needs its new clips in
    // LoadHitSounds as well.
    Play3DSound("Attack/Sword_Hit" + std::to_string(eng::Random::Range(2, 6)), kSlashVolume);
}

void SoundHandler::PlayMagicHit() {
    Play3DSound("Attack/Hit" + std::to_string(eng::Random::Range(1, 3)), kMagicVolume);
}

void SoundHandler::LoadHitSounds() {
    // every clip a blow can draw: the hero's slash hits, the magic hits (the attack clips' hit
    // sound too) and a zombie's death
    static constexpr const char* kHitSounds[] = {
        "Attack/Sword_Hit2", "Attack/Sword_Hit3", "Attack/Sword_Hit4", "Attack/Sword_Hit5", "Attack/Hit1",
        "Attack/Hit2",       "Attack/Blood1",     "Attack/Blood2",     "Attack/Blood3",     "Attack/Blood4"};
    for (const char* name : kHitSounds) {
        // GetAudioClip does not fill the table itself, so the clip is entered here under the full
        // path it looks up, such as "Sound/Attack/Hit1". After ClearSoundDict this must run again
        // to restore the entries.
        const std::string path = kSoundFolder + name;
        if (audioClipDict.count(path)) continue;
        // a missing clip is not kept: it stays silence, warned of once by the loader
        if (auto clip = GetAudioClip(name)) audioClipDict[path] = std::move(clip);
    }
}
