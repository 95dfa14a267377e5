/*
 * Lets animation events play sounds by sending text. Awake binds message names to receivers, which
 * mostly split the text into a name and a volume and pass both to SoundHandler. The loader can
 * also play a random entry of its own list when it is enabled or started. Of the two
 * animation-state behaviours, one switches the loader's source on and off and the other plays a
 * fixed sound.
 */
#include "battle/effects/SoundLoader.h"

#include <charconv>
#include <cmath>

#include "battle/effects/SoundHandler.h"
#include "platform/anim/Animator.h"

namespace {
// The result points into the caller's text and must not outlive it. The casts matter because
// isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

const std::string* StringArg(const eng::MessageArg& arg) { return std::get_if<std::string>(&arg); }
}  // namespace

// Only the piece between the first and second equals sign is the volume: "Attack/Hit1= 0.5 =x"
// gives "Attack/Hit1" at 0.5. The name itself is not trimmed.
std::optional<SoundLoader::ClipRequest> SoundLoader::ParseRequest(const std::string& text) {
    const auto equals = text.find('=');
    if (equals == std::string::npos) {
        if (text.empty()) return std::nullopt;
        return ClipRequest{text, 1.0f};
    }
    const auto nextEquals = text.find('=', equals + 1);
    const std::string_view piece =
        Trim(std::string_view(text).substr(equals + 1, nextEquals == std::string::npos ? std::string::npos : nextEquals - equals - 1));
    float volume = 0.0f;
    // from_chars accepts no leading spaces, hence the trim. It stops at the first character it
    // cannot use, so "0.5f" is caught by comparing end with the end of the piece.
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), volume);
    // a volume from a scene or an animation is outside input: "nan" or "inf" would reach the mixer
    if (piece.empty() || error != std::errc{} || end != piece.data() + piece.size() || !std::isfinite(volume))
        return std::nullopt;
    return ClipRequest{text.substr(0, equals), volume};
}

void SoundLoader::Awake() {
    using Receiver = void (SoundLoader::*)(const std::string&);
    // Events are matched by these strings, so changing one cuts off the clips that send it, while
    // a method can be renamed freely.
    const std::pair<const char*, Receiver> receivers[] = {
        {"______________2DPlaySoundWithPath", &SoundLoader::______________2DPlaySoundWithPath},
        {"______________PlaySoundWithPath", &SoundLoader::______________PlaySoundWithPath},
        {"______________PlaySoundByPath", &SoundLoader::______________PlaySoundByPath},
        {"______________2DPlaySound", &SoundLoader::______________2DPlaySound},
        {"______________PlaySound", &SoundLoader::______________PlaySound},
        {"__PlaySound", &SoundLoader::__PlaySound},
        {"BackgroundMusic", &SoundLoader::BackgroundMusic},
    };
    for (const auto& [message, receiver] : receivers) {
        // an init-capture: clang before 16 refuses to capture a structured binding by name
        RegisterMessage(message, [this, receiver = receiver](const eng::MessageArg& arg) {
            // A message whose argument is not a string is ignored.
            if (const std::string* text = StringArg(arg)) (this->*receiver)(*text);
        });
    }
    RegisterMessage("_____PlayHitSound", [this](const eng::MessageArg&) { _____PlayHitSound(); });
}

void SoundLoader::OnEnable() { PlayOnePick(); }
void SoundLoader::Start() { PlayOnePick(); }

void SoundLoader::PlayOnePick() {
    if (!DoOnly_2DPlaySound || filePath.empty()) return;
    // The upper bound is excluded, so three paths give an index from 0 to 2; a single path needs
    // no draw.
    const int pick = filePath.size() > 1 ? eng::Random::Range(0, static_cast<int>(filePath.size())) : 0;
    ______________2DPlaySoundWithPath(filePath[pick]);
}

void SoundLoader::______________2DPlaySoundWithPath(const std::string& request) {
    if (!SoundHandler::onSound) return;
    // Play without a loop flag ends in Play3DSound, so this shares the one-shot ring with the
    // receivers below. The advert mute is checked there.
    if (auto spec = ParseRequest(request)) SoundHandler::Play(spec->name, spec->volume);
}

void SoundLoader::______________PlaySoundWithPath(const std::string& request) {
    ______________2DPlaySoundWithPath(request);
}

void SoundLoader::______________PlaySoundByPath(const std::string& request) {
    if (!SoundHandler::onSound) return;
    if (auto spec = ParseRequest(request)) SoundHandler::Play3DSound(spec->name, spec->volume);
}

void SoundLoader::______________2DPlaySound(const std::string& request) {
    if (!SoundHandler::onSound) return;
    // Two prefixes add up: with the default _path, "step=0.4" plays "Sound/OrlenSound/step" at
    // 0.4.
    if (auto spec = ParseRequest(request)) SoundHandler::Play3DSound(_path + spec->name, spec->volume);
}

void SoundLoader::______________PlaySound(const std::string& request) { ______________2DPlaySound(request); }

// The text is taken whole, so an equals sign would become part of the name.
void SoundLoader::__PlaySound(const std::string& name) { SoundHandler::Play3DSound(name, 1.0f); }

void SoundLoader::_____PlayHitSound() {
    ______________PlaySoundByPath("Attack/Hit" + std::to_string(eng::Random::Range(1, 3)));
}

void SoundLoader::BackgroundMusic(const std::string& track) { SoundHandler::PlayBackgroundMusic(track, 1.0f); }

// Each handle is looked up only while it is empty, so a loader or source that appears later is
// still found.
void BehaviourSoundLoader::Find(eng::Animator& animator) {
    if (!_soundLoader) _soundLoader = animator.gameObject()->GetComponent<SoundLoader>();
    if (!_audioScoure && _soundLoader) _audioScoure = _soundLoader->audio;
}

void BehaviourSoundLoader::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
    Find(animator);
    // Repeated on each update, so a source switched off elsewhere during the state comes back.
    if (_audioScoure) _audioScoure->set_enabled(true);
}

void BehaviourSoundLoader::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
    // The state can end before its first update, so the lookup is needed here too.
    Find(animator);
    if (_audioScoure) _audioScoure->set_enabled(false);
}

void BehaviourPlaySound::OnStateEnter(eng::Animator&, const eng::AnimatorStateInfo&, int) {
    SoundHandler::Play3DSound(soundName, 1.0f);
}
