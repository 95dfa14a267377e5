/*
 * Runs the talent wheel: it builds the page, draws a talent for coins, turns the arrow to it and
 * takes levels back in rewind mode. A draw is decided, paid and saved in PressMiddleBtn before the
 * arrow moves; the tween then only shows the result, and LandingDone opens the popup and refreshes
 * the page. A rewind goes from a start button through OpenRewindMode to PressChooseRewind and
 * RewindSlot. Both paths change the levels in the profile, from which Refresh redraws the page,
 * and isRuning keeps a new draw or rewind from starting during a draw.
 */
#include "screens/skills/QV_SkillTreeUpgrade.h"

#include <algorithm>
#include <cmath>

#include "screens/home/HomeTab.h"
#include "screens/home/HomeTopBanner.h"
#include "data/progress/ProgressServices.h"
#include "data/rules/QV_Formula.h"
#include "data/rules/QV_PlayerExp.h"
#include "data/services/OneAdsManager.h"
#include "battle/effects/QV_SoundUtils.h"
#include "screens/skills/QV_PopupSkillInfo.h"
#include "screens/skills/QV_SkillLvUp.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/StaticHelper.h"
#include "data/text/GameLanguageManager.h"
#include "screens/ui/QV_ItemGet.h"
#include "screens/ui/QV_MiddleJumpNotice.h"
#include "screens/ui/QV_PopBaseLayout.h"

QV_SkillTreeUpgrade* QV_SkillTreeUpgrade::Instance = nullptr;

