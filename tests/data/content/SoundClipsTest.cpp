/*
 * Holds three things against each other: the clip list, the sound files under assets/Sound, and
 * the names the game plays. The played names come from two sides, from running the sound helpers
 * in a test world and from a text scan of the game's own sources, and both are folded to one
 * spelling before they are compared with the list. The comparison runs both ways, so a played name
 * without a clip fails and so does a clip that nothing plays. The scan is itself tested on
 * one-line sources, because a pattern that stopped matching would otherwise let names slip by. The
 * last tests go past names: they decode the files with the SDL mixer and follow the settings'
 * switches through the null mixer's recorded events.
 */
#include "data/content/SoundClips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/effects/QV_SoundUtils.h"
#include "battle/effects/SoundHandler.h"
#include "battle/session/MapManager.h"
#include "data/profile/QV_PlayerPref.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "screens/home/QV_SettingPage.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TestWorld;

// Lower-cases before looking for the prefix, so "Sound/Attack/Hit1" and "sound/attack/hit1" both
// become "attack/hit1". The cast to unsigned char is needed because std::tolower is undefined for
// negative values, which a plain char can hold.
std::string Fold(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (s.rfind("sound/", 0) == 0) s.erase(0, 6);
    return s;
}

// Being a set of folded names, this merges two entries that differ only in case; the loader test
// below is what reports such a pair as listed twice.
std::set<std::string> ListedNames() {
    std::set<std::string> names;
    for (const auto& clip : sound_clips::kClips) names.insert(Fold(std::string(clip.name)));
    return names;
}

// The path is compiled in, yet the folder is read when the test runs, so the source tree must
// still be in place then.
fs::path SourceRoot() { return fs::path(BRIVANE_SOURCE_DIR); }

// Every name the game plays is one of these after the lookup folds it.
void ExpectAllListed(const std::map<std::string, std::string>& found) {
    const auto listed = ListedNames();
    // EXPECT rather than ASSERT, so one run reports all the unlisted names, each with the place
    // recorded for it.
    for (const auto& [name, where] : found)
        EXPECT_TRUE(listed.count(Fold(name))) << "\"" << name << "\" (" << where
                                              << ") is played but not in the clip list, so it has no sound";
}

TEST(SoundClips, EveryListedNameIsASoundTheLoaderReads) {
    TestWorld tw;
    std::set<std::string> seen;
    for (const auto& clip : sound_clips::kClips) {
        const std::string name(clip.name);
        SCOPED_TRACE(name);
        // insert gives false when the folded name is already in the set, so "Roll1" beside "roll1"
        // counts as a duplicate too.
        EXPECT_TRUE(seen.insert(Fold(name)).second) << "listed twice";
        auto loaded = eng::AudioClip::Load(name);
        // ASSERT, because the lines below read through the pointer.
        ASSERT_NE(loaded, nullptr);
        EXPECT_FALSE(loaded->isSilence());
        EXPECT_EQ(loaded->channels(), 1) << "mono keeps the files small";
        // The bounds depend on how the clip is used: 4 to 12 seconds for music, above 0.02 and up
        // to 2 seconds for the rest. A new entry with the wrong use therefore fails on its length.
        if (clip.use == sound_clips::Use::Music) {
            EXPECT_GE(loaded->length(), 4.0f) << "a music loop long enough not to tire at once";
            EXPECT_LE(loaded->length(), 12.0f);
        } else {
            EXPECT_GT(loaded->length(), 0.02f);
            EXPECT_LE(loaded->length(), 2.0f) << "an effect is short";
        }
        EXPECT_NE(SoundHandler::GetAudioClip(name), nullptr) << "the sound manager finds it too";
    }
    EXPECT_FALSE(tw.log().Contains("No sound clip", eng::LogLevel::Warning));
    EXPECT_FALSE(tw.log().Contains("Cannot read the sound clip"));
}

