#pragma once
// The profile's copy on the save server, keyed by the player's social account. Forms go to the
// server's SAVEDATA (upload) and LOADSAVE (download) paths with the fields UID (the player's id in
// the game), FID (the social account), DATA (the profile's JSON) and CKS (the lower-case hex
// HMAC-SHA256 of DATA under the checksum key setting); a server must check CKS before it keeps a
// copy. LOADSAVE answers with a 2xx status and the copy's JSON, or 404 when it has none.
//
// The address and key are settings (see ServiceSettings): without them nothing is sent. No
// account id, key or address reaches the log.
#include <memory>
#include <string>

#include "platform/net/HttpClient.h"
#include "platform/services/SocialService.h"

class UserProfile;

class QV_FacebookSaveLoadManager {
public:
    // The profile's stamp of its last upload.
    static constexpr int kSaveTimeCountDown = 12003;
    static constexpr const char* kSavePath = "/SAVEDATA";
    static constexpr const char* kLoadPath = "/LOADSAVE";

    static QV_FacebookSaveLoadManager& instance();
    // The social service the account comes from (a local provider on a desktop).
    static eng::SocialService& Social();

    // With an account: reads the server copy and opens the overwrite check; else the log-in.
    void OnClickSave();
    // With an account: reads the server copy, keeps it for CoverSave and opens the load
    // confirmation; else the log-in.
    void OnClickLoad();
    // Uploads the profile stamped with the upload time; only a successful upload stamps the
    // profile itself. The overwrite dialog closes either way.
    void OnClickSaveNow();
    // Replaces the profile by the copy OnClickLoad read (after keeping the local one aside).
    bool CoverSave();

    // The checksum of a DATA field under the key setting.
    static std::string Checksum(const std::string& data);
    std::shared_ptr<UserProfile> CachedCopy() const { return cached_; }

private:
    // Logs in when needed; `then` runs with an account.
    void WithAccount(std::function<void()> then);
    void Download(std::function<void(std::shared_ptr<UserProfile>)> done);
    eng::HttpFields Identity() const;
    std::shared_ptr<UserProfile> cached_;
};
