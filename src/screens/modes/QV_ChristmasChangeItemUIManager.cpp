/*
 * Runs a points exchange with a daily video reward, and leads on to the tower page. Lay builds the
 * whole page in code as the builder of a registered template, Setup fills the cells from kOffers,
 * and Refresh redraws the balance and the video button. Purchases and video rewards both go
 * through CommonUtil and then AfterGrant, which saves and redraws. ChristmasAdsCount in the
 * profile decides whether the video is still on offer, and hid_ keeps the page's entry in the home
 * popup count balanced.
 */
#include "screens/modes/QV_ChristmasChangeItemUIManager.h"

#include <vector>

#include "battle/effects/QV_SoundUtils.h"
#include "data/content/StaticWeaponData.h"
#include "data/profile/CommonUtil.h"
#include "data/profile/InventoryDataManager.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/services/OneAdsManager.h"
#include "data/text/GameLanguageManager.h"
#include "screens/home/HomePopupGuard.h"
#include "screens/home/HomeTopBanner.h"
#include "screens/modes/QV_UnlimitedTower.h"
#include "screens/shop/QV_PurchaseCenter.h"
#include "screens/ui/QV_ItemIcon.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace {

// Key in the profile's userCountDown under which the day mark is kept, as ticks.
constexpr int kDayMarkCountDown = 11000;
// Shared by the clip player and the delayed destroy in ExitPage, so the page stays for as long as
// its closing clip is given.
constexpr float kExitSeconds = 0.25f;
constexpr int kScrollKinds = 3;

UserProfile* Profile() { return SaveDataManager::GetProfile(); }

void SetShown(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Comes after each grant, once points and items have both changed, so the save holds the two
// together. It looks for a live page and does not make one, since a grant may outlast the page.
void AfterGrant() {
    SaveDataManager::SaveUserProfile_Locally(true);
    HomeTopBanner::InitTopBanner();
    if (auto* page = on_demand::Live<QV_ChristmasChangeItemUIManager>()) page->Refresh();
}

}  // namespace

void QV_ChristmasChangeItemUI::FillData(int itemId, int amount, int price) {
    _item = StaticWeaponData::GetItemCopy(itemId, amount);
    _cost = price;
    if (itemIcon && _item) itemIcon->Setup(_item, true);
    if (itemCost) itemCost->SetText("x" + std::to_string(price));
}

// The points are taken before anything is granted, and a failed ConsumeItem ends the purchase, so
// no reward goes out unpaid. For the second offer, 200 points are consumed and an amount of 10 is
// passed on to the scroll draw.
std::vector<GameItemPtr> QV_ChristmasChangeItemUI::OnClickBuy() {
    if (!_item || InventoryDataManager::GetNumberOfCarry(QV_ChristmasChangeItemUIManager::kPointsId) < _cost) return {};
    if (!InventoryDataManager::ConsumeItem(QV_ChristmasChangeItemUIManager::kPointsId, _cost)) return {};
    std::vector<GameItemPtr> reward;
    // This item id stands for a draw, not for something to carry: it is exchanged for actual
    // scrolls before the grant.
    if (_item->getItemId() == QV_ChristmasChangeItemUIManager::kRandomScrolls)
        reward = QV_PurchaseCenter::ToRandomScroll(_item->getCarryNumber(), kScrollKinds);
    else
        reward.push_back(_item);
    std::vector<GameItemPtr> granted = CommonUtil::AddItemWithItemFunctionWithPopup(reward);
    AfterGrant();
    return granted;
}

