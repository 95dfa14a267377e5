/*
 * Lets the player change name and icon, and writes the choices to the profile. The main panel
 * keeps working copies, filled by SetupMainPage; a typed name goes through CleanName and is saved
 * when editing ends. The icon picker builds its cells on first use, and a pressed cell sets
 * tempSelectIcon and then calls ChangeSelectIcon, which saves an unlocked icon at once. Closing
 * the picker reloads the main panel from the profile and redraws the ranking page if one is live.
 */
#include "screens/home/QV_ChangeData.h"

#include "battle/effects/QV_SoundUtils.h"
#include "data/content/StaticPlayerIconData.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/SimNames.h"
#include "data/profile/UserProfile.h"
#include "data/text/GameLanguageManager.h"
#include "platform/core/Random.h"
#include "platform/render/Sprite.h"
#include "screens/home/QV_SimRankingPage.h"
#include "screens/ui/QV_MiddleJumpNotice.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace {

std::string IconPath(int id) { return "PlayerIcon/" + std::to_string(id); }

// The length in bytes of the UTF-8 sequence that starts with `lead`, or 0 for a byte that starts
// none.
std::size_t SequenceLength(unsigned char lead) {
    // The high bits of the first byte give the length: 0x41 is one byte, 0xC3 starts two, 0xE4
    // three and 0xF0 four. Continuation bytes, 0x80 to 0xBF, match none of the patterns and give
    // 0.
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

}  // namespace

// The ids have gaps, such as 9 to 11, so an id is not a position in this list. The order here is
// the order of the cells in the picker.
const std::vector<int>& QV_ChangeData::IconIds() {
    static const std::vector<int> ids = {1,   2,   3,   4,   5,   6,   7,   8,   9,   11,  101, 102,
                                         103, 104, 105, 106, 107, 108, 109, 201, 202, 203, 301, 302};
    return ids;
}

// Works in two passes: the first drops broken sequences, control characters and spaces at the
// start, the second applies the length cap. "  Red\tFox " becomes "RedFox", as the tab is removed
// and not turned into a space. Input with nothing usable gives an empty string, which the caller
// has to handle.
std::string QV_ChangeData::CleanName(std::string_view typed) {
    std::string kept;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < typed.size();) {
        const unsigned char lead = static_cast<unsigned char>(typed[at]);
        const std::size_t length = SequenceLength(lead);
        // The second test catches a sequence cut off by the end of the text, which would otherwise
        // be read as a shorter piece. Only one byte is skipped; leftover continuation bytes then
        // have length 0 and are dropped in turn.
        if (length == 0 || at + length > typed.size()) {
            ++at;  // a broken sequence is dropped
            continue;
        }
        std::string_view piece = typed.substr(at, length);
        at += length;
        // control characters (C0, DEL and C1) never reach a label
        if (length == 1 && (lead < 0x20 || lead == 0x7F)) continue;
        // U+0080 to U+009F are encoded as 0xC2 followed by 0x80 to 0x9F. From 0xA0 on, the same
        // lead byte stands for printable characters, which stay.
        if (length == 2 && lead == 0xC2 && static_cast<unsigned char>(piece[1]) < 0xA0) continue;
        if (kept.empty() && piece == " ") continue;
        kept += piece;
        ++characters;
    }
    while (!kept.empty() && kept.back() == ' ') kept.pop_back();
    // the cap counts characters, never cutting one in two
    std::string capped;
    characters = 0;
    // The cap is applied after cleaning, so dropped characters do not use it up. The cut can fall
    // just behind a space, hence the second trim: with a cap of 5, "Blue Fox" would become "Blue "
    // and then "Blue".
    for (std::size_t at = 0; at < kept.size() && characters < kMaxNameLength; ++characters) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(kept[at]));
        capped += kept.substr(at, length);
        at += length;
    }
    while (!capped.empty() && capped.back() == ' ') capped.pop_back();
    return capped;
}

std::string QV_ChangeData::RandomName() {
    // The array size is passed as the upper end, which Range must exclude, since that index would
    // lie behind the last word.
    const int first = eng::Random::Range(0, static_cast<int>(std::size(kSimNameOneWords)));
    const int second = eng::Random::Range(0, static_cast<int>(std::size(kSimNameTwoWords)));
    return std::string(kSimNameOneWords[first]) + " " + kSimNameTwoWords[second];
}

