// The settings page's template: the page with its switches, the quality and language rows, its
// buttons and links, and the boxes shown over it (language, promo code, landscape warning, the
// save and load choices and the two comparison dialogs).
#include <string>
#include <tuple>

#include "battle/effects/QV_SoundUtils.h"
#include "data/profile/Debug.h"
#include "data/text/GameLanguageManager.h"
#include "platform/anim/Animation.h"
#include "screens/home/QV_GetPromoCodePanel.h"
#include "screens/home/QV_SettingPage.h"
#include "screens/home/SettingRows.h"
#include "screens/ui/QV_PopBaseLayout.h"

namespace {

namespace pl = popup_layout;
using eng::Color;
using eng::TextAnchor;
using eng::Vector2;

const Color kPanel{0.12f, 0.17f, 0.26f, 1.0f};
const Color kRow{0.18f, 0.24f, 0.36f, 1.0f};
// Also the fill of the save, load, turn-on and confirm buttons, so a new value recolours all of
// those together.
const Color kOn{0.28f, 0.72f, 0.35f, 1.0f};
// The base colour of the switch buttons, under their on and off pictures.
const Color kOff{0.45f, 0.45f, 0.5f, 1.0f};
const Color kAction{0.30f, 0.55f, 0.90f, 1.0f};
// Used for the developer delete button as well as for closing and cancelling.
const Color kClose{0.70f, 0.20f, 0.20f, 1.0f};
const Color kGold{1.0f, 0.88f, 0.45f, 1.0f};
const Color kBox{0.09f, 0.12f, 0.2f, 0.98f};

// Texts of the page.
enum PageText : int {
    // These are ids in the language tables, so the numbers must match the entries there. The value
    // 0 cannot be used for a text: Label and Button take it to mean "no text".
    kMusic = 250004,
    kSound = 250005,
    kJoystick = 250006,
    kLandscape = 250007,
    kQuality = 250008,
    kLanguage = 250009,
    kCamera = 250010,
    kRestore = 250011,
    kPromo = 250012,
    kSave = 250013,
    kLoad = 250014,
    kVideo = 250015,
    kSupport = 250016,
    kCommunity = 250017,
    kAgreement = 250018,
    kTerms = 250019,
    kLandscapeAndroid = 250022,
    kLandscapeApple = 250023,
    kTurnOn = 250024,
    kCloseText = 250025,
    kSaveTo = 250026,
    kLoadFrom = 250027,
    kCancel = 250028,
    kLoadDesc = 250029,
    kOverwriteDesc = 250030,
    kThisDevice = 250031,
    kSavedCopy = 250032,
    kNoCopy = 250033,
    kLevel = 250034,
    kCoins = 250035,
    kGems = 250036,
    kSavedAt = 250037,
    kConfirm = 250038,
    kDelete = 250039,
    kTestLoad = 250040,
    kServer = 250043,
};

// Makes the page's widgets and stores those the page needs later in its fields. It does not own
// `page`, which must already exist when Build runs. The helpers place things by an offset from the
// parent's centre and return what they made, so that Build can keep a handle or add more to it.
struct Builder {
    QV_SettingPage* page;

    FontPro* Label(eng::Transform* parent, const char* name, Vector2 offset, Vector2 size, float fontSize, int textId,
                   Color color = Color::white(), TextAnchor anchor = TextAnchor::MiddleCenter) {
        FontPro* label = pl::CentredLabel(parent, name, offset, size, fontSize, color, anchor);
        // A label with an id gets its text now and joins textLabels, so a language change can
        // refresh it. With id 0 it starts empty and stays out of that list, which suits values
        // written by code: a refresh then has no table text to put over them.
        if (textId) {
            label->SetText(GameLanguageManager::GetStringById(textId));
            page->textLabels.emplace_back(label, textId);
        }
        return label;
    }

    eng::Button* Button(eng::Transform* parent, const char* name, Vector2 offset, Vector2 size, int textId, Color color,
                        std::function<void()> action) {
        eng::Button* button = pl::AddButton(pl::Place(name, parent, {0.5f, 0.5f}, offset, size), color);
        // With id 0 the button has no caption, and the caller adds its own label, as for the
        // quality and language values. Otherwise the caption spans the whole button.
        if (textId) Label(button->transform(), "Caption", {0, 0}, size, 24, textId);
        button->onClick.AddListener(std::move(action));
        return button;
    }

