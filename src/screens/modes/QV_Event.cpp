/*
 * Shows the time-attack areas and the fish game on one home page and launches either into its
 * battle scene. The registered template builds the widgets, and SetupData opens the page and fills
 * its rows from the saved profile. A row press passes the lock and treasure-slot checks in
 * OnClickArea, then the tries check in StartTimeAttack; the fish game has one check of its own.
 * Both hand a callback to StartThroughLoader, which may run after the page is gone: it sets the
 * battle globals, loads the scene and then counts the try. The hid_ flag carries the missions
 * page's hidden state from opening to closing.
 */
#include "screens/modes/QV_Event.h"

#include "battle/effects/QV_SoundUtils.h"
#include "battle/session/BattleManager.h"
#include "battle/session/MapManager.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/progress/ProgressServices.h"
#include "data/text/GameLanguageManager.h"
#include "data/text/GetTextUtils.h"
#include "platform/anim/AnimationClip.h"
#include "screens/battle_ui/QV_FailedResult.h"
#include "screens/home/HomePopupGuard.h"
#include "screens/home/QV_DrawTreasureBox.h"
#include "screens/home/QV_MapLandscape.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/home/UILoginPage.h"
#include "screens/roots/GameResourceStartManager.h"
#include "screens/roots/PersistentRoots.h"
#include "screens/ui/QVBasicPage.h"
#include "screens/ui/QV_MiddleJumpNotice.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsg.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace {

constexpr const char* kCloseClip = "PopupItem_Off";
// OnClickArea looks for a free treasure slot under the keys 0 to 3 of the profile's
// treasureBoxSlot.
constexpr int kTreasureSlots = 4;
const eng::Color kRed(0.95f, 0.25f, 0.2f, 1);

UserProfile* Profile() { return SaveDataManager::GetProfile(); }

// The count is the number of entries in userMissionData. Without a profile it is 0, which keeps
// all four areas locked, since the lowest requirement is 1 and the count must exceed it.
int MainAreasReached() {
    const UserProfile* profile = Profile();
    return profile ? static_cast<int>(profile->userMissionData.size()) : 0;
}

// A stored time of zero counts as no best time, so such an entry does not unlock the next area.
bool HasBestTime(int area) {
    const UserProfile* profile = Profile();
    if (!profile) return false;
    const auto it = profile->timeAttackBestMilliSec.find(area);
    return it != profile->timeAttackBestMilliSec.end() && it->second > 0;
}

