/*
 * Builds the lucky-walk screen in code and plays out rolls whose outcome is settled before
 * anything moves. RegisterTemplate supplies the widget tree, Setup fills it from the saved
 * profile, and Update rewrites the two count-downs. A press goes through OnClickRoll, with a
 * reward video first once the free rolls are used, to DoRoll, which gets the result from
 * QV_LuckyWalk and schedules the die, the token's steps and the prize popup as delayed calls. The
 * rolling flag holds off further rolls until the last of those calls. Exit fades the page out and
 * brings back the home popups that Setup hid.
 */
#include "screens/modes/QV_LuckyWalkPage.h"

#include <cstdio>

#include "battle/effects/QV_SoundUtils.h"
#include "battle/session/BattleManager.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/QV_TimeUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/services/OneAdsManager.h"
#include "data/text/GameLanguageManager.h"
#include "data/text/GetTextUtils.h"
#include "platform/anim/AnimationClip.h"
#include "platform/tween/Tween.h"
#include "screens/home/HomePopupGuard.h"
#include "screens/home/HomeTopBanner.h"
#include "screens/home/QV_MapLandscape.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/ui/QVBasicPage.h"
#include "screens/ui/QV_ItemGet.h"
#include "screens/ui/QV_ItemIcon.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace {

using Walk = QV_LuckyWalk;
constexpr int N = Walk::kBoardLength;
constexpr float kSquare = 104;
const eng::Color kSquareColor(0.85f, 0.78f, 0.55f, 1);

UserProfile* Profile() { return SaveDataManager::GetProfile(); }

void Shown(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The squares go round a loop: along the bottom from the start, up the right, back along the top
// and down the left.
eng::Vector2 SquareAt(int index) {
    // Index 7 lands on x = -413 + 7 * 118 = 413, the mirror of left, which is why the right side
    // can use -left. Index 10 is the top right corner at y = -224 + 3 * 112 = 112 and index 17 the
    // top left. Index 19 is the last free place, since 20 would fall on square 0 again.
    constexpr float stepX = 118, stepY = 112, left = -413, bottom = -224;
    if (index <= 7) return {left + stepX * static_cast<float>(index), bottom};
    if (index <= 10) return {-left, bottom + stepY * static_cast<float>(index - 7)};
    if (index <= 17) return {-left - stepX * static_cast<float>(index - 10), bottom + 3 * stepY};
    return {left, bottom + 3 * stepY - stepY * static_cast<float>(index - 17)};
}

std::string HoursMinutesSeconds(int64_t ticks) {
    // A moment already past counts as zero, so no minus sign appears. Hours are not wrapped at a
    // day: 90061 seconds give 25:01:01.
    const int64_t seconds = std::max<int64_t>(0, ticks) / eng::kTicksPerSecond;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return buffer;
}

// Makes one state of the roll button, stretched over it and hidden until RefreshRollButton picks
// it. The caption stays as set here, while the line below it is kept in FontPro1 for text that
// changes.
SuperBoxData* RollState(eng::RectTransform* button, const char* name, eng::Color color, int captionText) {
    using namespace popup_layout;
    eng::RectTransform* rect = Stretch(name, button);
    AddImage(rect, color);
    auto* state = rect->gameObject()->AddComponent<SuperBoxData>();
    CentredLabel(rect, "Caption", {0, 16}, {240, 36}, 26)->SetText(GameLanguageManager::GetStringById(captionText));
    state->FontPro1 = CentredLabel(rect, "FontPro1", {0, -18}, {240, 32}, 24);
    rect->gameObject()->SetActive(false);
    return state;
}

}  // namespace

