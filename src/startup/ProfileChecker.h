#pragma once
// The repair of a loaded or new profile at start-up: creates every entry that the game expects
// to find and pulls marks from the future back.
class ProfileChecker {
public:
    // No repair step exists yet; the profile is left as it is.
    static void CheckProfile();
};
