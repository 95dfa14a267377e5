/*
 * Turns the basic record into bytes and back, keeps those bytes in the store under a password, and
 * answers whether an item is new to the player. InitData is the entry point: it tries
 * LoadBasicData, whose check runs DecodeUserData on what the store offers, and otherwise starts an
 * empty record and saves it. Saving runs the other way, through UserDataToByteStream. Writer and
 * decoder must change together, since both follow one fixed field order. The queries read the
 * shared basicData and the current hero's gear slots.
 */
#include "data/profile/UserBasicData.h"

#include <array>
#include <cstring>
#include <utility>

#include "data/content/GameEquip.h"
#include "platform/core/StaticReset.h"
#include "data/rules/CurrentHero.h"
#include "data/profile/Debug.h"
#include "data/profile/PlayerNotices.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserWarrior.h"

std::shared_ptr<UserBasicData> UserBasicDataHelper::basicData;

namespace {

// Initialised for its side effect: it registers a callback that drops the record, so basicData is
// null once the callback has run and InitData is needed again.
const bool kReset = eng::StaticReset::Add([] { UserBasicDataHelper::basicData.reset(); });

constexpr std::array<uint8_t, 4> kMagic = {'U', 'B', 'D', '1'};
// One map entry is two int32 values, key then value, as WriteMap lays them out.
constexpr size_t kPairBytes = 8;

void WriteMap(BinaryWriter& out, const std::map<int, int>& map) {
    out.WriteInt32(static_cast<int32_t>(map.size()));
    for (const auto& [key, value] : map) {
        out.WriteInt32(key);
        out.WriteInt32(value);
    }
}

bool ReadMap(BinaryReader& in, std::map<int, int>& map) {
    const int32_t count = in.ReadInt32();
    // The count is checked before the loop, so a bad length cannot drive a long run of reads.
    // Dividing the bytes left, instead of multiplying the count, cannot overflow: a count of 3
    // with 20 bytes left is refused, because 20 / 8 gives 2.
    if (in.failed() || count < 0 || static_cast<size_t>(count) > in.remaining() / kPairBytes) return false;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t key = in.ReadInt32();
        const int32_t value = in.ReadInt32();
        if (!map.emplace(key, value).second) return false;  // a key twice is no record we wrote
    }
    return !in.failed();
}

eng::StoreAddress Address() { return eng::StoreAddress(UserBasicDataHelper::GetBasicPath()); }

// try_emplace leaves a key that is already held alone: {5:1} joined with {5:9, 6:2} becomes {5:1,
// 6:2}.
void AddMissing(std::map<int, int>& into, const std::map<int, int>& from) {
    for (const auto& [key, value] : from) into.try_emplace(key, value);
}

}  // namespace

void UserBasicData::copyFrom(const IContent* copyTarget) {
    const auto* other = dynamic_cast<const UserBasicData*>(copyTarget);
    // A null pointer also ends here, since dynamic_cast passes null through.
    if (other == nullptr) return;
    AddMissing(warriorItemBag, other->warriorItemBag);
    AddMissing(warriorGearBag, other->warriorGearBag);
    AddMissing(warriorAccessoryBag, other->warriorAccessoryBag);
    AddMissing(introShop, other->introShop);
    // Unlike the maps, the language is replaced outright, even by the default -1. The uuid is not
    // touched here.
    language = other->language;
}

std::string UserBasicDataHelper::GetBasicPath() { return SaveDataManager::storeSettings().basicData.name; }
std::string UserBasicDataHelper::GetSaveGameKey() { return SaveDataManager::storeSettings().basicData.password; }

void UserBasicDataHelper::InitData() {
    // Cleared first, because LoadBasicData assigns basicData only on success and a failed load
    // would otherwise leave the former record in place.
    basicData.reset();
    if (LoadBasicData()) return;
    basicData = std::make_shared<UserBasicData>();
    // This writes over the entry, so LoadBasicData has to set undecodable bytes aside before it
    // returns false.
    SaveData_Locally();
}