// Names checked when compiled: a listed one is itself, and an unlisted or misspelt one is not
// listed (so `Named` would not compile for it).
static_assert(sound_clips::Named("Home_BGM") == "Home_BGM");
static_assert(sound_clips::Named("Attack/Sword_Hit5") == "Attack/Sword_Hit5");
static_assert(!sound_clips::IsListed("Attack/Sword_Hit1"));
// The compile-time check is stricter than the comparisons made at run time: "home_bgm" folds to
// the same text as "Home_BGM" and would pass those, but it is not the listed spelling.
static_assert(!sound_clips::IsListed("home_bgm"), "as written, not folded");

TEST(SoundClips, EveryFileUnderTheSoundFolderIsListedAndTheyStaySmall) {
    const auto listed = ListedNames();
    const fs::path folder = SourceRoot() / "assets" / "Sound";
    ASSERT_TRUE(fs::is_directory(folder));
    std::uintmax_t bytes = 0;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        // Fold serves here just to lower-case the extension, so ".WAV" counts as ".wav". Files of
        // other kinds add neither to the count nor to the bytes.
        const std::string ext = Fold(entry.path().extension().string());
        if (ext != ".wav" && ext != ".ogg" && ext != ".mp3" && ext != ".flac") continue;
        ++files;
        bytes += entry.file_size();
        // Turns the path into the form the list uses: assets/Sound/Attack/Hit1.wav becomes
        // "Attack/Hit1", with forward slashes on every platform.
        std::string name = fs::relative(entry.path(), folder).replace_extension().generic_string();
        EXPECT_TRUE(listed.count(Fold(name))) << entry.path() << " is a sound nothing lists (nothing plays it)";
    }
    // The loop shows that each file is listed; the count adds that no name has two files.
    // "Roll1.wav" beside "Roll1.ogg" would pass the loop twice and fail here.
    EXPECT_EQ(files, static_cast<int>(sound_clips::kClips.size())) << "one file per listed name";
    EXPECT_LT(bytes, 4'000'000u) << "the sounds must keep the repository small";
}

// The interface sounds, the hits the sound manager draws and every floor's music, as played
// (in a test world).
std::map<std::string, std::string> PlayedByTheSoundHelpers() {
    // Maps each name to the first call seen playing it. The caller must hold a TestWorld, since
    // the helpers really run.
    std::map<std::string, std::string> found;
    const std::pair<const char*, void (*)()> interfaceSounds[] = {
        {"PlayClick", QV_SoundUtils::PlayClick},
        {"PlayClickAndOpenMenu", QV_SoundUtils::PlayClickAndOpenMenu},
        {"PlayOpenMenu", QV_SoundUtils::PlayOpenMenu},
        {"PlayClickAndCloseMenu", QV_SoundUtils::PlayClickAndCloseMenu},
        {"PlayCloseMenu", QV_SoundUtils::PlayCloseMenu},
        {"PlayGetThing", QV_SoundUtils::PlayGetThing},
        {"PlayPickCoin", QV_SoundUtils::PlayPickCoin},
        {"PlayLvUpZoom", QV_SoundUtils::PlayLvUpZoom},
        {"PlayWheel", QV_SoundUtils::PlayWheel},
        {"PlayRoll2", QV_SoundUtils::PlayRoll2},
        {"PlaySucceedLong", QV_SoundUtils::PlaySucceedLong},
        {"PlayWeaponLevelUP", QV_SoundUtils::PlayWeaponLevelUP},
        {"PlayChangeRunes", QV_SoundUtils::PlayChangeRunes},
        {"PlayGameOverCountDown", QV_SoundUtils::PlayGameOverCountDown},
        {"PlayTouchFloor", QV_SoundUtils::PlayTouchFloor},
        {"PlayOpenBox", QV_SoundUtils::PlayOpenBox},
        {"PlayBoxReach", QV_SoundUtils::PlayBoxReach},
        {"PlayEquipSoundEffect", QV_SoundUtils::PlayEquipSoundEffect},
    };
    auto& handler = SoundHandler::Get();
    // emplace leaves an entry that exists alone, so a name still in played() from an earlier call
    // keeps its first label.
    auto collect = [&](const std::string& where) {
        for (const auto& name : handler.played()) found.emplace(name, where);
    };
    for (const auto& [label, play] : interfaceSounds) {
        play();
        collect(std::string("QV_SoundUtils::") + label);
    }
    // Kept out of the table because it is a pair of calls: the roll is stopped again before its
    // name is collected.
    QV_SoundUtils::PlayRoll1();
    QV_SoundUtils::StopRoll1();
    collect("QV_SoundUtils::PlayRoll1");
    // The hits are drawn at random, so they are repeated until each has surely come up. With four
    // equally likely clips, for example, a given one would be missed with a chance of 0.75 to the
    // power 64, about one in a hundred million.
    for (int i = 0; i < 64; ++i) {
        SoundHandler::PlaySlashHit();
        SoundHandler::PlayMagicHit();
    }
    collect("SoundHandler::PlaySlashHit / PlayMagicHit");
    // Starts below zero so that the answer for a floor number out of the ordinary has to be a
    // listed clip as well.
    for (int floor = -1; floor <= 40; ++floor)
        found.emplace(MapManager::MusicOfFloor(floor), "MapManager::MusicOfFloor(" + std::to_string(floor) + ")");
    return found;
}

