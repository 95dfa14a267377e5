/*
 * Runs the three-column skill choice from opening to closing. Setup gathers the takeable skills,
 * divideList turns them into three columns and setSkill draws them; entry 0 of a column is its
 * offer, and the entries after it only feed the spinning reel. PressBtn takes entry 0 of the
 * chosen column, confirmSkill applies and records it, and Exit schedules CloseStep, which resumes
 * the battle and runs the callback. The battle is held paused from Start until Exit sets isQuit.
 * The profile's intro step, negative in the guided battles, swaps in fixed offers and hides the
 * re-roll button.
 */
#include "battle/skills/QV_RandomGameSkill.h"

#include <utility>

#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleKillEnemyModeHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleScreens.h"
#include "battle/session/QV_TeleportMaster.h"
#include "data/settings/GameSettings.h"
#include "platform/tween/Tween.h"
#include "data/services/MyDataAnalytics.h"
#include "data/services/OneAdsManager.h"
#include "battle/skills/BattleSkillManager.h"
#include "battle/skills/QV_SkillDataFilter.h"
#include "battle/skills/QV_RandomGameSkillTemplates.h"
#include "data/profile/CommonUtil.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/text/GameLanguageManager.h"
#include "battle/effects/MenuSounds.h"

namespace {

using S = MainSkillType;

// A missing profile reads as step 0, which no guided-battle test matches, so the choice then
// behaves as an ordinary one.
int IntroStep() {
    UserProfile* profile = SaveDataManager::GetProfile();
    return profile ? profile->userIntroStep : 0;
}

// Which earlier choice of the guided battles a row asks for.
enum class Second { Any, SwordWind, NotSwordWind };

// TutorialOffers returns the first row that fits, so rows sharing a step and a first choice need
// second conditions that exclude each other.
struct TutorialRow {
    int step;
    S first;
    Second second;
    std::array<S, 3> offers;
};

// A box choice of MeleeBolt reads as SwordWind's rows at step -8 (both melee starts).
constexpr TutorialRow kTutorialRows[] = {
    {-8, S::Bolt, Second::Any, {S::DiagonalArrows, S::Multishot, S::SwordWind}},
    {-8, S::SwordWind, Second::Any, {S::SwordWind, S::BoltStrike, S::Bolt}},
    {-8, S::MeleeBolt, Second::Any, {S::SwordWind, S::BoltStrike, S::Bolt}},
    {-6, S::Bolt, Second::Any, {S::Multishot, S::Ricochet, S::BoltStrike}},
    {-6, S::MeleeBolt, Second::SwordWind, {S::DiagonalArrows, S::FrostStrike, S::Multishot}},
    {-6, S::MeleeBolt, Second::NotSwordWind, {S::FrostStrike, S::SwordWind, S::Multishot}},
    {-6, S::SwordWind, Second::Any, {S::DiagonalArrows, S::MeleeBolt, S::Multishot}},
    {-4, S::Bolt, Second::Any, {S::FrontArrow, S::BouncyWall, S::Blaze}},
    {-4, S::MeleeBolt, Second::SwordWind, {S::FrontArrow, S::ToxicStrike, S::Ricochet}},
    {-4, S::MeleeBolt, Second::NotSwordWind, {S::ToxicStrike, S::SwordWind, S::Ricochet}},
    {-4, S::SwordWind, Second::Any, {S::FrontArrow, S::FrostStrike, S::Ricochet}},
    {-3, S::Bolt, Second::Any, {S::DeathNova, S::SideArrows, S::ToxicStrike}},
    {-3, S::MeleeBolt, Second::Any, {S::ShieldGuard, S::Attack_Speed_Up_Big, S::SideArrows}},
    {-3, S::SwordWind, Second::Any, {S::SideArrows, S::Attack_Speed_Up_Big, S::FireStrike}},
};

// Has to name the same steps as kTutorialRows: a row added for another step would not be looked up
// until it is listed here as well.
bool IsTutorialOfferStep(int step) { return step == -8 || step == -6 || step == -4 || step == -3; }

bool AnotherBattlePopupShowing() {
    const BattleScreens& screens = BattleScreens::Get();
    return screens.GameOverShowing() || screens.EncounterPopupShowing() || screens.LuckyWheelShowing();
}

}  // namespace

