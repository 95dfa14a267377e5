#pragma once
// The invitation page: invitations need the social service, which is not available here, so the
// page says so and closes.
#include "screens/home/LeastPage.h"

class QV_InviteFd final : public LeastPage {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_InviteFd";
    static constexpr int kTitleText = 240015;
    // "Invitations need the social service, which is not available here."
    static constexpr int kNoSocialText = 240019;

    static void RegisterTemplate();
    // The live page, made from its template on first use.
    static QV_InviteFd* instance();
    static bool IsOpen();
    // Opens the page with its notice.
    void SetupData();

protected:
    void OnDestroy() override;
};