TEST(SoundClips, InterfaceSoundsHitsAndEveryFloorsMusicAreListed) {
    TestWorld tw;
    const auto found = PlayedByTheSoundHelpers();
    // An empty or nearly empty map would pass ExpectAllListed without checking much, so the size
    // and a few known names are demanded first.
    EXPECT_GE(found.size(), 20u);
    for (const char* drawn : {"Attack/Sword_Hit2", "Attack/Sword_Hit5", "Attack/Hit1", "Attack/Hit2", "Roll1"})
        EXPECT_TRUE(found.count(drawn)) << drawn << " was never played";
    ExpectAllListed(found);
}

// ---- the names written in the code: literals given to the sound manager and its helpers, the
// constants named as sounds, and every literal under one of the sound folders ----

struct Source {
    // Relative to the source root with forward slashes; it becomes the first half of the
    // "file:line" shown in failures.
    std::string file;
    std::string text;  // comments blanked, lines kept
};

// Overwrites comments with spaces instead of removing them, so the text keeps its length and its
// line breaks, and LineOf still gives the line of the real file. "a; // b" becomes "a;" and five
// spaces. Literals are tracked so that "//" inside a string does not start a comment.
std::string BlankComments(const std::string& in) {
    std::string out = in;
    enum { Code, Line, Block, String } state = Code;
    for (size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        const char next = i + 1 < out.size() ? out[i + 1] : '\0';
        switch (state) {
            // Only the first character of a comment's opening is blanked here; the second is
            // blanked on the next pass, in the new state.
            case Code:
                if (c == '"') state = String;
                else if (c == '/' && next == '/') state = Line, out[i] = ' ';
                else if (c == '/' && next == '*') state = Block, out[i] = ' ';
                break;
            case String:
                // Steps over the escaped character, so an escaped quote does not end the string.
                if (c == '\\') ++i;
                else if (c == '"') state = Code;
                break;
            case Line:
                // The line break ends the comment and stays in the text, as line numbers are
                // counted from it.
                if (c == '\n') state = Code;
                else out[i] = ' ';
                break;
            case Block:
                if (c == '*' && next == '/') out[i] = out[i + 1] = ' ', ++i, state = Code;
                else if (c != '\n') out[i] = ' ';
                break;
        }
    }
    return out;
}

std::vector<Source> GameSources() {
    std::vector<Source> sources;
    const fs::path root = SourceRoot();
    // The list's own header is left out of the scan. Its names are literals too, and those under a
    // sound folder would count as played merely by being listed.
    const fs::path registry = root / "src" / "data" / "content" / "SoundClips.h";
    // Code outside these folders is not scanned, so a new folder that plays sounds belongs in this
    // list. Each one must exist: the directory iterator throws on a missing path.
    for (const char* folder : {"src/data", "src/battle", "src/screens", "src/boot", "app"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            // Asks whether both paths lead to the same file, so a difference in how they are
            // written does not matter.
            if (fs::equivalent(entry.path(), registry)) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            sources.push_back({fs::relative(entry.path(), root).generic_string(), BlankComments(text.str())});
        }
    }
    return sources;
}