// At step -6 with MeleeBolt first, a second choice of SwordWind gives DiagonalArrows, FrostStrike
// and Multishot, while any other second choice, None included, gives the row that still offers
// SwordWind. A first choice without a row gives no value, and the caller then keeps its drawn
// offers.
std::optional<std::array<MainSkillType, 3>> QV_RandomGameSkill::TutorialOffers(int step, MainSkillType introSelect,
                                                                               MainSkillType introSelect2) {
    for (const TutorialRow& row : kTutorialRows) {
        if (row.step != step || row.first != introSelect) continue;
        if (row.second == Second::SwordWind && introSelect2 != S::SwordWind) continue;
        if (row.second == Second::NotSwordWind && introSelect2 == S::SwordWind) continue;
        return row.offers;
    }
    return std::nullopt;
}

std::array<std::vector<int>, 3> QV_RandomGameSkill::DivideList(const std::vector<int>& avail) {
    std::array<std::vector<int>, 3> columns;
    if (avail.empty()) {
        // nothing takeable: no reel to spin, only the offers (skill None when nothing is left)
        eng::Log::Warning("the skill choice has no takeable skill for its reels");
    } else {
        // Reel entries are drawn with repetition, so even a single takeable skill fills all three
        // reels.
        for (auto& column : columns)
            for (int k = 0; k < kReelLength; ++k)
                column.push_back(avail[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(avail.size())))]);
    }
    // The offers are drawn apart from the reels and put in front, so a column is never empty here,
    // even when avail was. The rest of the class relies on entry 0 being the offer.
    const std::array<int, 3> offers = QV_SkillDataFilter::DrawThreeSkillOffers();
    for (int i = 0; i < 3; ++i) columns[i].insert(columns[i].begin(), offers[i]);
    return columns;
}

std::string QV_RandomGameSkill::getSprite(int id) { return BattleScreens::Get().SkillSprite(id); }

// Names start at text id 5000 and descriptions at 6000: skill 12 reads strings 5012 and 6012.
std::string QV_RandomGameSkill::getName(int id) { return GameLanguageManager::GetStringById(5000 + id); }

std::string QV_RandomGameSkill::getDes(int id) { return GameLanguageManager::GetStringById(6000 + id); }

// Adds the popup component when the template does not carry it. The result is null when no object
// could be made, so callers must check it before use.
QV_RandomGameSkill* QV_RandomGameSkill::Open(std::function<void()> afterClose) {
    eng::GameObject* object = skill_choice_templates::Make(kTemplatePath, "skill choice");
    if (!object) return nullptr;
    auto* popup = object->GetComponent<QV_RandomGameSkill>();
    if (!popup) popup = object->AddComponent<QV_RandomGameSkill>();
    popup->Setup();
    popup->SetCallBack(std::move(afterClose));
    return popup;
}

// Waits half a second before pausing and opening. The delayed call is tied to no object, so the
// battle manager is looked up when it fires and not before the wait.
void QV_RandomGameSkill::OpenForLevelUp(std::function<void()> afterClose) {
    if (QV_TeleportMaster::instance) eng::Tween::Cancel(QV_TeleportMaster::instance->gameObject());
    eng::Tween::DelayedCall(0.5f, [afterClose = std::move(afterClose)]() mutable {
        if (BattleManager::instance) BattleManager::instance->PauseBattle(true);
        Open(std::move(afterClose));
        BattleScreens& screens = BattleScreens::Get();
        if (std::optional<int> level = screens.BattleLevel()) screens.SetupBattleLevel(*level);
    });
}

