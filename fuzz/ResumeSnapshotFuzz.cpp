// Feeds arbitrary text to the resume snapshot reader as the content of its store entry, in a
// world of its own over the scratch folder. Besides not crashing, a snapshot the reader offers
// must pass the check and name a known map, and must settle: written back and read again, it is
// offered again and writes the same text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "battle/session/MapManager.h"
#include "battle/session/SaveResumeData.h"
#include "data/profile/MyJsonConverter.h"
#include "data/profile/SaveDataManager.h"
#include "platform/Engine.h"

namespace {

eng::World& TheWorld() {
    static std::unique_ptr<eng::World> world = [] {
        eng::WorldConfig config;
        config.dataPath = fuzz::ScratchFolder() / "data";
        std::filesystem::create_directories(config.dataPath);
        config.seed = 7;
        config.logFile = false;
        return std::make_unique<eng::World>(config);
    }();
    return *world;
}

// Snapshots that could not be trusted are kept aside beside the store; they would pile up.
void RemoveKeptFiles() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(TheWorld().app().dataPath, ec)) {
        if (entry.path().filename().string().find(".bad") != std::string::npos) {
            std::filesystem::remove(entry.path(), ec);
        }
    }
}

void WriteEntry(std::string_view text) {
    const auto& entry = SaveDataManager::storeSettings().resume;
    if (SaveDataManager::Store().SaveString(entry.name, text, entry.password) != eng::StoreStatus::Ok) fuzz::Fail();
}

void MustBeOffered(const OffLineSaveResumeClass& snapshot) {
    if (ResumeSnapshotCheck::Problem(snapshot)) fuzz::Fail();
}

// A snapshot that is set aside takes its entry with it, and each new entry derives a new key.
// A store of its own per input, with one round, keeps that from costing milliseconds per input
// and keeps the store's key cache from growing across inputs (which the leak check would scan).
void FreshStore() {
    eng::StoreSettings settings = SaveDataManager::storeSettings();
    settings.store.pbkdf2Iterations = 1;
    SaveDataManager::SetStoreSettings(settings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TheWorld();
    RemoveKeptFiles();
    FreshStore();
    WriteEntry(fuzz::AsText(data, size));
    std::shared_ptr<OffLineSaveResumeClass> snapshot = MapManager::LoadData();
    if (!snapshot) return 0;
    MustBeOffered(*snapshot);
    if (auto scene = ResumeSnapshotCheck::SceneName(*snapshot)) {
        if (scene->size() != 6 || scene->rfind("800", 0) != 0) fuzz::Fail();
    }
    const std::string written = MyJsonConverter::ClassToJson(*snapshot).Print();
    WriteEntry(written);
    std::shared_ptr<OffLineSaveResumeClass> again = MapManager::LoadData();
    if (!again) fuzz::Fail();
    MustBeOffered(*again);
    if (MyJsonConverter::ClassToJson(*again).Print() != written) fuzz::Fail();
    return 0;
}
