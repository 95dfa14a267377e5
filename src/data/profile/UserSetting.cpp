/*
 * Stores a setting record as five values in a fixed order, so serialize and deserialize must
 * change together.
 */
#include "data/profile/UserSetting.h"

#include <stdexcept>

#include "data/profile/NumberText.h"

void UserSetting::serialize(BinaryWriter& writer) const {
    // The check runs before the first write, so a rejected record leaves no partial data in the
    // writer.
    if (!stringValue_) throw std::invalid_argument("a setting record without text cannot be written");
    writer.WriteInt32(id_);
    writer.WriteInt32(intValue_);
    writer.WriteDouble(doubleValue_);
    putString(*stringValue_, writer);
    writer.WriteInt64(longValue_);
}

void UserSetting::deserialize(BinaryReader& reader) {
    id_ = reader.ReadInt32();
    intValue_ = reader.ReadInt32();
    doubleValue_ = reader.ReadDouble();
    stringValue_ = reader.ReadString();
    longValue_ = reader.ReadInt64();
}

void UserSetting::copyFrom(const IContent* copyTarget) {
    const auto* other = dynamic_cast<const UserSetting*>(copyTarget);
    if (other == nullptr) return;
    id_ = other->id_;
    intValue_ = other->intValue_;
    doubleValue_ = other->doubleValue_;
    stringValue_ = other->stringValue_;
    longValue_ = other->longValue_;
}

// The values are joined without separators: id 1 with int 23 begins like id 12 with int 3, so the
// text cannot be split back.
std::string UserSetting::toString() const {
    return std::to_string(id_) + std::to_string(intValue_) + NumberText(doubleValue_) + getStringValue() +
           std::to_string(longValue_);
}