bool QV_ChangeData::Unlocked(int iconId) { return StaticPlayerIconData::CheckUnlockIcon(static_cast<PlayerIconType>(iconId)); }

void QV_ChangeData::Start() {
    instance = this;
    SetupMainPage();
    iconEnumInt = IconIds();
}

void QV_ChangeData::OnDestroy() {
    // Cleared only if it still points here, so a panel started later keeps its registration.
    if (instance == this) instance = nullptr;
}

void QV_ChangeData::SetupMainPage() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) return;
    // Both working ids start from the profile, which discards any choice that was not saved.
    tempSelectIcon = tempIcon = profile->iconId;
    tempName = profile->playerName.value_or("");
    if (inputName) inputName->SetTextWithoutNotify(tempName);
    // An icon id without a picture is shown as icon 1, while tempIcon and the profile keep their
    // id.
    if (iconImage) iconImage->SetSprite(eng::Sprites::Load(IconPath(tempIcon)) ? IconPath(tempIcon) : IconPath(1));
}

void QV_ChangeData::OnEditNameEnd() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile || !inputName) return;
    std::string name = CleanName(inputName->text());
    // A blank name is replaced by a random one, so an empty name is not saved here.
    if (name.empty()) name = RandomName();
    tempName = name;
    profile->playerName = name;
    SaveDataManager::SaveUserProfile_Locally(true);
    RedrawRanking();
    // Shows the name as saved, which may differ from what was typed. No notice is sent, so the
    // field's own change handlers do not run.
    inputName->SetTextWithoutNotify(name);
}

void QV_ChangeData::RedrawRanking() {
    if (QV_SimRankingPage* ranking = on_demand::Live<QV_SimRankingPage>()) {
        ranking->Loading();
        ranking->Setup();
    }
}

void QV_ChangeData::OnClickIcon() {
    if (!changeIconPage) return;
    changeIconPage->SetActive(true);
    if (changeIconPage_Animation) changeIconPage_Animation->Play("PopupItem_On");
    SetupChangeIconPage();
}

void QV_ChangeData::SetupChangeIconPage() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    // Hidden before any cell is selected, so ChangeSelectIcon finds no requirement on show and
    // does not play the closing clip for an unlocked icon.
    if (changeIconPage_UnlockRequreBar) changeIconPage_UnlockRequreBar->SetActive(false);
    if (changeIconPage_UnlockRequre) changeIconPage_UnlockRequre->gameObject()->SetActive(false);
    // Must be set before the loop, because ChangeSelectIcon tests and saves this id and not the
    // one passed to it.
    tempSelectIcon = profile ? profile->iconId : 0;
    if (iconEnumInt.empty()) iconEnumInt = IconIds();
    for (std::size_t i = 0; i < iconEnumInt.size(); ++i) {
        // Cells from an earlier opening are reused, and only missing or destroyed ones are
        // created. As i rises by one, an appended cell lands exactly at index i.
        if (i >= allIcon.size() || !allIcon[i]) {
            if (!changeIconPage_IconRef || !changeIconPage_IconParent) return;
            eng::GameObject* copy = changeIconPage_IconRef.Instantiate(changeIconPage_IconParent.get());
            copy->transform()->SetLocalScale({1, 1, 1});
            auto* cell = copy->GetComponent<QV_ChangeIconCellView>();
            cell->owner = this;
            if (i >= allIcon.size())
                allIcon.emplace_back(cell);
            else
                allIcon[i] = cell;
        }
        QV_ChangeIconCellView* cell = allIcon[i].get();
        // Runs for reused cells too, so an icon unlocked since the last opening loses its lock
        // mark.
        cell->Setup(iconEnumInt[i]);
        if (profile && iconEnumInt[i] == profile->iconId) ChangeSelectIcon(iconEnumInt[i], cell);
    }
}