namespace {

// Talent id by slot: slot 0 holds talent 1 and slot 2 holds talent 7. BuildPage places the buttons
// by this order, Awake copies it to PassiveId and Candidates filters by it, so slots and ids have
// to agree in all three.
constexpr int kWheelOrder[QV_SkillTreeUpgrade::kSlots] = {1, 3, 7, 4, 9, 8, 5, 2, 6};
// A full turn divided by the nine slots; a change of kSlots has to change this too, as well as the
// -40 in PressMiddleBtn.
constexpr float kSlotDegrees = 40.0f;
// Four full turns per second, or 1440 degrees.
constexpr float kSpinDegreesPerSecond = 360.0f * 4;
constexpr float kSpinWrapBelow = -36000000.0f;

std::string Text(int id) { return GameLanguageManager::GetStringById(id); }

void SetText(const eng::Handle<eng::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// An object already in the wanted state is left alone, so repeated refreshes don't switch it
// again.
void SetActive(const eng::Handle<eng::GameObject>& object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// RewindSlot adds one to this counter for each rewind, whether it was started by an ad or with
// gems.
int RewindsToday() { return static_cast<int>(HalvoUtils::GetCountDownValue(QV_CountItem::Daily_Rewind_Time)); }

// The page drawn from plain quads and labels in the default font until the wheel's art comes.
void BuildPage(eng::GameObject& root) {
    namespace pl = popup_layout;
    using eng::Color;
    pl::MakeCanvas(root, 10);
    auto* page = root.AddComponent<QV_SkillTreeUpgrade>();
    // The button listeners capture this handle and test it, so a click after the page is destroyed
    // does nothing.
    eng::Handle<QV_SkillTreeUpgrade> self = page;
    eng::Transform* top = root.transform();
    pl::AddImage(pl::Stretch("Background", top), Color(0.1f, 0.12f, 0.2f));

    eng::RectTransform* wheel = pl::Place("Wheel", top, {0.5f, 0.55f}, {0, 0}, {420, 420});
    pl::AddImage(wheel, Color(0.25f, 0.22f, 0.35f));
    // The balloons are children of this group, so a draw or the rewind mode hides them together by
    // switching off one object.
    eng::RectTransform* group = pl::Stretch("DescriptionGroup", wheel);
    page->DescriptionGroup = group->gameObject();
    for (int i = 0; i < QV_SkillTreeUpgrade::kSlots; ++i) {
        // slot i sits at -40 x i degrees, the way the arrow turns
        const float rad = (90.0f - kSlotDegrees * i) * 3.14159265f / 180.0f;
        // Slot 0 is at the top, at (0, 170); slot 1 is at 50 degrees, about (109, 130), which is
        // one step clockwise.
        const eng::Vector2 at{170 * std::cos(rad), 170 * std::sin(rad)};
        const int id = kWheelOrder[i];
        eng::Button* slot = pl::AddButton(pl::Place(eng::Format("Slot_{0}", i), wheel, {0.5f, 0.5f}, at, {70, 70}),
                                          Color(0.45f, 0.4f, 0.6f));
        // This handler takes the talent id, while the info and shiny buttons below pass the slot
        // index. In slot 2 these are 7 and 2, so they can't be exchanged.
        slot->onClick.AddListener([self, id] { if (self) self->PressShowSkill(id); });
        page->All_Lv[i] = pl::AddText(pl::Place("Lv", slot->transform(), {0.5f, 0}, {0, -14}, {90, 26}), 18,
                                      eng::TextAnchor::MiddleCenter);
        eng::Button* info = pl::AddButton(pl::Place("Info", slot->transform(), {1, 1}, {0, 0}, {22, 22}),
                                          Color(0.9f, 0.9f, 0.3f));
        info->onClick.AddListener([self, i] { if (self) self->TurnOffOtherDescription(i); });
        eng::RectTransform* balloon = pl::Place(eng::Format("Ballon_{0}", i), group, {0.5f, 0.5f}, at, {200, 80});
        pl::AddImage(balloon, Color(0.95f, 0.95f, 0.85f));
        pl::AddText(pl::Stretch("Desc", balloon), 16, eng::TextAnchor::MiddleCenter, Color(0.1f, 0.1f, 0.1f))
            ->SetText(QV_PopupSkillInfo::PassiveDescription(id));
        auto* clip = balloon->gameObject()->AddComponent<eng::Animation>();
        clip->AddClip(eng::AnimationClipData::Make("UpgradePanel_Desription_Off", 0.15f));
        balloon->gameObject()->SetActive(false);
        page->DescriptionBallons[i] = balloon->gameObject();
        eng::Button* shiny = pl::AddButton(pl::Place(eng::Format("Shiny_{0}", i), wheel, {0.5f, 0.5f}, at, {84, 84}),
                                           Color(1, 0.85f, 0.2f, 0.6f));
        shiny->onClick.AddListener([self, i] { if (self) self->PressChooseRewind(i); });
        // The shiny buttons stay hidden until OpenRewindMode shows those whose talent has a level
        // to give back.
        shiny->gameObject()->SetActive(false);
        page->ShinyBtn[i] = shiny->gameObject();
    }
    eng::RectTransform* arrow = pl::Place("TheArrow", wheel, {0.5f, 0.5f}, {0, 0}, {16, 150});
    pl::AddImage(arrow, Color(0.95f, 0.3f, 0.2f));
    page->TheArrow = arrow;

    eng::RectTransform* can = pl::Place("CanUpgradeBtn", top, {0.5f, 0.12f}, {0, 0}, {260, 80});
    eng::Button* spin = pl::AddButton(can, Color(0.2f, 0.7f, 0.3f));
    spin->onClick.AddListener([self] { if (self) self->PressMiddleBtn(); });
    page->CanUpgradeBtn = can->gameObject();
    page->UpgradeTxt = pl::AddText(pl::Place("UpgradeTxt", can, {0.5f, 0.7f}, {0, 0}, {240, 30}), 22,
                                   eng::TextAnchor::MiddleCenter);
    eng::RectTransform* cost = pl::Place("UpgradeCost_Rect", can, {0.5f, 0.3f}, {0, 0}, {240, 30});
    page->UpgradeCost_Rect = cost->gameObject();
    page->UpgradeCost_Txt = pl::AddText(cost, 20, eng::TextAnchor::MiddleCenter, Color(1, 0.9f, 0.3f));
    eng::RectTransform* can2 = pl::Place("CanUpgradeBtn2", top, {0.5f, 0.12f}, {0, 90}, {200, 30});
    page->CanUpgradeBtn2 = can2->gameObject();
    page->UpgradeTxt2 = pl::AddText(pl::Stretch("UpgradeTxt2", can2), 18, eng::TextAnchor::MiddleCenter);
    page->UpgradeCost_Txt2 = pl::AddText(pl::Place("UpgradeCost_Txt2", can2, {1, 0.5f}, {60, 0}, {100, 30}), 18,
                                         eng::TextAnchor::MiddleLeft, Color(1, 0.9f, 0.3f));
    eng::RectTransform* cannot = pl::Place("CannotUpgradeBtn", top, {0.5f, 0.12f}, {0, 0}, {320, 90});
    pl::AddImage(cannot, Color(0.4f, 0.4f, 0.4f));
    page->CannotUpgradeBtn = cannot->gameObject();
    page->CannotUpgrade_StarLv = pl::AddText(pl::Place("StarLv", cannot, {0, 0.5f}, {30, 0}, {50, 40}), 24,
                                             eng::TextAnchor::MiddleCenter);
    page->CannotUpgrade_Txt = pl::AddText(pl::Place("Txt", cannot, {0.5f, 0.5f}, {20, 0}, {250, 80}), 16,
                                          eng::TextAnchor::MiddleCenter);
    page->CannotUpgrade_Txt2 = pl::AddText(pl::Place("Txt2", cannot, {0.5f, 0}, {0, -20}, {300, 30}), 14,
                                           eng::TextAnchor::MiddleCenter);
    // It occupies the same place as CanUpgradeBtn, and RefreshButtons shows one or the other.
    cannot->gameObject()->SetActive(false);

    page->TotalUpgradeTimes_Txt = pl::AddText(pl::Place("TotalUpgradeTimes", top, {0.5f, 0.95f}, {0, 0}, {400, 30}),
                                              20, eng::TextAnchor::MiddleCenter);
    eng::RectTransform* bar = pl::Place("Exp_Bar", top, {0.5f, 0.9f}, {0, 0}, {400, 16});
    eng::Image* fill = pl::AddImage(bar, Color(0.3f, 0.6f, 1));
    // Refresh shows the experience through the fill amount, which needs the filled image type.
    fill->SetType(eng::ImageType::Filled);
    fill->SetFillMethod(eng::FillMethod::Horizontal);
    page->Exp_Bar = fill;
    page->Exp_Lv = pl::AddText(pl::Place("Exp_Lv", bar, {0, 0.5f}, {-30, 0}, {50, 30}), 20, eng::TextAnchor::MiddleCenter);
    page->Exp_Value = pl::AddText(pl::Stretch("Exp_Value", bar), 14, eng::TextAnchor::MiddleCenter);

    eng::RectTransform* rewind = pl::Place("Rewind_Rect", top, {0.88f, 0.12f}, {0, 0}, {180, 70});
    page->Rewind_Rect = rewind->gameObject();
    // The ad and gem buttons both stretch over the whole of Rewind_Rect, so Refresh has to show
    // just one of them.
    eng::Button* ads = pl::AddButton(pl::Stretch("Rewind_AdsBtn", rewind), Color(0.3f, 0.5f, 0.9f));
    ads->onClick.AddListener([self] { if (self) self->PressStartRewind_Ads(); });
    page->Rewind_AdsBtn = ads->gameObject();
    eng::Button* gem = pl::AddButton(pl::Stretch("Rewind_GemBtn", rewind), Color(0.8f, 0.3f, 0.8f));
    gem->onClick.AddListener([self] { if (self) self->PressStartRewind_Gem(); });
    page->Rewind_GemBtn = gem->gameObject();
}

}  // namespace

// Returns null when the template can't be loaded or has no page component, so callers have to test
// the result.
QV_SkillTreeUpgrade* QV_SkillTreeUpgrade::Create(eng::Transform* parent) {
    if (!eng::Resources::Exists(kTemplatePath)) eng::Resources::RegisterTemplate(kTemplatePath, BuildPage);
    eng::Prefab made = eng::Resources::LoadTemplate(kTemplatePath);
    eng::GameObject* object = made ? made.Instantiate(parent) : nullptr;
    return object ? object->GetComponent<QV_SkillTreeUpgrade>() : nullptr;
}

void QV_SkillTreeUpgrade::Awake() {
    Instance = this;
    PassiveId.assign(std::begin(kWheelOrder), std::end(kWheelOrder));
}

// The rolling sound is stopped here too, so it does not go on playing when the page is hidden.
void QV_SkillTreeUpgrade::OnDisable() { QV_SoundUtils::StopRoll1(); }

void QV_SkillTreeUpgrade::OnDestroy() {
    // Another page may have taken over Instance by now, and then it must stay.
    if (Instance == this) Instance = nullptr;
}

int QV_SkillTreeUpgrade::DegreeToId(float degrees) {
    // The arrow turns toward negative angles, so the sign is dropped. The added 20 degrees, half a
    // slot, put each slot's centre in the middle of its range: -360 gives 380, then 20 after the
    // modulo, and slot 0; -1480 gives 1500, then 60, and slot 1. The result stays within 0 to 8.
    return static_cast<int>(std::fmod(std::fabs(degrees) + 20.0f, 360.0f) / kSlotDegrees);
}

int QV_SkillTreeUpgrade::SlotOf(int passiveId) const {
    for (size_t i = 0; i < PassiveId.size(); ++i)
        if (PassiveId[i] == passiveId) return static_cast<int>(i);
    return -1;
}

// Walks the profile's map, so a talent without an entry there is not a candidate. The list is
// empty without a profile or when every listed talent is at the top level.
std::vector<QV_SkillTreeUpgrade::Candidate> QV_SkillTreeUpgrade::Candidates() {
    std::vector<Candidate> out;
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return out;
    for (const auto& [id, level] : profile->userPassiveAbilityMap) {
        // only the wheel's own talents: a stray key from an old save has no slot to land on
        if (std::find(std::begin(kWheelOrder), std::end(kWheelOrder), id) == std::end(kWheelOrder)) continue;
        // Low levels weigh more, which evens the talents out: level 0 gives 32, level 4 gives 24
        // and level 15 gives 2. At level 16 the weight would be 0, and the talent is left out.
        if (level < kMaxTalentLv) out.push_back({id, static_cast<float>((kMaxTalentLv - level) * 2)});
    }
    return out;
}

// Makes the same two tests as PressMiddleBtn, the upgrade rule and the coins, without changing
// anything.
bool QV_SkillTreeUpgrade::HaveCaution() {
    return QV_Formula::Passive_CanUpgrade() && HalvoUtils::PlayerCoin() >= QV_Formula::Passive_UpgradeCost();
}

// Unlike uiSetup, this also clears both motion flags, so the page starts idle and its buttons
// respond.
void QV_SkillTreeUpgrade::Setup() {
    isRuning = false;
    isRotatoing = false;
    CloseRewindMode();
    Refresh();
}

void QV_SkillTreeUpgrade::uiSetup() {
    CloseRewindMode();
    Refresh();
}

// Blanks the experience and level displays without touching the profile; the next Refresh fills
// them again.
void QV_SkillTreeUpgrade::TotalNotSeen() {
    if (Exp_Bar) Exp_Bar->SetFillAmount(0);
    SetText(Exp_Lv, "");
    SetText(Exp_Value, "");
    for (auto& label : All_Lv) SetText(label, "");
}

void QV_SkillTreeUpgrade::TurnOffAllDescription() {
    for (auto& balloon : DescriptionBallons) SetActive(balloon, false);
}

// Redraws the page from the profile. It runs after each draw and each rewind, and it stops before
// touching any label when there is no profile.
void QV_SkillTreeUpgrade::Refresh() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) {
        eng::Log::Error("the talent wheel has no profile to show");
        return;
    }
    for (int i = 0; i < kSlots && i < static_cast<int>(PassiveId.size()); ++i)
        SetText(All_Lv[i], GameLanguageManager::GetStringById(3001) + std::to_string(HalvoUtils::GetPassiveLv(PassiveId[i])));
    const std::string cost = eng::Format("{0}", QV_Formula::Passive_UpgradeCost());
    SetText(UpgradeCost_Txt, cost);
    SetText(UpgradeCost_Txt2, cost);
    RefreshButtons();