void QV_LuckyWalkPage::RegisterTemplate() {
    if (eng::Resources::Exists(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        using namespace popup_layout;
        auto* page = root.AddComponent<QV_LuckyWalkPage>();
        MakeCanvas(root, kFirstLayer);
        page->animations = AddClipPlayer(root);
        // The clip lasts the same 0.25 seconds that Exit waits before it hides the board, so
        // change both together.
        page->animations->AddClip(eng::AnimationClipData::Make(kFadeOutClip, 0.25f));
        page->landscapeImage1 = AddImage(Stretch("Landscape", root.transform()), eng::Color(0.6f, 0.6f, 0.6f, 1));
        eng::RectTransform* board = Place("env", root.transform(), {0.5f, 0.5f}, {0, 0}, {1180, 680});
        AddImage(board, eng::Color(0.22f, 0.42f, 0.3f, 0.97f));
        KeepInside(board);
        page->env = board->gameObject();
        CentredLabel(board, "Title", {0, 300}, {500, 50}, 36, eng::Color(1.0f, 0.88f, 0.45f, 1))
            ->SetText(GameLanguageManager::GetStringById(kTitleText));
        page->roundText = CentredLabel(board, "roundText", {-400, 300}, {260, 44}, 30);
        page->refrestTimeFontPro2 = CentredLabel(board, "refrestTimeFontPro2", {0, 258}, {520, 36}, 22,
                                                 eng::Color(0.9f, 0.95f, 0.9f, 1));
        eng::RectTransform* steps = Place("StepsBoard", board, {0.5f, 0.5f}, {0, -10}, {980, 480});
        // The three lists grow together, so entry i of StepsBoard, shadow and ImagePt belongs to
        // square i; SetupThisRoundData relies on that. A shade starts hidden and is shown where a
        // prize icon was made.
        for (int i = 0; i < N; ++i) {
            eng::RectTransform* square = Place(eng::Format("Step{0}", i), steps, {0.5f, 0.5f}, SquareAt(i), {kSquare, kSquare});
            page->StepsBoard.push_back(AddImage(square, i == 0 ? eng::Color(0.95f, 0.9f, 0.75f, 1) : kSquareColor));
            eng::RectTransform* shade = Place("shadow", square, {0.5f, 0.5f}, {0, -4}, {kSquare - 16, kSquare - 16});
            page->shadow.push_back(AddImage(shade, eng::Color(0, 0, 0, 0.25f)));
            shade->gameObject()->SetActive(false);
            page->ImagePt.push_back(Place("ImagePt", square, {0.5f, 0.5f}, {0, 0}, {kSquare - 20, kSquare - 20}));
        }
        page->StartPt = Place("StartPt", steps, {0.5f, 0.5f}, SquareAt(0), {kSquare, kSquare});
        eng::RectTransform* finalBox = Place("FinalReward", steps, {0.5f, 0.5f}, {-150, -56}, {150, 150});
        AddImage(finalBox, eng::Color(0.95f, 0.75f, 0.25f, 1));
        page->FinalRewardPt = Place("FinalRewardPt", finalBox, {0.5f, 0.5f}, {0, 0}, {120, 120});
        page->MeParent = Place("MeParent", steps, {0.5f, 0.5f}, {0, 0}, {0, 0});

        // the roll button inside the loop, clear of every square
        eng::RectTransform* roll = Place("Roll", steps, {0.5f, 0.5f}, {150, -56}, {240, 90});
        page->rollButton = AddButton(roll, eng::Color(0.2f, 0.35f, 0.7f, 1));
        page->rollTimes = RollState(roll, "rollTimes", eng::Color(0.2f, 0.35f, 0.7f, 1), kRollText);
        page->rollAdsTimes = RollState(roll, "rollAdsTimes", eng::Color(0.15f, 0.55f, 0.3f, 1), kVideoText);
        page->refreshRoll = RollState(roll, "refreshRoll", eng::Color(0.35f, 0.35f, 0.38f, 1), kNextRollText);
        // The changing line of the wait state doubles as the day's count-down that Update writes.
        page->refrestTimeFontPro = page->refreshRoll->FontPro1;
        eng::Handle<QV_LuckyWalkPage> self = page;
        page->rollButton->onClick.AddListener([self] {
            if (self) self->OnClickRoll();
        });

        eng::RectTransform* die = Place("dicePage", board, {0.5f, 0.5f}, {0, -40}, {200, 200});
        AddImage(die, eng::Color(1, 1, 1, 0.95f));
        page->dicePage = die->gameObject();
        page->dicePageAnimation = die->gameObject()->AddComponent<eng::Animation>();
        // Showing the die must not start a clip by itself: DoRoll activates the object and then
        // plays the opening clip by name.
        page->dicePageAnimation->set_playAutomatically(false);
        page->dicePageAnimation->AddClip(eng::AnimationClipData::Make("PopupItem_On", 0.2f));
        page->dicePageAnimation->AddClip(eng::AnimationClipData::Make("PopupItem_Off", 0.2f));
        // The faces are pushed in the order 1 to 6, so face n is dice[n - 1], the rule by which
        // DoRoll picks the one to show.
        for (int face = 1; face <= 6; ++face) {
            FontPro* label = CentredLabel(die, eng::Format("Face{0}", face).c_str(), {0, 0}, {200, 200}, 120,
                                          eng::Color(0.15f, 0.15f, 0.2f, 1));
            label->SetText(std::to_string(face));
            label->gameObject()->SetActive(false);
            page->dice.push_back(label->gameObject());
        }
        die->gameObject()->SetActive(false);

        eng::RectTransform* close = Place("Close", board, {1.0f, 1.0f}, {-50, -45}, {72, 72});
        page->closeButton = AddButton(close, eng::Color(0.7f, 0.2f, 0.2f, 1), "X");
        page->closeButton->onClick.AddListener([self] {
            if (!self) return;
            QV_SoundUtils::PlayCloseMenu();
            self->Exit();
        });
    });
}

