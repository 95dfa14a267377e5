#pragma once
// A copy of the profile that comes from outside the device (the platform saved game or the save
// server) is read with the bounded profile reader and must pass as a profile this game could have
// written: the record's shape and kinds, no negative balance, energy or count, a level of at least
// 1, only items the catalogue knows, within the reader's size and nesting limits. A copy that
// fails is refused with the reason logged and never replaces anything.
//
// A good copy replaces the profile only after the local one is kept aside as a dated backup entry
// of the save file ("savedGames.backup-<time>"), so a load can always be undone by hand.
#include <memory>
#include <string>
#include <string_view>

#include "data/profile/UserProfile.h"

namespace remote_copy {

struct Checked {
    std::shared_ptr<UserProfile> profile;  // null when refused
    std::string reason;                    // why it was refused
};

// `source` names the copy in the log ("cloud copy", "server copy").
Checked Read(std::string_view text, const char* source);

// Keeps the current profile aside, then makes `copy` the profile and saves it. False (nothing
// changed, the reason logged) when there is no profile to keep or the backup cannot be written.
bool Replace(const std::shared_ptr<UserProfile>& copy, const char* source);

// Keeps the current profile as a dated backup entry; false (the reason logged) when it cannot.
bool KeepAside(const char* why);

// The names of the backup entries in the save file, oldest first.
std::vector<std::string> BackupEntries();

}  // namespace remote_copy
