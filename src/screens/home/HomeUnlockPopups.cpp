/*
 * Builds the home screen's unlock popups from code and runs the two that fill in their own
 * content. Lay makes the look they share, and each template adds its own component on top and
 * wires the close button to it. Open registers the feature templates before it instantiates one.
 * The new-area popup notes the recorded area in Start and pays for it in Collect only if the
 * record still matches. The skill popup is built hidden and is switched on by SetUp once its text
 * is ready.
 */
#include "screens/home/HomeUnlockPopups.h"

#include <cstring>

#include "battle/effects/QV_SoundUtils.h"
#include "battle/skills/StaticBattleSkill.h"
#include "data/content/GameItem.h"
#include "data/profile/InventoryDataManager.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/stages/StaticFirstClearAreaReward.h"
#include "data/text/GameLanguageManager.h"
#include "data/text/GetTextUtils.h"
#include "platform/anim/Animation.h"
#include "screens/home/HomePopupGuard.h"
#include "screens/home/HomeTopBanner.h"
#include "screens/home/QV_NewAreaReward.h"
#include "screens/home/QV_PopupUnlockSkill.h"
#include "screens/home/VersioningCheck.h"
#include "screens/ui/QV_ItemGet.h"
#include "screens/ui/QV_PopBase.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace home_unlock {

namespace {

namespace pl = popup_layout;
std::string Text(int id) { return GameLanguageManager::GetStringById(id); }

// The parts Lay made that a template still has to wire to its component. These are plain pointers
// into the built object, used only while the template is being set up.
struct Shell {
    eng::Animation* anim;
    eng::RectTransform* panel;
    eng::Text* title;
    eng::Text* line;
    eng::Button* close;
};

// The common look: a dimmed screen, a panel with the feature's picture, its title and line.
Shell Lay(eng::GameObject& root, int titleText, int lineText, eng::Color picture) {
    pl::MakeCanvas(root, QV_PopBase::kFirstLayer);
    eng::Animation* anim = QV_PopBase::AddClipPlayer(root);
    // The clip's length is the same constant that QV_PopupUnlockSkill::ClickExit passes to Destroy
    // as its delay, so the object goes when the clip ends.
    anim->AddClip(eng::AnimationClipData::Make(QV_AAA_PopupUnlock::kCloseClip, QV_AAA_PopupUnlock::kCloseSeconds));
    root.AddComponent<HomePopupGuard>();
    eng::Transform* at = root.transform();
    const eng::Vector2 middle{0.5f, 0.5f};
    pl::AddImage(pl::Stretch("Back", at), eng::Color(0, 0, 0, 0.7f));
    eng::RectTransform* panel = pl::Place("Panel", at, middle, {0, 0}, {620, 480});
    pl::AddImage(panel, eng::Color(0.15f, 0.2f, 0.32f, 1));
    pl::KeepInside(panel);
    // Offsets count from the panel's middle. With each part centred on its offset, the picture
    // spans 15 to 175 in height, the title -53 to 3 and the line -102 to -58, within a panel
    // reaching from -240 to 240.
    pl::AddImage(pl::Place("Picture", panel, middle, {0, 95}, {200, 160}), picture);
    eng::Text* title = pl::AddText(pl::Place("Title", panel, middle, {0, -25}, {580, 56}), 38,
                                   eng::TextAnchor::MiddleCenter, eng::Color(1.0f, 0.85f, 0.3f, 1));
    title->SetText(Text(titleText));
    eng::Text* line = pl::AddText(pl::Place("Line", panel, middle, {0, -80}, {580, 44}), 26, eng::TextAnchor::MiddleCenter);
    line->SetText(Text(lineText));
    eng::Button* close = pl::AddButton(pl::Place("Close", panel, middle, {0, -180}, {240, 76}), eng::Color(0.2f, 0.6f, 0.3f, 1));
    eng::Text* caption = pl::AddText(pl::Stretch("Caption", eng::RectTransform::Of(close->transform())), 30, eng::TextAnchor::MiddleCenter);
    caption->SetText(Text(3400));
    return {anim, panel, title, line, close};
}

}  // namespace