void QV_RandomGameSkill::Awake() {
    instance = this;
    for (int i = 0; i < 3; ++i)
        if (choiceButtons[i]) choiceButtons[i]->onClick.AddListener([this, i] { PressBtn(i); });
    if (rerollButton)
        if (auto* button = rerollButton->GetComponent<eng::Button>()) button->onClick.AddListener([this] { ReRoll(); });
}

// Drops the callback without running it: only CloseStep runs it, so a popup destroyed early, for
// instance with its scene, calls nobody back.
void QV_RandomGameSkill::OnDestroy() {
    callback = nullptr;
    if (instance == this) instance = nullptr;
    showing = false;
}

std::vector<int>& QV_RandomGameSkill::Column(int column) {
    return column == 0 ? skillList1 : column == 1 ? skillList2 : skillList3;
}

std::vector<eng::Handle<eng::Image>>& QV_RandomGameSkill::ColumnImages(int column) {
    return column == 0 ? Choose1 : column == 1 ? Choose2 : Choose3;
}

eng::Button* QV_RandomGameSkill::ChoiceButton(int column) const {
    if (column < 0 || column > 2) return nullptr;
    return choiceButtons[column].get();
}

eng::Rect QV_RandomGameSkill::ChoiceScreenRect(int column) const {
    eng::Button* button = ChoiceButton(column);
    if (!button) return {};
    auto* rect = eng::RectTransform::Of(button->transform());
    return rect ? rect->screenRect() : eng::Rect{};
}

// Used for the first roll and again by ReRoll; it rebuilds the available list each time, so
// nothing of the previous roll remains.
void QV_RandomGameSkill::Setup() {
    StartRoll(QV_SkillDataFilter::GetNewSkillById(QV_SkillDataFilter::GetCurrentProgressAvailableSkillList(), 999));
    menu_sounds::Play(menu_sounds::kOpenMenu);
}

void QV_RandomGameSkill::StartRoll(std::vector<int> ids) {
    skillAvailList = std::move(ids);
    divideList();
    setSkill();
}

void QV_RandomGameSkill::SetCallBack(std::function<void()> action) {
    callback = std::move(action);
    eng::Log::Info("Set CallBack");
}

// The fixed list holds ten different skills twice each, 20 entries, so each has a 2 in 20 chance
// per reel entry. It feeds the reels only; the offers still come from DivideList's own draw.
void QV_RandomGameSkill::test(std::function<void()> action) {
    callback = std::move(action);
    std::vector<int> ids;
    for (int round = 0; round < 2; ++round)
        for (S s : {S::ATK_UP, S::ATK_UP_BIG, S::Attack_Speed_Up, S::Attack_Speed_Up_Big, S::HP_UP, S::Heal,
                    S::FireStrike})
            ids.push_back(static_cast<int>(s));
    for (int round = 0; round < 2; ++round)
        for (S s : {S::DeathNova, S::ChillingBlast, S::DeathBomb}) ids.push_back(static_cast<int>(s));
    StartRoll(std::move(ids));
}

// Splits the list into columns, then lets the guided battles override the result. It only ever
// hides the re-roll button and never shows it again.
void QV_RandomGameSkill::divideList() {
    std::array<std::vector<int>, 3> columns = DivideList(skillAvailList);
    skillList1 = std::move(columns[0]);
    skillList2 = std::move(columns[1]);
    skillList3 = std::move(columns[2]);
    const int step = IntroStep();
    eng::Log::Info(eng::Format("SaveDataManager.GetProfile().userIntroStep : {0}", step));
    // Two of the ten values, 0 and 1, hide the button, so about one ordinary roll in five comes
    // without a re-roll.
    const bool unlucky = eng::Random::Range(0, 10) < 2;
    if ((step < 0 || unlucky) && rerollButton) rerollButton->SetActive(false);
    if (!IsTutorialOfferStep(step)) return;
    // Only the rows of steps -6 and -4 depend on the second choice; the other steps pass None,
    // which their Any rows ignore.
    const bool readsSecond = step == -6 || step == -4;
    const auto offers = TutorialOffers(step, QV_RandomGameSkill3D::introSelect,
                                       readsSecond ? QV_RandomGameSkill3D::introSelect2 : MainSkillType::None);
    // The fixed offer goes in front of the drawn one, which moves to entry 1 and becomes part of
    // the reel.
    if (offers)
        for (int i = 0; i < 3; ++i) Column(i).insert(Column(i).begin(), static_cast<int>((*offers)[i]));
    if (rerollButton) rerollButton->SetActive(false);
}

