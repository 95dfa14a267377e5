/*
 * Drives the profile manager against real files in the test world's data directory: saves at once
 * or a second after the last request, loads after a restart, and what happens when a save cannot
 * be read. The fixture counts the store's writes through a hook, can make them fail, and plays the
 * next start of the game on the same files. Two tables spoil the save on disk, one with no earlier
 * save to fall back on and one after two good saves. Timing tests run a counted number of frames,
 * since a delayed save is written only while frames run.
 */
#include "data/profile/SaveDataManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "data/profile/PlayerNotices.h"
#include "data/profile/ProfileJson.h"
#include "data/profile/QV_CountItem.h"
#include "data/profile/QV_TimeUtils.h"
#include "data/profile/RecordValues.h"
#include "data/settings/GameSettings.h"
#include "support/ProfileSamples.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// A missing file gives an empty string. Tests that compare file contents therefore first check
// that the text is not empty, as two missing files would be equal.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Goes past the store, so the write hook is not called and the store makes no copy of the save
// before. The stream closes on return, so the bytes are on disk for the next read.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class SaveDataManagerTest : public ::testing::Test {
protected:
    SaveDataManagerTest() { Prepare(); }

    // What a start of the game sets up: the store (fast key derivation for tests) and the manager.
    void Prepare() {
        eng::StoreSettings settings;
        settings.store.pbkdf2Iterations = 1000;
        SaveDataManager::SetStoreSettings(settings);
        managerObject_ = eng::GameObject::Create("SaveDataManager");
        managerObject_->AddComponent<SaveDataManager>();
        // Only one stage is counted, so that a save adds 1 however many stages it passes.
        // Returning false makes the store give the write up.
        SaveDataManager::Store().SetWriteHook([this](eng::WriteStage stage) {
            if (stage == eng::WriteStage::TempWritten) ++writes_;
            return !failWrites_;
        });
    }

    // Store settings, manager and hook are set up again for the new start. The counters of the
    // fixture are not cleared, so writes_ goes on from its old value.
    void Restart() {
        tw_.Restart();
        Prepare();
    }

    // Read from the settings in force, so the tests hold no copy of the password and follow an
    // override.
    static const std::string& Password() { return SaveDataManager::storeSettings().profile.password; }
    fs::path SaveFile() const { return tw_.dataDir() / "savedGames"; }
    // The dot after savedGames matters: files kept from the previous save begin with
    // savedGames-previous.bad- and are not counted here.
    std::vector<fs::path> KeptFiles() const {
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(tw_.dataDir())) {
            if (entry.path().filename().string().starts_with("savedGames.bad-")) kept.push_back(entry.path());
        }
        return kept;
    }
    // Counts lines instead of just searching for one, so that a test can require a message exactly
    // once.
    int ErrorLines(std::string_view text) {
        int count = 0;
        for (const auto& record : tw_.log().Records()) {
            if (record.level == eng::LogLevel::Error && record.message.find(text) != std::string::npos) ++count;
        }
        return count;
    }
    void ExpectPasswordNeverLogged() {
        for (const auto& record : tw_.log().Records()) {
            EXPECT_EQ(record.message.find(Password()), std::string::npos) << record.message;
        }
    }
    static testing_support::TestWorldOptions WorldOptions() {
        testing_support::TestWorldOptions options;
        // Fifty frames make one second, the delay of a delayed save.
        options.frameTime = 0.02f;
        return options;
    }
    // Returns a new copy at each call, so a test may change its profile freely. Its level is 37,
    // which later tests use to recognise it.
    static std::shared_ptr<UserProfile> Populated() {
        return std::make_shared<UserProfile>(testing_support::FullyPopulatedProfile());
    }

    // the store's write hook and the manager's last save write to these during the world's teardown
    int writes_ = 0;
    bool failWrites_ = false;
    // Declared after the two fields above it because members are destroyed in reverse order: the
    // world goes first, while they still exist.
    testing_support::TestWorld tw_{WorldOptions()};
    eng::GameObject* managerObject_ = nullptr;
};

}  // namespace

