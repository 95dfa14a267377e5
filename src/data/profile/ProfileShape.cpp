/*
 * Supplies the untemplated part of the shape check: building paths, wording refusals, and the
 * profile's entry point, which tests the root and its core members before handing over to the
 * field walk.
 */
#include "data/profile/ProfileShape.h"

#include "data/profile/UserProfile.h"

namespace profile_shape {

std::string Join(std::string_view path, std::string_view name) {
    std::string joined(path);
    // No dot is put before the first name: an empty path and "userCoin" give "userCoin".
    if (!joined.empty()) joined += '.';
    joined += name;
    return joined;
}

ShapeVerdict Wrong(std::string_view path, const eng::Json& node, const char* wanted) {
    std::string where = path.empty() ? std::string("the record") : std::string(path);
    std::string found = eng::JsonTypeName(node.Type());
    if (node.IsNumber() || node.IsString() || node.IsBool()) found += " " + QuoteForError(node.AsString());
    return ShapeVerdict::Refused(where + " holds " + found + " where " + wanted + " belongs");
}

}  // namespace profile_shape

ShapeVerdict CheckProfileShape(const eng::Json& root) {
    if (!root.IsObject()) return profile_shape::Wrong("", root, "an object");
    // This has to be tested separately, since the field walk accepts missing and null members and
    // would pass an empty object.
    for (std::string_view name : kProfileCoreMembers) {
        const eng::Json* member = root.Find(name);
        if (member == nullptr || member->IsNull()) {
            return ShapeVerdict::Refused("the profile lacks " + std::string(name) + ", which every saved profile holds");
        }
    }
    return CheckRecordShape<UserProfile>(root);
}
