/*
 * Keeps saved games and achievements as files under one folder and answers requests with a status.
 * Saved-game calls are noted in the call list first, then need a sign-in and, where a name is
 * given, a plain one, before the disk is touched. A write puts numbered data and cover files
 * beside a metadata file and replaces that metadata last; a read goes the other way, from the
 * metadata to the files it names and their digests. Achievements are loaded once at construction,
 * changed in memory, and written back as a whole set after each change.
 */
#include "platform/services/GameServices.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/json/Json.h"
#include "platform/core/DurableFile.h"
#include "platform/storage/JsonFile.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// 64 MiB. It bounds the data on writing and each file read back through ReadChecked.
constexpr std::size_t kMaxSavedGameBytes = 64u * 1024u * 1024u;
constexpr const char* kMetaFile = "meta.json";

std::int64_t SystemMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool IsPng(ByteView bytes) {
    // The size test comes first so that std::equal never runs past a short input. It is strict:
    // the 8 signature bytes alone are not enough. Nothing after the signature is examined.
    return bytes.size() > sizeof kPngSignature && std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin());
}

std::string Sha256Hex(ByteView bytes) { return HexEncode(Digest(DigestKind::Sha256, bytes)); }

// Reads a file the metadata names and checks it against the recorded digest.
bool ReadChecked(const fs::path& folder, const Json& meta, const char* fileKey, const char* digestKey, Bytes& out) {
    std::string file = meta[fileKey].AsString();
    // The file name comes from metadata on disk, so it must pass the same check as a slot name
    // before it is joined to the folder path.
    if (!IsPlainFileName(file)) return false;
    FileReadResult read = ReadFileBounded(folder / file, kMaxSavedGameBytes);
    // `out` is assigned only when both the read and the digest succeed, so on failure the caller's
    // buffer is unchanged.
    if (read.status != FileReadResult::Status::Ok || Sha256Hex(read.bytes) != meta[digestKey].AsString()) return false;
    out = std::move(read.bytes);
    return true;
}

SavedGameInfo InfoFrom(const Json& meta) {
    SavedGameInfo info;
    info.name = meta["name"].AsString();
    info.description = meta["description"].AsString();
    info.playedTime = std::chrono::milliseconds(meta["playedMillis"].AsInt64());
    info.modifiedUnixMillis = meta["modified"].AsInt64();
    info.size = static_cast<std::size_t>(meta["size"].AsUInt64());
    // Judged by the recorded name alone. No data or cover file is opened here, which lets
    // ListSavedGames describe a slot from its metadata.
    info.hasCover = !meta["cover"].AsString().empty();
    return info;
}

}  // namespace

const char* GameServiceStatusName(GameServiceStatus status) {
    switch (status) {
        case GameServiceStatus::Ok: return "ok";
        case GameServiceStatus::NotSignedIn: return "not signed in";
        case GameServiceStatus::NotFound: return "not found";
        case GameServiceStatus::Damaged: return "damaged";
        case GameServiceStatus::InvalidArgument: return "invalid argument";
        case GameServiceStatus::IoError: return "i/o error";
    }
    return "?";
}

GameServices::GameServices(fs::path folder, Clock clock)
    : folder_(std::move(folder)), clock_(clock ? std::move(clock) : Clock(&SystemMillis)) {
    // When nothing can be loaded the map stays empty and every achievement reads as locked with 0
    // steps.
    if (auto saved = LoadJsonFile(folder_ / "achievements.json", "Game services")) {
        for (const auto& [id, state] : saved->MemberList()) {
            achievements_[id] = Achievement{state["unlocked"].AsBool(), state["steps"].AsInt()};
        }
    }
}

void GameServices::SignIn(const std::function<void(bool)>& done) {
    // A failing sign-in also ends an earlier session. The state is set before `done` runs, so the
    // callback can already use the service.
    signedIn_ = !signInFails_;
    calls_.push_back(signedIn_ ? "signin ok" : "signin failed");
    if (done) done(signedIn_);
}

void GameServices::SignOut() {
    calls_.push_back("signout");
    signedIn_ = false;
}

fs::path GameServices::SlotFolder(std::string_view name) const { return folder_ / "saves" / std::string(name); }

