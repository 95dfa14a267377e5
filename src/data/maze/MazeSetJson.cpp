/*
 * Reads a maze set from JSON and writes one back under the same member names. The readers go down
 * from the root to floors, rooms and fields and pass a dotted path along, so a fault deep in the
 * text is thrown with its exact place. MazeSetFromJson catches that fault and turns it into the
 * result's error, which means a set comes back whole or not at all. Whole numbers and door states
 * travel as JSON numbers, floats as text.
 */
#include "data/maze/MazeSetJson.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace {

// A fault of the text; the message names the member where it was found.
struct MazeJsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn, it can close a function that must give a value, as in ParseFloatText, without a
// dummy return after it.
[[noreturn]] void Fail(const std::string& where, const std::string& why) { throw MazeJsonError(where + ": " + why); }

// Joins path and name with a dot, as in "AllMazeFloorData.1.StartIndex"; with an empty path, as
// for the members of the root, the name stands alone without a leading dot.
std::string At(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

int ReadKey(const std::string& name, const std::string& path) {
    int value = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    // The number must use up the whole name: "12" is taken, while "12a", " 12", an empty name and
    // a value too large for int fail. The message quotes at most 16 characters, so a huge name
    // cannot swell it.
    if (name.empty() || error != std::errc() || end != name.data() + name.size())
        Fail(path, "the key '" + name.substr(0, 16) + "' is no whole number");
    return value;
}

// An absent or null member leaves the field as the caller set it, which is how defaults survive.
void ReadInt(const eng::Json& owner, const char* name, int& field, const std::string& path) {
    const eng::Json* member = owner.Find(name);
    if (member == nullptr || member->IsNull()) return;
    const std::optional<std::int64_t> value = member->IsNumber() ? member->ToInt64() : std::nullopt;
    // The range is checked while the value still has 64 bits; after the cast to int an overflow
    // could no longer be told from a good number.
    if (!value || *value < INT32_MIN || *value > INT32_MAX) Fail(At(path, name), "is no whole number");
    field = static_cast<int>(*value);
}

float ParseFloatText(const eng::Json& node, const std::string& path) {
    // written as text; a plain number is accepted too
    if (node.IsNumber()) {
        const std::optional<double> value = node.ToDouble();
        if (value && std::isfinite(*value)) return static_cast<float>(*value);
    } else if (node.IsString()) {
        const std::string text = node.AsString();
        float value = 0;
        // from_chars ignores the locale, so "1.5" reads the same on every machine. It also accepts
        // "inf" and "nan", which is why the value must be finite as well; trailing characters, as
        // in "1.5x", are refused by the end test.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (!text.empty() && error == std::errc() && end == text.data() + text.size() && std::isfinite(value))
            return value;
    }
    Fail(path, "is no decimal number");
}

void ReadFloat(const eng::Json& owner, const char* name, float& field, const std::string& path) {
    const eng::Json* member = owner.Find(name);
    if (member == nullptr || member->IsNull()) return;
    field = ParseFloatText(*member, At(path, name));
}

// Goes through an int, so the range is tested before the value becomes an enum. The int starts
// from the field, so an absent member keeps its state. Numbers 4 and 5 are refused, because the
// unlocked states belong to a run and not to a set.
void ReadDoor(const eng::Json& owner, const char* name, MazeDoorType& field, const std::string& path) {
    int value = static_cast<int>(field);
    ReadInt(owner, name, value, path);
    if (value < 0 || value > static_cast<int>(MazeDoorType::BossDoorLocked))
        Fail(At(path, name), "holds " + std::to_string(value) + ", no door state of a maze set");
    field = static_cast<MazeDoorType>(value);
}

// Null means absent or JSON null, and the caller then keeps its default; a member of the wrong
// type throws. Callers can therefore use the result after a plain null test.
const eng::Json* Member(const eng::Json& owner, const char* name, eng::JsonType type, const std::string& path) {
    const eng::Json* member = owner.Find(name);
    if (member == nullptr || member->IsNull()) return nullptr;
    if (member->Type() != type)
        Fail(At(path, name), std::string("is a JSON ") + eng::JsonTypeName(member->Type()) + ", not " +
                                 eng::JsonTypeName(type));
    return member;
}

void ReadVectors(const eng::Json& owner, const char* name, std::vector<eng::Vector2>& field, const std::string& path) {
    const eng::Json* list = Member(owner, name, eng::JsonType::Array, path);
    if (list == nullptr) return;
    // Counted before the loop, so an oversized list is refused before anything is stored from it.
    if (list->Count() > static_cast<std::size_t>(kMazeMaxCells)) Fail(At(path, name), "holds too many entries");
    std::size_t k = 0;
    for (const eng::Json& element : list->ElementList()) {
        // The position becomes part of the path, so a bad number in the third box is reported as
        // "treasureBox.2.x" under its floor.
        const std::string where = At(path, name) + "." + std::to_string(k++);
        if (!element.IsObject()) Fail(where, "is no vector object");
        eng::Vector2 v;
        // An absent x or y keeps the value Vector2 starts with, but an explicit null reaches
        // ParseFloatText and fails, unlike in ReadFloat.
        if (const eng::Json* x = element.Find("x")) v.x = ParseFloatText(*x, where + ".x");
        if (const eng::Json* y = element.Find("y")) v.y = ParseFloatText(*y, where + ".y");
        field.push_back(v);
    }
}

SingleMazeData ReadTemplate(const eng::Json& node, const std::string& path) {
    if (!node.IsObject()) Fail(path, "is no template object");
    SingleMazeData t;
    ReadInt(node, "MazeId", t.MazeId, path);
    ReadInt(node, "mapPrefabId", t.mapPrefabId, path);
    if (const eng::Json* ids = Member(node, "EnemyId", eng::JsonType::Array, path)) {
        if (ids->Count() > 256) Fail(At(path, "EnemyId"), "holds too many enemies");
        for (const eng::Json& id : ids->ElementList()) {
            // Stricter than ReadInt: a null in the list is a fault, since a list entry has no
            // default to fall back on.
            const std::optional<std::int64_t> value = id.IsNumber() ? id.ToInt64() : std::nullopt;
            if (!value || *value < INT32_MIN || *value > INT32_MAX) Fail(At(path, "EnemyId"), "holds no enemy id");
            t.EnemyId.push_back(static_cast<int>(*value));
        }
    }
    return t;
}

// Members left out keep the struct's defaults, so a room that holds just a MazeId has four sides
// without a door and a DifficultScaler of 0.
FloorSingleMazeData ReadRoom(const eng::Json& node, const std::string& path) {
    if (!node.IsObject()) Fail(path, "is no room object");
    FloorSingleMazeData room;
    ReadInt(node, "MazeId", room.MazeId, path);
    ReadInt(node, "mapStyleId", room.mapStyleId, path);
    ReadInt(node, "mapPrefabId", room.mapPrefabId, path);
    ReadDoor(node, "UpDoor", room.UpDoor, path);
    ReadDoor(node, "DownDoor", room.DownDoor, path);
    ReadDoor(node, "LeftDoor", room.LeftDoor, path);
    ReadDoor(node, "RightDoor", room.RightDoor, path);
    ReadFloat(node, "DifficultScaler", room.DifficultScaler, path);
    return room;
}

// Checks the form of the members, not how they fit together: whether a door leads out of the grid
// of MapWithString is settled later by ShutDoorsLeadingOutside.
MazeFloorData ReadFloor(const eng::Json& node, const std::string& path) {
    if (!node.IsObject()) Fail(path, "is no floor object");
    MazeFloorData floor;
    ReadInt(node, "floor", floor.floor, path);
    ReadVectors(node, "treasureBox", floor.treasureBox, path);
    ReadVectors(node, "doorKey", floor.doorKey, path);
    ReadVectors(node, "bossKey", floor.bossKey, path);
    ReadVectors(node, "bossId", floor.bossId, path);
    ReadInt(node, "StartIndex", floor.StartIndex, path);
    ReadInt(node, "ExitIndex", floor.ExitIndex, path);
    if (const eng::Json* text = Member(node, "MapWithString", eng::JsonType::String, path)) floor.MapWithString = text->AsString();
    if (const eng::Json* rooms = Member(node, "singleMazeData", eng::JsonType::Object, path)) {
        if (rooms->Count() > static_cast<std::size_t>(kMazeMaxCells)) Fail(At(path, "singleMazeData"), "holds too many rooms");
        for (const auto& [name, room] : rooms->MemberList()) {
            const std::string where = At(path, "singleMazeData") + "." + name;
            // The right side of the assignment runs first, so a broken room is reported before a
            // bad key. The names "1" and "01" mean the same key, and the one read later replaces
            // the other.
            floor.singleMazeData[ReadKey(name, where)] = ReadRoom(room, where);
        }
    }
    return floor;
}

// Both parts are written as text, the form ParseFloatText reads back; an empty list gives an empty
// array, not an absent member.
eng::Json VectorsToJson(const std::vector<eng::Vector2>& list) {
    eng::Json array = eng::Json::Array();
    for (const eng::Vector2& v : list) {
        eng::Json entry = eng::Json::Object();
        entry.Set("x", MazeFloatText(v.x));
        entry.Set("y", MazeFloatText(v.y));
        array.Append(std::move(entry));
    }
    return array;
}

}  // namespace