    const int level = profile->userLv;
    const int need = QV_PlayerExp::NextExp(level);
    // The cast keeps the fraction, so 30 of 120 fills 0.25 of the bar, and a need of 0 leaves the
    // bar empty instead of dividing by zero.
    if (Exp_Bar) Exp_Bar->SetFillAmount(need > 0 ? static_cast<float>(profile->userExp) / need : 0.0f);
    SetText(Exp_Lv, eng::Format("{0}", level));
    SetText(Exp_Value, eng::Format("{0}/{1}", profile->userExp, need));

    // With no level in any talent there is nothing to take back, so the whole rewind area is
    // hidden.
    if (QV_Formula::Passive_TotalLv() <= 0) {
        SetActive(Rewind_Rect, false);
    } else {
        SetActive(Rewind_Rect, true);
        // With 0 or 1 rewinds counted today the ad button shows; from 2 on it is the gem button.
        const bool byAd = RewindsToday() < kAdRewindsPerDay;
        SetActive(Rewind_AdsBtn, byAd);
        SetActive(Rewind_GemBtn, !byAd);
    }
    HomeTab::NoticeSet_Skill();
}

void QV_SkillTreeUpgrade::RefreshButtons() {
    UserProfile* profile = SaveDataManager::GetProfile();
    const int level = profile ? profile->userLv : 0;
    const int total = QV_Formula::GetTotalUpgradeTimes();
    // During a draw only the texts and the price change. The panel that was showing stays, since
    // the draw could start only while upgrades were allowed.
    if (isRuning) {
        SetActive(UpgradeCost_Rect, false);
        SetText(UpgradeTxt, Text(3224));
        SetText(UpgradeTxt2, Text(3224));
    } else if (QV_Formula::Passive_CanUpgrade()) {
        SetActive(UpgradeCost_Rect, true);
        SetText(UpgradeTxt, Text(2003));
        SetText(UpgradeTxt2, Text(2003));
        SetActive(CanUpgradeBtn, true);
        SetActive(CanUpgradeBtn2, true);
        SetActive(CannotUpgradeBtn, false);
    } else {
        SetActive(CanUpgradeBtn, false);
        SetActive(CanUpgradeBtn2, false);
        SetActive(CannotUpgradeBtn, true);
        // The product is cut to a whole number before the 1 is added: level 5 gives 7.5, then 7,
        // and shows 8.
        SetText(CannotUpgrade_StarLv, eng::Format("{0}", static_cast<int>(level * 1.5f) + 1));
        // At the upgrade limit the text is 3301 whatever the level. Below it, text 2203 names the
        // next player level, so a player at level 5 reads 6 in place of "<VALUE>".
        const std::string reason =
            total >= QV_Formula::kMaxPassiveUpgrades
                ? Text(3301)
                : ReplaceAll(ReplaceAll(Text(2203), "<VALUE>", eng::Format("{0}", level + 1)), "<NL>", "\n");
        SetText(CannotUpgrade_Txt, reason);
        SetText(CannotUpgrade_Txt2, reason);
    }
    SetText(TotalUpgradeTimes_Txt, eng::Format("{0} : {1}", Text(110026), total));
}