// Builds the page's objects under `root` and stores in `page` those that later methods change. The
// button listeners keep the bare `page` pointer, which relies on the buttons and the page sharing
// this root.
void QV_ChristmasChangeItemUIManager::Lay(eng::GameObject& root, QV_ChristmasChangeItemUIManager* page) {
    using namespace popup_layout;
    MakeCanvas(root, kFirstLayer);
    page->animations = AddClipPlayer(root, kExitSeconds);
    const eng::Vector2 mid{0.5f, 0.5f};
    AddImage(Stretch("Back", root.transform()), eng::Color(0.05f, 0.12f, 0.1f, 0.85f));
    eng::RectTransform* panel = Place("Panel", root.transform(), mid, {0, 0}, {1100, 620});
    AddImage(panel, eng::Color(0.45f, 0.1f, 0.12f, 1));
    KeepInside(panel);
    page->title = CentredLabel(panel, "Title", {0, 265}, {700, 56}, 40, eng::Color(1.0f, 0.95f, 0.85f, 1));
    page->christmasItem = CentredLabel(panel, "Points", {0, 200}, {500, 44}, 30, eng::Color(1.0f, 0.85f, 0.3f, 1));
    AddButton(Place("Close", panel, {1, 1}, {-50, -40}, {70, 60}), eng::Color(0.3f, 0.3f, 0.3f, 1), "X")
        ->onClick.AddListener([page] { page->ExitPage(); });
    AddButton(Place("Tower", panel, mid, {-200, 40}, {300, 110}), eng::Color(0.15f, 0.45f, 0.25f, 1), "Tower")
        ->onClick.AddListener([page] { page->OnClickTower(); });
    AddButton(Place("Shop", panel, mid, {200, 40}, {300, 110}), eng::Color(0.8f, 0.65f, 0.2f, 1), "Shop")
        ->onClick.AddListener([page] { page->EnterPage2(); });
    eng::RectTransform* see = Place("CanSeeBtn", panel, mid, {0, -150}, {320, 80});
    AddButton(see, eng::Color(0.25f, 0.45f, 0.75f, 1), "+50")->onClick.AddListener([page] { page->OnClickGetPoint(); });
    page->CanSeeBtn = see->gameObject();
    eng::RectTransform* cannot = Place("CannotSeeBtn", panel, mid, {0, -150}, {320, 80});
    AddImage(cannot, eng::Color(0.35f, 0.35f, 0.35f, 1));
    page->cannotSeeText = AddFontLabel(Stretch("FontPro1", cannot), 30, eng::TextAnchor::MiddleCenter);
    page->CannotSeeBtn = cannot->gameObject();

    eng::RectTransform* shop = Stretch("ShopPage", panel);
    AddImage(shop, eng::Color(0.3f, 0.07f, 0.09f, 1));
    page->shop = shop->gameObject();
    QV_ItemIcon::RegisterTemplate();
    eng::Prefab icon = eng::Resources::LoadTemplate(QV_ItemIcon::kTemplatePath);
    for (int i = 0; i < kCells; ++i) {
        // Five cells to a row, counted from the left: i = 7 is column 2 of row 1, which gives x =
        // 0 and y = -130.
        const float x = -400.0f + 200.0f * static_cast<float>(i % 5);
        const float y = 90.0f - 220.0f * static_cast<float>(i / 5);
        eng::RectTransform* cellRect = Place("Cell" + std::to_string(i + 1), shop, mid, {x, y}, {180, 200});
        eng::Button* buy = AddButton(cellRect, eng::Color(0.2f, 0.3f, 0.25f, 1));
        auto* cell = cellRect->gameObject()->AddComponent<QV_ChristmasChangeItemUI>();
        // Without the icon template the cell is still made and can be bought from; FillData checks
        // itemIcon before using it.
        if (eng::GameObject* made = icon ? icon.Instantiate(cellRect) : nullptr) {
            if (auto* iconRect = eng::RectTransform::Of(made->transform())) {
                iconRect->SetAnchors(mid, mid);
                iconRect->SetAnchoredPosition({0, 20});
            }
            // the icon only shows the reward: a press on it falls through to the cell's buy
            made->AddComponent<eng::CanvasGroup>()->SetBlocksRaycasts(false);
            cell->itemIcon = made->GetComponent<QV_ItemIcon>();
        }
        cell->itemCost = AddFontLabel(Place("Cost", cellRect, {0.5f, 0}, {0, 22}, {170, 36}), 24, eng::TextAnchor::MiddleCenter,
                                      eng::Color(1.0f, 0.85f, 0.3f, 1));
        eng::Handle<QV_ChristmasChangeItemUI> handle = cell;
        buy->onClick.AddListener([handle] {
            if (handle) handle->OnClickBuy();
        });
        page->items[i] = cell;
    }
    AddButton(Place("Back", shop, mid, {0, -265}, {220, 56}), eng::Color(0.35f, 0.35f, 0.4f, 1), "Back")
        ->onClick.AddListener([page] { page->ExitPage2(); });
    // Hidden only once all cells are built; EnterPage2 and ExitPage2 then just switch it on and
    // off.
    page->shop->SetActive(false);
}

// May be called repeatedly: a template already registered under this path is kept.
void QV_ChristmasChangeItemUIManager::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath,
                                     [](eng::GameObject& root) { Lay(root, root.AddComponent<QV_ChristmasChangeItemUIManager>()); });
}

QV_ChristmasChangeItemUIManager* QV_ChristmasChangeItemUIManager::instance() {
    return on_demand::Instance<QV_ChristmasChangeItemUIManager>();
}

bool QV_ChristmasChangeItemUIManager::IsOpen() { return on_demand::Live<QV_ChristmasChangeItemUIManager>() != nullptr; }

void QV_ChristmasChangeItemUIManager::Awake() {
    QV_PopBase::Awake();
    GoScreenSpace();
    // counted, so that the tower page opened over the Christmas page keeps the missions page hidden
    if (!hid_) home_popups::Opened();
    hid_ = true;
}

