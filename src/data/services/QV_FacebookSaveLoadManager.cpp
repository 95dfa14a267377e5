/*
 * Moves the player's profile to and from a save server under a social account, with the answers
 * arriving in callbacks. The save and load buttons both obtain an account, post a download form,
 * check the answer with remote_copy::Read and hand the result to a dialog. The second step is a
 * separate call: OnClickSaveNow uploads the current profile with a checksum, and CoverSave loads
 * the copy that OnClickLoad left in cached_, so it needs a finished OnClickLoad before it. A
 * missing server setting, a failed answer and a refused copy reach the dialogs alike, as a null
 * copy.
 */
#include "data/services/QV_FacebookSaveLoadManager.h"

#include "data/profile/ProfileJson.h"
#include "data/profile/QV_TimeUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/services/CloudDialogs.h"
#include "data/services/QV_CloudSaveManager.h"
#include "data/services/RemoteProfileCopy.h"
#include "data/services/ServiceSettings.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/crypto/Crypto.h"
#include "platform/net/HttpSystem.h"

namespace {

// Held in one object so that a static reset replaces the checked copy and the social service
// together.
struct ServerState {
    QV_FacebookSaveLoadManager manager;
    eng::SocialService social;
};

// The reset assigns a fresh value into the same static object, so references from instance() and
// the `this` held by pending callbacks keep pointing at the manager, whose cached_ is then empty.
ServerState& State() {
    static ServerState state;
    static const bool registered = eng::StaticReset::Add([] { State() = ServerState(); });
    (void)registered;
    return state;
}

constexpr auto kTimeout = std::chrono::seconds(15);

// The base address when it may be used; else null with the reason logged (never the address).
const std::string* Server(const char* doing) {
    const ServiceSettings& settings = ServiceSettings::Current();
    // Downloads need the key as well, although their form carries no checksum: with either setting
    // missing, neither direction runs.
    if (settings.saveServerAddress.empty() || settings.saveServerChecksumKey.empty()) {
        eng::Log::WarningF("The save server is not set up; nothing is {0}", doing);
        return nullptr;
    }
    if (!settings.Accepts(settings.saveServerAddress)) {
        eng::Log::ErrorF("The save server's address is refused (https only); nothing is {0}", doing);
        return nullptr;
    }
    return &settings.saveServerAddress;
}

void Notice(int textId) {
    if (CloudDialogs* dialogs = CloudDialogs::Current()) dialogs->ShowNotice(textId);
}

}  // namespace

QV_FacebookSaveLoadManager& QV_FacebookSaveLoadManager::instance() { return State().manager; }
eng::SocialService& QV_FacebookSaveLoadManager::Social() { return State().social; }

// The HMAC covers the exact bytes of `data`, so the string given here must be the very one sent as
// DATA. The 32-byte digest becomes 64 hex characters.
std::string QV_FacebookSaveLoadManager::Checksum(const std::string& data) {
    return eng::HexEncode(eng::Hmac(eng::DigestKind::Sha256, eng::AsBytes(ServiceSettings::Current().saveServerChecksumKey),
                                    eng::AsBytes(data)));
}

eng::HttpFields QV_FacebookSaveLoadManager::Identity() const {
    const eng::SocialAccount* account = Social().Account();
    const UserProfile* profile = SaveDataManager::GetProfile();
    const std::string fid = account ? account->id : std::string();
    // The invite code wins; without a profile, or with an empty code, the account id fills both
    // fields. Account 77 with code AB9 gives UID AB9 and FID 77; without a code both are 77.
    const std::string uid = profile && !profile->myInviteIdCode.empty() ? profile->myInviteIdCode : fid;
    return {{"UID", uid}, {"FID", fid}};
}

// `then` runs before this returns when the player is already logged in, otherwise later from the
// log-in callback. After a log-in that does not succeed it is dropped and the log-in dialog opens
// instead.
void QV_FacebookSaveLoadManager::WithAccount(std::function<void()> then) {
    if (Social().IsLoggedIn()) {
        then();
        return;
    }
    Social().LogIn({"public_profile"}, [then](const eng::SocialLoginResult& result) {
        if (result.status == eng::SocialStatus::Ok) {
            then();
            return;
        }
        eng::Log::InfoF("The save server needs a social account; the log-in answered {0}",
                        eng::SocialStatusName(result.status));
        if (CloudDialogs* dialogs = CloudDialogs::Current()) dialogs->OpenSocialLogIn();
    });
}