// Carries out a whole draw. Every check that can end it comes before the coins are taken, and the
// new level is saved before the animation starts, so the outcome does not depend on the arrow
// arriving.
void QV_SkillTreeUpgrade::PressMiddleBtn() {
    // A second press during the turn would otherwise pay for and raise another talent.
    if (isRuning) return;
    QV_SoundUtils::PlayClick();
    if (!QV_Formula::Passive_CanUpgrade()) return;
    // Read once, before the level rises, so the amount tested is also the amount taken.
    const int cost = QV_Formula::Passive_UpgradeCost();
    if (HalvoUtils::PlayerCoin() < cost) {
        if (QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::instance()) notice->NotEnoughCoin();
        return;
    }
    // Fetched before the payment, so a wheel with nothing left to raise costs no coins.
    const std::vector<Candidate> candidates = Candidates();
    if (candidates.empty()) {
        eng::Log::Error("the talent wheel has no talent left to raise");
        return;
    }
    // Has to be set before RefreshButtons, which picks the running texts by it.
    isRuning = true;
    isRotatoing = true;
    SetActive(DescriptionGroup, false);
    TurnOffAllDescription();
    QV_SoundUtils::PlayRoll1();
    RefreshButtons();

    StaticHelper::AddOrReduceCoin(-cost);
    HomeTopBanner::InitTopBanner();

    std::vector<float> weights;
    for (const Candidate& c : candidates) weights.push_back(c.weight);
    // The weights were added in the order of the candidates, so the returned index fits both
    // lists. A negative index falls back to the first candidate.
    const int pick = HalvoUtils::GetRandomByPercent(weights);
    _result = candidates[pick < 0 ? 0 : pick].passiveId;

    // The profile needs no null test here, because Candidates returns an empty list without one
    // and the method would have ended above.
    SaveDataManager::GetProfile()->userPassiveAbilityMap[_result] += 1;
    QV_AchievementPage::SetAchievement(QV_AchievementType::PassiveLv, 0);
    SaveDataManager::SaveUserProfile_Locally(true);

    // Candidates admits only ids from kWheelOrder, so a slot is found for the drawn talent.
    const int h = SlotOf(_result);
    const int s = DegreeToId(_angle);
    // Three full turns back plus the way from the present slot to the drawn one. From slot 0 at
    // -360 to slot 3 this is -120 - 1080 = -1200, ending at -1560, which DegreeToId reads as slot
    // 3. From slot 8 to slot 0 it is 320 - 1080 = -760, so the arrow goes backward by more than
    // two turns even then.
    _finalAll = static_cast<float>((h - s) * -40 - 1080);
    _endDeg = _angle + _finalAll;

    // Cleared before the tween starts, so Update and the tween don't both set the arrow.
    isRotatoing = false;
    QV_SoundUtils::StopRoll1();
    QV_SoundUtils::PlayRoll2();
    eng::Handle<QV_SkillTreeUpgrade> self = this;
    // The tween passes its values to SetArrow and leaves _angle at the start angle until
    // LandingDone stores the end. It is linked to the page's object, and the handle is tested in
    // each callback.
    eng::Tween::Value(_angle, _endDeg, kLandSeconds, [self](float deg) { if (self) self->SetArrow(deg); })
        .SetEase(eng::Ease::OutCubic)
        .SetLink(gameObject())
        .OnComplete([self] { if (self) self->LandingDone(); });
}