// Moves the selection mark, shows or hides the unlock requirement, and saves the icon if it is
// unlocked. The requirement follows iconId, but the final check and the save use tempSelectIcon,
// so callers must set that to the same id first. A locked icon can be selected to read its
// requirement; the profile then stays as it was.
void QV_ChangeData::ChangeSelectIcon(int iconId, QV_ChangeIconCellView* cell) {
    if (tempCell && tempCell->selected) tempCell->selected->SetActive(false);
    tempCell = cell;
    if (cell && cell->selected) cell->selected->SetActive(true);
    const bool locked = !Unlocked(iconId);
    // Read before the branches change it: the closing clip is wanted only when a requirement was
    // on show, that is, when going from a locked icon to an unlocked one.
    const bool requireShown = changeIconPage_UnlockRequre && changeIconPage_UnlockRequre->gameObject()->activeSelf();
    if (locked) {
        if (changeIconPage_UnlockRequreBar) changeIconPage_UnlockRequreBar->SetActive(true);
        if (changeIconPage_UnlockRequre) changeIconPage_UnlockRequre->gameObject()->SetActive(true);
        if (changeIconPage_UnlockRequreBar_Animation) changeIconPage_UnlockRequreBar_Animation->Play(kRequireOnClip);
    } else if (requireShown) {
        if (changeIconPage_UnlockRequreBar_Animation) changeIconPage_UnlockRequreBar_Animation->Play(kRequireOffClip);
        changeIconPage_UnlockRequre->gameObject()->SetActive(false);
    }
    if (changeIconPage_UnlockRequre)
        changeIconPage_UnlockRequre->SetText(StaticPlayerIconData::ReturnUnlockRequireStr(
            static_cast<PlayerIconType>(iconId), [](int id) { return GameLanguageManager::GetStringById(id); }));
    if (!Unlocked(tempSelectIcon)) {
        QV_MiddleJumpNotice::instance()->ShowMsg(kLockedText);
        return;
    }
    if (QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::Find()) notice->Quit();
    if (UserProfile* profile = SaveDataManager::GetProfile()) {
        profile->iconId = tempSelectIcon;
        SaveDataManager::SaveUserProfile_Locally(true);
    }
}

void QV_ChangeData::OnClickConfirmChangeIcon() {
    // The selection may be a locked icon; the picker then stays open and nothing is saved.
    if (!Unlocked(tempSelectIcon)) {
        QV_MiddleJumpNotice::instance()->ShowMsg(kLockedText);
        return;
    }
    if (UserProfile* profile = SaveDataManager::GetProfile()) profile->iconId = tempSelectIcon;
    SaveDataManager::SaveUserProfile_Locally(true);
    SetupMainPage();
    RealCloseChangeIcon();
}

// Closing does not undo a choice, since ChangeSelectIcon has already saved the last unlocked icon.
void QV_ChangeData::OnClickCloseChangeIcon() { RealCloseChangeIcon(); }

void QV_ChangeData::RealCloseChangeIcon() {
    if (QV_SimRankingPage* ranking = on_demand::Live<QV_SimRankingPage>()) ranking->Loading();
    if (changeIconPage_Animation) changeIconPage_Animation->Play("PopupItem_Off");
    // The panel can be destroyed while the closing clip runs, so the delayed call tests a handle
    // before touching it.
    eng::Handle<QV_ChangeData> self = this;
    Invoke([self] {
        if (!self) return;
        if (self->changeIconPage) self->changeIconPage->SetActive(false);
        // the main panel shows the icon the profile now has, picked in the picker or not
        self->SetupMainPage();
        self->RedrawRanking();
    },
           kPickerCloseSeconds);
}

void QV_ChangeData::OnClickConfirm() {
    // the icon picked last is the profile's own already; only the name is written back
    if (UserProfile* profile = SaveDataManager::GetProfile()) {
        // tempName is empty when the profile has no name and none was entered; the stored name is
        // then left alone.
        if (!tempName.empty()) profile->playerName = tempName;
        SaveDataManager::SaveUserProfile_Locally(true);
    }
    RealExit();
}

void QV_ChangeData::RealExit() { eng::Object::Destroy(gameObject()); }

void QV_ChangeIconCellView::Setup(int iconId) {
    // Makes the cell visible whatever the state of the reference it was copied from.
    gameObject()->SetActive(true);
    id = iconId;
    if (icon) icon->SetSprite("PlayerIcon/" + std::to_string(iconId));
    if (locked) locked->SetActive(!StaticPlayerIconData::CheckUnlockIcon(static_cast<PlayerIconType>(iconId)));
}

void QV_ChangeIconCellView::OnClickMe() {
    QV_ChangeData* panel = owner.get();
    if (!panel) return;
    // Set first, because ChangeSelectIcon decides from this field whether to save or to show the
    // locked notice.
    panel->tempSelectIcon = id;
    panel->ChangeSelectIcon(id, this);
}
