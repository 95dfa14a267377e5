#pragma once
// The ad layer's inspector: a developer panel over every screen that lists the requests the ad
// service received and what became of each, newest last, refreshed as requests come in, and
// closed by its button.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace eng {

class AdService;
struct AdCall;
class Button;
class Text;

class AdInspector final : public Behaviour {
public:
    static constexpr int kSortingOrder = 32000;
    // the lines shown at most; older requests scroll away
    static constexpr int kMaxLines = 16;

    // Opens the panel on `ads` (which must outlive it); `closed` runs once when its button
    // closes it. A second opening while one is open replaces the close action and keeps the panel.
    static AdInspector* Open(AdService& ads, std::function<void()> closed);
    // The open panel, or null.
    static AdInspector* Current();

    // "3. rewarded, kind 19: rewarded": one line per request, numbered from the first.
    static std::string Describe(int number, const AdCall& call);
    // The lines shown now.
    const std::vector<std::string>& Lines() const { return lines_; }
    Button* closeButton() const { return closeButton_; }
    // What the button does.
    void Close();

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Refresh();

    AdService* ads_ = nullptr;
    std::function<void()> closed_;
    std::vector<std::string> lines_;
    Text* list_ = nullptr;
    Button* closeButton_ = nullptr;
};

}  // namespace eng