void QV_SkillTreeUpgrade::LandingDone() {
    // Cleared before the final Refresh, which would otherwise leave the button with its running
    // text.
    isRuning = false;
    // the arrow stays where it landed, so the next draw starts from there instead of snapping back
    _angle = _endDeg;
    HomeTopBanner::InitTopBanner();
    SetActive(DescriptionGroup, true);
    // The popup has to get the talent before _result is reset on the next line.
    if (QV_SkillLvUp* popup = QV_SkillLvUp::instance()) popup->Setup(_result);
    _result = -1;
    Refresh();
}

void QV_SkillTreeUpgrade::Update() {
    if (!isRotatoing) return;
    // Scaled by the frame time, so the speed doesn't depend on the frame rate: a frame of 0.05
    // seconds turns the arrow by 72 degrees.
    _angle -= kSpinDegreesPerSecond * eng::Time::deltaTime();
    // Keeps the angle from growing without limit; -360 is the starting angle and points at slot 0.
    if (_angle < kSpinWrapBelow) _angle = -360;
    SetArrow(_angle);
}

void QV_SkillTreeUpgrade::SetArrow(float degrees) {
    if (TheArrow) TheArrow->SetLocalRotation(eng::Quaternion::Euler(0, 0, degrees));
}

void QV_SkillTreeUpgrade::PressShowSkill(int passiveId) {
    if (isRotatoing || isRuning) return;
    if (QV_PopupSkillInfo* popup = QV_PopupSkillInfo::Instance()) popup->Setup(static_cast<QV_PassiveType>(passiveId));
    QV_SoundUtils::PlayClick();
}

