/*
 * Grants a bought battle pass, keeps the list of products waiting to be restored and makes random
 * scroll bundles. The three jobs share no state: a bundle is returned to the caller without
 * touching the bag, and the waiting list is only filled here, under the control of canRestoreNow.
 */
#include "screens/shop/QV_PurchaseCenter.h"

#include <algorithm>
#include <iterator>

#include "data/content/StaticWeaponData.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/progress/ProgressServices.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

std::vector<std::string> QV_NiceRestore::WaitRestore;
bool QV_NiceRestore::canRestoreNow = false;

QV_PurchaseCenter& QV_PurchaseCenter::instance() {
    static QV_PurchaseCenter center;
    return center;
}

std::vector<GameItemPtr> QV_PurchaseCenter::ToRandomScroll(int _amount, int _kinds) {
    constexpr int kAll = static_cast<int>(std::size(kScrollIds));
    if (_amount < 1 || _kinds < 1) return {};
    if (_kinds > kAll) {
        eng::Log::WarningF("purchase center: {0} kinds of scroll asked for, only {1} exist", _kinds, kAll);
        _kinds = kAll;
    }
    // Each kind needs at least one unit, so 2 units over 5 kinds become 2 kinds.
    _kinds = std::min(_kinds, _amount);
    // a partial shuffle picks the kinds without repeats
    std::vector<int> pool(std::begin(kScrollIds), std::end(kScrollIds));
    // Each step fixes one position and draws from those not yet fixed. The upper bound must be
    // exclusive, or the swap would reach past the pool.
    for (int i = 0; i < _kinds; ++i) std::swap(pool[i], pool[eng::Random::Range(i, kAll)]);
    std::vector<int> counts(_kinds, 1);
    // For 5 units over 3 kinds the counts start at 1, 1, 1 and the other 2 units land at random,
    // giving 3, 1, 1 or 2, 2, 1 in some order.
    for (int left = _amount - _kinds; left > 0; --left) ++counts[eng::Random::Range(0, _kinds)];

    std::vector<GameItemPtr> items;
    for (int i = 0; i < _kinds; ++i) {
        GameItemPtr scroll = StaticWeaponData::CloneItem(pool[i], 0, RarityType::NoRank);
        if (!scroll) {
            eng::Log::ErrorF("purchase center: scroll {0} is not in the catalogue", pool[i]);
            continue;
        }
        scroll->carryNumber = counts[i];
        items.push_back(scroll);
    }
    return items;
}

bool QV_PurchaseCenter::PurchaseComplete(const std::string& product) {
    if (product != IAPProduct::BATTLE_PASS) {
        eng::Log::WarningF("purchase center: no pack is sold under the product \"{0}\"; nothing is granted", product);
        return false;
    }
    if (!SaveDataManager::GetProfile()) {
        eng::Log::Error("purchase center: the battle pass was bought with no profile loaded; nothing is granted");
        return false;
    }
    // A player who is VIP already still gets true, but nothing is set or saved again.
    if (HalvoUtils::GetIsVip()) return true;
    QV_AchievementPage::SetAchievement(QV_AchievementType::Campaign_VIP, 1);
    SaveDataManager::SaveUserProfile_Locally(false);
    return true;
}

void QV_NiceRestore::AddWait(const std::string& product) {
    if (!canRestoreNow || product != IAPProduct::BATTLE_PASS) return;
    if (std::find(WaitRestore.begin(), WaitRestore.end(), product) != WaitRestore.end()) return;
    WaitRestore.push_back(product);
}
