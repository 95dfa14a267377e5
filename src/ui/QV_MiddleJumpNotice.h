#pragma once
// The notice queued in the middle of the screen. Until the widget exists the queue only keeps
// the texts, newest last.
#include <string>
#include <vector>

class QV_MiddleJumpNotice {
public:
    static QV_MiddleJumpNotice* instance();
    void ShowMsg(const std::string& text) { queued.push_back(text); }
    std::vector<std::string> queued;
};
