/*
 * Carries the battle's questions and orders to the screen objects that are live at the moment of
 * the call. The provider keeps no state: it reads static instances and flags each time, so a
 * missing meter, boss bar or interface manager gives a neutral answer (false, null or no value) or
 * drops the order. Result pages are filled first and shown afterwards. A pending level-up and the
 * pause page's reset flag are consumed on use, so asking twice is not the same as asking once.
 */
#include "screens/battle_ui/BattleScreensProvider.h"

#include "battle/effects/HpBarHandler.h"
#include "battle/session/BattleBase.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "screens/battle_ui/BattlePopups.h"
#include "screens/battle_ui/EncounterCharacters.h"
#include "screens/battle_ui/MoveSkillButton.h"
#include "screens/battle_ui/QV_BattleExpMeter.h"
#include "screens/battle_ui/QV_BattleUI.h"
#include "screens/battle_ui/QV_BossHpBar.h"
#include "screens/battle_ui/QV_FailedResult.h"
#include "screens/battle_ui/QV_GameOver.h"
#include "screens/battle_ui/QV_LuckyWheel.h"
#include "screens/battle_ui/QV_PauseGame.h"
#include "screens/home/QV_MapLandscape.h"
#include "screens/home/TUT6.h"
#include "screens/home/TutorialRooms.h"
#include "screens/modes/QV_MazeManager.h"
#include "screens/skills/SkillChoiceTemplates.h"
#include "screens/ui/InterfaceManager.h"
#include "screens/ui/QV_MiddleJumpNotice.h"

