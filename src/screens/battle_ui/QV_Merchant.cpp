/*
 * Builds a shop popup from code and runs it from opening to close. Setup generates the wares,
 * fills the boxes, shows the player's balances and puts the buttons in their unsold state; presses
 * then go to PressBuy, SeeAds or PressExit. A purchase charges the profile, adds the item to the
 * inventory and swaps the buy button for a sold cover, and that cover's active state is what later
 * calls read as sold. Box i, its buy button, its cover and entry i of the generated list belong
 * together, so their order must stay the same. Each way of closing ends in Exit, which takes
 * effect once.
 */
#include "screens/battle_ui/QV_Merchant.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "battle/effects/QV_SoundUtils.h"
#include "battle/effects/QV_StaticImage.h"
#include "data/content/StaticWeaponData.h"
#include "data/profile/InventoryDataManager.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/StaticHelper.h"
#include "data/profile/UserProfile.h"
#include "data/rules/QV_ItemGenerator.h"
#include "data/services/OneAdsManager.h"
#include "data/text/GameLanguageManager.h"
#include "screens/battle_ui/EncounterPopup.h"
#include "screens/battle_ui/QV_EqBox.h"
#include "screens/ui/QV_ItemGet.h"
#include "screens/ui/QV_MiddleJumpNotice.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace {

// Above the battle interface and below the pause menu; the popup of received items and the
// notices open above it.
constexpr int kSortingOrder = 940;
constexpr float kOpenSeconds = 0.25f;
constexpr float kCloseSeconds = 0.2f;
// The three wares side by side.
constexpr float kWareSpacing = 210.0f;
// Texts: "Close", "Watch a video".
constexpr int kCloseText = 3395;
constexpr int kVideoText = 3315;

FontPro* Label(eng::Transform* parent, const char* name, eng::Vector2 offset, eng::Vector2 size, float fontSize,
               eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter) {
    return popup_layout::CentredLabel(parent, name, offset, size, fontSize, eng::Color::white(), alignment);
}