// The prefix is VersioningCheck's constant, so a path built from the same constant elsewhere meets
// the templates registered here.
std::string TemplatePath(const char* name) { return std::string(VersioningCheck::kUnlockPrefix) + name; }

void RegisterTemplates() {
    for (const UnlockRow& row : kRows) {
        const std::string path = TemplatePath(row.name);
        // A path that already loads is left alone. This lets Open call the function before each
        // popup without registering anything twice.
        if (eng::Resources::LoadTemplate(path)) continue;
        // Compared by content, since row.name is a char pointer and == would compare addresses.
        const bool newArea = std::strcmp(row.name, "NewArea") == 0;
        // The row and the flag are captured by copy, so the builder does not depend on the loop's
        // variables whenever it is run.
        eng::Resources::RegisterTemplate(path, [row, newArea](eng::GameObject& root) {
            Shell shell = Lay(root, row.titleText, row.lineText, eng::Color(0.45f, 0.7f, 0.95f, 1));
            // Only the new-area popup has something to pay, so its button goes to Collect, which
            // closes the popup itself at the end. The other rows' buttons just close.
            if (newArea) {
                auto* popup = root.AddComponent<QV_NewAreaReward>();
                popup->animationHere = shell.anim;
                popup->collectButton = shell.close;
                popup->rewardLabel = pl::AddText(pl::Place("Reward", shell.panel, {0.5f, 0.5f}, {0, -125}, {580, 44}),
                                                 26, eng::TextAnchor::MiddleCenter);
                shell.close->onClick.AddListener([popup] { popup->Collect(); });
            } else {
                auto* popup = root.AddComponent<QV_AAA_PopupUnlock>();
                popup->animationHere = shell.anim;
                shell.close->onClick.AddListener([popup] { popup->ClickExit(); });
            }
        });
    }
}

// The name must have a template, such as "Raid" from kRows, because the loaded template is
// instantiated straight away.
eng::GameObject* Open(const char* name) {
    RegisterTemplates();
    return eng::Resources::LoadTemplate(TemplatePath(name)).Instantiate();
}

}  // namespace home_unlock

// ---- the new area's first-clear reward ----

