#pragma once
// What a tour entered: every scene loaded, every page or popup template instantiated, every
// mode handler woken, and each run's booking in the profile from the moment its handler woke to
// the next coming home. What the game registers is read from its registries (the scene list,
// the template registry, the mode handler registry), so that a scene, page or mode added later
// counts without a list to update; only what the game itself never opens is named here, with
// the reason and the tour that starts it directly.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace autoplay {

// What a registry holds, by kind.
enum class EntryKind { Scene, Template, Mode };
const char* KindName(EntryKind kind);

// A registered scene, page or popup template, or mode handler that no page, door or run of the
// game reaches: a tour starts it itself, as a developer's scene would.
struct NeverOpened {
    EntryKind kind;
    const char* name;
    const char* reason;
    const char* tour;  // the tour that starts it
};
// Entries whose name is not registered (a part of the game not built into this program) count
// for nothing.
const std::vector<NeverOpened>& NeverOpenedByTheGame();

// Everything of that kind the game has registered: the scenes, the templates of pages and
// popups (those under the game's screen folders), and the mode handlers.
std::vector<std::string> Registered(EntryKind kind);
// Whether a template's path is that of a page or a popup.
bool IsScreenTemplate(const std::string& path);

// The profile's counts that runs book, compared run by run.
struct Booking {
    std::map<int, int> mainAreas, darkAreas;  // the stage reached of each area
    std::map<int, double> bestTimes;          // time attack's best of each area, in ms
    int towerFloor = 0;
    int christmasFloor = 0;
    int mazeFloor = 0;
    int mazeRooms = 0;  // the rooms entered on every floor
    std::map<int, int> raids, darkRaids;
    int luckyWalkRound = 0;
    int luckyWalkStep = 0;
    int luckyWalkDraws = 0;
    bool operator==(const Booking&) const = default;
};
// The current profile's booking; all zero without a profile.
Booking BookingNow();

// One run: the handler that woke, the booking then and once home again (or when the record
// ended, with `home` false).
struct BookedRun {
    std::string mode;
    Booking before, after;
    bool home = false;
};

// The names entered, by kind; template paths compare with their case folded, as the registry
// looks them up.
struct Entered {
    std::set<std::string> of[3];
    bool Has(EntryKind kind, const std::string& name) const;
    void Add(const Entered& other);
};

class TourRecord {
public:
    // Watches the current world from now on.
    TourRecord();
    ~TourRecord();
    TourRecord(const TourRecord&) = delete;
    TourRecord& operator=(const TourRecord&) = delete;

    const Entered& entered() const { return entered_; }
    // The runs so far; the one still in play has the booking of now as its `after`.
    std::vector<BookedRun> runs() const;

private:
    void Enter(EntryKind kind, const std::string& name);
    Entered entered_;
    std::vector<BookedRun> runs_;
    bool inRun_ = false;
    int sceneWatch_ = 0;
    int templateWatch_ = 0;
    int modeWatch_ = 0;
};

// What the record entered of each kind against what is registered: the registered names no tour
// entered (leaving out those of the never-opened list that are not registered).
std::vector<std::string> NotEntered(const Entered& entered, EntryKind kind);

}  // namespace autoplay
