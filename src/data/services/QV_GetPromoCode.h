#pragma once
// Promo codes: the code the player typed, made safe to send (white space trimmed, letters and
// digits only, at most 32), and the claim on the promo server's CLAIMOFFER path (form field
// CODE). The reply is an AES text (see AES) of fields separated by "#": the code itself first,
// then at most seven fields of letters, digits, '.', '-' or '_', none empty. What the fields grant
// is not settled, so a reply that passes is only reported and nothing is granted.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QV_GetPromoCode {
public:
    static constexpr std::size_t kMaxCodeLength = 32;
    static constexpr std::size_t kMaxFields = 8;
    static constexpr std::size_t kMaxFieldLength = 64;
    static constexpr const char* kClaimPath = "/CLAIMOFFER";
    // "Promo codes are not available."
    static constexpr int kNotAvailableText = 250003;
    // "The code was accepted."
    static constexpr int kAcceptedText = 250046;
    // "This code is not valid."
    static constexpr int kInvalidText = 250047;
    // "Enter a code."
    static constexpr int kEmptyText = 250045;

    // The code as it is sent, or none when nothing usable is left.
    static std::optional<std::string> CleanCode(std::string_view typed);
    // The reply's fields when it passes every check, else none (the reason logged).
    static std::optional<std::vector<std::string>> CheckReply(std::string_view reply, const std::string& code);
    // Whether a promo server is configured and may be contacted.
    static bool Available();
    // Claims the code; `done` gets the text id to show the player.
    static void Claim(std::string_view typed, std::function<void(int textId)> done);
};
