/*
 * Builds the resume page and fills it from the profile's saved run. Start looks up the area's
 * picture and hides the mission panel, while ShowPage sets the captions and picks the normal, dark
 * or tower look. Both buttons pass through BeginClosing, which lets a single press through, and
 * end in CloseAfterPress, which plays the closing clip and destroys the page. Continuing hands
 * over to the start page; dropping deletes the snapshot and saves the profile.
 */
#include "screens/battle_ui/ResumeMissionManager.h"

#include <set>

#include "battle/effects/QV_SoundUtils.h"
#include "battle/session/MapManager.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/services/OneAdsManager.h"
#include "data/text/FontPro.h"
#include "data/text/GameLanguageManager.h"
#include "data/types/OffLineSaveResumeClass.h"
#include "platform/core/StaticReset.h"
#include "platform/render/ParticleSystem.h"
#include "screens/home/QV_MapLandscape.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/home/UILoginPage.h"
#include "screens/ui/QVBasicPage.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace {

// Drawn above the home screen's pages and below the message boxes.
constexpr int kSortingOrder = 30200;
// Tint of the picture frame while it has no sprite; Start changes it to white along with the
// sprite, as this colour would darken the picture.
constexpr eng::Color kEmptyFrame(0.05f, 0.08f, 0.12f, 1.0f);

// The backdrop pictures already reported missing, so that each is told once per program run.
std::set<std::string>& ReportedMissing() {
    // The set outlives the page, so opening the page again does not repeat a warning; the static
    // reset empties it for a new run.
    static std::set<std::string> reported;
    static const bool registered = eng::StaticReset::Add([] { reported.clear(); });
    (void)registered;
    return reported;
}

FontPro* Label(eng::Transform* parent, const char* name, eng::Vector2 offset, eng::Vector2 size, float fontSize,
               eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter) {
    return popup_layout::CentredLabel(parent, name, offset, size, fontSize, eng::Color::white(), alignment);
}

// A backdrop colour over the whole page with slow motes rising in front of it.
void Backdrop(eng::Transform* parent, const char* name, eng::Color color, eng::Color moteColor,
              eng::Handle<eng::GameObject>& backdrop, eng::Handle<eng::GameObject>& motes) {
    eng::RectTransform* rect = popup_layout::Stretch(name, parent);
    popup_layout::AddImage(rect, color)->SetRaycastTarget(false);
    // The emitter is a child of the backdrop, anchored to its bottom edge, so hiding the backdrop
    // hides the motes as well.
    eng::GameObject* emitter = popup_layout::Place("Particle", rect, {0.5f, 0.0f}, {0, 0}, {0, 0})->gameObject();
    auto* system = emitter->AddComponent<eng::ParticleSystem>();
    // At 6 motes a second living 6 seconds each, about 36 are alive at once, which stays under the
    // cap of 60. At speed 60 each one travels about 360 units before it fades out of the count.
    system->main.startLifetime = 6.0f;
    system->main.startSpeed = 60.0f;
    system->main.startSize = 6.0f;
    system->main.startColor = moteColor;
    system->main.maxParticles = 60;
    system->emission.rateOverTime = 6.0f;
    system->shape.shape = eng::ParticleShape::Cone;
    system->shape.radius = 600.0f;
    system->shape.angle = 10.0f;
    backdrop = rect->gameObject();
    motes = emitter;
}

}  // namespace