// Runs when the missions page calls it and again from Start, so it only overwrites: the cells get
// fresh item copies and the labels are set anew.
void QV_ChristmasChangeItemUIManager::Setup() {
    QV_UnlimitedTower::mode = EventMode::XmasTower;
    if (title) title->SetText(GameLanguageManager::GetStringById(kTitleText));
    if (UserProfile* profile = Profile()) {
        auto mark = profile->userCountDown.find(kDayMarkCountDown);
        // Without a day mark the start of today stands in, so the countdown ends at the coming
        // midnight; with one it ends a day after the marked time.
        const int64_t day = mark == profile->userCountDown.end() ? QV_TimeUtils::GetTimeNow().Date().ticks : mark->second;
        refreshTime = DateTime::FromTicks(day).AddDays(1);
    }
    for (int i = 0; i < kCells; ++i)
        if (items[i]) items[i]->FillData(kOffers[i].itemId, kOffers[i].amount, kOffers[i].price);
    Show();
    Refresh();
}

void QV_ChristmasChangeItemUIManager::Start() {
    Setup();
    Refresh();
}

void QV_ChristmasChangeItemUIManager::Refresh() {
    if (christmasItem) christmasItem->SetText(std::to_string(InventoryDataManager::GetNumberOfCarry(kPointsId)));
    // With no profile loaded this is false, so the grey button shows and no video can be started.
    const bool videoLeft = Profile() && Profile()->ChristmasAdsCount <= 0;
    SetShown(CanSeeBtn, videoLeft);
    SetShown(CannotSeeBtn, !videoLeft);
}

// The countdown is rewritten each frame, but only while the grey button is showing.
void QV_ChristmasChangeItemUIManager::Update() {
    if (!CannotSeeBtn || !CannotSeeBtn->activeSelf() || !cannotSeeText) return;
    cannotSeeText->SetText(QV_UnlimitedTower::TimeLeftUntil(refreshTime));
}

void QV_ChristmasChangeItemUIManager::OnClickGetPoint() {
    // one video a day: a second press before the roll-over plays nothing
    if (!Profile() || Profile()->ChristmasAdsCount > 0) return;
    // The page is looked up again when the video ends, as it may have been closed meanwhile. The
    // day's video is counted in GrantVideoReward and not here, so one that brings no reward leaves
    // the count as it was.
    OneAdsManager::PlayRewardVideo([] {
        if (auto* page = on_demand::Live<QV_ChristmasChangeItemUIManager>()) page->GrantVideoReward();
    }, [] {}, QV_AdsType::ChristmasGetItem);
}

std::vector<GameItemPtr> QV_ChristmasChangeItemUIManager::GrantVideoReward() {
    UserProfile* profile = Profile();
    // Checked again although the button checked it: the count rises only here, so two videos
    // started before either ended still pay once.
    if (!profile || profile->ChristmasAdsCount > 0) return {};
    profile->ChristmasAdsCount += 1;
    std::vector<GameItemPtr> reward{StaticWeaponData::GetItemCopy(kPointsId, kVideoPoints)};
    // The index runs from 0 to 9. If the drawn cell is missing or holds no item, the 50 points are
    // granted alone.
    const auto& drawn = items[eng::Random::Range(0, kCells)];
    if (drawn && drawn->_item) reward.push_back(drawn->_item);
    std::vector<GameItemPtr> granted = CommonUtil::AddItemWithItemFunctionWithPopup(reward);
    AfterGrant();
    return granted;
}

void QV_ChristmasChangeItemUIManager::OnClickTower() {
    // The mode is static and shared with the tower page, so it is set again right before that page
    // is set up.
    QV_UnlimitedTower::mode = EventMode::XmasTower;
    QV_UnlimitedTower::instance()->SetupForMode();
}

void QV_ChristmasChangeItemUIManager::EnterPage2() {
    SetShown(shop, true);
}

void QV_ChristmasChangeItemUIManager::ExitPage2() { SetShown(shop, false); }

void QV_ChristmasChangeItemUIManager::ExitPage() {
    QV_SoundUtils::PlayClickAndCloseMenu();
    if (animations) animations->Play("PopupItem_Off");
    // The count is given back at once, while the closing clip still plays. Clearing hid_ keeps
    // OnDestroy, a quarter of a second later, from giving it back twice.
    if (hid_) home_popups::Closed();
    hid_ = false;
    eng::Object::Destroy(gameObject(), kExitSeconds);
}

void QV_ChristmasChangeItemUIManager::OnDestroy() {
    on_demand::Forget(this);
    // Covers a page destroyed without ExitPage, for example along with its scene; otherwise the
    // popup count would stay one too high.
    if (hid_) home_popups::Closed();
    hid_ = false;
    QV_PopBase::OnDestroy();
}