QV_LuckyWalkPage* QV_LuckyWalkPage::instance() { return on_demand::Instance<QV_LuckyWalkPage>(); }

bool QV_LuckyWalkPage::IsOpen() { return on_demand::Live<QV_LuckyWalkPage>() != nullptr; }

void QV_LuckyWalkPage::Awake() {
    QV_PopBase::Awake();
    GoScreenSpace();
}

void QV_LuckyWalkPage::OnDestroy() {
    // Gives the home popups back when the page is destroyed before Exit's delayed call has done
    // so. After that call hid_ is already false.
    home_popups::ShowIfHidden(hid_);
    hid_ = false;
    on_demand::Forget(this);
    QV_PopBase::OnDestroy();
}

void QV_LuckyWalkPage::Setup() {
    Show();
    const int area = QV_MapLandscape::instance ? QV_MapLandscape::instance->currentArea : 1;
    if (landscapeImage1) landscapeImage1->SetSprite(QVBasicPage::LandscapePath(area, BattleManager::isDarkMode));
    home_popups::HideOnce(hid_);
    // The order of the next calls matters: SetupThisRoundData reads the saved step into
    // currentStep, CreateMeHero makes the token, and only then can MoveMePos put that token on its
    // square.
    RefreshRollButton();
    SetupThisRoundData();
    CreateMeHero();
    MoveMePos(currentStep, true);
    if (UserProfile* profile = Profile()) {
        // The saved marks are taken as the starts of the day and the week, in ticks, so adding the
        // period gives the moment each one ends. Update subtracts the present time from these.
        refreshTime = profile->userCountDown[kDayMark] + kTicksPerDay;
        refreshTime2 = profile->userCountDown[kWeekMark] + 7 * kTicksPerDay;
        profile->SetSaveHit(kSeenHint);
        SaveDataManager::SaveUserProfile_Locally(true);
    }
}

void QV_LuckyWalkPage::Update() {
    const int64_t now = QV_TimeUtils::GetTimeNow().ticks;
    if (refreshRoll && refreshRoll->gameObject()->activeSelf() && refrestTimeFontPro)
        refrestTimeFontPro->SetText(HoursMinutesSeconds(refreshTime - now));
    if (refrestTimeFontPro2)
        refrestTimeFontPro2->SetText(GameLanguageManager::GetStringById(kWeekText) +
                                     GetTextUtils::ToTimeLeft(std::max<int64_t>(0, refreshTime2 - now)));
}

void QV_LuckyWalkPage::RefreshRollButton() {
    // Without a profile the day counts as used up, which ends in the wait state.
    const int t = Profile() ? Profile()->luckyWalkDrawTimes : Walk::kRollsPerDay;
    for (SuperBoxData* state : {rollTimes.get(), rollAdsTimes.get(), refreshRoll.get()})
        if (state) state->gameObject()->SetActive(false);
    if (t < Walk::kFreeRolls) {
        if (rollTimes) {
            rollTimes->gameObject()->SetActive(true);
            rollTimes->FontPro1->SetText(std::to_string(Walk::kFreeRolls - t) + "/" + std::to_string(Walk::kFreeRolls));
        }
    } else if (t < Walk::kRollsPerDay) {
        if (rollAdsTimes) {
            rollAdsTimes->gameObject()->SetActive(true);
            // t counts free and video rolls together, so the videos left are measured from the
            // day's total. With 2 free rolls out of 5, say, t = 2 shows 3/3 and t = 4 shows 1/3.
            const int videos = Walk::kRollsPerDay - Walk::kFreeRolls;
            rollAdsTimes->FontPro1->SetText(std::to_string(Walk::kRollsPerDay - t) + "/" + std::to_string(videos));
        }
    } else if (refreshRoll) {
        refreshRoll->gameObject()->SetActive(true);
    }
}