GameServiceStatus GameServices::WriteSavedGame(std::string_view name, ByteView data, std::string_view description,
                                               std::chrono::milliseconds playedTime, ByteView coverPng) {
    calls_.push_back("write " + std::string(name));
    if (!signedIn_) return GameServiceStatus::NotSignedIn;
    // All arguments are checked before the slot is touched, so a refused write leaves an existing
    // saved game as it was.
    if (!IsPlainFileName(name) || data.size() > kMaxSavedGameBytes || (!coverPng.empty() && !IsPng(coverPng))) {
        Log::WarningF("Game services: saved game '{}' refused: bad name, size or cover image", name);
        return GameServiceStatus::InvalidArgument;
    }
    const fs::path slot = SlotFolder(name);
    std::int64_t generation = 1;
    std::vector<std::string> replaced;  // files of the saved game this write replaces
    if (auto old = LoadJsonFile(slot / kMetaFile, "Game services")) {
        // A new number gives new file names, so the files in use are not overwritten: with
        // generation 4 on disk this write creates data-5.bin while data-4.bin stays readable. The
        // first write to a slot uses 1.
        generation = (*old)["generation"].AsInt64() + 1;
        replaced = {(*old)["data"].AsString(), (*old)["cover"].AsString()};
    }
    const std::string gen = std::to_string(generation);

    Json meta = Json::Object();
    meta.Set("name", std::string(name));
    meta.Set("description", std::string(description));
    meta.Set("playedMillis", static_cast<std::int64_t>(playedTime.count()));
    meta.Set("modified", clock_());
    meta.Set("generation", generation);
    meta.Set("size", static_cast<std::uint64_t>(data.size()));
    meta.Set("data", "data-" + gen + ".bin");
    meta.Set("dataSha256", Sha256Hex(data));
    meta.Set("cover", coverPng.empty() ? std::string() : "cover-" + gen + ".png");
    meta.Set("coverSha256", coverPng.empty() ? std::string() : Sha256Hex(coverPng));

    std::string error;
    // The cover is attempted only after the data succeeded. On failure the old metadata still
    // names the old files; a file already written may remain, and the next attempt arrives at the
    // same generation and so at the same names.
    bool ok = ReplaceFileDurably(slot / meta["data"].AsString(), data, error) &&
              (coverPng.empty() || ReplaceFileDurably(slot / meta["cover"].AsString(), coverPng, error));
    if (!ok) {
        Log::ErrorF("Game services: cannot write saved game '{}': {}", name, error);
        return GameServiceStatus::IoError;
    }
    // the metadata switches to the new files in one atomic step
    if (!SaveJsonFile(slot / kMetaFile, meta, "Game services")) return GameServiceStatus::IoError;
    // only files the old metadata named go; anything else (a kept unreadable file) stays
    for (const std::string& file : replaced) {
        // Comparing with the new names protects the files just written, should the old metadata
        // name the same ones.
        if (IsPlainFileName(file) && file != meta["data"].AsString() && file != meta["cover"].AsString()) {
            std::error_code ec;
            // The error is dropped on purpose: the new saved game is already in place, so a
            // leftover file must not turn the result into a failure.
            fs::remove(slot / file, ec);
        }
    }
    return GameServiceStatus::Ok;
}

SavedGame GameServices::ReadSavedGame(std::string_view name) {
    calls_.push_back("read " + std::string(name));
    SavedGame game;
    if (!signedIn_) {
        game.status = GameServiceStatus::NotSignedIn;
        return game;
    }
    if (!IsPlainFileName(name)) {
        game.status = GameServiceStatus::InvalidArgument;
        return game;
    }
    const fs::path slot = SlotFolder(name);
    std::error_code ec;
    // The default status of SavedGame is the answer here. Once the metadata file exists, a failure
    // to load it or to verify a file it names counts as Damaged instead.
    if (!fs::exists(slot / kMetaFile, ec)) return game;  // NotFound
    auto meta = LoadJsonFile(slot / kMetaFile, "Game services");
    bool whole = meta && ReadChecked(slot, *meta, "data", "dataSha256", game.data) &&
                 ((*meta)["cover"].AsString().empty() || ReadChecked(slot, *meta, "cover", "coverSha256", game.coverPng));
    if (!whole) {
        Log::WarningF("Game services: saved game '{}' is damaged", name);
        // The data may have passed its check before the cover failed, so both buffers are emptied
        // to keep a damaged game from handing out half its contents.
        game.data.clear();
        game.coverPng.clear();
        game.status = GameServiceStatus::Damaged;
        return game;
    }
    game.info = InfoFrom(*meta);
    game.status = GameServiceStatus::Ok;
    return game;
}

