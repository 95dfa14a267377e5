/*
 * Keeps a record of what a tour entered while it plays and compares it with what the game has
 * registered. A TourRecord hooks three callbacks: scene loads, template instantiations and mode
 * handler starts. Each one adds a name to its kind's set, and the mode and home-scene callbacks
 * also open and close runs, with a snapshot of the profile taken at both ends. The snapshots come
 * from BookingNow, which reads the profile afresh at each call. NotEntered then takes the
 * registered names and keeps those missing from the sets.
 */
#include "boot/autoplay/TourRecord.h"

#include <algorithm>
#include <cctype>

#include "battle/session/ModeHandlers.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/types/SceneNames.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"

namespace autoplay {

namespace {

// The folders of the game's pages and popups; the rest of the registry is the battle's units,
// effects and rooms, which the runs place as their waves and rooms ask. The game's own folder
// also keeps the models of the battle (maps, fields, satellites), which are no pages.
constexpr const char* kScreenFolders[] = {"QVProject/", "Prefabs/PopupUnlock/", "Prefabs/JP_QuitGame"};
// These prefixes lie inside the first screen folder, so IsScreenTemplate has to test them before
// the screen folders.
constexpr const char* kModelFolders[] = {"QVProject/MapModel/", "QVProject/FishGameMap/", "QVProject/Satellite/"};

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

const char* KindName(EntryKind kind) {
    switch (kind) {
        case EntryKind::Scene: return "scene";
        case EntryKind::Template: return "template";
        case EntryKind::Mode: return "mode handler";
    }
    // Reached only by a value outside the enum, since each kind returns above.
    return "?";
}

const std::vector<NeverOpened>& NeverOpenedByTheGame() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The last string of each entry has to match a name in the table of Tours.cpp.
    static const std::vector<NeverOpened> list{
        {EntryKind::Scene, "900010_CutGrass",
         "an arena of its own that no page, door or run loads: only a developer's scene starts it", "cut-grass"},
        {EntryKind::Scene, "900011_PlantsVsZombies",
         "the lanes and build mode's arena, which no page, door or run loads", "plants-vs-zombies"},
        {EntryKind::Template, "QVProject/Invasion/QV_InvasionPopup",
         "the invader's popup, which nothing in the game shows", "invasion"},
        {EntryKind::Scene, "900009_HitBox",
         "the hit-box arena, loaded only by its scene name through the start page's loader", "christmas"},
        {EntryKind::Scene, "MazeAuthoring",
         "the maze floors' authoring scene, a developer's tool that no page of the game opens", "maze-authoring"},
        {EntryKind::Template, "QVProject/QV_PopupSkillAcquire",
         "the popup of a skill taken, which no page or battle of the game shows", "the-rest"},
        {EntryKind::Template, "QVProject/QV_Random9Skill_Select3",
         "the choice of three skills out of nine, which no page or battle of the game shows", "the-rest"},
        {EntryKind::Scene, "EffectDemo", "a developer's parade of the battle's effects; no page opens it", "the-rest"},
        {EntryKind::Scene, "MonsterDemo", "a developer's parade of the enemies; no page opens it", "the-rest"},
        {EntryKind::Scene, "Game",
         "the battle's kept objects on their own: each map builds them as it opens, and nothing loads this scene",
         "the-rest"},
        {EntryKind::Scene, "QuickTest",
         "a developer's showcase behind a pass code that no page of the game asks for", "the-rest"},
    };
    return list;
}

bool IsScreenTemplate(const std::string& path) {
    const std::string folded = Lower(path);
    // A rejection wins over a match: "QVProject/MapModel/X" also begins with "QVProject/", so
    // testing the screen folders first would count a map model as a page.
    for (const char* folder : kModelFolders)
        if (folded.rfind(Lower(folder), 0) == 0) return false;
    // A position of 0 from rfind makes this a prefix test. The last folder entry has no closing
    // slash, so it matches each path that begins with it, the exact name included.
    for (const char* folder : kScreenFolders)
        if (folded.rfind(Lower(folder), 0) == 0) return true;
    return false;
}

std::vector<std::string> Registered(EntryKind kind) {
    std::vector<std::string> names;
    switch (kind) {
        case EntryKind::Scene: names = eng::SceneManager::RegisteredNames(); break;
        case EntryKind::Template:
            // Of the three registries only this one is filtered; scenes and mode handlers are
            // taken whole.
            for (const std::string& path : eng::Resources::RegisteredTemplatePaths())
                if (IsScreenTemplate(path)) names.push_back(path);
            break;
        case EntryKind::Mode: names = mode_handlers::Registered(); break;
    }
    // Sorting makes the result independent of the order the registries keep, and NotEntered hands
    // its names on in this same order.
    std::sort(names.begin(), names.end());
    return names;
}

Booking BookingNow() {
    Booking b;
    const UserProfile* p = SaveDataManager::GetProfile();
    // Without a profile the default Booking goes back, with empty maps and zero counts.
    if (!p) return b;
    b.mainAreas = p->userMissionData;
    b.darkAreas = p->userDarkMissionData;
    b.bestTimes = p->timeAttackBestMilliSec;
    b.towerFloor = p->unlimitedTowerFloor;
    b.christmasFloor = p->XmasTowerFloor;
    b.mazeFloor = p->mazeReachFloor;
    // Summed over the floors: 3 opened rooms on one floor and 2 on another give 5.
    for (const auto& [floor, data] : p->mazeFloorData) b.mazeRooms += static_cast<int>(data.openedIndex.size());
    b.raids = p->missionRaid;
    b.darkRaids = p->darkMissionRaid;
    b.luckyWalkRound = p->currentLuckyWalkRound;
    b.luckyWalkStep = p->currentLuckyWalkStep;
    b.luckyWalkDraws = p->luckyWalkDrawTimes;
    return b;
}

TourRecord::TourRecord() {
    // The callbacks capture this, so the record must stay at its address while they are
    // registered. The destructor removes them, and the deleted copy operations in the header keep
    // a second object from sharing the same watch ids.
    sceneWatch_ = eng::SceneManager::AddSceneLoaded([this](const eng::Scene& scene) {
        Enter(EntryKind::Scene, scene.name);
        // Only the home scene ends a run; other scenes loaded on the way leave it open. A home
        // load with no run in play, such as the one at launch, is entered as a scene but books
        // nothing.
        if (inRun_ && scene.name == kHomeSceneName) {
            runs_.back().after = BookingNow();
            runs_.back().home = true;
            inRun_ = false;
        }
    });
    templateWatch_ = eng::Resources::AddInstantiated([this](const std::string& path) {
        if (IsScreenTemplate(path)) Enter(EntryKind::Template, path);
    });
    modeWatch_ = mode_handlers::AddStarted([this](const std::string& mode) {
        Enter(EntryKind::Mode, mode);
        // a handler that wakes while a run is in play (the next area's, after the go-on popup)
        // starts a run of its own
        if (inRun_) runs_.back().after = BookingNow();
        runs_.push_back(BookedRun{.mode = mode, .before = BookingNow(), .after = {}, .home = false});
        inRun_ = true;
    });
}

TourRecord::~TourRecord() {
    // Each watch is removed through the registry that issued it, as the three ids come from
    // separate sources.
    eng::SceneManager::RemoveSceneLoaded(sceneWatch_);
    eng::Resources::RemoveInstantiated(templateWatch_);
    mode_handlers::RemoveStarted(modeWatch_);
}

// The enum's value is the index into the sets: Scene 0, Template 1, Mode 2. A new kind needs a
// larger array here and a longer loop in Entered::Add.
void TourRecord::Enter(EntryKind kind, const std::string& name) { entered_.of[static_cast<int>(kind)].insert(name); }

bool Entered::Has(EntryKind kind, const std::string& name) const {
    const auto& set = of[static_cast<int>(kind)];
    // Scene and mode names must match exactly, so a set lookup is enough for them.
    if (kind != EntryKind::Template) return set.count(name) > 0;
    // template paths fold case, as the registry looks them up
    const std::string folded = Lower(name);
    // The stored paths keep the case they were instantiated with, so each is folded for the
    // comparison. This is a linear scan and not a set lookup.
    return std::any_of(set.begin(), set.end(), [&](const std::string& e) { return Lower(e) == folded; });
}

std::vector<BookedRun> TourRecord::runs() const {
    std::vector<BookedRun> runs = runs_;
    // Only the returned copy is updated. The stored run stays open, so a later call or the home
    // load can still give it a newer booking.
    if (inRun_ && !runs.empty()) runs.back().after = BookingNow();
    return runs;
}

void Entered::Add(const Entered& other) {
    for (int k = 0; k < 3; ++k) of[k].insert(other.of[k].begin(), other.of[k].end());
}

// Names on the never-opened list get no exemption here: if one is registered and was not entered,
// it is returned like the others.
std::vector<std::string> NotEntered(const Entered& entered, EntryKind kind) {
    std::vector<std::string> missing;
    for (const std::string& name : Registered(kind))
        if (!entered.Has(kind, name)) missing.push_back(name);
    return missing;
}

}  // namespace autoplay
