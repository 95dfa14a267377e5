#pragma once
// The outside addresses the home screen may open or fetch: the store pages, the rating page, the
// feedback mail and the version text. They are settings of the build, empty by default: an empty
// address is never fetched, and opening one only logs that it is not set.
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

struct OutsideAddresses {
    std::string androidStore;
    std::string iosStore;
    // The update popup's store link.
    std::string updateStore;
    std::string ratingPage;
    std::string feedbackMail;
    // Where the (encrypted) latest version text is published.
    std::string versionText;
    // A page whose answer only proves that the network is there.
    std::string serverTimeProbe;

    // Opens an address in the desktop's browser or mail program; an empty one only logs.
    static void Open(const char* what, const std::string& address) {
        if (address.empty()) {
            eng::Log::InfoF("The {0} address is not set; nothing is opened", what);
            return;
        }
        eng::Application::OpenURL(address);
    }

    static OutsideAddresses& Current() {
        static OutsideAddresses current;
        static const bool registered = eng::StaticReset::Add([] { current = OutsideAddresses{}; });
        (void)registered;
        return current;
    }
};
