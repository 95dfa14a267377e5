/*
 * Turns a typed promo code into a claim on the promo server and the answer into a text id for the
 * player. Claim checks that a server may be contacted, cleans the code, posts it and passes the
 * reply to CheckReply, which decrypts it, splits it and checks its fields. A refusal at any of
 * these steps ends in a text id through `done`, and an accepted reply is only logged.
 */
#include "data/services/QV_GetPromoCode.h"

#include <cctype>

#include "data/services/AES.h"
#include "data/services/ServiceSettings.h"
#include "platform/core/Log.h"
#include "platform/net/HttpSystem.h"

namespace {

// Takes an unsigned char because std::isalnum is undefined for negative values, which a plain char
// may hold.
bool FieldChar(unsigned char c) { return std::isalnum(c) || c == '.' || c == '-' || c == '_'; }

}  // namespace

std::optional<std::string> QV_GetPromoCode::CleanCode(std::string_view typed) {
    std::size_t begin = 0, end = typed.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(typed[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(typed[end - 1]))) --end;
    // Only the ends are trimmed: "  ab12 " becomes "ab12", while "ab 12" keeps its inner space and
    // is refused below.
    const std::string_view code = typed.substr(begin, end - begin);
    if (code.empty() || code.size() > kMaxCodeLength) return std::nullopt;
    // The 0x80 test keeps the code to ASCII, since std::isalnum may accept higher bytes under some
    // locales.
    for (unsigned char c : code)
        if (c >= 0x80 || !std::isalnum(c)) return std::nullopt;
    return std::string(code);
}

std::optional<std::vector<std::string>> QV_GetPromoCode::CheckReply(std::string_view reply, const std::string& code) {
    const std::optional<std::string> plain = AES::DecodeAndDecrypt(reply);
    if (!plain) {
        eng::Log::Error("The promo server's reply does not decrypt; nothing is granted");
        return std::nullopt;
    }
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Keeps empty pieces so that the check below can refuse them: "A1#x" gives "A1" and "x", while
    // "A1#" gives "A1" and an empty field. There is at least one field, even for an empty text, so
    // front() is valid later.
    while (true) {
        const std::size_t at = plain->find('#', start);
        fields.push_back(plain->substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    auto refuse = [](const std::string& why) {
        eng::Log::ErrorF("The promo server's reply is refused: {0}", why);
        return std::nullopt;
    };
    if (fields.size() > kMaxFields) return refuse("it has " + std::to_string(fields.size()) + " fields");
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string& field = fields[i];
        // The reason names the field by its position, counted from 1, and leaves its content out
        // of the log.
        if (field.empty() || field.size() > kMaxFieldLength) return refuse("field " + std::to_string(i + 1) + " is empty or too long");
        for (unsigned char c : field)
            if (!FieldChar(c)) return refuse("field " + std::to_string(i + 1) + " holds a character it may not");
    }
    // The comparison is exact, letter case included, and ties the reply to the code this claim
    // sent.
    if (fields.front() != code) return refuse("it answers another code");
    return fields;
}

bool QV_GetPromoCode::Available() {
    const ServiceSettings& settings = ServiceSettings::Current();
    return !settings.promoServerAddress.empty() && settings.Accepts(settings.promoServerAddress);
}

// `done` runs before this returns when the claim stops early, otherwise from the HTTP callback.
// The callback holds its own copy of the code, because `typed` is only a view of the caller's
// text.
void QV_GetPromoCode::Claim(std::string_view typed, std::function<void(int textId)> done) {
    if (!Available()) {
        if (!ServiceSettings::Current().promoServerAddress.empty())
            eng::Log::Error("The promo server's address is refused (https only)");
        done(kNotAvailableText);
        return;
    }
    const std::optional<std::string> code = CleanCode(typed);
    if (!code) {
        done(typed.find_first_not_of(" \t\r\n") == std::string_view::npos ? kEmptyText : kInvalidText);
        return;
    }
    eng::HttpSystem::Client().PostForm(
        ServiceSettings::Current().promoServerAddress + kClaimPath, {{"CODE", *code}}, std::chrono::seconds(15),
        [code = *code, done](const eng::HttpResponse& answer) {
            if (!answer.Ok()) {
                eng::Log::WarningF("The promo claim failed ({0}, status {1})", eng::HttpErrorName(answer.error), answer.status);
                done(kInvalidText);
                return;
            }
            const auto fields = CheckReply(answer.body, code);
            if (!fields) {
                done(kInvalidText);
                return;
            }
            eng::Log::InfoF("The promo server accepted a code with {0} fields; nothing is granted", fields->size());
            done(kAcceptedText);
        });
}
