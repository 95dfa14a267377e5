/*
 * Runs the account-bound save and load against a scripted server on this machine and checks the
 * requests sent, the dialogs opened, the profile afterwards and the log. ServerWorld joins a
 * profile, a social account, the server and a dialog recorder, and its settings let the manager
 * talk to that server. OnClickSave and OnClickLoad first ask the server for its copy;
 * OnClickSaveNow then uploads, and CoverSave swaps the fetched copy in. Answers come later than
 * the clicks, so the tests wait for a dialog entry before they go on.
 */
#include "data/services/QV_FacebookSaveLoadManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "data/profile/ProfileChecker.h"
#include "data/profile/ProfileJson.h"
#include "data/profile/SaveDataManager.h"
#include "data/services/AES.h"
#include "data/services/CloudDialogs.h"
#include "data/services/QV_CloudSaveManager.h"
#include "data/services/RemoteProfileCopy.h"
#include "data/services/ServiceSettings.h"
#include "platform/crypto/Crypto.h"
#include "platform/net/HttpSystem.h"
#include "support/ProfileWorld.h"
#include "support/ScriptedServer.h"

namespace {

using testing_support::ScriptedServer;
using testing_support::ServerReply;
using testing_support::ServerRequest;

constexpr const char* kAccountId = "fb-account-8472";
constexpr const char* kChecksumKey = "server checksum key";

struct Dialogs final : CloudDialogs {
    Dialogs() { CloudDialogs::Set(this); }
    ~Dialogs() override { CloudDialogs::Clear(this); }
    // The second argument is ignored, so entries carry no source: a fetched copy reads "load copy"
    // whether it came from the cloud or the server.
    void OpenConfirmSave(std::shared_ptr<UserProfile> remote, bool) override {
        opened.push_back(remote ? "load copy" : "load none");
        last = remote;
    }
    void OpenCheckOverwrite(std::shared_ptr<UserProfile> remote, bool) override {
        opened.push_back(remote ? "overwrite copy" : "overwrite none");
    }
    void CloseOverwrite() override { opened.push_back("close"); }
    eng::Bytes CoverPng() override { return {}; }
    void ShowNotice(int textId) override { notices.push_back(textId); }
    void OpenSocialLogIn() override { opened.push_back("login"); }
    std::vector<std::string> opened;
    std::vector<int> notices;
    std::shared_ptr<UserProfile> last;
};

// A profile world whose player has a social account and a save server on this machine.
struct ServerWorld {
    // Members are built before this body, so the profile exists and the server already has an
    // address when the settings are filled in.
    explicit ServerWorld(ScriptedServer::Handler handler) : server(std::move(handler)) {
        ProfileChecker::CheckProfile();
        SaveDataManager::GetProfile()->myInviteIdCode = "PLAYER77";
        ServiceSettings& settings = ServiceSettings::Current();
        // The scripted server speaks plain http, which is refused unless this is set; a test below
        // turns it off to show that.
        settings.allowLoopbackHttp = true;
        settings.saveServerAddress = server.Base();
        settings.saveServerChecksumKey = kChecksumKey;
        eng::SocialConfig social;
        social.available = true;
        social.account = {kAccountId, "Pat", "pat@example.org"};
        QV_FacebookSaveLoadManager::Social().Configure(social);
    }
    // ASSERT_TRUE leaves only this method, so a wait that fails marks the test as failed while the
    // caller's next lines still run.
    void Wait(const std::function<bool()>& done) { ASSERT_TRUE(testing_support::RunUntilAnswered(world.tw, done)); }
    // Neither the account ids nor the key nor the server's address reach the log.
    void ExpectNoSecretLogged() {
        for (const eng::LogRecord& record : world.tw.log().Records()) {
            for (const std::string& secret : {std::string(kAccountId), std::string("PLAYER77"), std::string(kChecksumKey),
                                             server.Base()})
                EXPECT_EQ(record.message.find(secret), std::string::npos) << record.message;
        }
    }