// Switches the other balloons off at once, so two descriptions don't overlap. The chosen one opens
// if it is inactive and plays its off clip if it is already active.
void QV_SkillTreeUpgrade::TurnOffOtherDescription(int slot) {
    for (int i = 0; i < kSlots; ++i) {
        eng::Handle<eng::GameObject>& balloon = DescriptionBallons[i];
        if (!balloon) continue;
        if (i != slot) {
            SetActive(balloon, false);
        } else if (balloon->activeSelf()) {
            if (auto* clip = balloon->GetComponent<eng::Animation>()) clip->Play("UpgradePanel_Desription_Off");
        } else {
            balloon->SetActive(true);
        }
    }
    QV_SoundUtils::PlayClick();
}

void QV_SkillTreeUpgrade::PressStartRewind_Ads() {
    if (isRuning) return;
    eng::Handle<QV_SkillTreeUpgrade> self = this;
    // The page may be gone by the time the reward arrives, hence the handle. Rewind mode opens
    // only from the reward callback; the other callback changes nothing.
    OneAdsManager::PlayRewardVideo(
        [self] {
            if (!self) return;
            self->isAdsRewind = true;
            self->isGemRewind = false;
            self->OpenRewindMode();
        },
        [] {}, QV_AdsType::SkillTreeRewind);
    QV_SoundUtils::PlayClick();
}

