/*
 * Grants items to the player and shows them, computes the experience of a cleared stage, and fades
 * panels in and out. Both grant methods build a list of item copies and hand it to GrantAndShow,
 * which pays it out, asks for a save and shows it. Random entries go through DrawMerged first,
 * which needs the draws in randomDraws to be installed beforehand.
 */
#include <algorithm>
#include <iterator>

#include "data/content/StaticWeaponData.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "data/stages/AreaDesign.h"
#include "data/profile/CommonUtil.h"
#include "data/profile/Debug.h"
#include "data/profile/InventoryDataManager.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/StaticHelper.h"

#include "platform/core/StaticReset.h"
#include "data/profile/ItemsReceivedDisplay.h"

CommonUtil::RandomDraws CommonUtil::randomDraws;

namespace {
// the hub installs these again in a fresh world
const bool kHooksReset = eng::StaticReset::Add([] { CommonUtil::randomDraws = {}; });
}  // namespace

namespace {

constexpr int kLevelWithoutMissionXP = 200;

struct MissionXPRow {
    int step;
    int base;
};
// Indexed by area minus 1; the range check in GetMissionXP follows the size of this table.
inline constexpr MissionXPRow kMissionXPRows[] = {
    {2, 100},    {4, 160},    {6, 200},    {8, 300},     {10, 400},    {15, 500},    {20, 750},    {25, 1000},
    {30, 1250},  {50, 1500},  {100, 2000}, {150, 3000},  {200, 4000},  {300, 6000},  {400, 8000},
};
static_assert(std::size(kMissionXPRows) == 15, "one row per area 1..15");

// Draws `times` items and merges them by id: a later draw of an id already listed adds 1,
// whatever its own count.
void DrawMerged(std::vector<GameItemPtr>& list, int times, const std::function<GameItemPtr()>& draw,
                const char* what) {
    if (!draw) {
        Debug::LogErrorFormat("AddItemWithItemFunctionWithPopup: no draw of {0} is installed; {1} left out", what,
                              times);
        return;
    }
    // A count of zero or less draws nothing, unlike an ordinary item, whose count is raised to at
    // least 1.
    for (int i = 0; i < times; ++i) {
        GameItemPtr piece = draw();
        if (piece == nullptr) continue;
        // This also finds ordinary items already listed, so a draw can add to one of them; an
        // ordinary item listed later gets its own entry.
        auto same = std::find_if(list.begin(), list.end(), [&](const GameItemPtr& g) { return g->itemId == piece->itemId; });
        if (same != list.end()) {
            (*same)->carryNumber = StaticHelper::ClampedAdd((*same)->carryNumber, 1);
        } else {
            // The first draw of an id keeps its own count: a piece of 5 followed by two more draws
            // of that id makes 7.
            list.push_back(piece->Copy());
        }
    }
}

// The grant comes before the display, so the items are paid out even when no display exists. An
// empty list still asks for a save and still reaches the display.
std::vector<GameItemPtr> GrantAndShow(const std::vector<GameItemPtr>& list) {
    for (const GameItemPtr& item : list) {
        switch (item->itemId) {
            case InventoryDataManager::kGemId: StaticHelper::AddOrReduceGem(item->carryNumber); break;
            case InventoryDataManager::kCoinId: StaticHelper::AddOrReduceCoin(item->carryNumber); break;
            default: InventoryDataManager::AddItemToInventory_P(*item); break;
        }
    }
    SaveDataManager::SaveUserProfile_Locally(true);
    if (ItemsReceivedDisplay* display = ItemsReceivedDisplay::Current()) display->ShowItemsReceived(list);
    return list;
}

}  // namespace

std::vector<GameItemPtr> CommonUtil::AddItemWithItemFunctionWithPopup(const std::vector<GameItemPtr>& itemIds) {
    std::vector<GameItemPtr> list;
    for (const GameItemPtr& item : itemIds) {
        if (item == nullptr) continue;
        if (item->itemId == kRandomHeroPieceId) {
            DrawMerged(list, item->carryNumber, randomDraws.DropHeroShard, "hero pieces");
        } else if (item->itemId == kRandomScrollsId) {
            DrawMerged(list, item->carryNumber, randomDraws.DropUpgradeGear, "upgrade scrolls");
        } else {
            GameItemPtr copy = item->Copy();
            copy->carryNumber = std::max(copy->carryNumber, 1);
            list.push_back(copy);
        }
    }
    return GrantAndShow(list);
}

std::vector<GameItemPtr> CommonUtil::AddItemWithIdFunctionWithPopup(int coin, int gem, const std::vector<int>& itemIds) {
    (void)coin;
    (void)gem;
    std::vector<GameItemPtr> list;
    for (int id : itemIds) {
        GameItemPtr copy = StaticWeaponData::CloneItem(id, 0, RarityType::NoRank);
        if (copy == nullptr) continue;
        copy->carryNumber = 1;
        // A repeated id is not merged: the same id twice gives two entries of 1.
        list.push_back(copy);
    }
    return GrantAndShow(list);
}

int CommonUtil::GetMissionXP(int _floor, int _stage, bool isDarkMode) {
    // When no last stage is found, 0 is passed on, which switches off the last-stage bonus.
    const std::optional<int> lastStage = isDarkMode ? QV_AreaDesign::MaxDarkStage(_floor) : QV_AreaDesign::MaxStage(_floor);
    return GetMissionXP(_floor, _stage, lastStage.value_or(0));
}

int CommonUtil::GetMissionXP(int _floor, int _stage, int lastStage) {
    const UserProfile* profile = SaveDataManager::GetProfile();
    // Without a profile the level check is skipped and the experience is still computed.
    if (profile != nullptr && profile->userLv >= kLevelWithoutMissionXP) return 0;
    if (_floor < 1 || _floor > static_cast<int>(std::size(kMissionXPRows))) return 0;
    const MissionXPRow& row = kMissionXPRows[_floor - 1];
    // In area 1 with last stage 10, stage 3 gives 100 + 2 * 2 = 104, and stage 10 gives 118 plus
    // the bonus of 100, so 218. A stage past the last also gets the bonus.
    int xp = row.base + row.step * (_stage - 1);
    if (lastStage > 0 && _stage >= lastStage) xp += row.base;
    return xp;
}

void CommonUtil::FadeOutAndDisable(eng::CanvasGroup* gp, float time, std::function<void()> followUpAction) {
    // With a null group the follow-up does not run either, so a caller must not rely on it to
    // continue.
    if (gp == nullptr) return;
    gp->SetBlocksRaycasts(false);
    eng::Tween::Cancel(gp->gameObject());
    eng::Handle<eng::GameObject> object = gp->gameObject();
    eng::Tween::Fade(gp, 0.0f, time).OnComplete([object, followUpAction = std::move(followUpAction)] {
        // The object may be gone by the time the fade ends, so the handle is checked; the
        // follow-up does not depend on it.
        if (object) object->SetActive(false);
        if (followUpAction) followUpAction();
    });
}

void CommonUtil::FadeInAndShow(eng::CanvasGroup* gp, float time, std::function<void()> onCompleteAction) {
    if (gp == nullptr) return;
    gp->SetBlocksRaycasts(true);
    eng::Tween::Cancel(gp->gameObject());
    // Alpha goes to 0 before the object is activated, so the panel does not show at its old alpha
    // first.
    gp->SetAlpha(0.0f);
    gp->gameObject()->SetActive(true);
    auto handle = eng::Tween::Fade(gp, 1.0f, time);
    if (onCompleteAction) handle.OnComplete(std::move(onCompleteAction));
}