int LineOf(const std::string& text, size_t offset) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

struct ScanResult {
    // Keeps the spelling found in the code, unfolded, and the first place it was found. The map's
    // sorting is what the scan cases below rely on.
    std::map<std::string, std::string> names;  // name -> where
    std::vector<std::string> unreadable;       // names built in a way the scan cannot follow
};

// Reads the clip names out of the code.
ScanResult ScanForClipNames(const std::vector<Source>& sources) {
    // Matches a whole string literal, escaped quotes included; group 1 is the text between the
    // quotes.
    static const std::regex literal("\"((?:[^\"\\\\]|\\\\.)*)\"");
    // A literal that begins with one of these folders is taken as a clip name wherever it stands.
    // A new sound folder has to be added here, or its names are found only next to a sound call or
    // field.
    static const std::regex folderName(
        "^(?:Sound/)?(?:MenuEffect|SoundEffect|Attack|Environment|Spell|Dead|BGM|OrlenSound|VeshiSound|QVQuorinSound)/.*");
    // This and the patterns below that end in "$" are tried on the text before a literal, so the
    // literal must come directly after the parenthesis or "=". The list pattern is looser and
    // accepts any item inside the open braces.
    static const std::regex soundCall(
        "(?:SoundHandler::\\w+|menu_sounds::Play|\\bOnce)\\(\\s*$");
    static const std::regex soundConstant("\\bk\\w*(?:Sound|Music|Bgm|BGM)\\w*\\s*=\\s*$");
    // the sound components' fields set by a template: a name, or a list of names
    static const std::regex soundField("\\b(?:soundName|BGM_Path|breakSound|customSound|_path)\\s*=\\s*$");
    static const std::regex soundList("\\b(?:soundHere|filePath)\\b[^;{}]*\\{[^}]*$");
    // animation events and messages that play their argument as it is, and those that play it
    // below the sound loader's folder (which is "OrlenSound/" unless a template changes it)
    static const std::regex eventAsIs(
        "(?:AddEvent\\([^,]*,|SendMessage\\()\\s*\"(?:______________2DPlaySoundWithPath|______________PlaySoundWithPath|"
        "______________PlaySoundByPath|__PlaySound|BackgroundMusic)\"\\s*,\\s*$");
    static const std::regex eventInFolder(
        "(?:AddEvent\\([^,]*,|SendMessage\\()\\s*\"(?:______________2DPlaySound|______________PlaySound)\"\\s*,\\s*$");
    // This one is tried on the text after the literal, and captures the two bounds of the draw.
    static const std::regex drawnNumber(
        "^\\s*\\+\\s*std::to_string\\(\\s*eng::Random::Range\\(\\s*(\\d+)\\s*,\\s*(\\d+)\\s*\\)\\s*\\)");
    // Any other "+" after the literal means the rest of the name is known only at run time.
    static const std::regex joined("^\\s*\\+");
    ScanResult result;
    for (const auto& source : sources) {
        const std::string& text = source.text;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it) {
            std::string value = (*it)[1];
            const size_t start = static_cast<size_t>(it->position());
            const size_t end = start + static_cast<size_t>(it->length());
            // The patterns see no further back than the start of the literal's line, so a call,
            // field or list must share a line with the name for its pattern to match.
            const size_t lineStart = text.rfind('\n', start) == std::string::npos ? 0 : text.rfind('\n', start) + 1;
            const std::string before = text.substr(lineStart, start - lineStart);
            const bool isFolderName = std::regex_match(value, folderName);
            const bool inFolder = std::regex_search(before, eventInFolder);
            const bool isSoundArgument = inFolder || std::regex_search(before, soundCall) ||
                                         std::regex_search(before, soundConstant) ||
                                         std::regex_search(before, soundField) || std::regex_search(before, soundList) ||
                                         std::regex_search(before, eventAsIs);
            if (!isFolderName && !isSoundArgument) continue;
            // a sound given with its volume: the name, "=" and the volume
            if (const size_t eq = value.find('='); eq != std::string::npos) value.erase(eq);
            // Done after the volume is cut off, so "Flame_4S=0.4" ends as "OrlenSound/Flame_4S".
            if (inFolder) value = "OrlenSound/" + value;
            if (value.empty() || value.back() == '/') continue;  // a folder that names come after
            const std::string where = source.file + ":" + std::to_string(LineOf(text, start));
            // A short stretch is enough, since both patterns must match right at its start.
            const std::string after = text.substr(end, 120);
            std::smatch m;
            if (std::regex_search(after, m, drawnNumber)) {
                const int lo = std::stoi(m[1]);
                const int hi = std::stoi(m[2]);
                // The upper bound of the draw is left out: Range(1, 4) after "Attack/Blood" gives
                // Blood1, Blood2 and Blood3. std::max keeps at least the lower bound, so Range(2,
                // 2) still gives 2.
                for (int n = lo; n < std::max(lo + 1, hi); ++n) result.names.emplace(value + std::to_string(n), where);
            } else if (std::regex_search(after, joined)) {
                // Reported instead of dropped, so that a name the scan cannot work out fails the
                // test rather than going unchecked.
                result.unreadable.push_back(where + ": \"" + value + "\" + ...");
            } else {
                result.names.emplace(value, where);
            }
        }
    }
    return result;
}