// The time is read before the profile is created, and no frame runs in between, so times in the
// profile can be compared exactly.
TEST_F(SaveDataManagerTest, NewProfileHoldsTheNewPlayersValues) {
    const int64_t now = tw_.clock().UtcNowTicks();
    std::shared_ptr<UserProfile> profile = SaveDataManager::CreateNewProfile();
    ASSERT_EQ(SaveDataManager::GetProfile(), profile.get());
    EXPECT_EQ(ProfileView::Current(), profile.get());
    EXPECT_EQ(profile->userLv, 1);
    EXPECT_EQ(profile->userExp, 0);
    EXPECT_EQ(profile->userCoin, 0);
    EXPECT_EQ(profile->userGem, 0);
    EXPECT_EQ(profile->playerEnergy, 20);
    EXPECT_EQ(profile->playerEnergyMax, 20);
    EXPECT_EQ(profile->userIntroStep, -11);
    EXPECT_EQ(profile->userCountDown, (std::map<int, int64_t>{{1, -1}}));
    // A new account is dated ten days back, not to the moment of creation.
    EXPECT_EQ(profile->userCreateAccountTime, now - 10 * kTicksPerDay);
    EXPECT_EQ(profile->userSettingMap, (std::map<int, int>{{7700, 7701}, {7701, 1}}));
    EXPECT_EQ(profile->userMissionData, (std::map<int, int>{{1, 0}}));
    EXPECT_EQ(profile->stageReward, (std::map<int, int>{{1, 0}}));
    EXPECT_TRUE(profile->isNewUser);
    ASSERT_EQ(profile->userWarriorMap.size(), 1u);
    const UserWarrior& hero = profile->userWarriorMap.at(1);
    EXPECT_EQ(hero.warriorCurrentHp, hero.warriorMaxHp);
    EXPECT_EQ(hero.warriorMaxHp, 600.0f);
    EXPECT_EQ(hero.warriorMaxItemSlot, 50);
    EXPECT_EQ(hero.warriorWeaponSlot, (std::map<int, int>{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(hero.warriorEquipSlot, (std::map<EquipmentType, int>{{EquipmentType::CombatItem, 1}}));
    // Creating a profile only schedules its save; nothing is written until frames have run for a
    // second.
    EXPECT_TRUE(SaveDataManager::HasPendingSave());
    EXPECT_EQ(writes_, 0);
}

// Each request restarts the delay. The last one is followed by 2 + 47 frames, or 0.98 s, without a
// write, and by 52 frames, or 1.04 s, with one. Counted from the first request, the second would
// already have ended during the 47 frames.
TEST_F(SaveDataManagerTest, ABurstOfDelayedSavesWritesOnceASecondAfterTheLast) {
    SaveDataManager::UpdateUserProfile(std::make_shared<UserProfile>());
    for (int i = 0; i < 10; ++i) {
        SaveDataManager::SaveUserProfile_Locally(true);
        tw_.RunFrames(2);  // ten requests within 0.4 s
    }
    tw_.RunFrames(47);  // 0.98 s after the last request
    EXPECT_EQ(writes_, 0);
    tw_.RunFrames(3);
    EXPECT_EQ(writes_, 1);
    EXPECT_FALSE(SaveDataManager::HasPendingSave());
    // Three more seconds show that the nine earlier requests left nothing waiting.
    tw_.RunSeconds(3);
    EXPECT_EQ(writes_, 1);
}

// An immediate save does not cancel the waiting one, so the delayed write still comes a second
// later.
TEST_F(SaveDataManagerTest, ADelayedSaveFollowedByAnImmediateOneWritesTwice) {
    SaveDataManager::UpdateUserProfile(std::make_shared<UserProfile>());
    SaveDataManager::SaveUserProfile_Locally(true);
    SaveDataManager::SaveUserProfile_Locally(false);
    EXPECT_EQ(writes_, 1);
    tw_.RunSeconds(1.1f);
    EXPECT_EQ(writes_, 2);
}

TEST_F(SaveDataManagerTest, AFailedWriteLeavesTheProfileAndTheFileAsTheyWere) {
    SaveDataManager::UpdateUserProfile(Populated());
    SaveDataManager::SaveUserProfile_Locally(false);
    const std::string fileBefore = ReadFile(SaveFile());
    ASSERT_FALSE(fileBefore.empty());

    // Makes memory differ from the file, so that an unchanged file proves that the failed save
    // wrote nothing into it.
    SaveDataManager::GetProfile()->userCoin = 50;
    const UserProfile memoryBefore = *SaveDataManager::GetProfile();
    // Moves the clock so that the new save stamp differs from the one of the first save.
    tw_.clock().AdvanceSeconds(30);
    failWrites_ = true;
    SaveDataManager::SaveUserProfile_Locally(false);

    EXPECT_EQ(ReadFile(SaveFile()), fileBefore);
    EXPECT_EQ(ErrorLines("Saving the profile failed"), 1);
    UserProfile expected = memoryBefore;
    // The stamp is set before the write and is not taken back when the write fails, so it is the
    // one difference to expect.
    expected.userCountDown[static_cast<int>(QV_CountItem::Save_SaveTime)] = tw_.clock().UtcNowTicks();
    EXPECT_TRUE(SameValue(*SaveDataManager::GetProfile(), expected)) << "only the save stamp moved";

    // a later save tries again
    failWrites_ = false;
    SaveDataManager::SaveUserProfile_Locally(false);
    // A load from disk is the proof here, since memory already held 50 before the second try.
    std::shared_ptr<UserProfile> loaded = SaveDataManager::LoadUserProfile_Locally_Password(Password());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->userCoin, 50);
}

TEST_F(SaveDataManagerTest, ASavedProfileLoadsBackAfterARestart) {
    SaveDataManager::UpdateUserProfile(Populated());
    SaveDataManager::SaveUserProfile_Locally(false);
    // Copied after the save, so that the copy holds the save stamp and can be compared as a whole
    // with the loaded profile.
    const UserProfile saved = *SaveDataManager::GetProfile();
    EXPECT_EQ(saved.userCountDown.at(static_cast<int>(QV_CountItem::Save_SaveTime)), tw_.clock().UtcNowTicks());

    Restart();
    // Nothing is in memory after the restart, so the profile compared below can only come from the
    // file.
    EXPECT_EQ(SaveDataManager::GetProfile(), nullptr);
    SaveDataManager::LoadUserProfile_Locally();
    ASSERT_NE(SaveDataManager::GetProfile(), nullptr);
    EXPECT_TRUE(SameValue(*SaveDataManager::GetProfile(), saved));
    EXPECT_EQ(tw_.log().Count(eng::LogLevel::Warning), 0);
    ExpectPasswordNeverLogged();
}

// A first start has no file, and that is normal: it must not log a warning or set a file aside.
TEST_F(SaveDataManagerTest, AMissingSaveGivesNoProfileWithoutAMessage) {
    SaveDataManager::LoadUserProfile_Locally();
    EXPECT_EQ(SaveDataManager::GetProfile(), nullptr);
    EXPECT_EQ(tw_.log().Count(eng::LogLevel::Warning), 0);
    EXPECT_TRUE(KeptFiles().empty());
}

struct UnreadableSave {
    const char* name;
    // puts a save on disk that cannot be read
    std::function<void(const fs::path& file, const std::string& password)> plant;
};

void PrintTo(const UnreadableSave& save, std::ostream* out) { *out << save.name; }

// The base fixture already derives from Test, so the parameter comes in through the interface
// class; TestWithParam would bring in a second Test base.
class UnreadableSaveTest : public SaveDataManagerTest, public ::testing::WithParamInterface<UnreadableSave> {};

TEST_P(UnreadableSaveTest, IsKeptAsideAndANewProfileStarts) {
    GetParam().plant(SaveFile(), Password());
    // Planting may save through the store, which the hook counts, so the counter starts again at
    // 0.
    writes_ = 0;
    const std::string original = ReadFile(SaveFile());
    // Guards the comparison further down: if planting had written nothing, an empty kept file
    // would pass as a true copy.
    ASSERT_FALSE(original.empty());

    SaveDataManager::LoadUserProfile_Locally();
    EXPECT_EQ(SaveDataManager::GetProfile(), nullptr);
    EXPECT_EQ(ErrorLines("The saved profile cannot be read"), 1);

    // what the start-up chain does next: a new player's profile, saved a second later
    SaveDataManager::CreateNewProfile();
    tw_.RunSeconds(1.1f);
    // The single write is the new player's save, and it must not touch the file that was set aside
    // before it.
    EXPECT_EQ(writes_, 1);

    std::vector<fs::path> kept = KeptFiles();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadFile(kept[0]), original) << "the old save is recoverable";
    std::shared_ptr<UserProfile> current = SaveDataManager::LoadUserProfile_Locally_Password(Password());
    ASSERT_TRUE(current);
    EXPECT_TRUE(current->isNewUser);
    EXPECT_EQ(current->userLv, 1);
    ExpectPasswordNeverLogged();
}

INSTANTIATE_TEST_SUITE_P(
    SaveDataManager, UnreadableSaveTest,
    ::testing::Values(
        UnreadableSave{"WrittenUnderAnotherPassword",
                       [](const fs::path&, const std::string&) {
                           // The store takes a password for each save, so this entry is whole but
                           // cannot be opened with the profile's password.
                           SaveDataManager::Store().SaveString("savedGames", "{\"userLv\":30}", "another password");
                       }},
        UnreadableSave{"DamagedFile",
                       [](const fs::path& file, const std::string& password) {
                           SaveDataManager::Store().SaveString("savedGames", "{\"userLv\":30}", password);
                           std::string bytes = ReadFile(file);
                           // XOR with a value other than zero always changes the byte, so the file
                           // is damaged whatever it held there.
                           bytes[bytes.size() / 2] ^= 0x5A;
                           WriteFile(file, bytes);
                       }},
        UnreadableSave{"TruncatedFile",
                       [](const fs::path& file, const std::string& password) {
                           SaveDataManager::Store().SaveString("savedGames", "{\"userLv\":30}", password);
                           std::string bytes = ReadFile(file);
                           // The length is unsigned, so the file must hold at least 40 bytes for
                           // this to cut off its end.
                           WriteFile(file, bytes.substr(0, bytes.size() - 40));
                       }},
        UnreadableSave{"TextThatIsNoJson",
                       [](const fs::path&, const std::string& password) {
                           // Sealed under the right password, so the store opens it; the text
                           // breaks off after the comma and fails in the parser.
                           SaveDataManager::Store().SaveString("savedGames", "{\"userLv\":30,", password);
                       }},
        UnreadableSave{"JsonThatIsNoObject",
                       [](const fs::path&, const std::string& password) {
                           SaveDataManager::Store().SaveString("savedGames", "[1,2,3]", password);
                       }},
        UnreadableSave{"JsonThatDoesNotFitTheProfile",
                       [](const fs::path&, const std::string& password) {
                           // This text parses, so the refusal comes at the last step, when the
                           // JSON is turned into a profile.
                           SaveDataManager::Store().SaveString(
                               "savedGames", R"({"userLv":30,"userCountDown":{"12001":"yesterday"}})", password);
                       }},
        UnreadableSave{"JsonNestedTooDeeply",
                       [](const fs::path&, const std::string& password) {
                           // The brackets balance, so the text is well formed; its arrays nest 200
                           // deep.
                           SaveDataManager::Store().SaveString(
                               "savedGames", "{\"x\":" + std::string(200, '[') + std::string(200, ']') + "}",
                               password);
                       }}),
    [](const ::testing::TestParamInfo<UnreadableSave>& info) { return std::string(info.param.name); });

TEST_F(SaveDataManagerTest, DeletingShowsTheNewProfileAtOnceAndSavesItASecondLater) {
    SaveDataManager::UpdateUserProfile(Populated());
    SaveDataManager::SaveUserProfile_Locally(false);
    SaveDataManager::DelProfile();
    EXPECT_EQ(SaveDataManager::GetProfile()->userLv, 1);
    // This load returns what is on disk and leaves the current profile in place: the save a second
    // later still writes level 1.
    EXPECT_EQ(SaveDataManager::LoadUserProfile_Locally_Password(Password())->userLv, 37) << "not yet replaced";
    tw_.RunSeconds(1.1f);
    EXPECT_EQ(SaveDataManager::LoadUserProfile_Locally_Password(Password())->userLv, 1);
}

// Two kinds of standstill are told apart. A time scale of 0 stops game time but not the delay,
// while pausing the tweens does stop it, so three seconds pass without a write and the save comes
// only after they are resumed.
TEST_F(SaveDataManagerTest, PausedTweensHoldTheSaveBackButAFrozenGameStillSaves) {
    SaveDataManager::UpdateUserProfile(std::make_shared<UserProfile>());
    eng::Time::SetTimeScale(0.0f);
    SaveDataManager::SaveUserProfile_Locally(true);
    tw_.RunSeconds(1.1f);
    EXPECT_EQ(writes_, 1) << "saves run on real time";

    SaveDataManager::SaveUserProfile_Locally(true);
    eng::Tween::PauseAll();
    tw_.RunSeconds(3);
    EXPECT_EQ(writes_, 1);
    eng::Tween::ResumeAll();
    tw_.RunSeconds(1.1f);
    EXPECT_EQ(writes_, 2);
}

// No frame runs between the cancel and the first check, so the write happens inside the cancel
// call itself. Without it, a general cancel would silently lose the player's last changes.
TEST_F(SaveDataManagerTest, ADelayedSaveCancelledByOtherCodeIsWrittenAtOnce) {
    SaveDataManager::UpdateUserProfile(std::make_shared<UserProfile>());
    SaveDataManager::SaveUserProfile_Locally(true);
    eng::Tween::CancelAll();
    EXPECT_EQ(writes_, 1);
    EXPECT_FALSE(SaveDataManager::HasPendingSave());
    EXPECT_TRUE(tw_.log().Contains("cancelled by other code", eng::LogLevel::Warning));
    // Runs past the original delay to show that the cancelled save is not written a second time.
    tw_.RunSeconds(2);
    EXPECT_EQ(writes_, 1);
}

// One frame is 0.02 s, far less than the delay, so the write comes from the destruction and not
// from the timer.
TEST_F(SaveDataManagerTest, DestroyingTheManagerWritesThePendingSave) {
    SaveDataManager::UpdateUserProfile(std::make_shared<UserProfile>());
    SaveDataManager::SaveUserProfile_Locally(true);
    eng::Object::Destroy(managerObject_);
    tw_.RunFrames(1);
    EXPECT_EQ(writes_, 1);
    EXPECT_EQ(SaveDataManager::GetInstance(), nullptr);
    EXPECT_EQ(SaveDataManager::GetProfile(), nullptr);
}

// The error is logged and no file appears, so a start without a profile cannot overwrite a save
// with an empty one.
TEST_F(SaveDataManagerTest, SavingWithoutAProfileFailsWithAnError) {
    SaveDataManager::SaveUserProfile_Locally(false);
    EXPECT_EQ(ErrorLines("there is no profile to save"), 1);
    EXPECT_EQ(writes_, 0);
    EXPECT_FALSE(fs::exists(SaveFile()));
}

TEST_F(SaveDataManagerTest, OverriddenEntryNameAndPasswordAreUsed) {
    eng::StoreSettings settings = SaveDataManager::storeSettings();
    settings.profile = {"profileEntry", "An0therPassw0rdOfSixtyLettersAndDigitsAbcdefghijklmnopqrstuv"};
    // Set before the first save, since the entry name and the password are taken from the
    // settings. SaveFile() still gives the default name, which must stay absent.
    SaveDataManager::SetStoreSettings(settings);
    SaveDataManager::UpdateUserProfile(Populated());
    SaveDataManager::SaveUserProfile_Locally(false);
    EXPECT_TRUE(fs::exists(tw_.dataDir() / "profileEntry"));
    EXPECT_FALSE(fs::exists(SaveFile()));
    EXPECT_EQ(SaveDataManager::LoadUserProfile_Locally_Password(settings.profile.password)->userLv, 37);
    // The path is that of the directory, with a slash at its end, and does not hold the entry
    // name.
    EXPECT_EQ(SaveDataManager::SaveFilePath(), tw_.dataDir().string() + "/");
}

namespace {
// Stands in for the sound side: counts the times the preferences are put into effect.
struct CountingApplier final : SettingsApplier {
    int calls = 0;
    void InitPrefSetting() override { ++calls; }
};
}  // namespace

TEST_F(SaveDataManagerTest, StartPutsTheSavedPreferencesIntoEffectOnce) {
    CountingApplier applier;
    // Given after the manager was created but before the first frame, so the manager must look for
    // it when it starts and not when it is built.
    tw_.world().Provide<SettingsApplier>(applier);
    tw_.RunFrames(3);
    EXPECT_EQ(applier.calls, 1);
    // The applier is a local and is destroyed before the world, which must not keep a reference to
    // it.
    tw_.world().Withdraw<SettingsApplier>(applier);
}

TEST_F(SaveDataManagerTest, StartWithoutASettingsApplierSaysSoOnce) {
    // The world comes with an applier of its own; it has to be taken away first, or the missing
    // case could not be reached.
    SettingsApplier* given = tw_.world().Service<SettingsApplier>();
    ASSERT_NE(given, nullptr) << "the test world gives the screens' applier";
    tw_.world().Withdraw<SettingsApplier>(*given);
    tw_.RunFrames(2);
    EXPECT_EQ(SettingsApplier::Current(), nullptr);
    int lines = 0;
    for (const eng::LogRecord& record : tw_.log().Records())
        if (record.level == eng::LogLevel::Warning && record.message.find("No settings applier registered") != std::string::npos)
            ++lines;
    EXPECT_EQ(lines, 1);
}

namespace {

// How the current save is spoiled after two completed saves (level 7, then level 8), and the
// level the player must find after the next start.
struct SpoiledSave {
    const char* name;
    std::function<void(const fs::path& file, const std::string& password)> spoil;
    int level;
};

void PrintTo(const SpoiledSave& save, std::ostream* out) { *out << save.name; }

// The position is held to the last byte, so an offset beyond a short file still changes something.
// The ASSERT leaves only this function, so the calling test has to ask for the failure itself.
void FlipByte(const fs::path& file, std::size_t at) {
    std::string bytes = ReadFile(file);
    ASSERT_FALSE(bytes.empty()) << file.filename();
    bytes[std::min(at, bytes.size() - 1)] ^= 0x41;
    WriteFile(file, bytes);
}

class SpoiledSaveTest : public SaveDataManagerTest, public ::testing::WithParamInterface<SpoiledSave> {
protected:
    // After both saves the current file holds level 8 and the previous one level 7, so the level
    // found after a restart tells which file was read.
    void SaveTwice() {
        auto profile = Populated();
        for (int level : {7, 8}) {
            profile->userLv = level;
            SaveDataManager::UpdateUserProfile(profile);
            SaveDataManager::SaveUserProfile_Locally(false);
        }
    }
    // Finds the files set aside from the previous save, whose prefix differs from that of the
    // current one.
    std::vector<fs::path> KeptPrevious() const {
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(tw_.dataDir())) {
            if (entry.path().filename().string().starts_with("savedGames-previous.bad-")) kept.push_back(entry.path());
        }
        return kept;
    }
};

// The expected level depends on how the save is spoiled. Bytes changed directly on disk leave the
// previous file at level 7. A bad text saved through the store is a save like any other: level 8
// moves to the previous file and level 7 is gone.
const SpoiledSave kSpoiledSaves[] = {
    {"FlippedInTheHeader", [](const fs::path& f, const std::string&) { FlipByte(f, 2); }, 7},
    {"FlippedInTheSalt", [](const fs::path& f, const std::string&) { FlipByte(f, 30); }, 7},
    {"FlippedInTheMiddle", [](const fs::path& f, const std::string&) { FlipByte(f, ReadFile(f).size() / 2); }, 7},
    {"FlippedAtTheEnd", [](const fs::path& f, const std::string&) { FlipByte(f, ReadFile(f).size() - 1); }, 7},
    {"Truncated",
     [](const fs::path& f, const std::string&) { WriteFile(f, ReadFile(f).substr(0, ReadFile(f).size() - 40)); }, 7},
    {"Emptied", [](const fs::path& f, const std::string&) { WriteFile(f, ""); }, 7},
    {"ReplacedByGarbage", [](const fs::path& f, const std::string&) { WriteFile(f, std::string(5000, '\x7f')); }, 7},
    {"ReplacedByAnotherEntry",
     [](const fs::path& f, const std::string&) {
         // The bytes are a whole file that the store wrote itself, but for another entry and under
         // another password, so a file in good form is still refused in the wrong place.
         ASSERT_EQ(SaveDataManager::Store().SaveString("UserBasic_Data", "{}", "its own password"), eng::StoreStatus::Ok);
         WriteFile(f, ReadFile(f.parent_path() / "UserBasic_Data"));
     },
     7},
    // sealed and whole, but no profile: the level 8 save became the previous one
    {"SealedTextThatIsNoProfile",
     [](const fs::path&, const std::string& password) {
         ASSERT_EQ(SaveDataManager::Store().SaveString("savedGames", "[1,2,3]", password), eng::StoreStatus::Ok);
     },
     8},
    // sealed and whole JSON, but not shaped as a profile: refused by the reader
    {"SealedJsonOfTheWrongShape",
     [](const fs::path&, const std::string& password) {
         ASSERT_EQ(SaveDataManager::Store().SaveString("savedGames", R"({"userLv":"lots","userCoin":{}})", password),
                   eng::StoreStatus::Ok);
     },
     8},
};

}  // namespace