eng::GameObject* QV_LuckyWalkPage::MakeIcon(const GameItemPtr& item, eng::RectTransform* at) {
    const auto kind = static_cast<Walk::ItemRefEnum>(Walk::CheckItemRef(item ? item->getItemId() : 0));
    // The kind is noted before the early returns, so a square without a prize still takes its
    // place in shownKinds and the positions match the board. The null returned for it keeps its
    // shade off.
    shownKinds.push_back(kind);
    if (kind == Walk::ItemRefEnum::None || !at) return nullptr;
    QV_ItemIcon::RegisterTemplate();
    eng::GameObject* made = eng::Resources::LoadTemplate(QV_ItemIcon::kTemplatePath).Instantiate(at);
    if (!made) return nullptr;
    auto* rect = static_cast<eng::RectTransform*>(made->transform());
    rect->SetAnchoredPosition({0, 0});
    rect->SetLocalEulerAngles({0, 0, 0});
    const eng::Vector2 size = rect->sizeDelta();
    const eng::Vector2 room = at->sizeDelta();
    // Icons are shrunk to the width of their place but not enlarged: one 120 wide in a square's 84
    // gets 0.7, one 60 wide keeps 1. A width of zero also keeps 1, which avoids the division.
    const float scale = size.x > 0 ? std::min(1.0f, room.x / size.x) : 1.0f;
    rect->SetLocalScale({scale, scale, 1});
    if (auto* icon = made->GetComponent<QV_ItemIcon>()) {
        icon->Setup(item, kind == Walk::ItemRefEnum::ItemRef);
        icon->onClickAction = [](const GameItemPtr&) {};
    }
    // SetupThisRoundData destroys what is in this list before it draws again, so an icon left out
    // would stay on the board under the next round's.
    allObj.emplace_back(made);
    return made;
}

void QV_LuckyWalkPage::SetupThisRoundData() {
    // The old icons go before the board is asked for, so when EnsureBoard fails the page has no
    // prizes, while the step and the round label stay as they were.
    for (auto& object : allObj)
        if (object) eng::Object::Destroy(object.get());
    allObj.clear();
    shownKinds.clear();
    if (!Walk::EnsureBoard()) return;
    UserProfile& profile = *Profile();
    // the label shows the round the board was dealt for, as the profile keeps it
    currentRound = profile.currentLuckyWalkRound;
    currentStep = profile.currentLuckyWalkStep >= N ? 0 : profile.currentLuckyWalkStep;
    if (roundText) roundText->SetText(GameLanguageManager::GetStringById(kRoundText) + " " + std::to_string(currentRound));
    const auto& board = profile.currentLuckyWalkRoundGameItem;
    // The board is looked up by key and may have gaps: a missing key hands MakeIcon a null item,
    // which it treats as item id 0. Keys 0 to N - 1 are the squares, and key N, read after the
    // loop, is the final prize.
    for (int b = 0; b < N; ++b) {
        if (b < static_cast<int>(shadow.size()) && shadow[b]) shadow[b]->gameObject()->SetActive(false);
        const auto square = board.find(b);
        const GameItemPtr item = square == board.end() ? nullptr : square->second;
        eng::RectTransform* at = b < static_cast<int>(ImagePt.size()) ? ImagePt[b].get() : nullptr;
        if (MakeIcon(item, at) && b < static_cast<int>(shadow.size()) && shadow[b]) shadow[b]->gameObject()->SetActive(true);
    }
    const auto final = board.find(N);
    MakeIcon(final == board.end() ? nullptr : final->second, FinalRewardPt.get());
}

void QV_LuckyWalkPage::CreateMeHero() {
    using namespace popup_layout;
    // The old token goes first, or a second Setup on a live page would leave two heroes on the
    // board.
    if (MePos) eng::Object::Destroy(MePos->gameObject());
    const GameItemPtr hero = HalvoUtils::GetCurrentEq(EquipSlot::Hero);
    heroSkin = Walk::SkinTemplate(hero ? hero->getItemId() : 0);
    if (!MeParent) return;
    // the board is drawn flat: the hero stands on it as a token named after its skin
    MePos = Place(heroSkin.empty() ? "Hero" : heroSkin, MeParent.get(), {0.5f, 0.5f}, {0, 0}, {56, 76});
    AddImage(MePos.get(), eng::Color(0.85f, 0.2f, 0.25f, 1));
    CentredLabel(MePos.get(), "Face", {0, 0}, {56, 40}, 24)->SetText(":)");
}

// Puts the token on its square in one jump, whether instant or not. What instant adds is reading
// currentStep back from the profile. The timed steps of a roll pass false, so the token can pass
// over squares without changing currentStep.
void QV_LuckyWalkPage::MoveMePos(int target, bool instant) {
    if (target >= N) target = 0;
    const eng::Vector2 destination = target == 0 || target >= static_cast<int>(StepsBoard.size())
                                         ? SquareAt(0)
                                         : SquareAt(target);
    if (MePos) MePos->SetAnchoredPosition(destination + eng::Vector2{0, 26});
    if (instant) {
        const UserProfile* profile = Profile();
        const int stored = profile ? profile->currentLuckyWalkStep : 0;
        currentStep = stored >= N ? 0 : stored;
    }
}

