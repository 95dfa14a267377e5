#pragma once
// The toast in the middle of the screen: one message at a time, later ones queued, the toast
// gone once nothing is left to show.
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Ui.h"
#include "data/text/FontUI.h"

class QV_MiddleJumpNotice final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_MiddleJumpNotice";
    // How long one message stays: the length of the toast's clip.
    static constexpr float kShowSeconds = 1.6f;

    // The toast, made from its template on first use.
    static QV_MiddleJumpNotice* instance();
    // The toast when one is on screen, without making one.
    static QV_MiddleJumpNotice* Find();
    static void RegisterTemplate();

    FontUI* TheMsg = nullptr;
    eng::CanvasGroup* TheGroup = nullptr;
    std::vector<std::string> QueueWord;
    bool isPlaying = false;

    void ShowMsg(int textId);
    void ShowMsg(const std::string& text);
    void AddMsg(int textId);
    void AddMsg(const std::string& text);
    // The end of the toast's clip.
    void MsgEnd();
    void Quit();

    void NotEnoughGem() { ShowMsg(3304); }
    void NotEnoughCoin() { ShowMsg(3305); }
    void NotEnoughItem() { ShowMsg(3306); }
    void NotEnoughScroll() { ShowMsg(3307); }
    void NotEnoughTime() { ShowMsg(3308); }
    void Cong() { ShowMsg(3268); }

protected:
    void OnDestroy() override;

private:
    // Plays the clip from its beginning: a short pop, then MsgEnd at its end.
    void PlayClip();
    int clipEnd_ = 0;
};
