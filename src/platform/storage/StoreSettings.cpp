/*
 * Lays a JSON object of overrides over settings that already hold usable values. Each member is
 * matched and checked by itself, so a bad one is logged and skipped while the others still take
 * effect.
 */
#include "platform/storage/StoreSettings.h"

#include <utility>

#include "platform/core/Log.h"

namespace eng {

namespace {

// Null leaves the target alone without a log line; an empty string is refused like a wrong type,
// so an override can't blank a name or password.
void ApplyText(const Json& node, std::string_view key, std::string& target) {
    if (node.IsNull()) return;
    if (!node.IsString() || node.AsString().empty()) {
        Log::WarningF("Store settings: '{}' must be a non-empty string; the default is kept", key);
        return;
    }
    target = node.AsString();
}

}  // namespace

void StoreSettings::Apply(const Json& overrides) {
    if (!overrides.IsObject()) {
        if (!overrides.IsNull()) Log::Warning("Store settings: expected an object; the defaults are kept");
        return;
    }
    // The pointers lead to this object's own fields, so ApplyText changes them in place.
    std::pair<const char*, StoreEntrySetting*> entries[] = {
        {"profile", &profile}, {"basicData", &basicData}, {"resume", &resume},
        {"maze", &maze},       {"ranking", &ranking},
    };
    for (const auto& [key, value] : overrides.MemberList()) {
        bool known = false;
        for (auto& [entryKey, entry] : entries) {
            if (key != entryKey) continue;
            // Set before the kind check, so that a known key with a bad value isn't also reported
            // as unknown.
            known = true;
            if (!value.IsObject()) {
                Log::WarningF("Store settings: '{}' must be an object; the default is kept", key);
                break;
            }
            ApplyText(value["name"], key + ".name", entry->name);
            ApplyText(value["password"], key + ".password", entry->password);
        }
        if (key == "pbkdf2Iterations") {
            known = true;
            auto rounds = value.ToInt64();
            // Both bounds are accepted: 1000 passes, 999 does not. The range also makes the cast
            // to int lossless.
            if (value.IsNumber() && rounds && *rounds >= 1000 && *rounds <= 1'000'000) {
                store.pbkdf2Iterations = static_cast<int>(*rounds);
            } else {
                Log::Warning("Store settings: 'pbkdf2Iterations' must be a whole number from 1000 to "
                             "1000000; the default is kept");
            }
        }
        if (!known) Log::WarningF("Store settings: unknown key '{}' is ignored", key);
    }
}

}  // namespace eng