TEST_P(SpoiledSaveTest, ThePlayerIsOnTheLastGoodProfileAndToldOnce) {
    SaveTwice();
    GetParam().spoil(SaveFile(), Password());
    // An ASSERT inside the spoiling function ends only that function; without this line the test
    // would go on with a save that was never spoiled.
    if (HasFatalFailure()) return;
    // Read before the restart, because the load moves the file aside.
    const std::string spoiled = ReadFile(SaveFile());

    Restart();
    SaveDataManager::LoadUserProfile_Locally();
    ASSERT_NE(SaveDataManager::GetProfile(), nullptr);
    EXPECT_EQ(SaveDataManager::GetProfile()->userLv, GetParam().level);
    // Taking the notices also empties the list, and exactly one is expected.
    EXPECT_EQ(PlayerNotices::TakeAll(), std::vector<int>{PlayerNotices::kLastSaveRestored});
    std::vector<fs::path> kept = KeptFiles();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadFile(kept[0]), spoiled) << "the spoiled save is recoverable";
    EXPECT_TRUE(tw_.log().Contains("the save before it is restored", eng::LogLevel::Warning));
    // The error is kept for the case in which neither file can be read; a restored save gives a
    // warning instead.
    EXPECT_EQ(ErrorLines("The saved profile cannot be read"), 0);
    ExpectPasswordNeverLogged();

    // told once: the start after that loads the restored save as the current one, quietly
    Restart();
    // Drops what was logged so far, so that the count below covers only this load.
    tw_.log().Clear();
    SaveDataManager::LoadUserProfile_Locally();
    ASSERT_NE(SaveDataManager::GetProfile(), nullptr);
    // The same level without a notice or a warning shows that the first load put the restored save
    // back in the current place.
    EXPECT_EQ(SaveDataManager::GetProfile()->userLv, GetParam().level);
    EXPECT_TRUE(PlayerNotices::TakeAll().empty());
    EXPECT_EQ(tw_.log().Count(eng::LogLevel::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(SaveDataManager, SpoiledSaveTest, ::testing::ValuesIn(kSpoiledSaves),
                         [](const ::testing::TestParamInfo<SpoiledSave>& info) { return std::string(info.param.name); });

// Takes the fixture for its helpers only. As a plain TEST_F it has no parameter, so GetParam must
// not be called here.
TEST_F(SpoiledSaveTest, BothCopiesSpoiledStartANewProfileWithBothKeptAside) {
    SaveTwice();
    FlipByte(SaveFile(), 40);
    FlipByte(tw_.dataDir() / "savedGames-previous", 40);
    const std::string current = ReadFile(SaveFile());
    const std::string previous = ReadFile(tw_.dataDir() / "savedGames-previous");

    Restart();
    SaveDataManager::LoadUserProfile_Locally();
    EXPECT_EQ(SaveDataManager::GetProfile(), nullptr);
    EXPECT_EQ(ErrorLines("The saved profile cannot be read"), 1);
    // Nothing was restored, so the player must not be told that something was.
    EXPECT_TRUE(PlayerNotices::TakeAll().empty());
    SaveDataManager::CreateNewProfile();
    // Lets the new profile's save run before the kept files are checked, as that write must leave
    // both of them alone.
    tw_.RunSeconds(1.1f);

    std::vector<fs::path> kept = KeptFiles();
    std::vector<fs::path> keptPrevious = KeptPrevious();
    ASSERT_EQ(kept.size(), 1u);
    ASSERT_EQ(keptPrevious.size(), 1u);
    EXPECT_EQ(ReadFile(kept[0]), current);
    EXPECT_EQ(ReadFile(keptPrevious[0]), previous);
    std::shared_ptr<UserProfile> fresh = SaveDataManager::LoadUserProfile_Locally_Password(Password());
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->isNewUser);
    EXPECT_EQ(fresh->userLv, 1);
}