std::string MazeFloatText(float value) { return eng::Json(value).AsString(); }

// Fields are written even when they hold their defaults. The maps are walked in ascending key
// order, so equal sets add their members in the same order. Each node is filled before it is moved
// into its parent.
eng::Json MazeSetToJson(const AllMazeData& set) {
    eng::Json templates = eng::Json::Object();
    for (const auto& [id, t] : set.AllSingleMazeData) {
        eng::Json node = eng::Json::Object();
        node.Set("MazeId", t.MazeId);
        node.Set("mapPrefabId", t.mapPrefabId);
        eng::Json ids = eng::Json::Array();
        for (int enemy : t.EnemyId) ids.Append(enemy);
        node.Set("EnemyId", std::move(ids));
        templates.Set(std::to_string(id), std::move(node));
    }
    eng::Json floors = eng::Json::Object();
    for (const auto& [number, floor] : set.AllMazeFloorData) {
        eng::Json node = eng::Json::Object();
        node.Set("floor", floor.floor);
        node.Set("treasureBox", VectorsToJson(floor.treasureBox));
        node.Set("doorKey", VectorsToJson(floor.doorKey));
        node.Set("bossKey", VectorsToJson(floor.bossKey));
        node.Set("bossId", VectorsToJson(floor.bossId));
        node.Set("StartIndex", floor.StartIndex);
        node.Set("ExitIndex", floor.ExitIndex);
        node.Set("MapWithString", floor.MapWithString);
        eng::Json rooms = eng::Json::Object();
        for (const auto& [index, room] : floor.singleMazeData) {
            eng::Json r = eng::Json::Object();
            r.Set("MazeId", room.MazeId);
            r.Set("mapStyleId", room.mapStyleId);
            r.Set("mapPrefabId", room.mapPrefabId);
            // Door states go out as their enum numbers, so renumbering MazeDoorType would change
            // the meaning of sets already stored.
            r.Set("UpDoor", static_cast<int>(room.UpDoor));
            r.Set("DownDoor", static_cast<int>(room.DownDoor));
            r.Set("LeftDoor", static_cast<int>(room.LeftDoor));
            r.Set("RightDoor", static_cast<int>(room.RightDoor));
            r.Set("DifficultScaler", MazeFloatText(room.DifficultScaler));
            rooms.Set(std::to_string(index), std::move(r));
        }
        node.Set("singleMazeData", std::move(rooms));
        floors.Set(std::to_string(number), std::move(node));
    }
    eng::Json root = eng::Json::Object();
    root.Set("AllSingleMazeData", std::move(templates));
    root.Set("AllMazeFloorData", std::move(floors));
    return root;
}

