#pragma once
// Where the game's outside services live and the secrets they use: the save server's address and
// checksum key, the promo server's address and the saved-game slot. They are settings of the
// build, empty by default (an empty address is never contacted) and never logged. An address is
// taken only over https; plain http is allowed to this machine alone, and only when a test says so.
#include <string>
#include <string_view>

#include "platform/core/StaticReset.h"

struct ServiceSettings {
    // The save server's base address; the forms go to <address>/SAVEDATA and <address>/LOADSAVE.
    std::string saveServerAddress;
    // The key of the checksum sent beside every uploaded copy.
    std::string saveServerChecksumKey;
    // The promo server's base address; claims go to <address>/CLAIMOFFER.
    std::string promoServerAddress;
    // The one slot of the platform saved games the profile is kept in.
    std::string savedGameSlot = "Brivane_Save01";
    // Tests run their servers on this machine over plain http.
    bool allowLoopbackHttp = false;

    // Whether `address` may be contacted under these settings.
    bool Accepts(std::string_view address) const {
        if (address.starts_with("https://")) return address.size() > 8;
        if (!allowLoopbackHttp) return false;
        for (std::string_view local : {"http://127.0.0.1", "http://localhost"}) {
            if (address.starts_with(local)) {
                const std::string_view rest = address.substr(local.size());
                if (rest.empty() || rest[0] == ':' || rest[0] == '/') return true;
            }
        }
        return false;
    }

    static ServiceSettings& Current() {
        static ServiceSettings current;
        static const bool registered = eng::StaticReset::Add([] { current = ServiceSettings{}; });
        (void)registered;
        return current;
    }
};
