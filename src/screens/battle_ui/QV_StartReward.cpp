/*
 * Builds the chest popup and carries its reward through one chain: PressBox draws and credits the
 * coins in TakeReward, PlayDrawAni shows them on the draw page, and that page's followup leads
 * through FlyCoin to Exit. When the coin item or the draw page can't be made, the chain skips
 * ahead to FlyCoin, so the popup still closes. The amount travels in _tempNum, and the isConfirmed
 * and exited_ flags keep the reward and the closing to one run each.
 */
#include "screens/battle_ui/QV_StartReward.h"

#include <vector>

#include "battle/effects/QV_SoundUtils.h"
#include "battle/session/BattleBase.h"
#include "data/content/StaticWeaponData.h"
#include "data/profile/HalvoUtils.h"
#include "platform/tween/Tween.h"
#include "screens/battle_ui/EncounterPopup.h"
#include "screens/battle_ui/QV_CoinMeter.h"
#include "screens/battle_ui/QV_LuckyWheel.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace {

// Above the battle HUD and the pause menu, below the draw page it opens.
constexpr int kSortingOrder = 30100;

}  // namespace

void QV_StartReward::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, kSortingOrder);
        auto* popup = root.AddComponent<QV_StartReward>();
        eng::Transform* top = root.transform();
        popup_layout::AddImage(popup_layout::Stretch("Shade", top), eng::Color(0, 0, 0, 0.6f));
        eng::RectTransform* chest = popup_layout::Place("Chest", top, {0.5f, 0.5f}, {0, 0}, {300, 240});
        popup->boxButton = popup_layout::AddButton(chest, eng::Color(0.55f, 0.33f, 0.12f, 1));
        eng::RectTransform* lid = popup_layout::Place("Lid", chest, {0.5f, 1}, {0, -35}, {320, 70});
        // The lid and the lock are pictures lying on the button, so they let presses through to
        // the chest.
        popup_layout::AddImage(lid, eng::Color(0.68f, 0.42f, 0.16f, 1))->SetRaycastTarget(false);
        eng::RectTransform* lock = popup_layout::Place("Lock", chest, {0.5f, 0.5f}, {0, 10}, {60, 70});
        popup_layout::AddImage(lock, eng::Color(1, 0.82f, 0.2f, 1))->SetRaycastTarget(false);
        popup->TheResize = chest;
        eng::Handle<QV_StartReward> self = popup;
        popup->boxButton->onClick.AddListener([self] {
            if (self) self->PressBox();
        });
    });
}

QV_StartReward* QV_StartReward::instance() { return on_demand::Instance<QV_StartReward>(); }

QV_StartReward* QV_StartReward::Live() { return on_demand::Live<QV_StartReward>(); }

void QV_StartReward::Setup() {
    Setup([] {});
}

// Replaces any callback still waiting from an earlier call, which then never runs.
void QV_StartReward::Setup(std::function<void()> then) {
    encounter_popup::Open(showing);
    followUp = std::move(then);
}

void QV_StartReward::PressBox(int) {
    if (isConfirmed) return;
    isConfirmed = true;
    QV_SoundUtils::PlayClick();
    TakeReward();
}

void QV_StartReward::TakeReward() {
    const std::vector<eng::Vector2> wheel = QV_LuckyWheel::GetWheelStyle(WheelStyle::startGameWheel);
    GameItemPtr coins = StaticWeaponData::CloneItem(kCoinItemId, 0, RarityType::NoRank);
    const int segment = HalvoUtils::GetRandomByPercent(wheel);
    // An empty wheel ends here too, since no index is below a size of 0; the check must come
    // before wheel[segment] is read.
    if (segment < 0 || segment >= static_cast<int>(wheel.size())) {
        eng::Log::Error("start reward: the start wheel has no segment to draw; no coins are won");
        _tempNum = 0;
    } else {
        _tempNum = static_cast<int>(QV_LuckyWheel::GetRewardAmount(static_cast<int>(wheel[segment].x)));
    }
    if (coins) coins->carryNumber = _tempNum;
    // the run's coins are raised before anything flies, so a close mid-way keeps them
    BattleBase::setRewardGold(BattleBase::RewardGold() + static_cast<float>(_tempNum));
    if (!coins) {
        eng::Log::ErrorF("start reward: item {0} is not in the catalogue; the coins fly without their page",
                         kCoinItemId);
        FlyCoin();
        return;
    }
    PlayDrawAni(coins);
}

void QV_StartReward::PlayDrawAni(const GameItemPtr& coins) {
    if (!Draw_Display) {
        QV_BuyChest::RegisterTemplate();
        eng::GameObject* page = eng::Resources::LoadTemplate(QV_BuyChest::kTemplatePath).Instantiate();
        Draw_Display = page ? page->GetComponent<QV_BuyChest>() : nullptr;
        if (!Draw_Display) {
            eng::Log::Error("start reward: the draw page could not be made; the coins fly without it");
            FlyCoin();
            return;
        }
        Draw_Display->gameObject()->SetActive(true);
    }
    eng::Handle<QV_StartReward> self = this;
    // Set before the page's Setup so that the way on to FlyCoin is in place by the time the page
    // can finish. The handle guards against the popup being gone by then.
    Draw_Display->followup = [self] {
        if (self) self->FlyCoin();
    };
    Draw_Display->Setup(coins);
    Draw_Display->SetStartReward();
}

void QV_StartReward::FlyCoin() {
    eng::Handle<QV_StartReward> self = this;
    eng::Tween::DelayedCall(gameObject(), kFlyDelay, [self] {
        if (!self) return;
        // Without a meter only the flight is lost: TakeReward has already raised the run's coins.
        if (QV_CoinMeter* meter = QV_CoinMeter::instance) {
            const eng::Vector3 from = self->TheResize ? self->TheResize->position() : eng::Vector3{};
            meter->FlyCoinToThis(from, kFlyingCoins, static_cast<float>(self->_tempNum));
        }
        self->Exit();
    });
}

void QV_StartReward::Exit() {
    if (exited_) return;
    exited_ = true;
    showing = false;
    // The callback is moved out before it is called, so followUp is already empty while it runs,
    // and showing is already false. A popup the callback opens is there before ResumeIfLast checks
    // whether the battle may go on.
    if (auto then = std::move(followUp)) {
        followUp = nullptr;
        then();
    }
    encounter_popup::ResumeIfLast();
    // the draw page goes with the popup, so the coins are seen flying into the counter
    if (Draw_Display) Draw_Display->PressExit();
    eng::Object::Destroy(gameObject(), kDestroyDelay);
}

// Also covers a popup destroyed without Exit: its draw page goes with it and followUp is dropped
// without being run.
void QV_StartReward::OnDestroy() {
    on_demand::Forget(this);
    if (Draw_Display) eng::Object::Destroy(Draw_Display->gameObject());
    followUp = nullptr;
    showing = false;
}