    // A switch row: its name, and a button whose on and off pictures show one at a time.
    void Switch(eng::Transform* parent, const char* name, float y, int textId, eng::Handle<eng::GameObject>& on,
                eng::Handle<eng::GameObject>& off, std::function<void()> action) {
        // Centred at -250 and 480 wide, the row covers -490 to -10, the left half of a panel that
        // reaches from -560 to 560.
        eng::RectTransform* row = pl::Place(name, parent, {0.5f, 0.5f}, {-250, y}, {480, 62});
        pl::AddImage(row, kRow);
        Label(row, "Name", {-90, 0}, {280, 56}, 26, textId, Color::white(), TextAnchor::MiddleLeft);
        eng::Button* button = pl::AddButton(pl::Place("Switch", row, {0.5f, 0.5f}, {160, 0}, {130, 50}), kOff);
        button->onClick.AddListener(std::move(action));
        // `on` and `off` are references to the page's own handles, which the page uses to show the
        // state. The label list goes along so that texts on the pictures can follow the language
        // too.
        setting_rows::OnOffPictures(button, {130, 50}, 22, on, off, &page->textLabels);
    }

    // A box over the page, hidden until opened, with its own clip player.
    eng::RectTransform* Box(eng::Transform* root, const char* name, Vector2 size, eng::Handle<eng::Animation>* clips) {
        // The dark cover is the box's outer object: it carries the clip player and is what gets
        // shown and hidden. The inner box is returned for adding content, so callers must store
        // `parent()` as the handle; storing the inner box would leave the cover inactive when it
        // is opened.
        eng::RectTransform* cover = pl::Stretch(name, root);
        pl::AddImage(cover, Color(0, 0, 0, 0.6f));
        eng::RectTransform* box = pl::Place("Box", cover, {0.5f, 0.5f}, {0, 0}, size);
        pl::AddImage(box, kBox);
        pl::KeepInside(box);
        // Null for the save and load choices, which open and close without clips.
        if (clips) {
            auto* animation = cover->gameObject()->AddComponent<eng::Animation>();
            animation->AddClip(eng::AnimationClipData::Make(QV_SettingPage::kOpenClip, 0.25f));
            animation->AddClip(eng::AnimationClipData::Make(QV_SettingPage::kBoxOffClip, QV_SettingPage::kBoxCloseSeconds));
            *clips = animation;
        }
        // Hides the cover and, with it, everything later added to the inner box. Opening needs
        // just this one object activated.
        cover->gameObject()->SetActive(false);
        return box;
    }

    // The comparison columns of a dialog: this device's on the left, the saved copy's on the right.
    void Columns(eng::Transform* box, QV_SettingPage::Column& local, QV_SettingPage::Column& remote,
                 eng::Handle<eng::GameObject>& have, eng::Handle<eng::GameObject>& none) {
        // The heights of the five rows, 45 apart, used by both columns so that matching values
        // line up across the dialog.
        const float rows[] = {60, 15, -30, -75, -120};
        // The area row has no name of its own, because FillColumn puts the word into the value.
        // Its value label is therefore centred and 290 wide. In the other rows the name covers
        // -155 to -5 and the value 0 to 140.
        const int names[] = {0, kLevel, kCoins, kGems, kSavedAt};
        Label(box, "LocalHead", {-170, 110}, {290, 44}, 26, kThisDevice, kGold);
        eng::RectTransform* localColumn = pl::Place("Local", box, {0.5f, 0.5f}, {-170, 0}, {300, 300});
        eng::RectTransform* remoteColumn = pl::Place("Cloud", box, {0.5f, 0.5f}, {170, 0}, {300, 300});
        // In the order of `rows` and `names`. The time is missing here, so `local.time` stays
        // null.
        FontPro** localLabels[] = {&local.area, &local.lv, &local.coin, &local.gem};
        for (int i = 0; i < 4; ++i) {
            if (names[i]) Label(localColumn, "Name", {-80, rows[i] - 0}, {150, 40}, 20, names[i], Color::white(), TextAnchor::MiddleLeft);
            *localLabels[i] = Label(localColumn, "Value", {names[i] ? 70.0f : 0.0f, rows[i]}, {names[i] ? 140.0f : 290.0f, 40}, 22, 0);
        }
        // Everything about the saved copy, its heading included, sits in this group and disappears
        // as one when there is no copy. This device's heading is placed on the box itself and
        // stays.
        eng::RectTransform* haveGroup = pl::Stretch("HaveCloud", remoteColumn);
        Label(haveGroup, "Head", {0, 110}, {290, 44}, 26, kSavedCopy, kGold);
        // The same order as `names`, with the time as a fifth entry. A value added to one array
        // needs its place in the others and in the loop bound.
        FontPro** remoteLabels[] = {&remote.area, &remote.lv, &remote.coin, &remote.gem, &remote.time};
        for (int i = 0; i < 5; ++i) {
            if (names[i]) Label(haveGroup, "Name", {-80, rows[i]}, {150, 40}, 20, names[i], Color::white(), TextAnchor::MiddleLeft);
            *remoteLabels[i] =
                Label(haveGroup, "Value", {names[i] ? 70.0f : 0.0f, rows[i]}, {names[i] ? 140.0f : 290.0f, 40}, i == 4 ? 16 : 22, 0);
        }
        // Fills the same column as the group above, so the two must never be visible together.
        // Each opening of a dialog sets both from one test.
        eng::RectTransform* noneGroup = pl::Stretch("NoCloud", remoteColumn);
        Label(noneGroup, "Text", {0, 0}, {290, 80}, 26, kNoCopy);
        have = haveGroup->gameObject();
        none = noneGroup->gameObject();
        none->SetActive(false);
    }

