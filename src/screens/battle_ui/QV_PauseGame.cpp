/*
 * Runs the menu that lies over a paused battle. Start pauses the battle and fades its HUD, Setup
 * fills the hero card, skill grid and switches from the current run and the preference store, and
 * the setting handlers change a stored value before redrawing from it. Continue and stage replay
 * both leave through Exit, which resumes the battle, while going home skips Exit and drops the
 * run's resume save. Setup has to run before Exit, because it alone sets canExit. A replay puts
 * back the stage-start values held by BattleManager, empties the room and hands over to the stage
 * change through isReset.
 */
#include "screens/battle_ui/QV_PauseGame.h"

#include <exception>

#include "battle/combat/CollectItemHandler.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/ProjectileMover.h"
#include "battle/effects/CameraHelpers.h"
#include "battle/effects/QV_SoundUtils.h"
#include "battle/effects/QV_StaticImage.h"
#include "battle/effects/SoundHandler.h"
#include "battle/effects/SuperQuality.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleManager.h"
#include "battle/session/MapManager.h"
#include "battle/session/QV_TeleportMaster.h"
#include "battle/session/v3rdPersonCamera.h"
#include "battle/skills/BattleSkillManager.h"
#include "data/content/ItemEnums.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/QV_PlayerPref.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/rules/QV_Formula.h"
#include "data/settings/GameSettings.h"
#include "data/text/GameLanguageManager.h"
#include "data/text/GetTextUtils.h"
#include "data/types/OffLineSaveResumeClass.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Joystick.h"
#include "screens/battle_ui/BattleTouchCallout.h"
#include "screens/battle_ui/QV_BattleExpMeter.h"
#include "screens/home/QV_SettingPage.h"
#include "screens/roots/GameResourceStartManager.h"
#include "screens/skills/QV_PopupSkillInfo.h"
#include "screens/ui/InterfaceManager.h"
#include "screens/ui/QV_MiddleJumpNotice.h"

bool QV_PauseGame::isReset = false;