namespace {

// Returns null when the area has no entry in the chosen table. Otherwise the pointer leads into
// the table itself, so callers read the list without owning or changing it.
const std::vector<ConstGameItemPtr>* FirstClearList(int area, bool dark) {
    const auto& table =
        dark ? StaticFirstClearAreaReward::darkFirstClearReward() : StaticFirstClearAreaReward::normalFirstClearReward();
    const auto it = table.find(area);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

void QV_NewAreaReward::Start() {
    // The area and its dark flag are noted as they are now, so that Collect can tell whether the
    // record still means the reward this popup displayed.
    shownArea = area;
    shownDark = isDark;
    std::string text;
    if (const auto* items = FirstClearList(shownArea, shownDark)) {
        for (const ConstGameItemPtr& item : *items) {
            if (!item) continue;
            // Two spaces separate the entries, and none leads the first: two items read as "A x5
            // B x2". Null entries are skipped here and in Collect alike, so the label and the
            // payment go through the same items.
            if (!text.empty()) text += "  ";
            text += GetTextUtils::GetItemName(item->getItemId()) + " x" + std::to_string(item->getCarryNumber());
        }
    }
    if (rewardLabel) rewardLabel->SetText(text);
}

void QV_NewAreaReward::Collect() {
    if (collectButton) collectButton->SetInteractable(false);
    // The recorded area is spent by the first collect: a second popup, or a second press, pays nothing.
    const auto* items = (shownArea > 0 && area == shownArea && isDark == shownDark) ? FirstClearList(shownArea, shownDark)
                                                                                   : nullptr;
    if (items) {
        // Cleared before anything is added. If two popups both show area 3, the first collect sets
        // the record to 0, and the second finds 0 instead of 3, gets no list and only closes. A
        // popup started after that notes 0, which fails the test for a positive area.
        area = 0;
        std::vector<GameItemPtr> received;
        for (const ConstGameItemPtr& item : *items) {
            if (!item) continue;
            // A negative result means the item did not go in, so it is left out of the list shown
            // to the player.
            if (InventoryDataManager::AddItemToInventory(item->getItemId(), item->getCarryNumber(),
                                                         GameItemStaticData::GetRarityByItemId(item->getItemId())) < 0)
                continue;
            // The table's items are const, so the item popup gets fresh ones carrying only the id
            // and the count.
            auto copy = std::make_shared<GameItem>();
            copy->setItemId(item->getItemId());
            copy->setCarryNumber(item->getCarryNumber());
            received.push_back(copy);
        }
        // Saved once after the loop, so a single write covers the whole reward, and before the
        // item popup opens.
        SaveDataManager::SaveUserProfile_Locally(false);
        if (!received.empty()) QV_ItemGet::instance()->Setup(received);
        if (HomeTopBanner::instance) HomeTopBanner::instance->InitTopBanner();
    }
    // Reached with or without a reward, so a popup with nothing to pay can still be closed.
    ClickExit();
}

// ---- the skill-unlock popup ----

namespace pl = popup_layout;

void QV_PopupUnlockSkill::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        home_unlock::Shell shell =
            home_unlock::Lay(root, home_unlock::kSkillTitleText, home_unlock::kSkillLineText, eng::Color(0.9f, 0.5f, 0.3f, 1));
        auto* popup = root.AddComponent<QV_PopupUnlockSkill>();
        popup->title = shell.title;
        popup->closeButton = shell.close;
        popup->skillList = pl::AddText(pl::Place("Skills", shell.panel, {0.5f, 0.5f}, {0, -125}, {580, 44}), 24,
                                       eng::TextAnchor::MiddleCenter);
        shell.close->onClick.AddListener([popup] { popup->ClickExit(); });
        // The template stays inactive so that the popup does not appear with an empty list; SetUp
        // activates it.
        root.SetActive(false);
    });
}

QV_PopupUnlockSkill* QV_PopupUnlockSkill::instance() { return on_demand::Instance<QV_PopupUnlockSkill>(); }

bool QV_PopupUnlockSkill::IsOpen() { return on_demand::Live<QV_PopupUnlockSkill>() != nullptr; }

void QV_PopupUnlockSkill::SetUp() {
    // The number of mission entries in the profile serves as the newest area: five entries ask for
    // the skills of area 5. Without a profile it asks for area 0.
    const UserProfile* profile = SaveDataManager::GetProfile();
    const int areas = profile ? static_cast<int>(profile->userMissionData.size()) : 0;
    std::string text;
    // Counted afresh on each call, so a repeated SetUp does not add to the earlier count.
    listed = 0;
    // the skills of the newest area reached: the one whose opening raised the flag
    for (MainSkillType skill : StaticBattleSkill::GetUnlockSkillWithArea(areas)) {
        if (!text.empty()) text += ", ";
        text += GetTextUtils::GetSkillName(skill);
        ++listed;
    }
    if (skillList) skillList->SetText(text);
    gameObject()->SetActive(true);
    // The flag is cleared once the popup has been activated, even when the list turned out empty.
    isUnlockNewSkill = false;
}

void QV_PopupUnlockSkill::ClickExit() {
    // The object lives on while the close clip plays, so the button is disabled first to keep a
    // second press from closing it again.
    if (closeButton) closeButton->SetInteractable(false);
    QV_SoundUtils::PlayClickAndCloseMenu();
    if (auto* anim = GetComponent<eng::Animation>()) anim->Play(QV_AAA_PopupUnlock::kCloseClip);
    eng::Object::Destroy(gameObject(), QV_AAA_PopupUnlock::kCloseSeconds);
}

// Takes this popup out of on_demand's record as it is destroyed, matching the lookups in instance
// and IsOpen.
void QV_PopupUnlockSkill::OnDestroy() { on_demand::Forget(this); }
