#pragma once
// The package popup: no packages are on sale, so its daily and weekly pages hold no offers. Opening
// it dismisses the packages door's hint.
#include "screens/home/LeastPage.h"

enum class PackagePage { Daily = 0, Weekly = 1 };

class QV_PopupPPackage final : public LeastPage {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_PopupPPackage";
    static constexpr int kTitleText = 240012;
    // "No packages are on offer."
    static constexpr int kNoOffersText = 240021;
    // The key of the profile's seen hints that the popup stores when it opens.
    static constexpr const char* kSeenHint = "packageHints";

    static void RegisterTemplate();
    // The live page, made from its template on first use.
    static QV_PopupPPackage* instance();
    static bool IsOpen();
    // Opens the popup on the page, stores the packages hint as seen and lowers the door's mark.
    void Setup(PackagePage page);
    PackagePage shownPage = PackagePage::Daily;

protected:
    void OnDestroy() override;
};