std::vector<SavedGameInfo> GameServices::ListSavedGames() {
    calls_.push_back("list");
    std::vector<SavedGameInfo> list;
    if (!signedIn_) return list;
    std::error_code ec;
    // With an error code the iterator starts at its end if the folder cannot be opened, so having
    // no saves yet gives an empty list. Entries without loadable metadata are passed over. Digests
    // are not checked, so a listed game can still read as Damaged.
    for (const auto& item : fs::directory_iterator(folder_ / "saves", ec)) {
        if (auto meta = LoadJsonFile(item.path() / kMetaFile, "Game services")) list.push_back(InfoFrom(*meta));
    }
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return list;
}

GameServiceStatus GameServices::DeleteSavedGame(std::string_view name) {
    calls_.push_back("delete " + std::string(name));
    if (!signedIn_) return GameServiceStatus::NotSignedIn;
    if (!IsPlainFileName(name)) return GameServiceStatus::InvalidArgument;
    std::error_code ec;
    // remove_all gives 0 without an error when the slot does not exist. On an error it sets `ec`,
    // which the next line reports as IoError.
    if (fs::remove_all(SlotFolder(name), ec) == 0 && !ec) return GameServiceStatus::NotFound;
    return ec ? GameServiceStatus::IoError : GameServiceStatus::Ok;
}

bool GameServices::SaveAchievements() {
    Json all = Json::Object();
    for (const auto& [id, state] : achievements_) {
        Json entry = Json::Object();
        entry.Set("unlocked", state.unlocked);
        entry.Set("steps", state.steps);
        all.Set(id, std::move(entry));
    }
    return SaveJsonFile(folder_ / "achievements.json", all, "Game services");
}

GameServiceStatus GameServices::UnlockAchievement(std::string_view id) {
    calls_.push_back("unlock " + std::string(id));
    if (!signedIn_) return GameServiceStatus::NotSignedIn;
    if (id.empty()) return GameServiceStatus::InvalidArgument;
    // The entry is created on first use. If saving fails the unlock still holds in memory, and the
    // next successful save writes it, since SaveAchievements covers the whole map.
    achievements_[std::string(id)].unlocked = true;
    return SaveAchievements() ? GameServiceStatus::Ok : GameServiceStatus::IoError;
}

GameServiceStatus GameServices::IncrementAchievement(std::string_view id, int steps, int stepsToUnlock) {
    calls_.push_back("increment " + std::string(id) + " " + std::to_string(steps));
    if (!signedIn_) return GameServiceStatus::NotSignedIn;
    if (id.empty() || steps < 0) return GameServiceStatus::InvalidArgument;
    Achievement& a = achievements_[std::string(id)];
    // Added as long long and then capped, so the int cannot overflow: 2147483000 + 1000 is stored
    // as 2147483647.
    a.steps = static_cast<int>(std::min<long long>(static_cast<long long>(a.steps) + steps, INT32_MAX));
    // The count may pass the goal: 8 steps plus 3 against a goal of 10 stores 11 and unlocks. With
    // a goal of 0 the steps are only counted.
    if (stepsToUnlock > 0 && a.steps >= stepsToUnlock) a.unlocked = true;
    return SaveAchievements() ? GameServiceStatus::Ok : GameServiceStatus::IoError;
}

Achievement GameServices::AchievementState(std::string_view id) const {
    // find, unlike operator[], adds no entry for an unknown id. The lookup needs no sign-in and is
    // not noted in the call list.
    auto it = achievements_.find(id);
    return it == achievements_.end() ? Achievement{} : it->second;
}

}  // namespace eng