namespace {
// The bool exists only so that Add runs during static initialisation; the class's own reset_
// clears just _instance, so this flag needs its own entry.
const bool kReset = eng::StaticReset::Add([] { QV_PauseGame::isReset = false; });

// Takes a handle to a component and switches the object it sits on. An empty handle is skipped, so
// a template without that part still works.
template <class T>
void Show(const eng::Handle<T>& part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

void Play(const eng::Handle<eng::Animation>& anim, const char* clip) {
    if (anim) anim->Play(clip);
}

// Hides the object a little later, once its closing clip has played; a menu gone by then takes
// the call with it.
void HideLater(eng::Object* owner, const eng::Handle<eng::GameObject>& object, float seconds) {
    // The handle is captured by value, since the reference may be to a temporary, as with
    // ObjectOf, that is gone when the call runs. It is tested again inside because the object can
    // disappear during the wait.
    eng::Tween::DelayedCall(owner, seconds, [object] {
        if (object) object->SetActive(false);
    });
}

// Turns a component into the object handle HideLater wants. A null component gives an empty
// handle, which the delayed call then skips.
eng::Handle<eng::GameObject> ObjectOf(const eng::Component* part) {
    return part ? eng::Handle<eng::GameObject>(part->gameObject()) : eng::Handle<eng::GameObject>();
}

void SetText(const eng::Handle<eng::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

// --- the skill box

void QV_SkillBox::Setup(int skillId) {
    tempId = skillId;
    if (TheImage) {
        TheImage->SetSprite(InterfaceManager::GetSkillSprite(skillId));
        TheImage->gameObject()->SetActive(true);
    }
    if (TheFont) {
        TheFont->SetText(GetTextUtils::GetSkillName(skillId));
        TheFont->gameObject()->SetActive(true);
    }
    // Setup leaves the box deaf to taps, so SetPressResopnse has to come after it; the other way
    // round the button would stay disabled.
    if (TheButton) TheButton->SetInteractable(false);
}

void QV_SkillBox::Setup_NoText(int skillId) {
    Setup(skillId);
    // Has to follow Setup, which switches the label on.
    if (TheFont) TheFont->gameObject()->SetActive(false);
}

// Arms the box and enables its button. With isRepeatable false the response serves a single tap
// and PressThis then removes it.
void QV_SkillBox::SetPressResopnse(std::function<void(int)> action, bool isRepeatable) {
    callBack = std::move(action);
    if (TheButton) TheButton->SetInteractable(true);
    repeatable = isRepeatable;
}

void QV_SkillBox::PressThis() {
    QV_SoundUtils::PlayClick();
    if (callBack) {
        // a copy: the action may set a new response on this box
        auto action = callBack;
        action(tempId);
    }
    // The flag is read after the action has run, so a new response that the action sets as
    // repeatable survives, while a single-use box is disarmed here.
    if (!repeatable) {
        callBack = nullptr;
        if (TheButton) TheButton->SetInteractable(false);
    }
}

// --- the menu

QV_PauseGame* QV_PauseGame::instance() {
    // An object marked for destruction still exists for a while, so a non-null pointer is not
    // enough. A menu that is closing, or whose component or object is pending destruction, is
    // passed over and a new one is made below.
    if (_instance && !_instance->closing_ && !_instance->IsDestroyPending() &&
        !_instance->gameObject()->IsDestroyPending())
        return _instance;
    // Has to come before the load, which looks the template up by its path; repeated calls are
    // harmless.
    pause_menu_template::Register();
    eng::Prefab prefab = eng::Resources::LoadTemplate(kTemplatePath);
    eng::GameObject* object = prefab ? prefab.Instantiate() : nullptr;
    // A missing template, a failed copy and a copy without this component all end as null here and
    // share the one error branch.
    QV_PauseGame* menu = object ? object->GetComponent<QV_PauseGame>() : nullptr;
    if (!menu) {
        eng::Log::ErrorF("the pause menu cannot be made: no template at {0}", kTemplatePath);
        return nullptr;
    }
    _instance = menu;
    return menu;
}

// Builds the stock of empty cells once per menu; FillSkillGrid later only shows, hides and
// reorders them. Without the scene cell or its template emptyList stays empty and the grid gets no
// padding.
void QV_PauseGame::Awake() {
    _instance = this;
    if (!Empty_Prefab || !emptyCellCopy) return;
    Empty_Prefab->gameObject()->SetActive(false);
    // The scene cell itself stays hidden; it only tells which parent the copies belong under.
    eng::Transform* parent = Empty_Prefab->parent();
    for (int i = 0; i < kEmptyCells; ++i) {
        eng::GameObject* copy = emptyCellCopy.Instantiate(parent);
        if (!copy) break;
        copy->transform()->SetLocalScale(eng::Vector3::one());
        copy->SetActive(true);
        emptyList.push_back(eng::RectTransform::Of(copy->transform()));
    }
}

void QV_PauseGame::Start() {
    // A replay needs a stage after the first: at session 1 the button is drawn at half strength
    // and both reset handlers refuse, from session 2 it is fully shown.
    if (resetButton) resetButton->SetAlpha(BattleManager::missionSessionId > 1 ? 1.0f : 0.5f);
    const BattleManager* hub = BattleManager::instance;
    const bool purple = BattleManager::isDarkMode || (hub && hub->CurrentGameMode == MultiPlayMode::TimeAttack);
    if (purpleBG) purpleBG->SetActive(purple);
    if (blueBG) blueBG->SetActive(!purple);
    FadeBattleUI("FadeOut025s");
    // The counterpart is ResumeBattle in Exit.
    if (BattleManager::instance) BattleManager::instance->PauseBattle(true);
    const bool apple = SuperQuality_Resolution::instance && SuperQuality_Resolution::instance->IOS;
    if (landscapeWarnTextApple) landscapeWarnTextApple->SetActive(apple);
    if (landscapeWarnTextAndroid) landscapeWarnTextAndroid->SetActive(!apple);
    const UserProfile* profile = SaveDataManager::GetProfile();
    const bool intro = profile && profile->userIntroStep < 0;
    if (homeButton) homeButton->SetActive(!intro);
    if (homeButtonFake) homeButtonFake->SetActive(intro);
    // Loading the stored values is not a change by the player, so the sliders are set without
    // telling their listeners.
    if (distSlider) distSlider->SetValueWithoutNotify(QV_PlayerPref::GetCamDistOn());
    if (rotSlider) rotSlider->SetValueWithoutNotify(QV_PlayerPref::GetCamRotOn());
    // Comes after the sliders are loaded: with follow on, it copies their values to the camera.
    RefreshFollowCamera(QV_PlayerPref::GetFollowCamOn());
    RefreshSwitchMarks();
    RefreshQualityText();
}

void QV_PauseGame::OnDestroy() {
    // Dragging a slider moves only the camera, so this is where its final value reaches the store.
    if (distSlider) QV_PlayerPref::SetCamDistOn(distSlider->value());
    if (rotSlider) QV_PlayerPref::SetCamRotOn(rotSlider->value());
    // Exit empties the slot at once but the object lives on for half a second. A new menu may have
    // taken the slot by then, and the old one must not clear it.
    if (_instance == this) _instance = nullptr;
}

void QV_PauseGame::Setup() {
    // Arms Exit, which does nothing until this is set.
    canExit = true;
    Show(Home_Confirm, false);
    // Rebuilt from the run's list on every call, before FillSkillGrid reads it, so skills taken
    // since the last opening appear.
    skillIdList.clear();
    for (const BattleSkill& skill : BattleSkillManager::listOfSkill)
        skillIdList.push_back(static_cast<int>(skill.mainSkillType));
    FillHeroCard();
    FillSkillGrid();
    RefreshSoundButtons();
    RefreshJoystickButtons();
}

void QV_PauseGame::FillHeroCard() {
    // The tower's team has a hero of its own in play; the tower HUD is not there to name it, so
    // every mode shows the equipped hero, as the tower does when its lookup fails.
    GameItemPtr hero = HalvoUtils::GetCurrentEq(EquipSlot::Hero);
    if (hero) {
        if (Pf_HeroIcon) {
            if (QV_StaticImage* images = QV_StaticImage::instance()) Pf_HeroIcon->SetSprite(images->GetHero(*hero));
        }
        SetText(Pf_HeroName, GetTextUtils::GetItemName(hero.get()));
        // Current level over the level cap: level 12 with a cap of 40 reads "12/40".
        SetText(Pf_HeroLevel,
                std::to_string(hero->getItemMainLevel()) + "/" + std::to_string(QV_Formula::Hero_CapLv(hero.get())));
    }
    // These numbers come from the fighter in play, not from the equipped item. Without a fighter
    // the labels keep their text; attack values lose their fraction, so 152.9 shows as 152.
    const DetectorHandler* fighter = BattleManager::instance ? BattleManager::instance->player.get() : nullptr;
    if (fighter) {
        SetText(Pf_AtkNum, std::to_string(static_cast<int>(fighter->currentAttack())));
        SetText(Pf_RangeNum, std::to_string(static_cast<int>(fighter->currentShootAttack())));
        SetText(Pf_DefNum, eng::Format("{0}", fighter->MaxHp()));
    }
}

// Lays out one box per skill in list order, then pads with empty cells. Boxes are kept between
// calls and box i always shows skill i, so a second Setup reuses them and makes only what is
// lacking.
void QV_PauseGame::FillSkillGrid() {
    if (!SkillBox_Prefab || !SkillBox_Holder) return;
    SkillBox_Prefab->gameObject()->SetActive(true);
    for (size_t i = 0; i < skillIdList.size(); ++i) {
        // Null either past the end of the list or where the stored box has since been destroyed;
        // the new box then takes that same slot.
        QV_SkillBox* box = i < skillBoxList.size() ? skillBoxList[i].get() : nullptr;
        if (!box) {
            eng::GameObject* copy = skillBoxCopy ? skillBoxCopy.Instantiate(SkillBox_Holder.get()) : nullptr;
            if (!copy) {
                eng::Log::Error("the pause menu has no skill box template: the grid stops here");
                // Skills from this one on get no box; those already placed stay.
                break;
            }
            copy->transform()->SetLocalScale(eng::Vector3::one());
            box = copy->GetComponent<QV_SkillBox>();
            if (!box) box = copy->AddComponent<QV_SkillBox>();
            if (i < skillBoxList.size())
                skillBoxList[i] = box;
            else
                skillBoxList.push_back(box);
        }
        box->gameObject()->SetActive(true);
        // Sending each box to the end in turn leaves the children in skill order, even when old
        // and new boxes are mixed.
        box->transform()->SetAsLastSibling();
        box->Setup_NoText(skillIdList[i]);
        // Set after Setup_NoText, which disables the button. The response is repeatable, so the
        // same skill's details can be opened again and again.
        box->SetPressResopnse(
            [](int id) {
                if (QV_PopupSkillInfo* info = QV_PopupSkillInfo::Instance()) info->Setup(id);
            },
            true);
    }
    // boxes left from a longer list before: not part of this grid
    for (size_t i = skillIdList.size(); i < skillBoxList.size(); ++i) Show(skillBoxList[i], false);
    SkillBox_Prefab->gameObject()->SetActive(false);
    // All cells are hidden first, since an earlier call with fewer skills may have shown more of
    // them.
    for (const auto& cell : emptyList) Show(cell, false);
    // the empty cells fill the grid up to its fifteen places, after the icons
    int toPlace = static_cast<int>(emptyList.size());
    const int skills = static_cast<int>(skillIdList.size());
    size_t next = emptyList.size();
    // With 15 cells and 4 skills, toPlace runs from 15 down to 4 and 11 cells are shown, making 15
    // places in all. With 15 skills or more none is shown. A destroyed cell still counts as
    // placed.
    while (toPlace > skills && next > 0) {
        const eng::Handle<eng::RectTransform>& cell = emptyList[--next];
        --toPlace;
        if (!cell) continue;
        cell->gameObject()->SetActive(true);
        cell->SetAsLastSibling();
    }
    if (Pf_Scroll) Pf_Scroll->SetActive(true);
}

// Each on/off pair is driven from one stored value, so the two buttons cannot both show. Callers
// that change a setting must store it first.
void QV_PauseGame::RefreshSoundButtons() {
    const bool sound = QV_PlayerPref::GetSoundOn();
    const bool music = QV_PlayerPref::GetMusicOn();
    Show(Btn_Sound_On, sound);
    Show(Btn_Sound_Off, !sound);
    Show(Btn_Music_On, music);
    Show(Btn_Music_Off, !music);
}

void QV_PauseGame::RefreshJoystickButtons() {
    const bool on = QV_PlayerPref::GetJoystickOn();
    Show(Btn_Joystick_On, on);
    Show(Btn_Joystick_Off, !on);
    // Not just drawing: the setting takes effect on the joysticks here, both on Setup and after a
    // switch.
    eng::Joystick::SetShowAll(on);
}

void QV_PauseGame::RefreshSwitchMarks() {
    const bool shake = QV_PlayerPref::GetShakeCamOn();
    const bool damage = QV_PlayerPref::GetDamageTextOn();
    const bool rotate = QV_PlayerPref::GetScreenRotateOn();
    if (shakeCamOn) shakeCamOn->SetActive(shake);
    if (shakeCamOff) shakeCamOff->SetActive(!shake);
    if (DamageTextOn) DamageTextOn->SetActive(damage);
    if (DamageTextOff) DamageTextOff->SetActive(!damage);
    if (UnlockedScreen) UnlockedScreen->SetActive(rotate);
    if (LockedScreen) LockedScreen->SetActive(!rotate);
}

// Updates the menu's parts first, then the camera, so the switch looks right even when there is no
// camera to adjust.
void QV_PauseGame::RefreshFollowCamera(bool on) {
    if (followCamOn) followCamOn->SetActive(on);
    if (followCamOff) followCamOff->SetActive(!on);
    // With follow off the sliders are covered and dimmed, as the camera then uses the fixed view.
    if (sliderBlock) sliderBlock->SetActive(!on);
    if (sliderCanvasGroup) sliderCanvasGroup->SetAlpha(on ? 1.0f : 0.15f);
    v3rdPersonCamera* camera = v3rdPersonCamera::instance();
    if (!camera) return;
    // Turning follow back on restores the slider values, which the fixed distance of 32 and angle
    // of 65 had replaced on the camera. A missing slider leaves its camera value as it is.
    if (on) {
        if (distSlider) camera->defaultDistance = distSlider->value();
        if (rotSlider) camera->mouseY = rotSlider->value();
    } else {
        camera->defaultDistance = kFixedDistance;
        camera->mouseY = kFixedAngle;
    }
    camera->followCamOn = on;
}

void QV_PauseGame::RefreshQualityText() {
    const int level = GameSettings::QualitySettingNum;
    // kQualityTexts has five entries, 0 to 4; any other level leaves the label unchanged instead
    // of reading outside the array.
    if (level < 0 || level > 4) return;
    SetText(graphicsQuality, GameLanguageManager::GetStringById(kQualityTexts[level]));
}

void QV_PauseGame::FadeBattleUI(const char* clip) {
    eng::GameObject* group = eng::GameObject::Find(kBattleUIGroupName);
    if (!group) return;
    if (auto* anim = group->GetComponent<eng::Animation>()) anim->Play(clip);
}

void QV_PauseGame::Toast(int textId) {
    if (QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::instance()) notice->ShowMsg(textId);
}

void QV_PauseGame::Exit() {
    // Lets only the first call through, so the battle is resumed once however often the button is
    // pressed.
    if (!canExit) return;
    canExit = false;
    closing_ = true;
    // Given up now, not on destruction, so that a request for the menu during the closing half
    // second gets a new one.
    if (_instance == this) _instance = nullptr;
    eng::Object::Destroy(gameObject(), kDestroyDelay);
    // The battle runs again at once, while the closing menu is still on screen.
    if (BattleManager::instance) BattleManager::instance->ResumeBattle();
}

// Records the level for this session and for the next start; applying it to the screen is left to
// OnClickGraphics.
void QV_PauseGame::ChangeQuality(int level) {
    GameSettings::QualitySettingNum = level;
    eng::PlayerPrefs::SetInt("Quality", level);
}

void QV_PauseGame::PressContinue() {
    Exit();
    QV_SoundUtils::PlayCloseMenu();
    // Brings back the HUD that Start faded out.
    FadeBattleUI("FadeIn025s");
}

void QV_PauseGame::PressHome() {
    Show(Home_Confirm, true);
    Play(Home_Confirm, "PopupItem_On");
    QV_SoundUtils::PlayClick();
}

void QV_PauseGame::PressCancelExit() {
    Play(Home_Confirm, "PopupItem_Off");
    // The dialog has to stay active while its closing clip plays, so it is switched off only after
    // 0.6 seconds.
    HideLater(gameObject(), ObjectOf(Home_Confirm.get()), 0.6f);
    QV_SoundUtils::PlayCloseMenu();
}

void QV_PauseGame::PressConfirmExit() {
    GameResourceStartManager::HideDontDestroy();
    if (SoundHandler::backgourdMusic) SoundHandler::backgourdMusic->set_clip(nullptr);
    // Without a map loader the scene does not change, but the steps below still end the run and
    // save the profile.
    if (MapManager::instance)
        MapManager::instance->TeleportFloor(MapManager::MenuUI);
    else
        eng::Log::Error("leaving the run: no map loader to go home with");
    QV_SoundUtils::PlayClick();
    // the stage the fight finishes on its way out must not write the run back
    MapManager::runLeft = true;
    // The resume save is deleted before the profile is written, so the write follows the deletion.
    MapManager::DelResumeSave();
    SaveDataManager::SaveUserProfile_Locally(true);
    QV_SoundUtils::PlayClick();
}

void QV_PauseGame::PressResetPlayerPosition() {
    // The same limit that Start uses to dim the button, since a dimmed button may still be
    // pressed.
    if (BattleManager::missionSessionId <= 1) return;
    Show(Reset_Confirm, true);
    Play(Reset_Confirm, "PopupItem_On");
    QV_SoundUtils::PlayClick();
}

void QV_PauseGame::PressCancelConfirmResetPlayerPosition() {
    Play(Reset_Confirm, "PopupItem_Off");
    HideLater(gameObject(), ObjectOf(Reset_Confirm.get()), 0.6f);
    QV_SoundUtils::PlayCloseMenu();
}

// Replays the stage in a fixed order: close the menu, put back coins, level, experience and
// skills, empty the room, then start the stage change.
void QV_PauseGame::pressConfirmResetPlayerPosition() {
    // the first stage has no stage before it to have begun from: the button is dimmed
    if (BattleManager::missionSessionId <= 1) return;
    BattleManager* hub = BattleManager::instance;
    if (!hub) {
        eng::Log::Error("replaying the stage: no battle hub");
        return;
    }
    // Switched off before Exit resumes the battle, because from there on the run's state is only
    // partly rolled back.
    hub->canSave = false;
    Exit();
    QV_SoundUtils::PlayCloseMenu();
    FadeBattleUI("FadeIn025s");

    BattleBase::setRewardGold(static_cast<float>(hub->saveStartCoin));
    if (QV_BattleExpMeter* meter = QV_BattleExpMeter::instance) meter->currentBattleLv = hub->saveStartLv;
    BattleBase::setCurrentBattleXP(hub->saveStartExp);
    // Skills are only ever added during a run, so the stage start's list is the front of the
    // current one: the skills taken since go with the level-ups that earned them. Their effects
    // on the hero stay (a skill has no undo).
    if (hub->saveStartSkills.size() < BattleSkillManager::listOfSkill.size()) {
        BattleSkillManager::listOfSkill = hub->saveStartSkills;
        BattleSkillManager::listOfSkillInt.clear();
        for (const BattleSkill& skill : hub->saveStartSkills)
            BattleSkillManager::listOfSkillInt.push_back(static_cast<int>(skill.mainSkillType));
    }

    // the stage starts over without the encounter character that stood in the cleared room
    if (BattleTouchCallout* callout = BattleTouchCallout::instance) eng::Object::Destroy(callout->gameObject());
    // Entries can be empty handles, so each is tested before its object is destroyed; the list is
    // then emptied so nothing keeps pointing at the old room.
    for (const auto& enemy : hub->enemys)
        if (enemy) eng::Object::Destroy(enemy->gameObject());
    hub->enemys.clear();
    // Only the list is emptied here; the objects in it are not destroyed.
    hub->protectedObjects.clear();
    for (const auto& item : hub->breakableItems)
        if (item) eng::Object::Destroy(item->gameObject());
    hub->breakableItems.clear();
    // Shots in flight and items on the ground belong to the abandoned attempt and would otherwise
    // carry over into the replay.
    ProjectileMover::ClearAllBullet();
    CollectItemHandler::ClearAllItem();

    MapManager::isResumeMission = true;
    // The stage number comes from the stored resume data; without any, the current number stands.
    if (const UserProfile* profile = SaveDataManager::GetProfile(); profile && profile->saveResume)
        BattleManager::missionSessionId = profile->saveResume->SessionId;
    // Has to be set before the teleport starts, as the stage change reads and clears it.
    isReset = true;
    if (QV_TeleportMaster::instance)
        QV_TeleportMaster::instance->StartTeleportStage();
    else
        eng::Log::Error("replaying the stage: no stage change to run it");
}

void QV_PauseGame::PressSound() { QV_SoundUtils::PlayClick(); }

// The store is written first, because both the buttons and InitPrefSetting come after it and the
// buttons are redrawn from the stored value.
void QV_PauseGame::SetSound(bool on) {
    QV_PlayerPref::SetSoundOn(on);
    RefreshSoundButtons();
    QV_SoundUtils::PlayClick();
    QV_SettingPage::InitPrefSetting();
    Toast(on ? 110040 : 110041);
}

void QV_PauseGame::SetMusic(bool on) {
    QV_PlayerPref::SetMusicOn(on);
    RefreshSoundButtons();
    QV_SoundUtils::PlayClick();
    QV_SettingPage::InitPrefSetting();
    Toast(on ? 110038 : 110039);
}

// Needs no InitPrefSetting as sound and music do: RefreshJoystickButtons already applies the
// setting.
void QV_PauseGame::SetJoystick(bool on) {
    QV_PlayerPref::SetJoystickOn(on);
    RefreshJoystickButtons();
    QV_SoundUtils::PlayClick();
    Toast(on ? 110036 : 110037);
}

void QV_PauseGame::OnClickDamgerText() {
    QV_PlayerPref::SetDamageTextOn(!QV_PlayerPref::GetDamageTextOn());
    RefreshSwitchMarks();
}

void QV_PauseGame::OnClickShakeCamera() {
    if (QV_PlayerPref::GetShakeCamOn()) {
        QV_PlayerPref::SetShakeCamOn(false);
    } else {
        QV_PlayerPref::SetShakeCamOn(true);
        // A short shake shows the player what was just turned on; turning it off stays still.
        AD_SuperSimple_ShakeCameraElastic::Shake(0.3f);
    }
    RefreshSwitchMarks();
}

void QV_PauseGame::OnClickFollowCamera() {
    const bool on = !QV_PlayerPref::GetFollowCamOn();
    QV_PlayerPref::SetFollowCamOn(on);
    RefreshFollowCamera(on);
}

// Follows the drag live but stores nothing, as does the angle slider below; OnDestroy writes both
// values.
void QV_PauseGame::OnChangeDistSlider(float value) {
    if (v3rdPersonCamera* camera = v3rdPersonCamera::instance()) camera->defaultDistance = value;
}

void QV_PauseGame::OnChangeRotSlider(float value) {
    if (v3rdPersonCamera* camera = v3rdPersonCamera::instance()) camera->mouseY = value;
}

void QV_PauseGame::OpenCamSetting() {
    // The page is activated before its clip is started, and the main page is hidden half a second
    // later so that its own closing clip can be seen.
    if (camSettingPage) camSettingPage->SetActive(true);
    Play(mainPageAnim, "PopupItem_TempOff");
    Play(camSettingAnim, "CameraSettingPage_On");
    HideLater(gameObject(), mainPage, 0.5f);
}

void QV_PauseGame::CloseCamSetting() {
    if (mainPage) mainPage->SetActive(true);
    Play(mainPageAnim, "PopupItem_TempOn");
    Play(camSettingAnim, "CameraSettingPage_Off_Fast");
    // A shorter wait than on opening, to go with the fast closing clip.
    HideLater(gameObject(), camSettingPage, 0.16f);
}

void QV_PauseGame::OnClickGraphics() {
    // A quality that cannot be applied now still counts: the start-up applies the stored one.
    const int level = NextQualityLevel(GameSettings::QualitySettingNum);
    try {
        GameSettings::QualitySettingNum = level;
        RefreshQualityText();
        // Stored before the resolution is touched, so a throw from checkResolution does not lose
        // the player's choice.
        ChangeQuality(level);
        QV_SoundUtils::PlayClick();
        if (SuperQuality_Resolution::instance)
            SuperQuality_Resolution::instance->checkResolution();
        else
            eng::Log::WarningF("quality {0} is stored; no resolution manager applies it now", level);
    } catch (const std::exception& e) {
        eng::Log::ErrorF("quality {0} could not be applied: {1}", level, e.what());
    }
}

void QV_PauseGame::OnClickLandscapeWarning() {
    // The warning is only for turning rotation on. When it is already on, the press goes straight
    // to PressCamera, which turns it off.
    if (QV_PlayerPref::GetScreenRotateOn()) {
        QV_SoundUtils::PlayClick();
        PressCamera();
        return;
    }
    QV_SoundUtils::PlayClickAndOpenMenu();
    if (landscapeWarn) landscapeWarn->SetActive(true);
    if (landscapeWarnAnimation) {
        // Stopped first so that the opening clip starts afresh if an earlier one is still running.
        landscapeWarnAnimation->Stop();
        landscapeWarnAnimation->Play("BuyEnergy_On");
    }
}

// Flips the stored rotation setting and turns the screen to match. The choice is stored even
// without a resolution manager, in which case only a warning is logged.
void QV_PauseGame::PressCamera() {
    SuperQuality_Resolution* resolution = SuperQuality_Resolution::instance;
    if (QV_PlayerPref::GetScreenRotateOn()) {
        QV_PlayerPref::SetScreenRotateOn(false);
        Toast(110054);
        if (resolution) resolution->Portrait();
    } else {
        QV_PlayerPref::SetScreenRotateOn(true);
        Toast(110053);
        if (resolution) resolution->Landscape();
    }
    if (!resolution) eng::Log::Warning("screen rotation is stored; no resolution manager turns the screen now");
    RefreshSwitchMarks();
    QV_SoundUtils::PlayClick();
}

void QV_PauseGame::OnCloseLandscapeWarning() {
    Play(landscapeWarnAnimation, "PopupItem_Off");
    QV_SoundUtils::PlayCloseMenu();
    HideLater(gameObject(), landscapeWarn, 0.18f);
}

void QV_PauseGame::PressEmptyEquipPos(int index) {
    QV_SoundUtils::PlayClick();
    // At most one panel should be open, so the others are switched off at once, without their
    // closing clip.
    for (const auto& panel : Desc_All)
        if (panel && panel->gameObject()->activeSelf()) panel->gameObject()->SetActive(false);
    // An index outside the list, or an empty entry, opens no panel; the cancel area below is shown
    // all the same.
    if (index >= 0 && index < static_cast<int>(Desc_All.size()) && Desc_All[index]) {
        eng::GameObject* panel = Desc_All[index]->gameObject();
        panel->SetActive(true);
        if (auto* anim = panel->GetComponent<eng::Animation>()) anim->Play("UpgradePanel_Desription_On");
    }
    Show(Desc_SuperCancel, true);
}

void QV_PauseGame::PressCancelDesc() {
    for (const auto& panel : Desc_All) {
        if (!panel || !panel->gameObject()->activeSelf()) continue;
        // Only the closing clip is started here; the panel's object stays active until
        // PressEmptyEquipPos switches it off before opening the next.
        if (auto* anim = panel->gameObject()->GetComponent<eng::Animation>()) anim->Play("UpgradePanel_Desription_Off");
    }
    Show(Desc_SuperCancel, false);
}

void QV_PauseGame::resetPlayerPosition() {
    DetectorHandler* hero = BattleManager::instance ? BattleManager::instance->player.get() : nullptr;
    BattleBase* mode = BattleBase::instance;
    // Needs the hero, the battle mode and its start point; if one is lacking the hero stays put.
    // Only the position changes, not the facing.
    if (!hero || !mode || !mode->playerStartPoint) return;
    hero->transform()->SetPosition(mode->playerStartPoint->position());
}