    // The order matters on the way out: members are destroyed in reverse, so the dialogs
    // unregister and the server goes while the world still exists.
    testing_support::ProfileWorld world;
    ScriptedServer server;
    Dialogs dialogs;
};

// An upload sends the identity, the profile and its checksum; only a stored upload stamps 12003.
TEST(QVFacebookSaveLoadManager, AnUploadStampsTheProfileOnlyOnceTheServerHasIt) {
    for (const int status : {200, 500}) {
        SCOPED_TRACE(status);
        // One reply serves both requests. For the first, neither the text "ok" under 200 nor a 500
        // yields a profile, so both runs open the overwrite check without a copy.
        ServerWorld w([status](const ServerRequest&) { return ServerReply{status, "ok"}; });
        QV_FacebookSaveLoadManager& manager = QV_FacebookSaveLoadManager::instance();
        manager.OnClickSave();
        w.Wait([&] { return !w.dialogs.opened.empty(); });
        EXPECT_EQ(w.dialogs.opened.front(), "overwrite none") << "the server answered no copy";
        manager.OnClickSaveNow();
        // The overwrite dialog closes after a failed upload too, so "close" marks the end of the
        // attempt and not its success.
        w.Wait([&] { return w.dialogs.opened.back() == "close"; });
        const std::vector<ServerRequest> seen = w.server.Seen();
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].path, "/LOADSAVE");
        EXPECT_EQ(seen[1].path, "/SAVEDATA");
        EXPECT_EQ(ScriptedServer::FormField(seen[1].body, "UID"), "PLAYER77");
        EXPECT_EQ(ScriptedServer::FormField(seen[1].body, "FID"), kAccountId);
        const std::string data = ScriptedServer::FormField(seen[1].body, "DATA");
        // The checksum is worked out again from the DATA field as the server received it:
        // HMAC-SHA256 with the shared key, written as hex. Changing the text after it was signed
        // would break the match.
        const std::string expected =
            eng::HexEncode(eng::Hmac(eng::DigestKind::Sha256, eng::AsBytes(kChecksumKey), eng::AsBytes(data)));
        EXPECT_EQ(ScriptedServer::FormField(seen[1].body, "CKS"), expected);
        const auto uploaded = ProfileFromJsonText(data);
        ASSERT_TRUE(uploaded.profile);
        // The stamp is in the uploaded copy before the outcome is known. The player's own profile
        // takes the same value after a 200 and stays at 0 after a 500; at() also requires the
        // entry to exist in both runs.
        const int64_t sent = uploaded.profile->userCountDown.at(QV_FacebookSaveLoadManager::kSaveTimeCountDown);
        EXPECT_GT(sent, 0) << "the copy carries the upload's stamp";
        EXPECT_EQ(SaveDataManager::GetProfile()->userCountDown.at(QV_FacebookSaveLoadManager::kSaveTimeCountDown),
                  status == 200 ? sent : 0);
        if (status != 200) {
            EXPECT_TRUE(w.world.tw.log().Contains("The upload to the save server failed", eng::LogLevel::Error));
        }
        w.ExpectNoSecretLogged();
    }
}