void QV_SkillTreeUpgrade::PressStartRewind_Gem() {
    if (isRuning) return;
    QV_SoundUtils::PlayClick();
    // This only tests the gems. They are taken in PressChooseRewind once a level has really been
    // lowered, so opening the mode costs nothing.
    if (HalvoUtils::PlayerGem() < kRewindGems) {
        if (QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::instance()) notice->NotEnoughGem();
        return;
    }
    isAdsRewind = false;
    isGemRewind = true;
    OpenRewindMode();
}

void QV_SkillTreeUpgrade::OpenRewindMode() {
    SetActive(DescriptionGroup, false);
    // Talents at level 0 get no button, since RewindSlot would refuse them.
    for (int i = 0; i < kSlots && i < static_cast<int>(PassiveId.size()); ++i)
        SetActive(ShinyBtn[i], HalvoUtils::GetPassiveLv(PassiveId[i]) > 0);
}

void QV_SkillTreeUpgrade::CloseRewindMode() {
    SetActive(DescriptionGroup, true);
    for (auto& shiny : ShinyBtn) SetActive(shiny, false);
}

void QV_SkillTreeUpgrade::PressChooseRewind(int slot) {
    bool lowered = false;
    if (isAdsRewind) {
        lowered = RewindSlot(slot);
    } else if (isGemRewind) {
        // The gems are tested again because the balance can have changed since the mode was
        // opened.
        if (HalvoUtils::PlayerGem() >= kRewindGems) {
            lowered = RewindSlot(slot);
            // Charged after the level drop, so a refused slot costs no gems.
            if (lowered) StaticHelper::AddOrReduceGem(-kRewindGems);
        } else if (QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::instance()) {
            notice->NotEnoughGem();
        }
    }
    // The save follows the gem charge, so the lowered level, the refund and the charge are stored
    // together. If nothing was lowered, rewind mode stays open for another choice.
    if (lowered) {
        HomeTopBanner::InitTopBanner();
        SaveDataManager::SaveUserProfile_Locally(true);
        CloseRewindMode();
    }
    QV_SoundUtils::PlayClick();
}

// Lowers one talent, pays the refund and counts the rewind. It returns false without a refund for
// an unknown slot, a missing profile or a talent at level 0; gems and saving are left to
// PressChooseRewind.
bool QV_SkillTreeUpgrade::RewindSlot(int slot) {
    if (slot < 0 || slot >= static_cast<int>(PassiveId.size())) {
        eng::Log::ErrorF("the talent wheel has no slot {0}", slot);
        return false;
    }
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return false;
    // A reference into the map, so the decrease below changes the profile itself. A talent without
    // an entry gets one with level 0 and is then refused.
    int& level = profile->userPassiveAbilityMap[PassiveId[slot]];
    if (level <= 0) return false;
    level -= 1;
    // priced after the drop: the refund is what the undone upgrade cost
    const int refund = QV_Formula::Passive_UpgradeCost();
    StaticHelper::AddOrReduceCoin(refund);
    if (QV_ItemGet* received = QV_ItemGet::instance()) received->SetupCoin(refund);
    QV_AchievementPage::SetAchievement(QV_AchievementType::PassiveLv, 0);
    // Counted before Refresh, so that the second rewind of the day already brings up the gem
    // button.
    HalvoUtils::AddCountDownValue(QV_CountItem::Daily_Rewind_Time, 1);
    Refresh();
    return true;
}