bool UserBasicDataHelper::LoadBasicData() {
    eng::FileStore& store = SaveDataManager::Store();
    // the store asks this of the entry and, when it is refused, of the version before it
    std::shared_ptr<UserBasicData> decoded;
    eng::Bytes undecodable;
    // Runs inside LoadBytes, possibly twice. Each call overwrites `decoded`, so after an Ok load
    // it holds the version that was accepted, while `undecodable` keeps the first non-empty bytes
    // refused, those of the newest version.
    const eng::ContentCheck check = [&decoded, &undecodable](eng::ByteView content) -> std::optional<std::string> {
        BasicDataRead read = DecodeUserData(content);
        decoded = std::move(read.record);
        if (decoded) return std::nullopt;
        if (undecodable.empty()) undecodable.assign(content.begin(), content.end());
        return read.verdict.reason;
    };
    eng::StoreResult<eng::Bytes> entry = store.LoadBytes(Address(), GetSaveGameKey(), check);
    // A first start: there is nothing to report, and InitData goes on to create the record.
    if (entry.status == eng::StoreStatus::Missing) return false;
    if (entry.Ok()) {
        basicData = std::move(decoded);
        if (entry.restored) {
            Debug::LogWarningFormat("The basic data could not be used ({0}); the version before it is restored",
                                    entry.why);
            PlayerNotices::Post(PlayerNotices::kLastSaveRestored);
        }
        return true;
    }
    // Refused means the bytes were read but the check turned them down; only then is there content
    // to copy below.
    if (entry.status != eng::StoreStatus::Refused) {
        // the store has kept the unreadable entry aside; it is not deleted here
        Debug::LogErrorFormat("The basic data cannot be read ({0}); it starts empty",
                              eng::StoreStatusName(entry.status));
        return false;
    }
    // each undecodable version is kept under a name of its own, so a later one never replaces it;
    // the same bytes met again are kept once
    std::string keptName = GetBasicPath() + ".bad";
    // Names are tried in the order ".bad", ".bad-2", ".bad-3" until a free one turns up or a copy
    // with the same bytes is found.
    for (int n = 2; store.Exists(eng::StoreAddress(GetBasicPath(), keptName)); ++n) {
        // Loaded without the content check, so bytes that do not decode still come back as they
        // were stored and can be compared.
        const auto earlier = store.LoadBytes(eng::StoreAddress(GetBasicPath(), keptName), GetSaveGameKey());
        if (earlier.Ok() && earlier.value == undecodable) {
            Debug::LogErrorFormat("The basic data does not decode ({0}); it starts empty and the old bytes are "
                                  "already kept as '{1}'",
                                  entry.why, keptName);
            return false;
        }
        keptName = GetBasicPath() + ".bad-" + std::to_string(n);
    }
    Debug::LogErrorFormat("The basic data does not decode ({0}); it starts empty and the old bytes are kept as '{1}'",
                          entry.why, keptName);
    const eng::StoreStatus kept =
        store.SaveBytes(eng::StoreAddress(GetBasicPath(), keptName), undecodable, GetSaveGameKey());
    if (kept != eng::StoreStatus::Ok) {
        Debug::LogErrorFormat("The undecodable basic data cannot be kept ({0})", eng::StoreStatusName(kept));
    }
    return false;
}

void UserBasicDataHelper::SaveData_Locally() {
    // Without this test a missing record would be saved as the empty vector UserDataToByteStream
    // returns, replacing a good entry.
    if (!basicData) return;
    const std::vector<uint8_t> bytes = UserDataToByteStream();
    const eng::StoreStatus status = SaveDataManager::Store().SaveBytes(Address(), bytes, GetSaveGameKey());
    if (status != eng::StoreStatus::Ok) {
        Debug::LogErrorFormat("Saving the basic data failed ({0})", eng::StoreStatusName(status));
    }
}

// The write order here is the format DecodeUserData expects. An empty record takes 40 bytes: 4 for
// the mark, 16 for the uuid, four counts of 4 and 4 for the language; each map entry adds 8.
std::vector<uint8_t> UserBasicDataHelper::UserDataToByteStream() {
    if (!basicData) return {};
    BinaryWriter out;
    out.WriteBytes(kMagic);
    out.WriteBytes(basicData->getUUID().bytes);
    WriteMap(out, basicData->warriorItemBag);
    WriteMap(out, basicData->warriorGearBag);
    WriteMap(out, basicData->warriorAccessoryBag);
    WriteMap(out, basicData->introShop);
    out.WriteInt32(basicData->language);
    return out.TakeBytes();
}

std::shared_ptr<UserBasicData> UserBasicDataHelper::ByteArrayToUserData(std::span<const uint8_t> bytes) {
    return DecodeUserData(bytes).record;
}

