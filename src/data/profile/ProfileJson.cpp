/*
 * Writes a profile to text and reads it back by two routes. ProfileFromJsonText tries the
 * streaming reader first; on null it gives the same text to the tree reader, which starts again
 * from the beginning and supplies the error message. Both filter the maze progress floor by floor,
 * while a fault elsewhere refuses the text. Each route fills a fresh profile and hands it out only
 * on success, so a half-read one never reaches the caller.
 */
#include "data/profile/ProfileJson.h"

#include <bitset>
#include <charconv>
#include <exception>
#include <iterator>
#include <optional>

#include "data/profile/JsonFormText.h"
#include "data/profile/JsonStreamCodec.h"
#include "data/profile/MyJsonConverter.h"
#include "data/profile/ProfileShape.h"
#include "platform/core/Log.h"
#include "platform/json/JsonReader.h"

namespace {

using MazeProgress = decltype(UserProfile::mazeFloorData);

// The maze progress is the one part of a profile a damaged member of which costs only itself: a
// floor whose record is not shaped as one is dropped (logged) and the rest of the profile loads.
// False when the whole of it is dropped.
bool KeepUndamagedMazeProgress(eng::Json* progress) {
    if (!progress->IsObject()) {
        eng::Log::ErrorF("the profile's maze progress is a JSON {0}, not an object; it is dropped and the rest loads",
                         eng::JsonTypeName(progress->Type()));
        return false;
    }
    eng::Json kept = eng::Json::Object();
    for (const auto& [floor, record] : progress->MemberList()) {
        int key = 0;
        const auto [end, error] = std::from_chars(floor.data(), floor.data() + floor.size(), key);
        // The number must fill the whole name: "12" passes, while "12a" stops at the letter and is
        // dropped. A number too large for an int sets the error code and is dropped as well.
        if (floor.empty() || error != std::errc() || end != floor.data() + floor.size()) {
            eng::Log::ErrorF("the profile's maze progress names a floor '{0}' that is no number; it is dropped and the rest loads",
                             floor.substr(0, 16));
            continue;
        }
        // The floor is wrapped in an object of its own, so that the shape check made for the whole
        // map judges this one record.
        eng::Json one = eng::Json::Object();
        one.Set(floor, record);
        if (ShapeVerdict shape = profile_shape::CheckValue<MazeProgress>(one, "mazeFloorData"); shape.refused) {
            eng::Log::ErrorF("the profile's maze progress is damaged ({0}); that floor's progress is dropped and the rest loads",
                             shape.reason);
            continue;
        }
        kept.Set(floor, record);
    }
    *progress = std::move(kept);
    // Also true when every floor was dropped; the progress is then an empty object.
    return true;
}

void DropDamagedMazeProgress(eng::Json& root) {
    eng::Json* progress = root.Find("mazeFloorData");
    // A missing or null member is not damage and is left for the later steps.
    if (progress == nullptr || progress->IsNull()) return;
    if (!KeepUndamagedMazeProgress(progress)) root.Remove("mazeFloorData");
}

using ProfileStream = JsonStreamCodec<ProfileJsonForm>;

}  // namespace

std::string ProfileToJsonText(const UserProfile& profile) {
    // a profile's text is about as long as the last one written: room for it up front spares
    // the copies of a string that grows by doubling
    thread_local std::size_t lastSize = 0;
    std::string text;
    // An eighth is added for growth: after a text of 800,000 bytes, 900,000 are reserved. The
    // first call on a thread reserves nothing.
    text.reserve(lastSize + lastSize / 8);
    JsonTextCodec<ProfileJsonForm>::PrintRecord(profile, text);
    lastSize = text.size();
    return text;
}

std::shared_ptr<UserProfile> ProfileFromJsonStream(std::string_view text) {
    if (text.size() > kProfileJsonLimits.maxBytes) return nullptr;
    // Both readers must accept the same nesting, so a change to one limit alone stops the build.
    static_assert(kProfileJsonLimits.maxDepth == ProfileStream::kMaxDepth);
    try {
        eng::JsonReader in(text, kProfileJsonLimits.maxDepth);
        auto profile = std::make_shared<UserProfile>();
        constexpr std::size_t kCore = std::size(kProfileCoreMembers);
        // One bit for each core member, set when the member is met with a value other than null.
        std::bitset<kCore> core;
        std::optional<eng::Json> maze;
        ProfileStream::ReadFields(in, *profile, [&](std::string_view name) {
            for (std::size_t i = 0; i < kCore; ++i)
                if (name == kProfileCoreMembers[i] && in.PeekKind() != 'n') core.set(i);
            // False leaves the member to ReadFields; true tells it that the value has been
            // consumed here.
            if (name != "mazeFloorData") return false;
            // its damaged floors are logged and dropped only once the rest has been read
            maze = ProfileStream::Tree(in);
            return true;
        });
        in.Finish();
        // A core member that is missing or null leaves its bit clear. The text then goes to the
        // tree reader and is not accepted here with default values.
        if (!core.all()) return nullptr;
        // When the maze progress is absent, null or dropped as a whole, the new profile's own
        // mazeFloorData stays.
        if (maze && !maze->IsNull() && KeepUndamagedMazeProgress(&*maze)) {
            if (profile_shape::CheckValue<MazeProgress>(*maze, "mazeFloorData").refused) return nullptr;
            JsonCodec<ProfileJsonForm>::ReadField(profile->mazeFloorData, *maze);
        }
        return profile;
    } catch (const JsonStreamGiveUp&) {
    } catch (const std::exception&) {
        // the tree reader says what is wrong
    }
    return nullptr;
}

ProfileReadResult ProfileFromJsonText(std::string_view text) {
    if (auto profile = ProfileFromJsonStream(text)) return {std::move(profile), {}};
    return ProfileFromJsonTree(text);
}

ProfileReadResult ProfileFromJsonTree(std::string_view text) {
    ProfileReadResult result;
    eng::JsonParseResult parsed = eng::Json::Parse(text, kProfileJsonLimits);
    if (!parsed.Ok()) {
        result.error = parsed.error;
        return result;
    }
    if (!parsed.value->IsObject()) {
        result.error = std::string("the profile is a JSON ") + eng::JsonTypeName(parsed.value->Type()) +
                       ", not an object";
        return result;
    }
    // Comes before the shape check, so that damaged floors are gone by the time the profile is
    // judged as a whole.
    DropDamagedMazeProgress(*parsed.value);
    if (ShapeVerdict shape = CheckProfileShape(*parsed.value); shape.refused) {
        result.error = "the profile is not shaped as one: " + shape.reason;
        return result;
    }
    try {
        auto profile = std::make_shared<UserProfile>();
        MyJsonConverter::JsonToClass(*profile, *parsed.value);
        // Set only after the conversion has finished: an exception leaves the profile null and the
        // error filled in.
        result.profile = std::move(profile);
    } catch (const JsonConvertError& error) {
        result.error = std::string("the profile does not fit its record: ") + error.what();
    } catch (const std::exception& error) {
        result.error = std::string("the profile cannot be read: ") + error.what();
    }
    return result;
}