std::string MazeSetToText(const AllMazeData& set) { return MazeSetToJson(set).Print(); }

MazeSetReadResult MazeSetFromJson(const eng::Json& root) {
    MazeSetReadResult result;
    try {
        if (!root.IsObject()) Fail("the maze set", std::string("is a JSON ") + eng::JsonTypeName(root.Type()) + ", not an object");
        // Filled as a local and moved into the result at the end, so a fault halfway leaves
        // result.set empty instead of half read.
        AllMazeData set;
        // Absent sections are no fault: the text "{}" reads as a set without templates and floors,
        // so a caller that needs a certain floor must look for it, as StaticMazeData::Init does.
        if (const eng::Json* templates = Member(root, "AllSingleMazeData", eng::JsonType::Object, "")) {
            if (templates->Count() > static_cast<std::size_t>(kMazeMaxRecords)) Fail("AllSingleMazeData", "holds too many templates");
            for (const auto& [name, node] : templates->MemberList()) {
                const std::string where = "AllSingleMazeData." + name;
                set.AllSingleMazeData[ReadKey(name, where)] = ReadTemplate(node, where);
            }
        }
        if (const eng::Json* floors = Member(root, "AllMazeFloorData", eng::JsonType::Object, "")) {
            if (floors->Count() > static_cast<std::size_t>(kMazeMaxRecords)) Fail("AllMazeFloorData", "holds too many floors");
            for (const auto& [name, node] : floors->MemberList()) {
                const std::string where = "AllMazeFloorData." + name;
                set.AllMazeFloorData[ReadKey(name, where)] = ReadFloor(node, where);
            }
        }
        result.set = std::move(set);
    } catch (const MazeJsonError& error) {
        // Faults raised through Fail end here; other exceptions, such as running out of memory,
        // pass on to the caller.
        result.error = error.what();
    }
    return result;
}

// The size and depth limits apply during parsing, before a member is looked at. A parse error
// comes back in the same error field as a fault of the content, so callers test just result.set.
MazeSetReadResult MazeSetFromText(std::string_view text) {
    eng::JsonParseResult parsed = eng::Json::Parse(text, kMazeSetJsonLimits);
    if (!parsed.Ok()) return MazeSetReadResult{std::nullopt, parsed.error};
    return MazeSetFromJson(*parsed.value);
}
