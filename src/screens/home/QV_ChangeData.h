#pragma once
// The player's name and icon in the ranking page: the name field, the current icon, and the
// picker of the 24 icons in which locked icons say what unlocks them. A picked unlocked icon
// takes effect at once; the name is stored when its edit ends.
//
// A name is the player's own text shown beside the rivals' names, so it is stored clean: white
// space trimmed, control characters dropped, at most 20 characters, and shown as plain text.
#include <string>
#include <string_view>
#include <vector>

#include "data/text/FontPro.h"
#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Ui.h"

class QV_ChangeData;

class QV_ChangeIconCellView final : public eng::Behaviour {
public:
    eng::Image* icon = nullptr;
    eng::Handle<eng::GameObject> locked;
    eng::Handle<eng::GameObject> selected;
    int id = 0;
    eng::Handle<QV_ChangeData> owner;

    void Setup(int iconId);
    void OnClickMe();
};

class QV_ChangeData final : public eng::Behaviour {
public:
    // "This is still locked."
    static constexpr int kLockedText = 110062;
    static constexpr std::size_t kMaxNameLength = 20;
    static constexpr float kPickerCloseSeconds = 0.5f;
    static constexpr const char* kRequireOnClip = "changeIconPage_UnlockRequreBar_On";
    static constexpr const char* kRequireOffClip = "changeIconPage_UnlockRequreBar_Off";

    static inline QV_ChangeData* instance = nullptr;

    // ---- fields, set in the template ----
    eng::Handle<eng::GameObject> changeIconPage;
    eng::Handle<eng::Animation> changeIconPage_Animation;
    eng::InputField* inputName = nullptr;
    eng::Image* iconImage = nullptr;
    FontPro* changeIconPage_UnlockRequre = nullptr;
    eng::Handle<eng::GameObject> changeIconPage_UnlockRequreBar;
    eng::Handle<eng::Animation> changeIconPage_UnlockRequreBar_Animation;
    eng::Handle<eng::Transform> changeIconPage_IconParent;
    // The cell template.
    eng::Prefab changeIconPage_IconRef;

    std::vector<eng::Handle<QV_ChangeIconCellView>> allIcon;
    eng::Handle<QV_ChangeIconCellView> tempCell;
    int tempSelectIcon = 0;
    std::string tempName;
    int tempIcon = 0;
    std::vector<int> iconEnumInt;

    // Every icon id, in the order of the icon kinds.
    static const std::vector<int>& IconIds();
    // The name as it is stored: none when nothing is left of the typed text.
    static std::string CleanName(std::string_view typed);
    // A two-word name for a player who leaves the field blank.
    static std::string RandomName();

    void SetupMainPage();
    void SetupChangeIconPage();
    void ChangeSelectIcon(int iconId, QV_ChangeIconCellView* cell);
    void OnClickIcon();
    void OnClickConfirmChangeIcon();
    void OnClickCloseChangeIcon();
    void RealCloseChangeIcon();
    void OnEditName() {}
    void OnEditNameEnd();
    void OnClickConfirm();
    void RealExit();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static bool Unlocked(int iconId);
    void RedrawRanking();
    static inline const bool reset_ = eng::StaticReset::Add([] { instance = nullptr; });
};