void QV_RandomGameSkill::setSkill() {
    const bool negativeStep = IntroStep() < 0;
    for (int c = 0; c < 3; ++c) {
        const std::vector<int>& list = Column(c);
        if (list.empty()) continue;
        std::vector<eng::Handle<eng::Image>>& images = ColumnImages(c);
        // Below this quality setting the reel pictures keep whatever the template gave them, and
        // only the offer's picture is set. The modulo wraps a reel with more pictures than
        // entries: in a column holding just its offer, every picture shows that offer.
        if (GameSettings::QualitySettingNum >= 4)
            for (size_t k = 1; k < images.size(); ++k)
                if (images[k]) images[k]->SetSprite(getSprite(list[k % list.size()]));
        const int offer = list[0];
        if (!images.empty() && images[0]) images[0]->SetSprite(getSprite(offer));
        if (SkillName[c]) SkillName[c]->SetText(getName(offer));
        if (SkillDesc[c]) SkillDesc[c]->SetText(getDes(offer));
        if (SkillRecommend[c])
            SkillRecommend[c]->SetActive(CommonUtil::CheckIsRecommendSkill(static_cast<MainSkillType>(offer)) &&
                                         negativeStep);
    }
}

// Pauses only when the battle is running and not over, so it can be called every frame without
// pausing twice.
void QV_RandomGameSkill::KeepBattlePaused() {
    BattleManager* hub = BattleManager::instance;
    if (hub && !BattleManager::isGameOver && !hub->isPauseBattle()) hub->PauseBattle(true);
}

void QV_RandomGameSkill::Start() {
    const bool purple = (BattleManager::instance && BattleManager::instance->CurrentGameMode == MultiPlayMode::TimeAttack) ||
                        BattleManager::isDarkMode;
    if (purpleBG) purpleBG->SetActive(purple);
    if (blueBG) blueBG->SetActive(!purple);
    showing = true;
    KeepBattlePaused();
    if (QV_TeleportMaster::instance) eng::Tween::Cancel(QV_TeleportMaster::instance->gameObject());
    if (IntroStep() == -1 && BattleManager::instance && BattleManager::instance->player)
        if (AnimatorHandler* animator = BattleManager::instance->player->animatorHandler()) animator->Play("RunRoll_Idle");
}

// Other code may resume the battle while the choice is open, so the pause is renewed each frame.
// It has to stop once isQuit is set, or it would undo the resume in CloseStep.
void QV_RandomGameSkill::Update() {
    if (!isQuit) KeepBattlePaused();
}

void QV_RandomGameSkill::PressBtn(int column) {
    // The popup stays alive while it closes, so this flag keeps a second press from taking another
    // skill. It also makes a re-roll video that ends later do nothing.
    if (isConfirmed || column < 0 || column > 2) return;
    isConfirmed = true;
    canReRoll = false;
    const std::vector<int>& list = Column(column);
    // An empty column gives skill 0, which AddSkill ignores. The closing clips are numbered from
    // 1, so column 0 plays SelectAbility_Off_1.
    confirmSkill(list.empty() ? 0 : list[0]);
    if (TheAni) TheAni->Play(eng::Format("SelectAbility_Off_{0}", column + 1));
    menu_sounds::Play(menu_sounds::kClick);
}

