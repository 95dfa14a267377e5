/*
 * Holds the one shared profile view; Current lends a raw pointer, valid only while something still
 * owns that view.
 */
#include "data/profile/ProfileView.h"

#include "platform/core/StaticReset.h"

namespace {

std::shared_ptr<const ProfileView>& CurrentView() {
    static std::shared_ptr<const ProfileView> view;
    // Initialised once, so repeated calls register a single callback.
    static const bool registered = eng::StaticReset::Add([] { view.reset(); });
    (void)registered;
    return view;
}

}  // namespace

const ProfileView* ProfileView::Current() { return CurrentView().get(); }

void ProfileView::SetCurrent(std::shared_ptr<const ProfileView> view) { CurrentView() = std::move(view); }