TEST(SoundClips, EveryNameWrittenInTheCodeIsListed) {
    const ScanResult scan = ScanForClipNames(GameSources());
    // Each such place is a failure of its own, and the test goes on to the names it could read.
    for (const auto& where : scan.unreadable)
        ADD_FAILURE() << where << " builds a clip name the check cannot follow: name the sounds whole, or draw "
                         "the number with std::to_string(eng::Random::Range(a, b)) right after the stem";
    // the hits, doors, traps, deaths and music the battle names, and the pages' own sounds
    for (const char* known : {"Attack/Blood1", "Attack/Blood4", "Environment/wood_crate_break3", "OrlenSound/Block_3",
                              "OrlenSound/Flame_4S", "DoorOpenSound", "Dead/Boy_Die_1", "Home_BGM",
                              "MenuEffect/SmallMenu_2", "Attack/Sword_Hit5"})
        EXPECT_TRUE(scan.names.count(known)) << "the scan no longer finds " << known;
    // The known names above come from different kinds of code, so a pattern that stops matching
    // shows there; here, fewer names would only make the check easier to pass.
    ExpectAllListed(scan.names);
}

// A listed name nothing plays is a file the repository carries for nothing.
TEST(SoundClips, EveryListedNameIsPlayedBySomething) {
    // PlayedByTheSoundHelpers needs the world; the scan reads files and does not.
    TestWorld tw;
    std::set<std::string> played;
    for (const auto& [name, where] : ScanForClipNames(GameSources()).names) played.insert(Fold(name));
    for (const auto& [name, where] : PlayedByTheSoundHelpers()) played.insert(Fold(name));
    for (const auto& clip : sound_clips::kClips)
        EXPECT_TRUE(played.count(Fold(std::string(clip.name)))) << "\"" << clip.name << "\" is listed but nothing plays it";
}

// The scan itself, on small sources: what it takes for a clip name and what it leaves.
struct ScanCase {
    // Also the last part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* label;
    const char* code;
    // Compared in order with the keys of a std::map, so these must be sorted by character code:
    // "Roll1" comes before "roll2" because capitals sort first.
    std::vector<std::string> names;
    bool unreadable;
};

// Lets GoogleTest show the label in its messages in place of the struct's raw bytes.
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.label; }

class SoundClipsScan : public testing::TestWithParam<ScanCase> {};

TEST_P(SoundClipsScan, FindsTheNamesACallerPlays) {
    const ScanCase& c = GetParam();
    // Goes through BlankComments as the real sources do, which is what makes the commented-out
    // case come out empty.
    const ScanResult scan = ScanForClipNames({{"x.cpp", BlankComments(c.code)}});
    std::vector<std::string> names;
    for (const auto& [name, where] : scan.names) names.push_back(name);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(!scan.unreadable.empty(), c.unreadable);
}

