#include "data/profile/ProfileJson.h"

#include <charconv>
#include <exception>

#include "data/profile/JsonFormText.h"
#include "data/profile/MyJsonConverter.h"
#include "data/profile/ProfileShape.h"
#include "platform/core/Log.h"

namespace {

// The maze progress is the one part of a profile a damaged member of which costs only itself: a
// floor whose record is not shaped as one is dropped (logged) and the rest of the profile loads.
void DropDamagedMazeProgress(eng::Json& root) {
    using MazeProgress = decltype(UserProfile::mazeFloorData);
    eng::Json* progress = root.Find("mazeFloorData");
    if (progress == nullptr || progress->IsNull()) return;
    if (!progress->IsObject()) {
        eng::Log::ErrorF("the profile's maze progress is a JSON {0}, not an object; it is dropped and the rest loads",
                         eng::JsonTypeName(progress->Type()));
        root.Remove("mazeFloorData");
        return;
    }
    eng::Json kept = eng::Json::Object();
    for (const auto& [floor, record] : progress->MemberList()) {
        int key = 0;
        const auto [end, error] = std::from_chars(floor.data(), floor.data() + floor.size(), key);
        if (floor.empty() || error != std::errc() || end != floor.data() + floor.size()) {
            eng::Log::ErrorF("the profile's maze progress names a floor '{0}' that is no number; it is dropped and the rest loads",
                             floor.substr(0, 16));
            continue;
        }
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
}

}  // namespace

std::string ProfileToJsonText(const UserProfile& profile) {
    std::string text;
    JsonTextCodec<ProfileJsonForm>::PrintRecord(profile, text);
    return text;
}

ProfileReadResult ProfileFromJsonText(std::string_view text) {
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
    DropDamagedMazeProgress(*parsed.value);
    if (ShapeVerdict shape = CheckProfileShape(*parsed.value); shape.refused) {
        result.error = "the profile is not shaped as one: " + shape.reason;
        return result;
    }
    try {
        auto profile = std::make_shared<UserProfile>();
        MyJsonConverter::JsonToClass(*profile, *parsed.value);
        result.profile = std::move(profile);
    } catch (const JsonConvertError& error) {
        result.error = std::string("the profile does not fit its record: ") + error.what();
    } catch (const std::exception& error) {
        result.error = std::string("the profile cannot be read: ") + error.what();
    }
    return result;
}
