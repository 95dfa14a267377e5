#include "screens/home/QV_SettingPage.h"

#include <gtest/gtest.h>

#include "battle/effects/SoundHandler.h"
#include "data/profile/Debug.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/ProfileJson.h"
#include "data/profile/QV_PlayerPref.h"
#include "data/services/OneAdsManager.h"
#include "data/services/QV_CloudSaveManager.h"
#include "data/services/RemoteProfileCopy.h"
#include "platform/core/PlayerPrefs.h"
#include "screens/shop/QV_PurchaseCenter.h"
#include "screens/ui/QV_MiddleJumpNotice.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"
#include "support/LayoutFit.h"
#include "screens/home/MissionPageWorld.h"

namespace {

using testing_support::MissionPageWorld;

bool Shown(const eng::Handle<eng::GameObject>& object) { return object && object->activeInHierarchy(); }

// The page opened from the missions page's settings door, on a home screen with its texts.
struct OpenPage {
    OpenPage() : home(true) {
        home.page->PressOption();
        page = on_demand::Live<QV_SettingPage>();
        home.tw().RunFrames(2);
    }
    MissionPageWorld home;
    QV_SettingPage* page = nullptr;
};

// The door opens the page over the home screen, the missions page's touch area hidden; the exit
// destroys it and gives the touch area back.
TEST(QVSettingPage, TheDoorOpensThePageAndTheExitGivesTheHomeScreenBack) {
    OpenPage open;
    ASSERT_TRUE(open.page);
    EXPECT_FALSE(open.home.page->ChangeSceneTouchScreen->gameObject()->activeSelf());
    EXPECT_EQ(open.page->version->text(), eng::Application::version());
    EXPECT_EQ(open.page->ver1->text(), "2023-10-27  583");
    EXPECT_FALSE(Shown(open.page->developerButtons)) << "developer buttons only with the debug setting";
    open.page->OnClickExit();
    open.home.tw().RunSeconds(0.5f);
    EXPECT_FALSE(QV_SettingPage::IsOpen());
    EXPECT_TRUE(open.home.page->ChangeSceneTouchScreen->gameObject()->activeSelf());
}

// Each switch flips its preference and shows exactly its matching picture; Setup reads them back.
TEST(QVSettingPage, EachSwitchStoresItsPreferenceAndShowsOnePicture) {
    struct Case {
        const char* name;
        void (QV_SettingPage::*press)();
        bool (*read)();
        eng::Handle<eng::GameObject> QV_SettingPage::*on;
        eng::Handle<eng::GameObject> QV_SettingPage::*off;
    };
    const Case cases[] = {
        {"music", &QV_SettingPage::OnClickMusic, &QV_PlayerPref::GetMusicOn, &QV_SettingPage::musicObjectOn,
         &QV_SettingPage::musicObjectOff},
        {"sound", &QV_SettingPage::OnClickSFX, &QV_PlayerPref::GetSoundOn, &QV_SettingPage::SFXObjectOn,
         &QV_SettingPage::SFXObjectOff},
        {"joystick", &QV_SettingPage::OnClickJoystick, &QV_PlayerPref::GetJoystickOn, &QV_SettingPage::JoystickObjectOn,
         &QV_SettingPage::JoystickObjectOff},
        {"landscape", &QV_SettingPage::OnClickScreenRotate, &QV_PlayerPref::GetScreenRotateOn,
         &QV_SettingPage::RotateObjectOn, &QV_SettingPage::RotateObjectOff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenPage open;
        QV_SettingPage& page = *open.page;
        const bool before = c.read();
        EXPECT_EQ(Shown(page.*c.on), before);
        EXPECT_NE(Shown(page.*c.off), before);
        (page.*c.press)();
        EXPECT_EQ(c.read(), !before);
        EXPECT_EQ(Shown(page.*c.on), !before);
        EXPECT_EQ(Shown(page.*c.off), before);
        page.Setup();
        EXPECT_EQ(Shown(page.*c.on), !before) << "Setup reads the stored preference";
    }
}

// Turning the music off through the page stops the music at once.
TEST(QVSettingPage, TheMusicSwitchMutesAndResumes) {
    OpenPage open;
    ASSERT_TRUE(SoundHandler::onMusic);
    open.page->OnClickMusic();
    EXPECT_FALSE(SoundHandler::onMusic);
    open.page->OnClickMusic();
    EXPECT_TRUE(SoundHandler::onMusic);
}

// The landscape button warns first while landscape is off; with it on, the same button turns it off.
TEST(QVSettingPage, LandscapeIsWarnedAboutBeforeItTurnsOn) {
    OpenPage open;
    QV_SettingPage& page = *open.page;
    page.OnClickLandscapeWarning();
    EXPECT_TRUE(Shown(page.landscapeWarn));
    EXPECT_FALSE(QV_PlayerPref::GetScreenRotateOn());
    page.OnClickScreenRotate();  // the box's own "turn on"
    EXPECT_TRUE(QV_PlayerPref::GetScreenRotateOn());
    open.home.tw().RunSeconds(0.3f);
    EXPECT_FALSE(Shown(page.landscapeWarn));
    page.OnClickLandscapeWarning();
    EXPECT_FALSE(QV_PlayerPref::GetScreenRotateOn());
    EXPECT_FALSE(Shown(page.landscapeWarn));
}

// The quality steps up by one and wraps from 4 to 0, storing each level in "Quality" at once.
TEST(QVSettingPage, TheQualityCyclesAndIsStoredAtEachPress) {
    OpenPage open;
    GameSettings::QualitySettingNum = 3;
    const std::pair<int, const char*> steps[] = {{4, "Very high"}, {0, "Very low"}, {1, "Low"}, {2, "Medium"}, {3, "High"}};
    for (const auto& [level, name] : steps) {
        SCOPED_TRACE(level);
        open.page->OnClickGraphics();
        EXPECT_EQ(QV_SettingPage::QualitySettingNum(), level);
        EXPECT_EQ(eng::PlayerPrefs::GetInt("Quality", -1), level);
        EXPECT_EQ(open.page->graphicsQuality->text(), name);
    }
    EXPECT_EQ(QV_SettingPage::QualityText(5), "") << "a level outside 0..4 has no name";
}

TEST(QVSettingPage, LanguageNamesFollowTheListAndFallBackToTheMemberName) {
    const std::pair<int, const char*> names[] = {{0, "English"}, {12, "Tiếng Việt"}, {99, "Persian"}, {8, "日本語"},
                                                  {5, "Français"}, {42, "42"}};
    for (const auto& [id, name] : names) EXPECT_EQ(QV_SettingPage::LanguageName(static_cast<LanguageType>(id)), name) << id;
}

// A language change relabels the page and the missions page behind it at once.
TEST(QVSettingPage, PickingALanguageRelabelsThePageAndTheMissionsPage) {
    OpenPage open;
    const std::string areaBefore = open.home.page->currentAreaId->text();
    open.page->PressLanguage(static_cast<int>(LanguageType::French));
    EXPECT_EQ(GameLanguageManager::CurrentLanguage, LanguageType::French);
    EXPECT_EQ(open.page->language->text(), "Français");
    EXPECT_EQ(open.home.page->currentAreaId->text(), "Zone 1");
    EXPECT_NE(open.home.page->currentAreaId->text(), areaBefore);
    EXPECT_EQ(open.page->graphicsQuality->text(), GameLanguageManager::GetStringById(QV_SettingPage::kQualityTexts[2]));
    bool relabelled = false;
    for (auto& [label, id] : open.page->textLabels)
        if (id == 250004) relabelled = label->text() == "Musique";
    EXPECT_TRUE(relabelled);
    open.page->PressLanguage(static_cast<int>(LanguageType::English));
    EXPECT_EQ(open.home.page->currentAreaId->text(), areaBefore);
}

// The regional edition offers two languages and no community links or promo code, and shows the
// agreement instead; elsewhere the reverse.
TEST(QVSettingPage, TheRegionalEditionHasItsOwnLayout) {
    for (const bool regional : {false, true}) {
        SCOPED_TRACE(regional);
        OpenPage open;
        GameSettings::isCHOS = regional;
        open.page->Setup();
        int languages = 0;
        for (const auto& button : open.page->Lang_Btn) languages += button && button->activeSelf();
        EXPECT_EQ(languages, regional ? 2 : 13);
        if (regional) {
            EXPECT_TRUE(open.page->Lang_Btn[1]->activeSelf() && open.page->Lang_Btn[2]->activeSelf());
        }
        EXPECT_EQ(open.page->Community_box->activeSelf(), !regional);
        EXPECT_EQ(open.page->Code_Button->activeSelf(), !regional);
        EXPECT_EQ(open.page->UserAgreement->activeSelf(), regional);
        EXPECT_EQ(open.page->RecstoreBtn->activeSelf(), !regional);
        GameSettings::isCHOS = false;
    }
}

// A restore grants only the waiting battle pass; a second press within half a second is ignored.
TEST(QVSettingPage, ADoubleRestoreShowsItsNoticeOnceAndGrantsOnlyTheBattlePass) {
    OpenPage open;
    QV_NiceRestore::canRestoreNow = true;
    QV_NiceRestore::AddWait(IAPProduct::BATTLE_PASS);
    ASSERT_FALSE(HalvoUtils::GetIsVip());
    open.page->PressRestore();
    open.page->PressRestore();
    QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::Find();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->TheMsg->text(), "Restoring purchases…");
    EXPECT_TRUE(notice->QueueWord.empty()) << "the second press queued nothing";
    EXPECT_TRUE(HalvoUtils::GetIsVip());
    EXPECT_FALSE(QV_NiceRestore::canRestoreNow);
    open.home.tw().RunSeconds(0.6f);
    EXPECT_FALSE(QV_SettingPage::isRestore);
    EXPECT_TRUE(QV_NiceRestore::WaitRestore.empty());
    open.page->PressRestore();
    EXPECT_TRUE(QV_SettingPage::isRestore) << "after half a second a press restores again";
}

// The developer buttons: only with the debug setting; deleting the profile keeps it aside first.
TEST(QVSettingPage, DeletingTheProfileKeepsItAside) {
    OpenPage open;
    open.page->PressDelFile();
    EXPECT_TRUE(remote_copy::BackupEntries().empty()) << "nothing happens without the debug setting";
    Debug::isDebugBuild = true;
    open.home.profile().userCoin = 777;
    open.page->PressDelFile();
    Debug::isDebugBuild = false;
    EXPECT_NE(SaveDataManager::GetProfile()->userCoin, 777);
    const std::vector<std::string> kept = remote_copy::BackupEntries();
    ASSERT_EQ(kept.size(), 1u);
    const auto entry = SaveDataManager::Store().LoadString(kept[0], SaveDataManager::storeSettings().profile.password);
    EXPECT_EQ(ProfileFromJsonText(entry.value).profile->userCoin, 777);
}

// ---- the cloud dialogs ----

std::shared_ptr<UserProfile> Copy(int stampId, int coins) {
    auto copy = std::make_shared<UserProfile>(*SaveDataManager::GetProfile());
    copy->userCoin = coins;
    copy->userGem = 12;
    copy->userLv = 9;
    // a checked profile holds both stamps at 0 until a copy is written
    copy->userCountDown[12002] = copy->userCountDown[12003] = 0;
    if (stampId) copy->userCountDown[stampId] = DateTime::FromDate(2025, 3, 1, 8, 5, 0).ticks;
    return copy;
}

// A remote copy counts only with the stamp of its own service; without one the load dialog has
// no confirm button and the overwrite dialog says there is no copy.
TEST(QVSettingPage, TheDialogsShowARemoteColumnOnlyForACopyOfTheirService) {
    struct Case {
        const char* name;
        int stamp;
        bool fromServer;
        bool have;
    };
    const Case cases[] = {
        {"cloud copy", 12002, false, true},   {"server copy", 12003, true, true},
        {"cloud stamp on the server", 12002, true, false}, {"server stamp in the cloud", 12003, false, false},
        {"no stamp", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenPage open;
        QV_SettingPage& page = *open.page;
        page.OpenConfirmSave(Copy(c.stamp, 5000), c.fromServer);
        EXPECT_TRUE(Shown(page.Cloud_Rect));
        EXPECT_EQ(Shown(page.Cloud_Btn), c.have);
        EXPECT_EQ(Shown(page.CloudLoad_HaveCloud), c.have);
        EXPECT_EQ(Shown(page.CloudLoad_NoCloud), !c.have);
        EXPECT_EQ(page.CloudLoad_Local.area->text(), "Area 1");
        EXPECT_EQ(page.CloudLoad_Cloud.coin->text(), c.have ? "5000" : "");
        if (c.have) {
            EXPECT_EQ(page.CloudLoad_Cloud.lv->text(), "9");
            EXPECT_EQ(page.CloudLoad_Cloud.time->text(), "2025-3-1 (UTC+0)8:5");
        }
        page.OpenCheckOverwrite(Copy(c.stamp, 5000), c.fromServer);
        EXPECT_TRUE(Shown(page.CloudDis_Rect));
        EXPECT_EQ(Shown(page.CloudSave_HaveCloud), c.have);
        EXPECT_EQ(Shown(page.CloudSave_NoCloud), !c.have);
        page.OpenConfirmSave(nullptr, c.fromServer);
        EXPECT_FALSE(Shown(page.Cloud_Btn)) << "no copy handed over shows as no copy";
    }
}

// The service labels name the platform's saved games, or the save server once chosen.
TEST(QVSettingPage, TheServiceLabelsNameTheChosenService) {
    OpenPage open;
    EXPECT_EQ(open.page->CloudDis_SaveRef->text(), "Local");
    EXPECT_TRUE(Shown(open.page->SaveGoogle) || open.page->SaveGoogle->activeSelf());
    EXPECT_FALSE(open.page->SaveApple->activeSelf());
    open.page->isFacebookSaveLoad = true;
    open.page->setOS();
    for (FontPro* label : {open.page->CloudDis_SaveRef, open.page->CloudDis_LoadRef, open.page->CloudLoad_Ref,
                           open.page->CloudSave_Ref})
        EXPECT_EQ(label->text(), "Facebook");
}

// Loading: the dialog closes at once; the profile is replaced only once the video was watched,
// and each load confirmed is counted for the day.
TEST(QVSettingPage, ALoadWaitsForTheVideoAndTheConfirmation) {
    struct Case {
        const char* name;
        eng::AdMode video;
        bool loaded;
    };
    const Case cases[] = {{"watched", eng::AdMode::Succeed, true},
                          {"failed", eng::AdMode::Fail, false},
                          {"none ready", eng::AdMode::NoneReady, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenPage open;
        QV_SettingPage& page = *open.page;
        // a saved game of 5000 coins in the platform's saved games
        UserProfile saved = *Copy(12002, 5000);
        QV_CloudSaveManager::Setup();
        QV_CloudSaveManager::Services()->SignIn({});
        const std::string text = ProfileToJsonText(saved);
        ASSERT_EQ(QV_CloudSaveManager::Services()->WriteSavedGame("Brivane_Save01", eng::AsBytes(text), "", {}),
                  eng::GameServiceStatus::Ok);
        open.home.profile().userCoin = 3;
        page.OpenLoadChoice();
        page.OnClickCloudLoad();
        open.home.tw().RunFrames(2);
        ASSERT_TRUE(Shown(page.Cloud_Btn));
        EXPECT_EQ(SaveDataManager::GetProfile()->userCoin, 3) << "opening the dialog replaces nothing";
        OneAdsManager::Ads().SetMode(c.video);
        page.PressConfirmLoadSave();
        EXPECT_EQ(SaveDataManager::GetProfile()->userCoin, c.loaded ? 5000 : 3);
        EXPECT_EQ(eng::PlayerPrefs::GetInt("CloudSave", -1), c.loaded ? 1 : 0);
        EXPECT_EQ(remote_copy::BackupEntries().size(), c.loaded ? 1u : 0u);
        open.home.tw().RunSeconds(0.3f);
        EXPECT_FALSE(Shown(page.Cloud_Rect)) << "the dialog closes whatever the video did";
    }
}

// The cover holds the whole frame, scaled into 1024 x 700 and centred between black bars, and is
// read only from inside the frame.
TEST(QVSettingPage, TheCoverFitsTheWholeFrameLetterboxed) {
    struct Case {
        int width, height;
        int left, top;  // where the picture starts in the cover
    };
    const Case cases[] = {{800, 600, 45, 0}, {1280, 720, 0, 62}, {1024, 700, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // a frame red on its top row, blue on its bottom row, green between
        std::vector<uint8_t> frame(static_cast<size_t>(c.width) * c.height * 4);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                uint8_t* p = &frame[(static_cast<size_t>(y) * c.width + x) * 4];
                p[0] = y == 0 ? 255 : 0;
                p[1] = y > 0 && y < c.height - 1 ? 255 : 0;
                p[2] = y == c.height - 1 ? 255 : 0;
                p[3] = 255;
            }
        const std::vector<uint8_t> cover = QV_SettingPage::FitCover(frame, c.width, c.height);
        ASSERT_EQ(cover.size(), static_cast<size_t>(1024) * 700 * 4);
        auto at = [&](int x, int y) { return &cover[(static_cast<size_t>(y) * 1024 + x) * 4]; };
        EXPECT_EQ(at(512, c.top)[0], 255) << "the frame's top row is the picture's top";
        EXPECT_EQ(at(512, 699 - c.top)[2], 255) << "the frame's bottom row is the picture's bottom";
        EXPECT_EQ(at(c.left, 350)[1], 255);
        EXPECT_EQ(at(1022 - c.left, 350)[1], 255);
        if (c.left > 0) {
            EXPECT_EQ(at(c.left - 1, 350)[1], 0) << "bars at the sides";
        }
        if (c.top > 0) {
            EXPECT_EQ(at(512, c.top - 1)[0] + at(512, c.top - 1)[1] + at(512, c.top - 1)[2], 0) << "bars above";
        }
    }
    const std::vector<uint8_t> none = QV_SettingPage::FitCover({}, 0, 0);
    EXPECT_EQ(none.size(), static_cast<size_t>(1024) * 700 * 4) << "no frame gives a black cover";
}

// The page's labels fit the window, landscape and upright.
TEST(QVSettingPage, ThePageFitsEveryWindow) {
    testing_support::InEachFitWindow([](testing_support::TestWorld& tw, eng::Vector2 window) {
        GameLanguageManager::InitText();
        eng::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
        SaveDataManager::CreateNewProfile();
        QV_SettingPage::instance()->Setup();
        tw.RunFrames(2);
        eng::GameObject* page = QV_SettingPage::instance()->gameObject();
        EXPECT_GE(testing_support::ExpectLabelsReadableInside(*page, window), 20);
        for (eng::Button* button : page->GetComponentsInChildren<eng::Button>(false)) {
            SCOPED_TRACE(button->gameObject()->name());
            testing_support::ExpectInsideWindow(*static_cast<eng::RectTransform*>(button->transform()), window);
        }
    });
}

}  // namespace