namespace {

// An empty handle is ignored, so callers check only the owner of the object and not the object
// itself.
void Show(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Null both when no tutorial is live and when its animation is unset, so the two arrow methods
// have a single case to test.
eng::Animation* TutorialArrow() { return TUT6::instance ? TUT6::instance->anim.get() : nullptr; }

}  // namespace

bool BattleScreensProvider::GameOverShowing() const { return QV_GameOver::showing; }

// The lucky wheel is not counted here, although BattleTouchCallout opens it for two kinds of
// encounter. Code that must wait for every encounter to close has to ask LuckyWheelShowing as
// well.
bool BattleScreensProvider::EncounterPopupShowing() const {
    return QV_HealOrPower::showing || QV_StartReward::showing || QV_LifeForPower::showing ||
           QV_MasterSeeAds::showing || QV_Merchant::showing || QV_MasterHeal::showing;
}

bool BattleScreensProvider::LuckyWheelShowing() const { return QV_LuckyWheel::showing; }
bool BattleScreensProvider::TutorialShowing() const { return TUT6::showing; }
bool BattleScreensProvider::InGameMenuShowing() const { return SuperInGameUI::showing; }

int BattleScreensProvider::GameOverCount() const { return QV_GameOver::countDead; }
void BattleScreensProvider::SetGameOverCount(int count) { QV_GameOver::countDead = count; }
void BattleScreensProvider::ShowGameOver() {
    if (QV_GameOver* popup = QV_GameOver::instance()) popup->Show();
}

void BattleScreensProvider::Revive(int hp, bool bySkill) {
    // A negative hp means that no amount was given and picks the overload without one. Zero is
    // passed on as an amount: Revive(-1, true) ends in ReviveInternal(true), while Revive(0, true)
    // ends in ReviveInternal(0, true).
    if (hp < 0)
        QV_GameOver::ReviveInternal(bySkill);
    else
        QV_GameOver::ReviveInternal(hp, bySkill);
}

std::optional<int> BattleScreensProvider::BattleLevel() const {
    // No value, rather than 0, lets the caller tell a missing meter from a level that was really
    // read.
    if (!QV_BattleExpMeter::instance) return std::nullopt;
    return QV_BattleExpMeter::instance->currentBattleLv;
}

void BattleScreensProvider::SetupBattleLevel(int level) {
    if (QV_BattleExpMeter* meter = QV_BattleExpMeter::instance) meter->SetupBar(level);
}

bool BattleScreensProvider::ExpMeterPaused() const {
    // BattleTouchCallout sets this flag when the hero enters an encounter and clears it when the
    // character leaves. Without a meter the answer is false.
    return QV_BattleExpMeter::instance && QV_BattleExpMeter::instance->paused;
}

bool BattleScreensProvider::LevelUpPending() const {
    // The stored callback is its own flag: a filled one means that a level-up waits to be offered.
    return QV_BattleExpMeter::instance && QV_BattleExpMeter::instance->levelUpAction;
}

void BattleScreensProvider::OfferPendingLevelUp() {
    QV_BattleExpMeter* meter = QV_BattleExpMeter::instance;
    if (!meter || !meter->levelUpAction) return;
    // The callback leaves the meter before it runs. Moving alone need not empty the member, hence
    // the explicit reset, and clearing it after the call would wipe out a level-up stored
    // meanwhile. LevelUpPending therefore already answers false while the choice opens.
    auto pending = std::move(meter->levelUpAction);
    meter->levelUpAction = nullptr;
    // The closure may be called much later, when the meter could be gone together with its HUD.
    // The handle lets it test for that, where a raw pointer would dangle.
    eng::Handle<QV_BattleExpMeter> held = meter;
    pending([held] {
        if (held) Show(held->block, false);
    });
}

void BattleScreensProvider::ShowExpMeter(bool shown) {
    if (QV_BattleExpMeter* meter = QV_BattleExpMeter::instance) Show(meter->display, shown);
}

void BattleScreensProvider::HideExpMeterCounters() {
    if (QV_BattleExpMeter* meter = QV_BattleExpMeter::instance) {
        // The labels are switched off one by one so that the rest of the meter stays as it is;
        // either may be unset, so each has its own check.
        if (meter->enemyLabel) meter->enemyLabel->gameObject()->SetActive(false);
        if (meter->timerLabel) meter->timerLabel->gameObject()->SetActive(false);
    }
}

HpBarHandler* BattleScreensProvider::BossHpBar() {
    // Null while no boss bar is registered. A live QV_BossHpBar2 is not considered here.
    return QV_BossHpBar::instance;
}

void BattleScreensProvider::ShowBossHpBar(bool shown) {
    // In the bar built by BossHpBarLayout, display is the template's root, so the frame, both
    // fills and the damage number appear and vanish together. Hiding does not destroy the bar, so
    // a later call can show it again.
    if (QV_BossHpBar* bar = QV_BossHpBar::instance) Show(bar->display, shown);
}

void BattleScreensProvider::PauseTutorialArrow() {
    // Only the animation component stops; its object stays active, and RestartTutorialArrow sets
    // it going again.
    if (eng::Animation* arrow = TutorialArrow()) arrow->set_enabled(false);
}

void BattleScreensProvider::RestartTutorialArrow() {
    eng::Animation* arrow = TutorialArrow();
    if (!arrow) return;
    // switched off and on again, so that its clip starts over
    eng::GameObject* tutorial = arrow->gameObject();
    tutorial->SetActive(false);
    // Enabled while the object is still inactive, so that the activation below finds the component
    // switched on. This also undoes PauseTutorialArrow.
    arrow->set_enabled(true);
    tutorial->SetActive(true);
}

bool BattleScreensProvider::TakePauseReset() {
    // Reading uses the flag up: after one true answer the next calls return false until the flag
    // is set again. A caller must keep the answer if it needs it twice.
    const bool reset = QV_PauseGame::isReset;
    QV_PauseGame::isReset = false;
    return reset;
}

std::vector<eng::Vector2> BattleScreensProvider::StartWheelSegments() {
    return QV_LuckyWheel::GetWheelStyle(WheelStyle::startGameWheel);
}

float BattleScreensProvider::WheelRewardAmount(int rewardId) { return QV_LuckyWheel::GetRewardAmount(rewardId); }

void BattleScreensProvider::ShowResult(int reachedStage, int area, int maxStage, int experience,
                                       std::vector<GameItemPtr> loot) {
    QV_FailedResult* page = QV_FailedResult::instance();
    // Filling comes before Show so that the page opens with this run's figures and not with
    // earlier ones. The loot arrives by value and is moved on, so a caller that moves its list in
    // pays for no copy of it; the other result methods work the same way.
    page->FillData(reachedStage, area, maxStage, experience, std::move(loot));
    page->Show();
}

void BattleScreensProvider::ShowTimeAttackResult(int floor, int session, int64_t finishTicks, int experience,
                                                 std::vector<GameItemPtr> loot) {
    QV_FailedResult* page = QV_FailedResult::instance();
    page->FillTimeAttackData(floor, session, finishTicks, experience, std::move(loot));
    page->Show();
}

void BattleScreensProvider::ShowMazeResult(bool cleared, int experience, std::vector<GameItemPtr> loot) {
    // The floor is not a parameter but is read from the running battle, which has to be a
    // QV_MazeManager. With another handler, or none, the cast gives null; the error is logged and
    // the page still opens, with floor 0.
    auto* maze = dynamic_cast<QV_MazeManager*>(BattleBase::instance);
    if (!maze) eng::Log::Error("maze result without a maze handler: floor 0");
    QV_FailedResult* page = QV_FailedResult::instance();
    page->FillMazeData(maze ? maze->currentMazeFloor : 0, cleared, experience, std::move(loot));
    page->Show();
}

void BattleScreensProvider::ShowFishGameResult(int floor, bool cleared, int experience,
                                               std::vector<GameItemPtr> loot) {
    QV_FailedResult* page = QV_FailedResult::instance();
    page->FillFishGameData(floor, cleared, experience, std::move(loot));
    page->Show();
}

void BattleScreensProvider::ShowUnlimitedTowerResult(int reachedStage, int area, int maxStage, int experience,
                                                     std::vector<GameItemPtr> loot) {
    QV_FailedResult* page = QV_FailedResult::instance();
    page->FillUnlimitedTowerData(reachedStage, area, maxStage, experience, std::move(loot));
    page->Show();
}

void BattleScreensProvider::EnableBattleMainUI() {
    if (InterfaceManager* ui = InterfaceManager::instance) ui->EnableBattleMainUI();
}

void BattleScreensProvider::DisableBattleMainUI() {
    if (InterfaceManager* ui = InterfaceManager::instance) ui->DisableBattleMainUI(true);
}

void BattleScreensProvider::ResumeAllMainUI() {
    if (InterfaceManager* ui = InterfaceManager::instance) ui->ResumeAllMainUI(false);
}

void BattleScreensProvider::InitPlayerInterface() {
    if (InterfaceManager* ui = InterfaceManager::instance) ui->InitPlayer();
}

void BattleScreensProvider::ShowMainInterface(bool shown) {
    InterfaceManager* ui = InterfaceManager::instance;
    if (!ui || !ui->uiMainCanvas) return;
    // The canvas turns transparent instead of inactive, so its objects keep running while unseen.
    // Alpha alone would leave invisible buttons catching touches, so raycasts are switched along
    // with it.
    ui->uiMainCanvas->SetAlpha(shown ? 1.0f : 0.0f);
    ui->uiMainCanvas->SetBlocksRaycasts(shown);
}

std::optional<int> BattleScreensProvider::LandscapeArea() const {
    if (!QV_MapLandscape::instance) return std::nullopt;
    return QV_MapLandscape::instance->currentArea;
}

std::string BattleScreensProvider::SkillSprite(int skillId) const { return InterfaceManager::GetSkillSprite(skillId); }
std::string BattleScreensProvider::ItemSprite(int itemId) const { return InterfaceManager::GetSpriteDirectly(itemId); }

void BattleScreensProvider::ShowNotice(const std::string& text) { QV_MiddleJumpNotice::instance()->ShowMsg(text); }

void BattleScreensProvider::RegisterSkillChoiceTemplates() { skill_popup_templates::Register(); }

// Calling this again does no harm, because Register skips each path that already has a template.
void BattleScreensProvider::RegisterEncounterCharacters() { encounter_characters::Register(); }

eng::Handle<MoveSkillButton> BattleScreensProvider::AddDragHandle(eng::GameObject& button) {
    return button.AddComponent<MoveSkillButton>();
}

bool BattleScreensProvider::IsDragging(const eng::Handle<MoveSkillButton>& handle) const {
    // An unset handle counts as not dragging, so the caller can ask without checking whether a
    // drag handle was ever added.
    return handle && handle->isDragging;
}

void BattleScreensProvider::ResetGameOverCount() { QV_GameOver::ResetCountDead(); }

void BattleScreensProvider::ShowBattleDisplayAnimation(bool shown) {
    if (QV_BattleUI_Display* display = QV_BattleUI_Display::instance) Show(display->animationObject, shown);
}

void BattleScreensProvider::DressTutorialRoom(eng::GameObject& room, int step) { tutorial_rooms::Dress(room, step); }