    // Builds from back to front: the backdrop, its shade, the panel with its two columns, then the
    // boxes. Clicks reach the page through lambdas that hold its pointer, and the handles stored
    // on the way are what the page's methods later show, hide or fill.
    void Build(eng::GameObject& root) {
        QV_SettingPage* p = page;
        eng::Transform* at = root.transform();
        eng::RectTransform* back = pl::Stretch("Back", at);
        p->landscapeImage1 = pl::AddImage(back, Color(0.55f, 0.6f, 0.7f, 1));
        pl::AddImage(pl::Stretch("Shade", at), Color(0, 0, 0, 0.55f));
        eng::RectTransform* panel = pl::Place("Panel", at, {0.5f, 0.5f}, {0, 0}, {1120, 660});
        pl::AddImage(panel, kPanel);
        pl::KeepInside(panel);
        Label(panel, "Title", {0, 290}, {600, 60}, 40, QV_SettingPage::kTitleText, kGold);
        // Id 0 keeps the button free of a table text. The "X" is added directly as a plain label,
        // so it is the same in every language and is not refreshed.
        eng::Button* exit = Button(panel, "Close", {510, 290}, {70, 60}, 0, kClose, [p] { p->OnClickExit(); });
        pl::CentredLabel(exit->transform(), "X", {0, 0}, {70, 60}, 32)->SetText("X");

        // the left column: the switches, the quality and the language
        Switch(panel, "Music", 200, kMusic, p->musicObjectOn, p->musicObjectOff, [p] { p->OnClickMusic(); });
        // The rows step down by 70 and are 62 high, which leaves gaps of 8. The quality and
        // language rows continue the series by hand at -80 and -150, so a new row means moving
        // those below it.
        Switch(panel, "Sound", 130, kSound, p->SFXObjectOn, p->SFXObjectOff, [p] { p->OnClickSFX(); });
        Switch(panel, "Joystick", 60, kJoystick, p->JoystickObjectOn, p->JoystickObjectOff, [p] { p->OnClickJoystick(); });
        // This switch is tied to the warning, not to OnClickScreenRotate. That one is reached from
        // the warning's own turn-on button.
        Switch(panel, "Landscape", -10, kLandscape, p->RotateObjectOn, p->RotateObjectOff,
               [p] { p->OnClickLandscapeWarning(); });
        eng::RectTransform* quality = pl::Place("Quality", panel, {0.5f, 0.5f}, {-250, -80}, {480, 62});
        pl::AddImage(quality, kRow);
        Label(quality, "Name", {-90, 0}, {280, 56}, 26, kQuality, Color::white(), TextAnchor::MiddleLeft);
        eng::Button* graphics = Button(quality, "Graphics", {130, 0}, {190, 50}, 0, kAction, [p] { p->OnClickGraphics(); });
        // The text depends on the current level rather than on one fixed id, so the label stays
        // out of textLabels and needs its own refresh after a language change.
        p->graphicsQuality = Label(graphics->transform(), "graphicsQuality", {0, 0}, {190, 50}, 22, 0);
        eng::RectTransform* lang = pl::Place("Language", panel, {0.5f, 0.5f}, {-250, -150}, {480, 62});
        pl::AddImage(lang, kRow);
        Label(lang, "Name", {-90, 0}, {280, 56}, 26, kLanguage, Color::white(), TextAnchor::MiddleLeft);
        eng::Button* pick = Button(lang, "Pick", {130, 0}, {190, 50}, 0, kAction, [p] { p->OnClickLanguage(); });
        // Holds a language's name, not a table text, and is therefore created without an id.
        p->language = Label(pick->transform(), "language", {0, 0}, {190, 50}, 22, 0);

        // the right column: pages, purchases, the cloud and the links
        Button(panel, "CameraSetting", {150, 200}, {240, 58}, kCamera, kAction, [p] { p->OnClickCameraSetting(); });
        // The handle is kept because whether the button is shown is decided by the page and not
        // here.
        p->RecstoreBtn = Button(panel, "Restore", {400, 200}, {240, 58}, kRestore, kAction, [p] { p->PressRestore(); })->gameObject();
        Button(panel, "CloudSave", {150, 125}, {240, 58}, kSave, kOn, [p] { p->OpenSaveChoice(); });
        Button(panel, "CloudLoad", {400, 125}, {240, 58}, kLoad, kOn, [p] { p->OpenLoadChoice(); });
        p->Code_Button = Button(panel, "PromoCode", {150, 50}, {240, 58}, kPromo, kAction, [p] { p->OnClickPromoCode(); })->gameObject();
        // One container for the three links, so the page can switch them together through
        // Community_box. Buttons 160 wide and 165 apart leave gaps of 5.
        eng::RectTransform* community = pl::Place("Community", panel, {0.5f, 0.5f}, {275, -40}, {500, 64});
        Button(community, "Video", {-165, 0}, {160, 56}, kVideo, kRow, [p] { p->OnClickYoutube(); });
        Button(community, "Support", {0, 0}, {160, 56}, kSupport, kRow, [p] { p->OnClickSupport(); });
        Button(community, "Discord", {165, 0}, {160, 56}, kCommunity, kRow, [p] { p->OnClickDiscord(); });
        p->Community_box = community->gameObject();
        p->UserAgreement =
            Button(panel, "UserAgreement", {150, -115}, {240, 52}, kAgreement, kRow, [p] { p->OnClickUserAgreement(); })->gameObject();
        Button(panel, "Terms", {400, -115}, {240, 52}, kTerms, kRow, [p] { p->OnClickTerms(); });
        p->version = Label(panel, "version", {275, -190}, {480, 40}, 22, 0, Color(0.8f, 0.85f, 0.9f, 1));
        eng::RectTransform* stamps = pl::Place("Stamps", panel, {0.5f, 0.5f}, {275, -240}, {480, 40});
        // Each tuple carries the address of a page field, and the loop body stores the new label
        // through it. Both stamps thus share one setup and differ in name, position and field.
        for (auto [name, x, field] : {std::tuple{"ver1", -120.0f, &p->ver1}, std::tuple{"ver2", 120.0f, &p->ver2}}) {
            auto* stamp = pl::Place(name, stamps, {0.5f, 0.5f}, {x, 0}, {230, 36})->gameObject()->AddComponent<FontUI>();
            stamp->SetFontSize(18);
            stamp->SetAlignment(TextAnchor::MiddleCenter);
            stamp->SetColor(Color(0.7f, 0.75f, 0.8f, 1));
            *field = stamp;
        }
        eng::RectTransform* dev = pl::Place("Developer", panel, {0.5f, 0.5f}, {-250, -250}, {480, 60});
        Button(dev, "PressDelFile", {-120, 0}, {220, 52}, kDelete, kClose, [p] { p->PressDelFile(); });
        Button(dev, "testOpenP", {120, 0}, {220, 52}, kTestLoad, kRow, [p] { p->testOpenP(); });
        p->developerButtons = dev->gameObject();
        // The buttons are built in every case, so the handle is always set; the debug setting
        // decides only whether they start visible.
        dev->gameObject()->SetActive(Debug::isDebugBuild);

        // the language box: one button per language, in language-id order
        eng::RectTransform* langBox = Box(at, "LanguageBox", {700, 520}, &p->animationhere2);
        p->languageBox = langBox->parent()->gameObject();
        Label(langBox, "Title", {0, 215}, {500, 56}, 34, kLanguage, kGold);
        // Three buttons to a row: id 7 lands in column 1 of row 2, at x = 0, y = -4, and the last
        // one, id 12, at x = -230, y = -148. The grid has room for 15. A sixth row would be at y =
        // -220, where its third button would run into the close button.
        for (int id = 0; id < QV_SettingPage::kLanguageCount; ++id) {
            const float x = -230.0f + (id % 3) * 230.0f;
            const float y = 140.0f - (id / 3) * 72.0f;
            // `id` is captured by value, because the click comes long after the loop variable is
            // gone.
            eng::Button* button = Button(langBox, ("Lang_" + std::to_string(id)).c_str(), {x, y}, {215, 60}, 0, kRow,
                                         [p, id] { p->PressLanguage(id); });
            // Added without a text id, so the names in the list do not change with the chosen
            // language.
            pl::CentredLabel(button->transform(), "Name", {0, 0}, {215, 60}, 24)
                ->SetText(QV_SettingPage::LanguageName(static_cast<LanguageType>(id)));
            // The index is the language id, so the page can find a language's button directly.
            p->Lang_Btn[id] = button->gameObject();
        }
        Button(langBox, "Close", {230, -215}, {200, 56}, kCloseText, kClose, [p] { p->OnClickExitLanguage(); });

        // the promo-code box
        eng::RectTransform* promo = Box(at, "PromoBox", {700, 380}, &p->animationhere4);
        p->promoBox = promo->parent()->gameObject();
        Label(promo, "Title", {0, 150}, {600, 56}, 34, kPromo, kGold);
        // The panel builds its content inside the rectangle given here and receives the page's
        // label list, so that its texts can be refreshed with the others.
        QV_GetPromoCodePanel::Build(*pl::Place("Panel", promo, {0.5f, 0.5f}, {0, 10}, {640, 220})->gameObject(),
                                    page->textLabels);
        Button(promo, "Close", {0, -145}, {200, 56}, kCloseText, kClose, [p] { p->OnClickExitPromoCode(); });

        // the landscape warning
        eng::RectTransform* warn = Box(at, "LandscapeWarn", {700, 360}, &p->landscapeWarnAnimation);
        p->landscapeWarn = warn->parent()->gameObject();
        // Both texts take up the same rectangle, so one of them has to be hidden before the box is
        // shown. The two handles exist for that choice.
        p->landscapeWarnTextAndroid = Label(warn, "TextAndroid", {0, 60}, {620, 160}, 26, kLandscapeAndroid)->gameObject();
        p->landscapeWarnTextApple = Label(warn, "TextApple", {0, 60}, {620, 160}, 26, kLandscapeApple)->gameObject();
        Button(warn, "TurnOn", {-130, -110}, {220, 60}, kTurnOn, kOn, [p] { p->OnClickScreenRotate(); });
        Button(warn, "Close", {130, -110}, {220, 60}, kCloseText, kClose, [p] { p->OnCloseLandscapeWarning(); });

        // the save and load choices
        eng::RectTransform* saveChoice = Box(at, "SaveChoice", {620, 340}, nullptr);
        p->Cloud_Ani6Save = saveChoice->parent()->gameObject();
        Label(saveChoice, "Title", {0, 125}, {560, 50}, 32, kSaveTo, kGold);
        // No text id: setOS writes the service's name here, as it does for the load choice and the
        // two dialogs.
        p->CloudDis_SaveRef = Label(saveChoice, "Service", {0, 75}, {560, 40}, 24, 0);
        // This button and the next share their place, caption and handler. setOS leaves one of
        // them visible, according to the platform.
        p->SaveGoogle = Button(saveChoice, "SaveGoogle", {-140, 0}, {240, 64}, kSave, kOn, [p] { p->OnClickCloudSave(); })->gameObject();
        p->SaveApple = Button(saveChoice, "SaveApple", {-140, 0}, {240, 64}, kSave, kOn, [p] { p->OnClickCloudSave(); })->gameObject();
        // Needs no handle, as the save server is offered on every platform.
        Button(saveChoice, "SaveServer", {140, 0}, {240, 64}, kServer, kAction, [p] { p->OnClickFacebookCloudSave(); });
        Button(saveChoice, "Cancel", {0, -115}, {220, 56}, kCancel, kClose, [p] { p->PressCancelSelectSave(); });
        eng::RectTransform* loadChoice = Box(at, "LoadChoice", {620, 340}, nullptr);
        p->Cloud_Ani6Load = loadChoice->parent()->gameObject();
        Label(loadChoice, "Title", {0, 125}, {560, 50}, 32, kLoadFrom, kGold);
        p->CloudDis_LoadRef = Label(loadChoice, "Service", {0, 75}, {560, 40}, 24, 0);
        p->LoadGoogle = Button(loadChoice, "LoadGoogle", {-140, 0}, {240, 64}, kLoad, kOn, [p] { p->OnClickCloudLoad(); })->gameObject();
        p->LoadApple = Button(loadChoice, "LoadApple", {-140, 0}, {240, 64}, kLoad, kOn, [p] { p->OnClickCloudLoad(); })->gameObject();
        Button(loadChoice, "LoadServer", {140, 0}, {240, 64}, kServer, kAction, [p] { p->OnClickFacebookCloudLoad(); });
        Button(loadChoice, "Cancel", {0, -115}, {220, 56}, kCancel, kClose, [p] { p->PressCancelSelectLoad(); });

        // the load confirmation
        eng::RectTransform* load = Box(at, "CloudLoad", {700, 560}, &p->Cloud_Ani);
        // The field names are easy to mix up: Cloud_Rect and Cloud_Ani belong to this load dialog,
        // CloudDis_Rect and CloudDis_Ani to the overwrite check, yet CloudDis_SaveRef and
        // CloudDis_LoadRef are labels in the choice boxes.
        p->Cloud_Rect = load->parent()->gameObject();
        p->CloudLoad_Ref = Label(load, "Ref", {0, 240}, {600, 50}, 32, 0, kGold);
        Label(load, "Desc", {0, 185}, {640, 60}, 20, kLoadDesc);
        // The columns go in as this device first, saved copy second. Both have the same type, so
        // the compiler would not notice a swap that puts each profile under the other's heading.
        Columns(load, p->CloudLoad_Local, p->CloudLoad_Cloud, p->CloudLoad_HaveCloud, p->CloudLoad_NoCloud);
        // Points from the saved copy on the right to this device on the left, the direction of a
        // load. OpenConfirmSave hides it when there is no copy.
        p->CloudLoad_Arrow = Label(load, "Arrow", {0, 110}, {80, 50}, 36, 0, kGold)->gameObject();
        p->CloudLoad_Arrow->GetComponent<FontPro>()->SetText("<<");
        // Kept in a handle because OpenConfirmSave hides it when there is nothing to load.
        p->Cloud_Btn = Button(load, "Confirm", {-130, -225}, {220, 60}, kConfirm, kOn, [p] { p->PressConfirmLoadSave(); })->gameObject();
        Button(load, "Cancel", {130, -225}, {220, 60}, kCancel, kClose, [p] { p->PressCancelLoadSave(); });

        // the overwrite check
        eng::RectTransform* save = Box(at, "CloudSave", {700, 560}, &p->CloudDis_Ani);
        p->CloudDis_Rect = save->parent()->gameObject();
        p->CloudSave_Ref = Label(save, "Ref", {0, 240}, {600, 50}, 32, 0, kGold);
        Label(save, "Desc", {0, 185}, {640, 60}, 20, kOverwriteDesc);
        // The same layout as the load dialog but with its own set of labels, so filling one dialog
        // leaves the other untouched.
        Columns(save, p->CloudSave_Local, p->CloudSave_Cloud, p->CloudSave_HaveCloud, p->CloudSave_NoCloud);
        // Not kept in a handle, since it stays available with or without a saved copy.
        Button(save, "Confirm", {-130, -225}, {220, 60}, kConfirm, kOn, [p] { p->PressConfirmOverWrite(); });
        Button(save, "Cancel", {130, -225}, {220, 60}, kCancel, kClose, [p] { p->PressCancelOverWrite(); });
    }
};

}  // namespace

void QV_SettingPage::RegisterTemplate() {
    // Makes a repeated call harmless: a template already registered under this path is kept.
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        pl::MakeCanvas(root, kFirstLayer);
        eng::Animation* clips = AddClipPlayer(root);
        // The length comes from the page's constant, so the clip and any code that waits for it
        // can share one value.
        clips->AddClip(eng::AnimationClipData::Make(kPageOffClip, kPageCloseSeconds));
        clips->AddClip(eng::AnimationClipData::Make(kTempOffClip, 0.25f));
        clips->AddClip(eng::AnimationClipData::Make(kTempOnClip, 0.25f));
        // Has to come before the Builder, which writes handles and labels straight into this
        // component's fields.
        auto* page = root.AddComponent<QV_SettingPage>();
        // One player serves both the base class's field and the page's own animationhere, so a
        // clip started through either runs on the same object.
        page->animations = clips;
        page->animationhere = clips;
        // the desktop has no store of its own, but the battle pass can still be restored
        page->_force = true;
        Builder{page}.Build(root);
    });
}