// A download is a copy only when it is a whole profile this game could have written; it then
// replaces the profile through the same checked path as a cloud copy.
TEST(QVFacebookSaveLoadManager, ADownloadIsLoadedOnlyWhenItIsAGoodCopy) {
    // Names the reply text separately from the status, since a 200 can carry either a whole
    // profile or a broken one.
    enum class Body { Good, Half, Empty, Busy };
    struct Case {
        const char* name;
        int status;
        Body body;
        bool loaded;
        const char* logged;
    };
    const Case cases[] = {
        {"a good copy", 200, Body::Good, true, nullptr},
        {"a malformed reply", 200, Body::Half, false, "The server copy is refused"},
        {"no copy", 404, Body::Empty, false, nullptr},
        {"a server error", 503, Body::Busy, false, "The server copy cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // the reply is written once the world has its profile, before anything is asked
        auto reply = std::make_shared<std::string>();
        // The server needs its handler when it is built, but the good copy can only be made from
        // the profile that this world creates. The handler therefore holds the shared string and
        // reads it when a request comes.
        ServerWorld w([status = c.status, reply](const ServerRequest&) { return ServerReply{status, *reply}; });
        UserProfile good = *SaveDataManager::GetProfile();
        good.userCoin = 6060;
        good.userCountDown[QV_FacebookSaveLoadManager::kSaveTimeCountDown] = 5;
        // Cutting this text in half leaves unfinished JSON, which gives the malformed case a reply
        // that arrives with status 200 but cannot be parsed.
        const std::string goodText = ProfileToJsonText(good);
        *reply = c.body == Body::Good ? goodText
                 : c.body == Body::Half ? goodText.substr(0, goodText.size() / 2)
                 : c.body == Body::Busy ? "busy"
                                        : "";
        const int coins = SaveDataManager::GetProfile()->userCoin;
        QV_FacebookSaveLoadManager& manager = QV_FacebookSaveLoadManager::instance();
        manager.OnClickLoad();
        w.Wait([&] { return !w.dialogs.opened.empty(); });
        // A refused copy, a 404 and a 503 look the same to the player. The 404 is an ordinary
        // answer with no expected error, while the other two must leave one in the log.
        EXPECT_EQ(w.dialogs.opened.front(), c.loaded ? "load copy" : "load none");
        EXPECT_EQ(SaveDataManager::GetProfile()->userCoin, coins) << "reading replaces nothing";
        EXPECT_EQ(manager.CoverSave(), c.loaded);
        // 6060 was set only in the server's copy, so finding it here proves the swap.
        EXPECT_EQ(SaveDataManager::GetProfile()->userCoin, c.loaded ? 6060 : coins);
        EXPECT_EQ(remote_copy::BackupEntries().size(), c.loaded ? 1u : 0u);
        if (c.logged) {
            EXPECT_TRUE(w.world.tw.log().Contains(c.logged, eng::LogLevel::Error));
        }
        w.ExpectNoSecretLogged();
    }
}

// Without an account the log-in popup opens; without a server, or with one over plain http,
// nothing is sent.
TEST(QVFacebookSaveLoadManager, NothingIsSentWithoutAnAccountOrAnAcceptedServer) {
    // Declared outside both blocks so that one count spans both servers, and atomic so that a
    // handler running off the test's thread can raise it.
    std::atomic<int> requests{0};
    {
        ServerWorld w([&requests](const ServerRequest&) {
            ++requests;
            return ServerReply{200, ""};
        });
        // Replaces the account set by ServerWorld with an empty configuration. The log-in popup is
        // checked without a wait, so it has to open during the click.
        QV_FacebookSaveLoadManager::Social().Configure({});
        QV_FacebookSaveLoadManager::instance().OnClickSave();
        EXPECT_EQ(w.dialogs.opened, (std::vector<std::string>{"login"}));
    }
    {
        ServerWorld w([&requests](const ServerRequest&) {
            ++requests;
            return ServerReply{200, ""};
        });
        // The server is running and its address is set, so this switch alone is what stops the
        // request. The player still gets an answer, the dialog without a copy.
        ServiceSettings::Current().allowLoopbackHttp = false;
        QV_FacebookSaveLoadManager::instance().OnClickLoad();
        w.Wait([&] { return !w.dialogs.opened.empty(); });
        EXPECT_EQ(w.dialogs.opened, (std::vector<std::string>{"load none"}));
        EXPECT_TRUE(w.world.tw.log().Contains("address is refused (https only)", eng::LogLevel::Error));
        w.ExpectNoSecretLogged();
    }
    // Read after both worlds are gone, so a request sent late would be counted as well.
    EXPECT_EQ(requests.load(), 0);
}

// A cloud save and load and a server round trip, with AES configured, leave no key, password,
// IV, slot name or account id in the log.
TEST(QVFacebookSaveLoadManager, NoSecretReachesTheLogInACloudAndServerRoundTrip) {
    auto stored = std::make_shared<std::string>();
    auto mutex = std::make_shared<std::mutex>();
    // A small save server: it keeps the last uploaded DATA and returns it, or answers 404 before
    // the first upload. The handler shares ownership of the text and the mutex, and the lock
    // guards the text between requests.
    ServerWorld w([stored, mutex](const ServerRequest& request) {
        std::lock_guard lock(*mutex);
        if (request.path == "/SAVEDATA") {
            *stored = ScriptedServer::FormField(request.body, "DATA");
            return ServerReply{200, "ok"};
        }
        return stored->empty() ? ServerReply{404, ""} : ServerReply{200, *stored};
    });
    // Kept in a local because the same values are searched for in the log at the end.
    const AES::Settings aes{"aes secret password", "aes secret salt", 1000, 32, "IVIVIVIVIVIVIVIV"};
    AES::Configure(aes);
    ServiceSettings::Current().savedGameSlot = "SecretSlot77";
    // the cloud's round trip
    QV_CloudSaveManager::CloudSave();
    ASSERT_TRUE(QV_CloudSaveManager::CloudSaveNow());
    QV_CloudSaveManager::CloudLoad();
    ASSERT_TRUE(QV_CloudSaveManager::CoverSave());
    // the server's
    QV_FacebookSaveLoadManager& manager = QV_FacebookSaveLoadManager::instance();
    // The waits below only ask whether the list is non-empty. Entries left from the cloud part
    // would end the first wait at once, so the list is cleared before each step.
    w.dialogs.opened.clear();
    manager.OnClickSave();  // logs in and opens the overwrite check
    w.Wait([&] { return !w.dialogs.opened.empty(); });
    w.dialogs.opened.clear();
    manager.OnClickSaveNow();
    w.Wait([&] { return !w.dialogs.opened.empty(); });
    w.dialogs.opened.clear();
    manager.OnClickLoad();
    w.Wait([&] { return !w.dialogs.opened.empty(); });
    EXPECT_EQ(w.dialogs.opened.front(), "load copy");
    ASSERT_TRUE(manager.CoverSave());
    // Text that cannot be decoded gives an empty result. The call stands before the log checks so
    // that whatever it logs is searched too.
    EXPECT_FALSE(AES::DecodeAndDecrypt("%%%").has_value());
    // One backup for each swap: the cloud's CoverSave and then the server's.
    EXPECT_EQ(remote_copy::BackupEntries().size(), 2u);
    w.ExpectNoSecretLogged();
    // ExpectNoSecretLogged does not know the AES values or the slot name, so they are searched for
    // separately.
    for (const eng::LogRecord& record : w.world.tw.log().Records())
        for (const std::string& secret : {aes.password, aes.salt, aes.iv, std::string("SecretSlot77")})
            EXPECT_EQ(record.message.find(secret), std::string::npos) << record.message;
}

}  // namespace