// The cases without names matter as much as the others. "OrlenSound/" matches both the folder and
// the field pattern and is dropped for its trailing slash, while "Opened" is left because its call
// does not go through the sound manager.
const ScanCase kScanCases[] = {
    {"RootNameToTheManager", "SoundHandler::Play(\"DoorOpenSound\", false, 1);", {"DoorOpenSound"}, false},
    {"FolderNameAnywhere", "std::string s = \"Spell/Stomp\";", {"Spell/Stomp"}, false},
    {"DrawnNumber", "Play3DSound(\"Attack/Blood\" + std::to_string(eng::Random::Range(1, 4)), 1);",
     {"Attack/Blood1", "Attack/Blood2", "Attack/Blood3"}, false},
    {"Ternary", "SoundHandler::Play(a ? \"VeshiSound/meow5\" : \"Dead/Boy_Die_1\", false, 1);",
     {"Dead/Boy_Die_1", "VeshiSound/meow5"}, false},
    {"NamedConstant", "static constexpr const char* kWinSound = \"Win\";", {"Win"}, false},
    {"HelperOfTheInterfaceSounds", "Once(\"QTE_Success\", 0.6f);", {"QTE_Success"}, false},
    {"AnimationClipIsNoSound", "animation->Play(\"Opened\");", {}, false},
    {"FolderPrefixOnly", "std::string _path = \"OrlenSound/\";", {}, false},
    {"CommentedOut", "// SoundHandler::Play(\"Old\", 1);\n/* \"Attack/Old\" */", {}, false},
    {"TemplateField", "play->soundName = \"QTE_Success\";", {"QTE_Success"}, false},
    {"PreloadList", "preload->soundHere = {\"roll2\", \"Roll1\"};", {"Roll1", "roll2"}, false},
    {"SpecificationList", "loader->filePath = {\"DoorOpenSound=0.5\"};", {"DoorOpenSound"}, false},
    {"EventPlayingItsArgument", "clip->AddEvent(0.2f, \"______________PlaySoundByPath\", \"FireExplosion6=0.4\");",
     {"FireExplosion6"}, false},
    {"EventPlayingBelowTheLoadersFolder", "clip->AddEvent(0.2f, \"______________2DPlaySound\", \"Flame_4S\");",
     {"OrlenSound/Flame_4S"}, false},
    {"OtherEventIsNoSound", "clip->AddEvent(0.2f, \"DropHop\", \"High\");", {}, false},
    {"BuiltFromAVariable", "SoundHandler::Play3DSound(\"OrlenSound/Step_\" + which, 1);", {}, true},
};

INSTANTIATE_TEST_SUITE_P(All, SoundClipsScan, testing::ValuesIn(kScanCases),
                         [](const auto& info) { return std::string(info.param.label); });

// The window's mixer decodes every file (on SDL's silent device, which needs no sound card) and
// hears the length the loader read from the file's header.
TEST(SoundClips, TheWindowsMixerDecodesEveryFile) {
    TestWorld tw;
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because the pointer from getenv may no longer hold the old value once setenv has
    // changed the variable.
    const std::string saved = before ? before : "";
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        // Created after the driver is chosen, and scoped so that it is gone before the variable is
        // put back.
        eng::SdlAudioMixer mixer;
        ASSERT_TRUE(mixer.ok()) << "SDL's dummy audio device opens anywhere";
        for (const auto& clip : sound_clips::kClips) {
            const std::string name(clip.name);
            SCOPED_TRACE(name);
            auto loaded = eng::AudioClip::Load(name);
            ASSERT_FALSE(loaded->isSilence());
            // Taken before Play, which has the file decoded; asked afterwards, the length may
            // already come from the samples and there would be nothing to compare.
            const float header = loaded->length();
            const int voice = mixer.Play(*loaded, 0.5f, 1.0f, clip.use == sound_clips::Use::Music);
            EXPECT_NE(voice, 0);
            mixer.Stop(voice);
            EXPECT_NEAR(loaded->length(), header, 0.01f);
        }
        // the decoded samples are the open mixer's to free
        eng::AudioClip::ClearCache();
    }
    // A variable that was unset is removed again, since an empty one is not the same as none.
    if (before) ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(tw.log().Contains("Cannot decode the sound clip"));
}

