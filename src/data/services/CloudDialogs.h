#pragma once
// What the cloud and server save services ask of the settings page above them: the two
// comparison dialogs (a null copy is shown as no copy), the overwrite dialog's close, the
// page's cover picture and the toast. The page sets itself while it is open.
#include <memory>

#include "platform/core/StaticReset.h"
#include "platform/crypto/Crypto.h"

class UserProfile;

class CloudDialogs {
public:
    virtual ~CloudDialogs() = default;
    // The load confirmation; `fromServer` marks a copy of the save server.
    virtual void OpenConfirmSave(std::shared_ptr<UserProfile> remote, bool fromServer) = 0;
    // The overwrite check.
    virtual void OpenCheckOverwrite(std::shared_ptr<UserProfile> remote, bool fromServer) = 0;
    virtual void CloseOverwrite() = 0;
    // The cover of a saved game: a PNG picture of 1024 x 700, or empty.
    virtual eng::Bytes CoverPng() = 0;
    virtual void ShowNotice(int textId) = 0;
    // The social log-in popup, for a save server asked without an account.
    virtual void OpenSocialLogIn() = 0;

    static CloudDialogs* Current() { return current_; }
    static void Set(CloudDialogs* dialogs) { current_ = dialogs; }
    // Clears only when `dialogs` is the one set.
    static void Clear(CloudDialogs* dialogs) {
        if (current_ == dialogs) current_ = nullptr;
    }

private:
    static inline CloudDialogs* current_ = nullptr;
    static inline const bool reset_ = eng::StaticReset::Add([] { current_ = nullptr; });
};
