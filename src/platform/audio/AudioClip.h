#pragma once
// Sound clips by path under the assets' Sound folder. A clip that is not there resolves to
// silence (length 0) with one warning for that path, so a missing sound never stops the game.
#include <filesystem>
#include <memory>
#include <string>

namespace eng {

class AudioClip {
public:
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }     // as asked for
    const std::filesystem::path& file() const { return file_; }  // empty for silence
    // Seconds at normal pitch.
    float length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    bool isSilence() const { return file_.empty(); }

    // "MenuEffect/OpenMenu" and "Sound/MenuEffect/OpenMenu" name the same clip; the extension
    // (.wav, .ogg, .mp3, .flac) may be left off. Cached by the folded path.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // A clip of `seconds` that plays nothing audible (tests, and stand-ins).
    static std::shared_ptr<AudioClip> Silence(const std::string& name, float seconds = 0.0f);
    // Forgets the cache ("clear the clip cache" of the sound handler, and tests).
    static void ClearCache();

    // Kept by the SDL mixer: the decoded samples, and the length they really have.
    std::shared_ptr<void> mixerData;
    void SetDecodedLength(float seconds) { length_ = seconds; }

private:
    std::string name_;
    std::string path_;
    std::filesystem::path file_;
    float length_ = 0.0f;
    int frequency_ = 44100;
    int channels_ = 2;
};

}  // namespace eng