// The page fits the 1280 x 720 layout and, as every row stays within 640 units of width and
// 700 of height, a portrait window's 720 x 1280 one too.
void ResumeMissionManager::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, kSortingOrder);
        auto* page = root.AddComponent<ResumeMissionManager>();
        auto* anim = root.AddComponent<eng::Animation>();
        // The clip lasts kCloseSeconds, the same time CloseAfterPress waits before destroying the
        // page; change both together or the animation is cut short or leaves the page standing.
        anim->AddClip(eng::AnimationClipData::Make(kCloseClip, kCloseSeconds));
        page->animationhere = anim;
        eng::Transform* top = root.transform();

        // the page takes every press that misses its buttons, so the home screen below stays still
        popup_layout::AddImage(popup_layout::Stretch("Shade", top), eng::Color(0, 0, 0, 0.85f));
        Backdrop(top, "Bg", eng::Color(0.10f, 0.22f, 0.34f, 0.9f), eng::Color(0.8f, 0.9f, 1.0f, 0.5f), page->bg,
                 page->particle);
        Backdrop(top, "DarkBg", eng::Color(0.20f, 0.06f, 0.24f, 0.9f), eng::Color(0.9f, 0.3f, 1.0f, 0.5f),
                 page->darkBg, page->darkParticle);
        // The page starts in its normal look; ShowPage switches between the two backdrops once it
        // knows the run's mode.
        page->darkBg->SetActive(false);

        FontPro* title = Label(top, "Title", {0, 300}, {640, 60}, 34);
        title->SetText(GameLanguageManager::GetStringById(kTitleTextId));

        eng::RectTransform* frame = popup_layout::Place("Landscape", top, {0.5f, 0.5f}, {0, 120}, {533, 300});
        // an empty frame until the area's picture is found
        page->landscapeImage1 = popup_layout::AddImage(frame, kEmptyFrame);
        page->landscapeImage1->SetRaycastTarget(false);

        // The three captions share one place, so at most one of them may be active; ShowPage keeps
        // to that.
        page->areaTxt = Label(top, "AreaTxt", {0, -70}, {640, 60}, 36);
        page->darkAreaTxt = Label(top, "DarkAreaTxt", {0, -70}, {640, 60}, 36);
        page->darkAreaTxt->SetColor(eng::Color(0.85f, 0.5f, 1.0f, 1.0f));
        page->darkAreaTxt->gameObject()->SetActive(false);
        page->unlimitedTxt = Label(top, "UnlimitedTxt", {0, -70}, {640, 60}, 36);
        page->unlimitedTxt->SetText(GameLanguageManager::GetStringById(kTowerTextId));
        page->unlimitedTxt->gameObject()->SetActive(false);

        // Caption and number read as one line: the caption is right-aligned and ends at x = -70 +
        // 120 = 50, the number is left-aligned and starts at 140 - 70 = 70, which leaves a gap of
        // 20.
        FontPro* stage = Label(top, "StageCaption", {-70, -140}, {240, 56}, 30, eng::TextAnchor::MiddleRight);
        stage->SetText(GameLanguageManager::GetStringById(kStageTextId));
        page->floorTxt = Label(top, "FloorTxt", {140, -140}, {140, 56}, 30, eng::TextAnchor::MiddleLeft);

        // The listeners hold a handle and test it, so a press that comes after the page is gone
        // does nothing.
        eng::Handle<ResumeMissionManager> self = page;
        page->continueButton = popup_layout::AddButton(
            popup_layout::Place("ContinueButton", top, {0.5f, 0.5f}, {150, -270}, {260, 90}),
            eng::Color(0.2f, 0.6f, 0.2f, 1), GameLanguageManager::GetStringById(kContinueTextId));
        page->continueButton->onClick.AddListener([self] {
            if (self) self->ContinueMission();
        });
        page->dropButton = popup_layout::AddButton(
            popup_layout::Place("DropButton", top, {0.5f, 0.5f}, {-150, -270}, {260, 90}),
            eng::Color(0.6f, 0.25f, 0.2f, 1), GameLanguageManager::GetStringById(kDropTextId));
        page->dropButton->onClick.AddListener([self] {
            if (self) self->ClosePage();
        });
    });
}

ResumeMissionManager* ResumeMissionManager::instance() { return on_demand::Instance<ResumeMissionManager>(); }

void ResumeMissionManager::OnDestroy() { on_demand::Forget(this); }

// Does the work that needs no call from outside: the picture, the hidden mission panel and the
// opening sound. With no snapshot or no picture file the frame stays empty and the rest still
// happens.
void ResumeMissionManager::Start() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile && profile->saveResume && landscapeImage1) {
        const std::string path = QVBasicPage::LandscapePath(profile->saveResume->Area, profile->saveResume->isDarkMode);
        // The path has no extension; a .png or a .jpg file will do.
        if (eng::Resources::FindFile(path, {".png", ".jpg"})) {
            landscapeImage1->SetSprite(path);
            landscapeImage1->SetColor(eng::Color::white());
        } else if (ReportedMissing().insert(path).second) {
            // the page still offers the run; only its picture is missing
            eng::Log::WarningF("The resume page has no backdrop picture {0}", path);
        }
    }
    // ClosePage undoes this when the run is dropped.
    if (QV_MissionPanel::instance) QV_MissionPanel::instance->xx_HideUI_Only();
    QV_SoundUtils::PlayOpenMenu();
}