// The order matters: coins, level and experience are noted before the skill is applied, the skill
// list is copied after it so that it includes the new skill, and the resume data is saved last.
void QV_RandomGameSkill::confirmSkill(int skillId) {
    BattleManager* hub = BattleManager::instance;
    if (hub && hub->canSave) {
        hub->saveStartCoin = static_cast<int>(BattleBase::rewardGold);
        if (std::optional<int> level = BattleScreens::Get().BattleLevel()) hub->saveStartLv = *level;
        hub->saveStartExp = BattleBase::currentBattleXP;
    }
    HalvoUtils::ShowGetSkillTop(skillId);
    BattleSkillManager::AddSkill(skillId);
    // the choice that opens as a stage begins belongs to the stage start: a replay keeps it
    if (hub && hub->canSave) hub->saveStartSkills = BattleSkillManager::listOfSkill;
    // Remembers that a MeleeBolt start took SwordWind at step -8, which selects the SwordWind rows
    // at steps -6 and -4.
    if (IntroStep() == -8 && skillId == static_cast<int>(S::SwordWind) &&
        QV_RandomGameSkill3D::introSelect == S::MeleeBolt)
        QV_RandomGameSkill3D::introSelect2 = S::SwordWind;
    BattleKillEnemyModeHandler::SaveResumeData();
    Exit();
    // the three skills that were on offer (entry 0 of each column)
    auto offer = [this](int c) { return static_cast<MainSkillType>(Column(c).empty() ? 0 : Column(c)[0]); };
    // Exit has only scheduled the destruction, so the columns can still be read here.
    MyDataAnalytics::SendSkillChoice(
        {BattleManager::isDarkMode, BattleManager::missionFloorNumber, BattleManager::missionSessionId},
        static_cast<MainSkillType>(skillId), offer(0), offer(1), offer(2));
}

// CloseStep has to come before the destruction, because OnDestroy drops the callback that
// CloseStep is to run.
void QV_RandomGameSkill::Exit() {
    isQuit = true;
    eng::Tween::DelayedCall(gameObject(), kCloseSeconds, [this] { CloseStep(); });
    eng::Object::Destroy(gameObject(), kDestroySeconds);
}

void QV_RandomGameSkill::CloseStep() {
    showing = false;
    // Another popup on screen still needs the battle paused, so the resume is left out. At step -1
    // the tutorial arrow is restarted instead of resuming.
    if (!AnotherBattlePopupShowing()) {
        if (IntroStep() == -1) {
            BattleScreens::Get().RestartTutorialArrow();
        } else if (BattleManager::instance) {
            BattleManager::instance->ResumeBattle();
        }
    }
    if (callback) {
        // The callback is emptied before it runs, so it runs once and may itself set a new one. It
        // comes after the resume, so a pause it makes holds.
        auto run = std::move(callback);
        callback = nullptr;
        run();
    }
}

void QV_RandomGameSkill::ReRoll() {
    if (!canReRoll) return;
    // The video outlasts this call and the popup may be gone when it ends, so the callback holds a
    // handle it can test instead of a bare pointer.
    eng::Handle<QV_RandomGameSkill> self = this;
    OneAdsManager::PlayRewardVideo(
        [self] {
            // an ad that ends after a choice was made changes nothing
            if (!self || self->isConfirmed || !self->canReRoll) return;
            // Spent here and not when the video starts, so a video that never reaches this
            // callback leaves the re-roll available. If two were started, the second finds it
            // already spent.
            self->canReRoll = false;
            self->Setup();
            if (self->TheAni) {
                eng::GameObject* ani = self->TheAni->gameObject();
                ani->SetActive(false);
                ani->SetActive(true);
            }
            if (self->rerollButton) self->rerollButton->SetActive(false);
        },
        [] {}, QV_AdsType::ReRoll3And1DrawSkill);
}