// The icon ignores raycasts, so it never takes a press meant for something beneath it.
eng::Image* Icon(eng::Transform* parent, const char* name, eng::Vector2 offset, const std::string& sprite) {
    eng::Image* image = popup_layout::AddImage(popup_layout::Place(name, parent, {0.5f, 0.5f}, offset, {40, 40}),
                                               eng::Color::white());
    image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace

// Coloured quads and the default font until the merchant has its art: a box of 650 x 620 layout
// units in the middle, which fits the 1280 x 720 landscape layout and the 720 x 1280 portrait one.
void QV_Merchant::RegisterTemplate() {
    // A second call returns here, so the template is registered once however often this runs.
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, kSortingOrder);
        auto* shop = root.AddComponent<QV_Merchant>();
        auto* anim = root.AddComponent<eng::Animation>();
        // Nothing plays by itself when the object appears: opening and Exit start the clips by
        // name, so the names given here must match the ones they use.
        anim->set_playAutomatically(false);
        anim->AddClip(eng::AnimationClipData::Make(kOpenClip, kOpenSeconds));
        anim->AddClip(eng::AnimationClipData::Make(kCloseClip, kCloseSeconds));
        shop->OpenAni = anim;
        eng::Transform* top = root.transform();

        // the shade takes the presses that miss the box, so the battle below stays still
        popup_layout::AddImage(popup_layout::Stretch("Shade", top), eng::Color(0, 0, 0, 0.7f));
        eng::RectTransform* box = popup_layout::Place("Box", top, {0.5f, 0.5f}, {0, 0}, {650, 620});
        popup_layout::AddImage(box, eng::Color(0.16f, 0.12f, 0.1f, 0.97f));

        eng::RectTransform* bar = popup_layout::Place("Top", box, {0.5f, 0.5f}, {0, 270}, {620, 56});
        popup_layout::AddImage(bar, eng::Color(0, 0, 0, 0.35f))->SetRaycastTarget(false);
        QV_StaticImage* sprites = QV_StaticImage::instance();
        shop->Top_GemIcon = Icon(bar, "Top_GemIcon", {-280, 0}, sprites->Gem());
        shop->Top_Gem = Label(bar, "Top_Gem", {-200, 0}, {110, 48}, 26, eng::TextAnchor::MiddleLeft);
        Icon(bar, "Top_CoinIcon", {-110, 0}, sprites->Coin());
        shop->Top_Coin = Label(bar, "Top_Coin", {-20, 0}, {140, 48}, 26, eng::TextAnchor::MiddleLeft);
        Icon(bar, "Top_EnergyIcon", {90, 0}, sprites->Energy());
        eng::RectTransform* energy = popup_layout::Place("Top_EnergyBack", bar, {0.5f, 0.5f}, {200, 0}, {160, 30});
        popup_layout::AddImage(energy, eng::Color(0.05f, 0.05f, 0.08f, 1))->SetRaycastTarget(false);
        eng::Image* fill = popup_layout::AddImage(popup_layout::Stretch("Top_Energy_Bar", energy),
                                                  eng::Color(0.3f, 0.8f, 0.35f, 1));
        fill->SetType(eng::ImageType::Filled);
        fill->SetFillMethod(eng::FillMethod::Horizontal);
        fill->SetRaycastTarget(false);
        shop->Top_Energy_Bar = fill;
        shop->Top_Energy = Label(energy, "Top_Energy", {0, 0}, {150, 30}, 22);

        // The ware template has to be registered before the loop below loads and instantiates it.
        QV_EqBox::RegisterTemplate();
        // The button callbacks capture this handle and test it before use, so a press that comes
        // after the shop is destroyed does nothing.
        eng::Handle<QV_Merchant> self = shop;
        for (int i = 0; i < kWares; ++i) {
            eng::GameObject* ware = eng::Resources::LoadTemplate(QV_EqBox::kTemplatePath).Instantiate(box);
            auto* wareRect = eng::RectTransform::Of(ware->transform());
            wareRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            // Taking 1 from the index centres the row on the middle box: indices 0, 1 and 2 land
            // at x = -210, 0 and 210.
            wareRect->SetAnchoredPosition({kWareSpacing * static_cast<float>(i - 1), 40});
            auto* eqBox = ware->GetComponent<QV_EqBox>();
            shop->EquipBox[i] = eqBox;
            // the ware's price button is its buy button; a purchase that fails keeps it for sale
            shop->CanBuy[i] = eqBox->Button->gameObject();
            eqBox->SetPressResponse(
                [self, i](const GameItemPtr&) {
                    if (self) self->PressBuy(i);
                },
                true);
            // the sold cover takes the price button's place
            const auto* price = eng::RectTransform::Of(eqBox->Button->transform());
            // Position and size are copied from the price button, so the cover still fits if the
            // ware's own layout changes.
            eng::RectTransform* sold = popup_layout::Place("Sold", ware->transform(), {0.5f, 0.5f},
                                                           price->anchoredPosition(), price->sizeDelta());
            popup_layout::AddImage(sold, eng::Color(0.3f, 0.3f, 0.3f, 1));
            Label(sold, "Caption", {0, 0}, {170, 56}, 26)->SetText(GameLanguageManager::GetStringById(241025));
            shop->CannotBuy[i] = sold->gameObject();
            // Covers start hidden because an active cover means that the ware is sold.
            sold->gameObject()->SetActive(false);
        }

        eng::RectTransform* ads = popup_layout::Place("CanSeeAds", box, {0.5f, 0.5f}, {-130, -230}, {260, 80});
        eng::Button* adsButton = popup_layout::AddButton(ads, eng::Color(0.8f, 0.5f, 0.1f, 1));
        Label(ads, "Off", {0, 16}, {250, 40}, 28)->SetText("-20%");
        Label(ads, "Video", {0, -18}, {250, 30}, 20)->SetText(GameLanguageManager::GetStringById(kVideoText));
        adsButton->onClick.AddListener([self] {
            if (self) self->SeeAds();
        });
        shop->CanSeeAds = ads->gameObject();
        // Same place and size as the video button above; one of the two shows at a time, and
        // TakeDiscount makes the swap.
        eng::RectTransform* used = popup_layout::Place("CannotSeeAds", box, {0.5f, 0.5f}, {-130, -230}, {260, 80});
        popup_layout::AddImage(used, eng::Color(0.3f, 0.3f, 0.3f, 1));
        Label(used, "Off", {0, 0}, {250, 60}, 28)->SetText("-20%");
        shop->CannotSeeAds = used->gameObject();
        used->gameObject()->SetActive(false);

        shop->exitButton = popup_layout::AddButton(popup_layout::Place("ExitButton", box, {0.5f, 0.5f}, {150, -230}, {200, 80}),
                                                   eng::Color(0.35f, 0.35f, 0.45f, 1),
                                                   GameLanguageManager::GetStringById(kCloseText));
        shop->exitButton->onClick.AddListener([self] {
            if (self) self->PressExit();
        });
    });
}

