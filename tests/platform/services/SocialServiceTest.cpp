/*
 * Checks SocialService, which answers log-ins and graph queries from a SocialConfig. The answers
 * arrive through callbacks that have run by the time the call returns, so the tests read the
 * captured result straight away. Without a configured provider the requests end as NotAvailable;
 * with one, a graph query needs a log-in first. LogOut and Configure change what later calls on
 * the same service answer.
 */
#include "platform/services/SocialService.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Log.h"

using namespace eng;

TEST(SocialService, UnconfiguredProviderIsNotAvailableAndSaysSoOnce) {
    auto log = std::make_shared<CaptureSink>();
    // The id is needed at the end to take the sink out again, so it does not go on collecting
    // messages from later tests.
    int sink = Log::AddSink(log);
    SocialService social;
    SocialLoginResult login;
    for (int i = 0; i < 2; ++i) social.LogIn({"public_profile", "email"}, [&](const SocialLoginResult& r) { login = r; });
    EXPECT_EQ(login.status, SocialStatus::NotAvailable);
    EXPECT_EQ(login.error, "social log-in is not available on this platform");
    EXPECT_FALSE(social.IsLoggedIn());
    EXPECT_EQ(social.Account(), nullptr);
    SocialGraphResult graph;
    social.GraphQuery("me?fields=id", [&](const SocialGraphResult& r) { graph = r; });
    EXPECT_EQ(graph.status, SocialStatus::NotAvailable);
    EXPECT_TRUE(graph.data.IsNull());
    EXPECT_EQ(social.Calls(), (std::vector<std::string>{"login public_profile,email", "login public_profile,email",
                                                         "graph me?fields=id"}));
    int lines = 0;
    // The comparison adds 0 or 1 for each record. Three requests were refused, and just one line
    // may say so.
    for (const auto& r : log->Records()) lines += r.message.find("not available") != std::string::npos;
    EXPECT_EQ(lines, 1);
    Log::RemoveSink(sink);
}

TEST(SocialService, ConfiguredProviderLogsInAndAnswersGraphQueries) {
    SocialConfig config;
    config.available = true;
    config.account = {"1001", "Player One", "one@example.org"};
    Json me = Json::Object();
    me.Set("id", "1001");
    config.graph["me"] = me;
    SocialService social(config);

    SocialGraphResult graph;
    // The path is configured already, so only the missing log-in can explain the refusal.
    social.GraphQuery("me", [&](const SocialGraphResult& r) { graph = r; });
    EXPECT_EQ(graph.status, SocialStatus::NotLoggedIn);

    SocialLoginResult login;
    social.LogIn({"public_profile"}, [&](const SocialLoginResult& r) { login = r; });
    ASSERT_EQ(login.status, SocialStatus::Ok);
    EXPECT_EQ(login.account.id, "1001");
    ASSERT_NE(social.Account(), nullptr);
    EXPECT_EQ(social.Account()->email, "one@example.org");

    // The part from the question mark on is left out of the look-up, so this finds "me";
    // "me/friends" has no entry and fails.
    social.GraphQuery("me?fields=id,name", [&](const SocialGraphResult& r) { graph = r; });
    EXPECT_EQ(graph.status, SocialStatus::Ok);
    EXPECT_EQ(graph.data, me);
    social.GraphQuery("me/friends", [&](const SocialGraphResult& r) { graph = r; });
    EXPECT_EQ(graph.status, SocialStatus::Failed);

    social.LogOut();
    EXPECT_FALSE(social.IsLoggedIn());
    // The account is still configured, so the missing log-in below comes from the cancellation
    // alone.
    config.cancelLogin = true;
    social.Configure(config);
    social.LogIn({}, [&](const SocialLoginResult& r) { login = r; });
    EXPECT_EQ(login.status, SocialStatus::Cancelled);
    EXPECT_FALSE(social.IsLoggedIn());
}