// ---- the settings' sound and music switches, on the real clips, as the mixer hears them ----

eng::NullAudioMixer& Mixer() {
    // Needs a living TestWorld, whose audio system owns the mixer; the reference must not outlive
    // it.
    auto* mixer = dynamic_cast<eng::NullAudioMixer*>(&eng::World::Get().GetSystem<eng::AudioSystem>().mixer());
    EXPECT_NE(mixer, nullptr) << "headless worlds mix with the null mixer";
    return *mixer;
}

// True when the mixer was last told to play `clip` and that voice is neither stopped nor at
// volume 0 since.
bool Heard(const std::string& clip) {
    // Follows one voice through the events, with 0 for none. Play on voice 3 at volume 1 gives
    // true, a later volume of 0 gives false, volume 1 again gives true, and a stop gives false. A
    // new play of the clip replaces the voice followed, and events of other voices are passed
    // over.
    const auto& events = Mixer().events();
    int voice = 0;
    float volume = 0;
    for (const auto& e : events) {
        if (e.what == "play" && e.clip == clip) voice = e.voice, volume = e.volume;
        else if (voice != 0 && e.voice == voice && e.what == "volume") volume = e.volume;
        else if (voice != 0 && e.voice == voice && e.what == "stop") voice = 0;
    }
    return voice != 0 && volume > 0;
}

// Both preferences are stored before InitPrefSetting runs, so that it finds the new values.
void Switch(bool sound, bool music) {
    QV_PlayerPref::SetSoundOn(sound);
    QV_PlayerPref::SetMusicOn(music);
    QV_SettingPage::InitPrefSetting();
}

// The state a case starts from; the test then flips both switches, so each case covers a change as
// well.
struct SwitchCase {
    const char* label;
    bool sound;
    bool music;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.label; }

class SoundClipsSwitches : public testing::TestWithParam<SwitchCase> {};

TEST_P(SoundClipsSwitches, SilenceWhatTheyStandFor) {
    const SwitchCase& c = GetParam();
    TestWorld tw;
    SoundHandler::Get();
    Switch(c.sound, c.music);
    // Started even when music is off: the track has to be chosen already for the later switch to
    // bring it back.
    SoundHandler::PlayBackgroundMusic("Home_BGM", 1.0f);
    QV_SoundUtils::PlayClick();
    EXPECT_EQ(Heard("NormalMenuSelect"), c.sound);
    EXPECT_EQ(Heard("Home_BGM"), c.music);

    // the other way round, as a player flipping both switches
    Mixer().ClearEvents();
    Switch(!c.sound, !c.music);
    QV_SoundUtils::PlayClick();
    EXPECT_EQ(Heard("NormalMenuSelect"), !c.sound);
    // The events were cleared before the flip, so Heard would be false for the old music whether
    // or not it went quiet. The music source itself is asked instead. In the other branch a fresh
    // play event must have been recorded since the clearing.
    if (c.music) {
        EXPECT_TRUE(SoundHandler::backgourdMusic->mute()) << "music switched off mutes the music source";
        EXPECT_FALSE(SoundHandler::backgourdMusic->isPlaying());
    } else {
        EXPECT_TRUE(Heard("Home_BGM")) << "music switched on plays the track that was chosen while off";
    }
}

// All four combinations, so each switch is seen going both on and off, with the other going the
// same way and the opposite way.
const SwitchCase kSwitchCases[] = {
    {"BothOn", true, true},
    {"SoundOff", false, true},
    {"MusicOff", true, false},
    {"BothOff", false, false},
};

INSTANTIATE_TEST_SUITE_P(All, SoundClipsSwitches, testing::ValuesIn(kSwitchCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