void QV_LuckyWalkPage::OnClickRoll() {
    const UserProfile* profile = Profile();
    if (rolling || !profile || profile->luckyWalkDrawTimes >= Walk::kRollsPerDay) return;
    QV_SoundUtils::PlayClick();
    // Past the free rolls the first callback rolls and the second does nothing. rolling is set
    // inside the first one, so when the second comes instead there is no flag to take back and the
    // button still answers.
    if (profile->luckyWalkDrawTimes >= Walk::kFreeRolls) {
        eng::Handle<QV_LuckyWalkPage> self = this;
        OneAdsManager::PlayRewardVideo(
            [self] {
                if (!self) return;
                self->rolling = true;
                self->DoRoll();
            },
            [] {}, QV_AdsType::LuckyWalkRoll);
        return;
    }
    rolling = true;
    DoRoll();
}

void QV_LuckyWalkPage::DoRoll() {
    // Copied before the roll, because the delayed steps below count from the square the token
    // stands on now.
    const int from = currentStep;
    const std::optional<Walk::Roll> roll = Walk::DoRoll();
    // Without a result nothing is scheduled that would clear the flag later, so it is cleared
    // here; otherwise the button would stay dead.
    if (!roll) {
        rolling = false;
        return;
    }
    RefreshRollButton();
    for (auto& face : dice) Shown(face, false);
    if (roll->walked >= 1 && roll->walked <= static_cast<int>(dice.size())) Shown(dice[roll->walked - 1], true);
    Shown(dicePage, true);
    if (dicePageAnimation) dicePageAnimation->Play("PopupItem_On");
    eng::Handle<QV_LuckyWalkPage> self = this;
    // The closing clip starts at 2.0 seconds and lasts 0.2, so it ends just as the die is hidden
    // at kDieSeconds, 2.2.
    eng::Tween::DelayedCall(gameObject(), 2.0f, [self] {
        if (self && self->dicePageAnimation) self->dicePageAnimation->Play("PopupItem_Off");
    });
    eng::Tween::DelayedCall(gameObject(), kDieSeconds, [self] {
        if (self) Shown(self->dicePage, false);
    });
    // A roll of 3 from square 4 moves the token to 5, 6 and 7 at 2.2, 2.7 and 3.2 seconds, and the
    // closing call follows at 3.7. MoveMePos turns a step past the last square into the start.
    for (int a = 0; a < roll->walked; ++a) {
        eng::Tween::DelayedCall(gameObject(), kDieSeconds + kStepSeconds * static_cast<float>(a), [self, from, a] {
            if (self) self->MoveMePos(from + a + 1, false);
        });
    }
    const Walk::Roll played = *roll;
    eng::Tween::DelayedCall(gameObject(), kDieSeconds + kStepSeconds * static_cast<float>(roll->walked), [self, played] {
        if (!self) return;
        if (!played.gains.empty()) {
            if (QV_ItemGet* popup = QV_ItemGet::instance()) popup->Setup(played.gains);
        }
        HomeTopBanner::InitTopBanner();
        // Cleared after the last step, so the delayed calls of two rolls cannot mix.
        self->rolling = false;
        // the next round's board was dealt with the roll; the page draws it now
        if (played.finished()) self->SetupThisRoundData();
        // The argument sets currentStep first, then the instant move reads it back from the
        // profile, so the saved step has the last word.
        self->MoveMePos(self->currentStep = played.finished() ? 0 : played.to, true);
    });
}

void QV_LuckyWalkPage::Exit() {
    if (leaving_) return;
    // A second press during the fade would otherwise schedule the closing calls again.
    leaving_ = true;
    if (animations) animations->Play(kFadeOutClip);
    eng::Handle<QV_LuckyWalkPage> self = this;
    // The board is hidden when the clip ends, but the object lives until 0.5 seconds, so this call
    // still finds the page. Clearing hid_ keeps OnDestroy from giving the popups back a second
    // time.
    eng::Tween::DelayedCall(gameObject(), 0.25f, [self] {
        if (!self) return;
        Shown(self->env, false);
        home_popups::ShowIfHidden(self->hid_);
        self->hid_ = false;
    });
    eng::Object::Destroy(gameObject(), 0.5f);
    if (QV_MissionPanel::instance) QV_MissionPanel::instance->Setup();
}