void Shown(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Write(const eng::Handle<FontPro>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void Notice(int textId) {
    if (QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::instance()) notice->ShowMsg(textId);
}

// The hero becomes the hub's player and the camera and hub start, as for every run.
void StartBattleHub() {
    if (PlayerMaster::instance) PlayerMaster::instance->AssignPlayer();
    DontDestroyScript::MasterStart();
}

// A missing map loader is logged and not reported to the caller, so the start callbacks carry on
// with their remaining steps.
void LoadScene(const char* scene) {
    if (MapManager::instance) {
        MapManager::instance->TeleportFloor(std::string(scene));
    } else {
        eng::Log::ErrorF("The scene {0} cannot load: the shared objects have no map loader", scene);
    }
}

// One row of the time-attack list: the area's name, best time and stars, today's tries, and the
// lock cover with what the area still needs.
SuperBoxData* BuildRow(eng::Transform* parent, int index, QV_Event* page) {
    using namespace popup_layout;
    // Rows are indexed from 0, while areas are numbered from 1 in the profile's maps and in the
    // lock rules.
    const int area = index + 1;
    // Rows step down by 100 units and are 88 high, which leaves a gap of 12: index 0 sits at -55
    // and index 3 at -355.
    eng::RectTransform* rect =
        Place(eng::Format("Area{0}", area), parent, {0.5f, 1.0f}, {0, -55.0f - 100.0f * index}, {960, 88});
    eng::Button* button = AddButton(rect, eng::Color(0.2f, 0.3f, 0.42f, 1));
    // The listener holds a handle and tests it on each press, so a press that arrives after the
    // page is gone does nothing.
    eng::Handle<QV_Event> self = page;
    button->onClick.AddListener([self, area] {
        if (self) self->OnClickArea(area);
    });
    auto* row = rect->gameObject()->AddComponent<SuperBoxData>();
    row->FontPro1 = CentredLabel(rect, "FontPro1", {-370, 0}, {200, 60}, 30, eng::Color(1.0f, 0.88f, 0.45f, 1));
    row->FontPro2 = CentredLabel(rect, "FontPro2", {-170, 16}, {200, 40}, 22, eng::Color::white(),
                                 eng::TextAnchor::MiddleLeft);
    row->FontPro4 = CentredLabel(rect, "FontPro4", {-170, -18}, {200, 40}, 28, eng::Color::white(),
                                 eng::TextAnchor::MiddleLeft);
    // The three stars stand at x 60, 116 and 172 and start hidden; SetupData lights them from the
    // left. Their order in Images is therefore the order of lighting.
    for (int star = 0; star < 3; ++star) {
        eng::RectTransform* starRect = Place(eng::Format("Star{0}", star), rect, {0.5f, 0.5f},
                                             {60.0f + 56.0f * static_cast<float>(star), 0}, {44, 44});
        row->Images.push_back(AddImage(starRect, eng::Color(1.0f, 0.82f, 0.2f, 1)));
        starRect->gameObject()->SetActive(false);
    }
    row->FontPro3 = CentredLabel(rect, "FontPro3", {360, 0}, {180, 60}, 30);
    // The cover is made after the row's other parts so that it lies over them. Both requirement
    // texts are its children, so hiding Obj1 for an open area hides them too.
    eng::RectTransform* cover = Place("Obj1", rect, {0.5f, 0.5f}, {0, 0}, {960, 88});
    AddImage(cover, eng::Color(0.05f, 0.05f, 0.08f, 0.8f));
    row->Obj1 = cover->gameObject();
    row->FontPro5 = CentredLabel(cover, "FontPro5", {60, 16}, {600, 40}, 24);
    row->FontPro6 = CentredLabel(cover, "FontPro6", {60, -18}, {600, 40}, 24, kRed);
    return row;
}

}  // namespace

void QV_Event::RegisterTemplate() {
    // A second call leaves the registered template as it is.
    if (eng::Resources::Exists(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        using namespace popup_layout;
        auto* page = root.AddComponent<QV_Event>();
        MakeCanvas(root, kFirstLayer);
        page->animations = AddClipPlayer(root);
        // The clip lasts kCloseSeconds, the same delay Exit gives to Destroy, so the page goes
        // when its closing clip ends. Change the two together.
        page->animations->AddClip(eng::AnimationClipData::Make(kCloseClip, kCloseSeconds));
        eng::RectTransform* back = Stretch("Landscape", root.transform());
        page->landscapeImage1 = AddImage(back, eng::Color(0.6f, 0.6f, 0.6f, 1));
        AddImage(Stretch("Shade", root.transform()), eng::Color(0, 0, 0, 0.55f));
        eng::RectTransform* panel = Place("Panel", root.transform(), {0.5f, 0.5f}, {0, 0}, {1060, 660});
        AddImage(panel, eng::Color(0.1f, 0.14f, 0.22f, 0.96f));
        KeepInside(panel);
        CentredLabel(panel, "Title", {0, 290}, {600, 60}, 40, eng::Color(1.0f, 0.88f, 0.45f, 1))
            ->SetText(GameLanguageManager::GetStringById(kTitleText));
        page->refreshTime = CentredLabel(panel, "refreshTime", {-330, 228}, {360, 36}, 22,
                                         eng::Color(0.8f, 0.85f, 0.9f, 1), eng::TextAnchor::MiddleLeft);
        page->totalChallengeTime = CentredLabel(panel, "totalChallengeTime", {330, 228}, {360, 36}, 24,
                                                eng::Color::white(), eng::TextAnchor::MiddleRight);

        eng::RectTransform* list = Place("scroll1", panel, {0.5f, 0.5f}, {0, 0}, {980, 420});
        // scroll1 and TimeAttackBtn name the same object, so hiding one hides the whole list of
        // areas.
        page->scroll1 = list->gameObject();
        page->TimeAttackBtn = list->gameObject();
        // The order matters: SetupData takes the area number from a row's position in this vector,
        // index plus one.
        for (int i = 0; i < kAreas; ++i) page->areas.push_back(BuildRow(list, i, page));

        eng::RectTransform* mini = Place("scroll2", panel, {0.5f, 0.0f}, {0, 70}, {980, 90});
        page->scroll2 = mini->gameObject();
        eng::RectTransform* fish = Place("FishGame", mini, {0.5f, 0.5f}, {0, 0}, {420, 80});
        eng::Button* fishButton = AddButton(fish, eng::Color(0.15f, 0.5f, 0.6f, 1));
        CentredLabel(fish, "Label", {0, 0}, {400, 60}, 30)->SetText(GameLanguageManager::GetStringById(kFishGameText));
        page->MiniGameBtn = fish->gameObject();
        eng::Handle<QV_Event> self = page;
        fishButton->onClick.AddListener([self] {
            if (self) self->OnClickFishGame();
        });

        eng::RectTransform* close = Place("Close", panel, {1.0f, 1.0f}, {-50, -45}, {72, 72});
        page->closeButton = AddButton(close, eng::Color(0.7f, 0.2f, 0.2f, 1), "X");
        page->closeButton->onClick.AddListener([self] {
            if (self) self->PressExit();
        });
    });
}

QV_Event* QV_Event::instance() { return on_demand::Instance<QV_Event>(); }

// Asks for the live page and not for instance(), which would make a page just by being asked.
bool QV_Event::IsOpen() { return on_demand::Live<QV_Event>() != nullptr; }

// Any area outside 1 to 4 has the requirement 0.
int QV_Event::ReturnRequireMainMissionArea(int area) {
    switch (area) {
        case 1: return 1;
        case 2: return 3;
        case 3: return 5;
        case 4: return 6;
        default: return 0;
    }
}

// The count must exceed the requirement, not just equal it. Area 2 requires 3, so with 3 main
// areas reached it stays locked; with 4 it opens, provided area 1 has a best time. Area 1 has no
// area before it and needs the count alone.
bool QV_Event::CheckIsAreaUnlocked(int area) {
    if (MainAreasReached() <= ReturnRequireMainMissionArea(area)) return false;
    if (area < 2) return true;
    return HasBestTime(area - 1);
}

void QV_Event::Awake() {
    QV_PopBase::Awake();
    GoScreenSpace();
}

void QV_Event::Start() {
    // Without a map landscape the background falls back to that of area 1.
    const int area = QV_MapLandscape::instance ? QV_MapLandscape::instance->currentArea : 1;
    if (landscapeImage1) landscapeImage1->SetSprite(QVBasicPage::LandscapePath(area, BattleManager::isDarkMode));
    Shown(TimeAttackBtn, true);
    Shown(MiniGameBtn, true);
}

void QV_Event::OnDestroy() {
    // a page destroyed by a run's start leaves with the home scene; one that is not, never leaves
    // the missions page hidden
    home_popups::ShowIfHidden(hid_);
    // Exit has already cleared the flag on an ordinary close. It is still set here when
    // StartThroughLoader destroyed the page, because that path does not go through Exit.
    hid_ = false;
    on_demand::Forget(this);
    QV_PopBase::OnDestroy();
}

void QV_Event::SetupData() {
    Show();
    // the page gives way at once, and its door's hint is dismissed for good
    home_popups::HideOnce(hid_);
    if (UserProfile* profile = Profile()) {
        profile->SetSaveHit(kSeenHint);
        SaveDataManager::SaveUserProfile_Locally(false);
    }
    // Comes after the hint is stored in the profile, so that a refresh reading the profile finds
    // it as seen.
    if (QV_MissionPanel::instance) QV_MissionPanel::instance->RefreshEventHint();
    // The time left is worked out once, at opening; nothing on this page counts it down
    // afterwards.
    Write(refreshTime,
          GameLanguageManager::GetStringById(kRefreshText) + GetTextUtils::ToTimeLeft(HalvoUtils::TimeToDayBreak()));
    const UserProfile* profile = Profile();
    // total sums the tries left and unlocked counts the open areas. With areas 1 and 2 open, one
    // try used in area 1 and no counts for the others, total is 2 + 3 + 0 + 0 = 5 and the label
    // ends in "(5/6)".
    int total = 0;
    int unlocked = 0;
    const int reached = MainAreasReached();
    for (std::size_t i = 0; i < areas.size(); ++i) {
        SuperBoxData* row = areas[i].get();
        if (!row) continue;
        const int area = static_cast<int>(i) + 1;
        const bool open = CheckIsAreaUnlocked(area);
        if (open) {
            Shown(row->Obj1, false);
            ++unlocked;
        } else {
            Shown(row->Obj1, true);
            if (row->FontPro6) {
                // The two lock reasons are shown independently, so a row can name both. This one
                // needs an area before it, hence the test for area > 1.
                row->FontPro6->gameObject()->SetActive(area > 1 && !HasBestTime(area - 1));
                row->FontPro6->SetText(GameLanguageManager::GetStringById(kPreviousAreaText));
            }
            const int required = ReturnRequireMainMissionArea(area);
            if (row->FontPro5) {
                // The same comparison as in CheckIsAreaUnlocked, turned round: the text shows
                // while the main-area requirement is what still holds the area back.
                row->FontPro5->gameObject()->SetActive(required >= reached);
                std::string text = GameLanguageManager::GetStringById(kRequireAreaText);
                // The 6 is the length of "<AREA>". For area 2 the token becomes "3"; a translation
                // without the token is shown unchanged.
                if (auto at = text.find("<AREA>"); at != std::string::npos) text.replace(at, 6, std::to_string(required));
                row->FontPro5->SetText(text);
            }
        }
        Write(row->FontPro2, GameLanguageManager::GetStringById(kBestTimeText) + ":");
        if (profile && profile->timeAttackBestMilliSec.contains(area)) {
            const double best = profile->timeAttackBestMilliSec.at(area);
            // Best times are stored in milliseconds. The integer quotient is the number of ticks
            // in one millisecond, so a best of 1000 becomes one second's worth of ticks. The star
            // rating below takes seconds instead, hence its division by 1000.
            const auto ticks = static_cast<int64_t>(best * static_cast<double>(eng::kTicksPerSecond / 1000));
            Write(row->FontPro4, QV_FailedResult::FormatTimeLeft(ticks));
            const int stars = QV_FailedResult::TimeAttackStars(best / 1000.0);
            // A result of 2 lights stars 0 and 1 and hides star 2, so a row filled again also
            // loses stars it should no longer show.
            for (std::size_t j = 0; j < row->Images.size(); ++j)
                if (row->Images[j]) row->Images[j]->gameObject()->SetActive(static_cast<int>(j) < stars);
        } else {
            Write(row->FontPro4, "--:--.--");
        }
        Write(row->FontPro1, GameLanguageManager::GetStringById(kAreaText) + " " + std::to_string(area));
        int played = 0;
        int blocked = 0;
        // An open area without a count has all its tries left. A locked one without a count has
        // them blocked, so it adds 3 - 0 - 3 = 0 to the total, although its own label under the
        // cover reads "(3/3)".
        if (profile && profile->timeAttackBattleTimes.contains(area)) {
            played = profile->timeAttackBattleTimes.at(area);
        } else if (!open) {
            blocked = kTriesPerDay;
        }
        total += kTriesPerDay - played - blocked;
        if (row->FontPro3) {
            row->FontPro3->SetText(" (" + std::to_string(kTriesPerDay - played) + "/" + std::to_string(kTriesPerDay) + ")");
            // The label turns red once no try is left, that is from 3 played on.
            row->FontPro3->SetColor(played > kTriesPerDay - 1 ? kRed : eng::Color::white());
        }
    }
    Write(totalChallengeTime, GameLanguageManager::GetStringById(kTotalText) + "(" + std::to_string(total) + "/" +
                                  std::to_string(unlocked * kTriesPerDay) + ")");
}

void QV_Event::OnClickArea(int area) {
    // The lock is checked again at the press, because a locked row keeps its button and its
    // listener.
    if (!CheckIsAreaUnlocked(area)) {
        Notice(kLockedText);
        return;
    }
    const UserProfile* profile = Profile();
    // The first free slot starts the run at once. A missing profile takes the same way out, and
    // StartTimeAttack then returns without starting anything.
    for (int slot = 0; slot < kTreasureSlots; ++slot) {
        if (!profile || !profile->treasureBoxSlot.contains(slot)) {
            StartTimeAttack(area);
            return;
        }
    }
    // no box can be won, and the run starts anyway once the player has read so
    eng::Handle<QV_Event> self = this;
    // One callback starts the run without a free slot; the other closes this page and opens the
    // treasure box page. The second opens that page even if this one has gone in the meantime.
    QV_SuperMsg::instance()->ShowSpMsg(
        kSlotsFullText, kSlotsFullTitle, kSlotsFullButton,
        [self, area] {
            if (self) self->StartTimeAttack(area);
        },
        [self] {
            if (self) self->PressExit();
            QV_DrawTreasureBox::instance()->ShowPage();
        });
}

// Returns false, with an error logged and the page left open, when there is no login page or no
// loader. `done` is then dropped, so nothing it would count is counted.
bool QV_Event::StartThroughLoader(const char* what, std::function<void()> done) {
    UILoginPage* login = UILoginPage::instance;
    GameResourceStartManager* loader = nullptr;
    if (login) {
        // The loader is looked up once and kept on the login page for later starts.
        if (!login->resourceStartManager) login->resourceStartManager = GameResourceStartManager::instance;
        loader = login->resourceStartManager.get();
    }
    if (!loader) {
        eng::Log::ErrorF("{0} cannot start: the home scene has no shared-object loader", what);
        return false;
    }
    // The coroutine belongs to the login page because this page is destroyed 0.2 s later, and a
    // coroutine of its own would end with it.
    login->StartCoroutine(loader->StartInitPrefab(nullptr, std::move(done)));
    eng::Object::Destroy(gameObject(), kCloseSeconds);
    return true;
}

void QV_Event::StartTimeAttack(int area) {
    UserProfile* profile = Profile();
    if (!profile) return;
    // an area without a count yet starts at none played
    if (profile->timeAttackBattleTimes.try_emplace(area, 0).first->second >= kTriesPerDay) {
        Notice(kNoTriesText);
        return;
    }
    // The callback captures the area and not the page, which may be destroyed by then. The hub
    // comes first because the later steps use the battle objects, and the try is counted just
    // before the save so that both mission progress and count are in it.
    StartThroughLoader("Time attack", [area] {
        StartBattleHub();
        BattleManager::missionFloorNumber = area;
        BattleManager::missionSessionId = 0;
        LoadScene(kTimeAttackScene);
        MapManager::DelResumeSave();
        if (BattleManager::instance) BattleManager::instance->CurrentGameMode = MultiPlayMode::TimeAttack;
        QV_DailyMission::AddMissionProgress(DailyMissionType::DailyBattleTimes, 1);
        QV_DailyMission::AddMissionProgress(DailyMissionType::PlaySpeedRun_1, 1);
        // The profile is fetched again here, since loading has run between the check and this
        // point.
        if (UserProfile* started = Profile()) started->timeAttackBattleTimes[area] += 1;
        SaveDataManager::SaveUserProfile_Locally(true);
    });
}

void QV_Event::StartFishGameV2() {
    const UserProfile* profile = Profile();
    if (!profile) return;
    // One counted start is enough to refuse another, unlike the three tries of a time-attack area.
    if (profile->FishGameCount > 0) {
        Notice(kNoTriesText);
        return;
    }
    // Follows the order of the time-attack start, with a fixed floor number and without daily
    // mission progress.
    StartThroughLoader("The fish game", [] {
        StartBattleHub();
        BattleManager::missionFloorNumber = kFishGameFloor;
        BattleManager::missionSessionId = 0;
        LoadScene(kFishGameScene);
        MapManager::DelResumeSave();
        if (BattleManager::instance) BattleManager::instance->CurrentGameMode = MultiPlayMode::FishGame;
        if (UserProfile* started = Profile()) started->FishGameCount += 1;
        SaveDataManager::SaveUserProfile_Locally(true);
    });
}

void QV_Event::Trigger(const char* name) {
    // The template assigns no animator, so on a page built from it the triggers pass without
    // effect.
    if (animatorHere) animatorHere->SetTrigger(name);
}

void QV_Event::OnClickMode1() {
    Trigger("1");
    QV_SoundUtils::PlayClick();
}

void QV_Event::OnClickMode2() {
    Trigger("2");
    QV_SoundUtils::PlayClick();
}

void QV_Event::OnClickReturn() {
    Trigger("Return");
    QV_SoundUtils::PlayClick();
}

// The close for a player's press: Exit plus the trigger and the sound. Code that closes the page
// silently calls Exit.
void QV_Event::PressExit() {
    Trigger("Exit");
    Exit();
    QV_SoundUtils::PlayCloseMenu();
}

void QV_Event::Exit() {
    // The object lives on for 0.2 s while the clip plays; a second close in that time must not
    // restart the clip or schedule another destroy.
    if (IsDestroyPending() || gameObject()->IsDestroyPending()) return;
    // The missions page returns as the closing clip starts, not when it ends. Clearing the flag
    // keeps OnDestroy from restoring it a second time.
    home_popups::ShowIfHidden(hid_);
    hid_ = false;
    if (animations) animations->Play(kCloseClip);
    eng::Object::Destroy(gameObject(), kCloseSeconds);
}