QV_Merchant* QV_Merchant::instance() { return on_demand::Instance<QV_Merchant>(); }

QV_Merchant* QV_Merchant::Current() { return on_demand::Live<QV_Merchant>(); }

void QV_Merchant::OnDestroy() {
    on_demand::Forget(this);
    showing = false;
}

// The list is generated before MakeBox reads it, and buyItem later looks up the pressed box's ware
// in this same list by index.
void QV_Merchant::Setup(std::function<void()> followUpAction) {
    encounter_popup::Open(showing);
    followUp = std::move(followUpAction);
    cacheList = QV_ItemGenerator::GenItemForShop(kWares);
    MakeBox(cacheList);
    setTop();
    opening();
}

// A box without a ware, because the list is short or its entry is null, is hidden instead of left
// with template content.
void QV_Merchant::MakeBox(const std::vector<GameItemPtr>& wares) {
    for (int i = 0; i < kWares; ++i) {
        QV_EqBox* box = EquipBox[i].get();
        if (!box) continue;
        const bool offered = i < static_cast<int>(wares.size()) && wares[i];
        box->gameObject()->SetActive(offered);
        if (offered) box->Setup(wares[i]);
    }
}

// Called at opening and again after each purchase so the counters follow the balances; without a
// profile they show zero.
void QV_Merchant::setTop() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    const int coins = profile ? profile->userCoin : 0;
    const int gems = profile ? profile->userGem : 0;
    const int energy = profile ? profile->playerEnergy : 0;
    if (Top_Coin) Top_Coin->SetText(std::to_string(coins));
    if (Top_Gem) Top_Gem->SetText(std::to_string(gems));
    if (Top_Energy) Top_Energy->SetText(std::to_string(energy) + "/" + std::to_string(kEnergyShownAgainst));
    // The cast avoids integer division, which would leave the bar empty for any energy below the
    // full mark; the clamp keeps a larger amount at a full bar while the text still shows the real
    // number.
    if (Top_Energy_Bar)
        Top_Energy_Bar->SetFillAmount(std::clamp(static_cast<float>(energy) / kEnergyShownAgainst, 0.0f, 1.0f));
}

void QV_Merchant::opening() {
    if (OpenAni) OpenAni->Play(kOpenClip);
    for (int i = 0; i < kWares; ++i) {
        if (CanBuy[i]) CanBuy[i]->SetActive(true);
        if (CannotBuy[i]) CannotBuy[i]->SetActive(false);
    }
    if (CanSeeAds) CanSeeAds->SetActive(true);
    if (CannotSeeAds) CannotSeeAds->SetActive(false);
    watchedAds = false;
}

bool QV_Merchant::Sold(int i) const { return i >= 0 && i < kWares && CannotBuy[i] && CannotBuy[i]->activeSelf(); }

// The click sounds for every press, including one that buyItem refuses.
void QV_Merchant::PressBuy(int i) {
    buyItem(i);
    QV_SoundUtils::PlayClick();
}