void QV_FacebookSaveLoadManager::Download(std::function<void(std::shared_ptr<UserProfile>)> done) {
    const std::string* server = Server("downloaded");
    if (!server) {
        done(nullptr);
        return;
    }
    eng::HttpSystem::Client().PostForm(*server + kLoadPath, Identity(), kTimeout, [done](const eng::HttpResponse& answer) {
        // 404 is the ordinary answer for a player without a copy, so it is not logged as an error.
        // Each branch still calls `done`, because the callers open their dialog from there.
        if (answer.status == 404) {
            done(nullptr);
            return;
        }
        if (!answer.Ok()) {
            eng::Log::ErrorF("The server copy cannot be read ({0}, status {1}); it shows as no copy",
                             eng::HttpErrorName(answer.error), answer.status);
            done(nullptr);
            return;
        }
        done(remote_copy::Read(answer.body, "server copy").profile);
    });
}

void QV_FacebookSaveLoadManager::OnClickSave() {
    WithAccount([this] {
        Download([](std::shared_ptr<UserProfile> copy) {
            if (CloudDialogs* dialogs = CloudDialogs::Current()) dialogs->OpenCheckOverwrite(std::move(copy), true);
        });
    });
}

void QV_FacebookSaveLoadManager::OnClickLoad() {
    // Cleared before the log-in and download start, so that CoverSave cannot load an earlier copy
    // when either of them fails.
    cached_.reset();
    WithAccount([this] {
        Download([this](std::shared_ptr<UserProfile> copy) {
            // Must come before the move below, which empties `copy`. The dialog and cached_ then
            // share one profile object.
            cached_ = copy;
            if (CloudDialogs* dialogs = CloudDialogs::Current()) dialogs->OpenConfirmSave(std::move(copy), true);
        });
    });
}

void QV_FacebookSaveLoadManager::OnClickSaveNow() {
    UserProfile* profile = SaveDataManager::GetProfile();
    const std::string* server = Server("uploaded");
    if (!profile || !server || !Social().IsLoggedIn()) {
        // Server() has already logged its own reason, so this warning is kept for the case where
        // only the account is missing.
        if (profile && server) eng::Log::Warning("The upload needs a social account; nothing is uploaded");
        if (CloudDialogs* dialogs = CloudDialogs::Current()) dialogs->CloseOverwrite();
        return;
    }
    // the copy carries the upload's stamp; the profile takes it only once the server has it
    UserProfile copy = *profile;
    // Read once, so that the uploaded copy and the profile end up with the same stamp even though
    // the answer comes later.
    const int64_t stamp = QV_TimeUtils::GetTimeNow().ticks;
    copy.userCountDown[kSaveTimeCountDown] = stamp;
    std::string data;
    try {
        data = ProfileToJsonText(copy);
    } catch (const std::exception& error) {
        eng::Log::ErrorF("The profile has no saved form ({0}); nothing is uploaded", error.what());
        return;
    }
    eng::HttpFields form = Identity();
    form.emplace_back("DATA", data);
    form.emplace_back("CKS", Checksum(data));
    eng::HttpSystem::Client().PostForm(*server + kSavePath, std::move(form), kTimeout, [stamp](const eng::HttpResponse& answer) {
        if (!answer.Ok()) {
            eng::Log::ErrorF("The upload to the save server failed ({0}, status {1}); the profile is unchanged",
                             eng::HttpErrorName(answer.error), answer.status);
            Notice(QV_CloudSaveManager::kCannotSaveText);
        } else if (UserProfile* now = SaveDataManager::GetProfile()) {
            // The profile is fetched again instead of using the pointer from before the request,
            // because it may have been replaced while the answer was pending.
            now->userCountDown[kSaveTimeCountDown] = stamp;
            SaveDataManager::SaveUserProfile_Locally(false);
            eng::Log::Info("The profile was uploaded to the save server");
        }
        if (CloudDialogs* dialogs = CloudDialogs::Current()) dialogs->CloseOverwrite();
    });
}

bool QV_FacebookSaveLoadManager::CoverSave() {
    // Taking the copy out makes it good for one attempt: a second call returns false until
    // OnClickLoad has read another, even when Replace fails.
    std::shared_ptr<UserProfile> copy = std::move(cached_);
    cached_.reset();
    if (!copy) {
        eng::Log::Error("CoverSave: there is no checked server copy to load; nothing changed");
        return false;
    }
    if (!remote_copy::Replace(copy, "server copy")) return false;
    Notice(QV_CloudSaveManager::kLoadedText);
    return true;
}
