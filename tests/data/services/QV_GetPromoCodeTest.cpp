/*
 * Follows a promo code from the typed text to the message the panel shows. CleanCode trims and
 * checks the text, and Claim sends the result to the promo server, decrypts the reply and hands a
 * text id to its callback. The tests cover the code's form, a server that is absent or refused,
 * and replies that decrypt to good, bad or no fields.
 */
#include "data/services/QV_GetPromoCode.h"

#include <gtest/gtest.h>

#include "data/services/AES.h"
#include "data/services/ServiceSettings.h"
#include "support/ScriptedServer.h"
#include "support/TestWorld.h"

namespace {

using testing_support::ScriptedServer;
using testing_support::ServerReply;
using testing_support::ServerRequest;

TEST(QVGetPromoCode, TheCodeIsTrimmedAndHeldToLettersAndDigits) {
    // A null second value means the code must be refused. The last two entries mark the length
    // limit: 32 characters pass and 33 do not. "ÄBC" shows that letters outside ASCII do not count
    // as letters.
    const std::pair<const char*, const char*> cases[] = {
        {"  SPRING24 \n", "SPRING24"}, {"abc123", "abc123"},          {"", nullptr},
        {"   ", nullptr},              {"two words", nullptr},        {"code#1", nullptr},
        {"ÄBC", nullptr},              {"A23456789012345678901234567890AB", "A23456789012345678901234567890AB"},
        {"A23456789012345678901234567890ABC", nullptr},
    };
    for (const auto& [typed, sent] : cases) {
        SCOPED_TRACE(typed);
        const auto code = QV_GetPromoCode::CleanCode(typed);
        EXPECT_EQ(code.has_value(), sent != nullptr);
        // Both are tested so that a wrong result fails the check above and does not read an empty
        // optional here.
        if (sent && code) {
            EXPECT_EQ(*code, sent);
        }
    }
}

// Without a promo server the panel says so and nothing is sent.
TEST(QVGetPromoCode, WithoutAServerThePanelSaysPromoCodesAreNotAvailable) {
    testing_support::TestWorld tw;
    int shown = 0;
    QV_GetPromoCode::Claim("SPRING24", [&](int textId) { shown = textId; });
    // Checked right after the call, so without a server the callback has to run before Claim
    // returns.
    EXPECT_EQ(shown, QV_GetPromoCode::kNotAvailableText);
    ServiceSettings::Current().promoServerAddress = "http://promo.example";
    QV_GetPromoCode::Claim("SPRING24", [&](int textId) { shown = textId; });
    EXPECT_EQ(shown, QV_GetPromoCode::kNotAvailableText);
    EXPECT_TRUE(tw.log().Contains("promo server's address is refused", eng::LogLevel::Error));
}

// A reply that decrypts to fields the check accepts is reported as accepted; anything else is not
// valid, with the reason logged; nothing is granted either way.
TEST(QVGetPromoCode, OnlyAWellFormedReplyIsAccepted) {
    const AES::Settings key{"promo password", "promo salt", 1000, 32, std::string(16, 'p')};
    struct Case {
        const char* name;
        std::string plain;  // empty: the reply is not an AES text at all
        int shown;
        const char* logged;
    };
    // The fields are split at "#", and the first must repeat the code that was sent.
    // "SPRING24##50" has an empty second field, and the code followed by eight more fields makes
    // the 9 that the log names.
    const Case cases[] = {
        {"well formed", "SPRING24#GEM#50", QV_GetPromoCode::kAcceptedText, nullptr},
        {"another code", "WINTER#GEM#50", QV_GetPromoCode::kInvalidText, "answers another code"},
        {"empty field", "SPRING24##50", QV_GetPromoCode::kInvalidText, "field 2 is empty"},
        {"markup in a field", "SPRING24#<b>#50", QV_GetPromoCode::kInvalidText, "field 2 holds a character"},
        {"too many fields", "SPRING24#1#2#3#4#5#6#7#8", QV_GetPromoCode::kInvalidText, "it has 9 fields"},
        {"not encrypted", "", QV_GetPromoCode::kInvalidText, "does not decrypt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld tw;
        AES::Configure(key);
        // The key must be configured before this line, as it encrypts the reply that Claim will
        // decrypt with the same settings.
        const std::string body = c.plain.empty() ? "plain text" : *AES::EncryptAndEncode(c.plain);
        ScriptedServer server([body](const ServerRequest& request) {
            return request.path == "/CLAIMOFFER" ? ServerReply{200, body} : ServerReply{404, ""};
        });
        ServiceSettings::Current().allowLoopbackHttp = true;
        ServiceSettings::Current().promoServerAddress = server.Base();
        // Zero stands for no answer yet, which the wait below relies on.
        int shown = 0;
        QV_GetPromoCode::Claim(" SPRING24 ", [&](int textId) { shown = textId; });
        ASSERT_TRUE(testing_support::RunUntilAnswered(tw, [&] { return shown != 0; }));
        EXPECT_EQ(shown, c.shown);
        // Stops here if the request is missing, since the next line reads the first entry. The
        // server must get the code without the spaces passed to Claim.
        ASSERT_EQ(server.Seen().size(), 1u);
        EXPECT_EQ(ScriptedServer::FormField(server.Seen()[0].body, "CODE"), "SPRING24");
        if (c.logged) {
            EXPECT_TRUE(tw.log().Contains(c.logged, eng::LogLevel::Error));
        }
    }
}

}  // namespace