void ResumeMissionManager::ShowPage() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile && profile->saveResume) {
        const OffLineSaveResumeClass& snapshot = *profile->saveResume;
        if (floorTxt) floorTxt->SetText(std::to_string(snapshot.SessionId));
        const bool dark = snapshot.isDarkMode;
        // Dark mode wins over the tower: a dark snapshot whose mode is UnlimitedTower still gets
        // the dark caption and backdrop. A tower run that is not dark uses the normal backdrop.
        const bool tower = !dark && snapshot.CurrentGameMode == MultiPlayMode::UnlimitedTower;
        // The leading space parts the number from the caption, so area 3 adds " 3" to the text.
        const std::string area = " " + std::to_string(snapshot.Area);
        if (dark && darkAreaTxt) darkAreaTxt->SetText(GameLanguageManager::GetStringById(kDarkAreaTextId) + area);
        if (!dark && !tower && areaTxt) areaTxt->SetText(GameLanguageManager::GetStringById(kAreaTextId) + area);
        // Both states are set each time, not just the visible one, so calling ShowPage again with
        // another snapshot leaves nothing of the old look behind.
        if (darkAreaTxt) darkAreaTxt->gameObject()->SetActive(dark);
        if (areaTxt) areaTxt->gameObject()->SetActive(!dark && !tower);
        if (unlimitedTxt) unlimitedTxt->gameObject()->SetActive(tower);
        if (bg) bg->SetActive(!dark);
        if (particle) particle->SetActive(!dark);
        if (darkBg) darkBg->SetActive(dark);
        if (darkParticle) darkParticle->SetActive(dark);
        // Gives the home screen's landscape the run's area, so the two agree while the page is
        // open.
        if (QV_MapLandscape::instance) QV_MapLandscape::instance->currentArea = snapshot.Area;
    }
    OneAdsManager::ShowBanner();
}

// Returns true for the first press and false from then on. The flag is shared by both buttons, so
// pressing drop during the closing animation of continue has no effect; it is never cleared, as
// the page is destroyed afterwards.
bool ResumeMissionManager::BeginClosing() {
    if (closing_) return false;
    closing_ = true;
    if (continueButton) continueButton->SetInteractable(false);
    if (dropButton) dropButton->SetInteractable(false);
    return true;
}

// Call it only after BeginClosing has returned true. The page lives on for kCloseSeconds, with its
// buttons disabled, so that the clip can be seen.
void ResumeMissionManager::CloseAfterPress() {
    if (animationhere) animationhere->Play(kCloseClip);
    eng::Object::Destroy(gameObject(), kCloseSeconds);
}

// Without a start page the run can't go on, but the page closes all the same. The snapshot is not
// deleted here in either case.
void ResumeMissionManager::ContinueMission() {
    if (!BeginClosing()) return;
    if (UILoginPage::instance) {
        UILoginPage::instance->ResumeMission();
    } else {
        eng::Log::Error("The interrupted run cannot continue: no start page is open");
    }
    CloseAfterPress();
    QV_SoundUtils::PlayClick();
}

// Besides dropping the run, this takes back what opening the page did: the mission panel returns
// and the banner is hidden.
void ResumeMissionManager::ClosePage() {
    if (!BeginClosing()) return;
    if (QV_MissionPanel::instance) QV_MissionPanel::instance->xx_ShowUI_Only();
    // The deletion goes before the save, so that the profile is written with the run already gone.
    MapManager::DelResumeSave();
    SaveDataManager::SaveUserProfile_Locally(true);
    CloseAfterPress();
    QV_SoundUtils::PlayClickAndCloseMenu();
    OneAdsManager::HideBanner();
}