// Every check comes before the charge, so a refused purchase leaves the balances, the inventory
// and the buttons as they were.
void QV_Merchant::buyItem(int i) {
    if (closed_) return;
    if (i < 0 || i >= kWares || i >= static_cast<int>(cacheList.size()) || !cacheList[i] || !EquipBox[i]) {
        eng::Log::ErrorF("The merchant has no ware {0} to sell", i);
        return;
    }
    // a sold ware's button is hidden; a press that still arrives buys nothing more
    if (Sold(i)) return;
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) {
        eng::Log::Error("The merchant cannot sell without a profile");
        return;
    }
    const GameItemPtr& ware = cacheList[i];
    const int price = EquipBox[i]->GetPirce();
    // The sign of the price picks the currency: zero or less is coins, above zero is gems. At -300
    // a purse of 250 is refused, since 250 < 300, while a purse of 300 passes and -300 is added to
    // it.
    if (price <= 0) {
        if (profile->userCoin < -price) {
            if (QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::instance()) notice->ShowMsg(kNotEnoughCoinsText);
            return;
        }
        StaticHelper::AddOrReduceCoin(price);
    } else {
        if (profile->userGem < price) {
            if (QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::instance()) notice->ShowMsg(kNotEnoughGemsText);
            return;
        }
        // Gem prices are positive, so the sign is turned to make a deduction: a price of 20 adds
        // -20.
        StaticHelper::AddOrReduceGem(-price);
    }
    // the catalogue's copy of the ware, as one piece of gear or the ware's whole stack
    if (GameItemPtr bought = StaticWeaponData::CloneItem(ware->itemId, 0, RarityType::NoRank)) {
        // A ware whose count is zero or less still gives one piece.
        bought->carryNumber = std::max(ware->carryNumber, 1);
        InventoryDataManager::AddItemToInventory(*bought, false, bought->carryNumber);
        if (QV_ItemGet* received = QV_ItemGet::instance()) received->Setup(bought);
    } else {
        eng::Log::ErrorF("The merchant's ware {0} is not in the catalogue; the price was paid for nothing", ware->itemId);
    }
    setTop();
    if (CanBuy[i]) CanBuy[i]->SetActive(false);
    if (CannotBuy[i]) CannotBuy[i]->SetActive(true);
    ++countBuy;
    // With three wares the third purchase makes the count 3, which is above 2, and the shop closes
    // by itself.
    if (countBuy > kWares - 1) {
        Exit();
        QV_SoundUtils::PlayCloseMenu();
    }
}

void QV_Merchant::SeeAds() {
    if (watchedAds || closed_) return;
    // Set before the video is requested, so a second press while it plays cannot start another.
    watchedAds = true;
    // with no video ready the gate only tells the player so and answers neither way: the
    // button must stay usable as after a failed video
    const bool ready = OneAdsManager::IsRewardedVideoReady();
    eng::Handle<QV_Merchant> self = this;
    OneAdsManager::PlayRewardVideo(
        [self] {
            if (self) self->TakeDiscount();
        },
        [self] {
            if (self) self->watchedAds = false;
        },
        QV_AdsType::BlackMarket20PercentOff);
    // When a video was ready the flag is left to the callbacks: a failure clears it, and a reward
    // leaves it set.
    if (!ready) watchedAds = false;
}

// Sold wares are skipped, so their cover stays up and only wares still for sale get the lower
// price. The video button then gives way to its grey twin, which has no press handler.
void QV_Merchant::TakeDiscount() {
    for (int i = 0; i < kWares; ++i) {
        if (Sold(i)) continue;
        if (CanBuy[i]) CanBuy[i]->SetActive(true);
        if (CannotBuy[i]) CannotBuy[i]->SetActive(false);
        if (EquipBox[i]) EquipBox[i]->SetupDiscount();
    }
    if (CanSeeAds) CanSeeAds->SetActive(false);
    if (CannotSeeAds) CannotSeeAds->SetActive(true);
}

void QV_Merchant::PressExit() {
    // Exit has the same guard, but without this one a second press would repeat the closing sound.
    if (closed_) return;
    Exit();
    QV_SoundUtils::PlayCloseMenu();
}

void QV_Merchant::Exit() {
    if (closed_) return;
    // Set before the follow-up runs, so a call back into Exit from there returns at once instead
    // of closing twice.
    closed_ = true;
    showing = false;
    if (followUp) {
        // Moved to a local and cleared first, so the action runs once and does not depend on the
        // member while it runs.
        auto action = std::move(followUp);
        followUp = nullptr;
        action();
    }
    if (OpenAni) OpenAni->Play(kCloseClip);
    // Comes after the flag is cleared and the follow-up has run, so this shop no longer counts as
    // open and anything the follow-up opened is already in place.
    encounter_popup::ResumeIfLast();
    // The delay keeps the object alive while the closing clip started above plays.
    eng::Object::Destroy(gameObject(), kDestroyDelay);
}
