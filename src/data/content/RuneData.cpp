/*
 * Keeps one shared table of rune templates and builds owned runes from it. Init writes a template
 * for each id, GetTemplate runs Init if the table is still empty, and the two-argument constructor
 * takes the main type from a template before it draws a value. The plain accessors fill nothing,
 * so they return empty containers until Init or GetTemplate has run.
 */
#include "data/content/RuneData.h"

#include "platform/core/Format.h"
#include "data/profile/LogOnce.h"

namespace {

struct RuneTable {
    std::map<int, RuneData> runeData;
    std::vector<SubRuneType> defaultRandomSubRuneList;
};

RuneTable& Table() {
    static RuneTable table;
    return table;
}

}  // namespace

RuneData::RuneData(int id, RarityType rarity) : Id(id), Rarity(rarity), Exp(0), Lv(1) {
    const RuneData* rune = StaticRuneData::GetTemplate(id);
    if (rune == nullptr) {
        LogOnce(eng::Format("rune-missing-{0}", id), eng::LogLevel::Warning,
                eng::Format("RuneData: {0} is no rune id; the rune has no main effect", id));
        return;
    }
    MainRune = rune->MainRune;
    MainRuneValue = RuneHelper::RandomMainRuneValue(MainRune, Lv, Rarity);
}

const std::map<int, RuneData>& StaticRuneData::runeData() { return Table().runeData; }

const std::vector<SubRuneType>& StaticRuneData::defaultRandomSubRuneList() { return Table().defaultRandomSubRuneList; }

void StaticRuneData::Init() {
    auto& table = Table();
    table.defaultRandomSubRuneList = RuneHelper::RandomSubRuneList();
    // This destroys the old templates, so a pointer from GetTemplate does not outlive another
    // Init.
    table.runeData.clear();
    for (int id = kFirstRuneId; id <= kLastRuneId; ++id) {
        // It must be the default constructor: the other one calls GetTemplate, which would enter
        // Init again while the table is empty.
        RuneData rune;
        rune.Id = id;
        // the main type's number is the id minus 20000
        rune.MainRune = static_cast<MainRuneType>(id - 20000);
        rune.Rarity = RarityType::Worn;
        rune.Lv = 1;
        table.runeData.emplace(id, std::move(rune));
    }
}

const RuneData* StaticRuneData::GetTemplate(int id) {
    if (Table().runeData.empty()) Init();
    const auto& map = Table().runeData;
    const auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}