BasicDataRead UserBasicDataHelper::DecodeUserData(std::span<const uint8_t> bytes) {
    auto refuse = [](std::string why) { return BasicDataRead{nullptr, ShapeVerdict::Refused(std::move(why))}; };
    BinaryReader in(bytes);
    const std::vector<uint8_t> magic = in.ReadBytes(kMagic.size());
    // The failure test comes first because std::equal over an empty vector is true, so a short
    // read could otherwise pass as a match.
    if (in.failed() || !std::equal(magic.begin(), magic.end(), kMagic.begin())) {
        return refuse("it does not begin with the record's mark");
    }
    auto record = std::make_shared<UserBasicData>();
    Guid uuid;
    const std::vector<uint8_t> uuidBytes = in.ReadBytes(uuid.bytes.size());
    if (in.failed()) return refuse("it ends inside the record's id");
    std::copy(uuidBytes.begin(), uuidBytes.end(), uuid.bytes.begin());
    record->setUUID(uuid);
    // Must stay in the order UserDataToByteStream writes. The bytes carry no map names; the ones
    // here only go into the reason for a refusal.
    const std::pair<std::map<int, int>*, const char*> maps[] = {
        {&record->warriorItemBag, "warriorItemBag"},
        {&record->warriorGearBag, "warriorGearBag"},
        {&record->warriorAccessoryBag, "warriorAccessoryBag"},
        {&record->introShop, "introShop"},
    };
    for (const auto& [map, name] : maps) {
        if (!ReadMap(in, *map)) {
            return refuse(std::string(name) + " is cut short, counts more pairs than the bytes hold or repeats a key");
        }
    }
    record->language = in.ReadInt32();
    if (in.failed()) return refuse("it ends before the language");
    // Leftover bytes mean the content is not exactly one record, so it is refused instead of being
    // cut to fit.
    if (in.remaining() != 0) return refuse(std::to_string(in.remaining()) + " bytes follow the record");
    return BasicDataRead{std::move(record), ShapeVerdict::Accepted()};
}

bool UserBasicDataHelper::IsNewItem(const GameItem& item) {
    if (!basicData) return true;
    const bool gear = item.itemType == ItemType::Equipment || item.itemType == ItemType::Weapon;
    const std::map<int, int>& bag = gear ? basicData->warriorGearBag : basicData->warriorItemBag;
    // Only the presence of the key counts; the value stored under it is not looked at.
    return !bag.contains(item.bagId);
}

bool UserBasicDataHelper::CheckIfHasWeaponNewItem(ItemType itemType, const GameItem* avoidRef) {
    const UserWarrior* hero = CurrentHero::Record();
    if (hero == nullptr) return false;
    for (const auto& [bagId, item] : hero->warriorGearSlot) {
        // `avoidRef` is compared by address, so another item with equal contents still counts. A
        // null `avoidRef` excludes nothing, as empty slots are skipped before it matters.
        if (item && item.get() != avoidRef && item->itemType == itemType && IsNewItem(*item)) return true;
    }
    return false;
}

bool UserBasicDataHelper::CheckIfHasEquipNewItem(ItemType itemType, EquipmentType equipType, const GameItem* avoidRef) {
    const UserWarrior* hero = CurrentHero::Record();
    if (hero == nullptr) return false;
    for (const auto& [bagId, item] : hero->warriorGearSlot) {
        if (!item || item.get() == avoidRef || item->itemType != itemType || !IsNewItem(*item)) continue;
        // The equipment type exists only on GameEquip, so an item of another class is passed over
        // even when its itemType matches.
        const auto* equip = dynamic_cast<const GameEquip*>(item.get());
        if (equip && equip->equipType == equipType) return true;
    }
    return false;
}

namespace {

// Rebuilds the bytes from the decoded value, lowest byte first: 0x1234 fills a two-byte buffer
// with 0x34, 0x12, and -2 gives 0xFE, 0xFF. The buffer's size sets how many bytes are kept and
// must not exceed 8, since a shift by 64 is undefined.
template <class T>
T ReadKept(BinaryReader& reader, std::vector<uint8_t>& kept, T value) {
    // the bytes just read, little-endian, as the base reader decoded them
    for (size_t i = 0; i < kept.size(); ++i) kept[i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
    (void)reader;
    return value;
}

}  // namespace

// The BinaryReader:: qualifier is needed in these three: without it each override would call
// itself.
int16_t BinaryReader2::ReadInt16() { return ReadKept(*this, a16, BinaryReader::ReadInt16()); }
int32_t BinaryReader2::ReadInt32() { return ReadKept(*this, a32, BinaryReader::ReadInt32()); }
int64_t BinaryReader2::ReadInt64() { return ReadKept(*this, a64, BinaryReader::ReadInt64()); }
