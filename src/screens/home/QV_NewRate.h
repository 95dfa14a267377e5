#pragma once
// The rating popup after the raid unlock: the question, then either the invitation to rate
// (which opens the store's rating page and grants 30 gems at each press; nothing records that
// the player has rated) or the invitation to send a feedback mail.
#include <string>

#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/ui/Selectable.h"

class QV_NewRate final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_RateMsg";
    static constexpr const char* kCloseClip = "QV_PopBase_Off_WithDestroy";
    static constexpr float kCloseSeconds = 0.5f;
    static constexpr int kGemId = 10001;
    static constexpr int kGems = 30;
    static constexpr const char* kMailSubject = "Brivane Game Feedback";
    static constexpr const char* kMailBody = "Hello!";

    static void RegisterTemplate();
    static QV_NewRate* instance();
    static bool IsOpen();

    eng::Handle<eng::Animation> animation;
    eng::Handle<eng::GameObject> step1;
    eng::Handle<eng::GameObject> step2;
    eng::Handle<eng::GameObject> step3;

    void Setup() {}
    void Like();
    void DontLike();
    void GoRating();
    void GoEmail();
    void ClosePage();
    // The mail link to the feedback address: subject and body percent-encoded.
    static std::string MailLink(const std::string& address);

protected:
    void OnDestroy() override;

private:
    void ShowStep(int step);
    bool closing_ = false;
};
