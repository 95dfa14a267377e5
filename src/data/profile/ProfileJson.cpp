#include "data/profile/ProfileJson.h"

#include <exception>

#include "data/profile/MyJsonConverter.h"
#include "data/profile/ProfileShape.h"

std::string ProfileToJsonText(const UserProfile& profile) { return MyJsonConverter::ClassToJson(profile).Print(); }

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
