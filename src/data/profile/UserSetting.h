#pragma once
// A small id-keyed record of one int, one double, one text and one 64-bit value: the profile
// keeps maps of them for achievements, daily missions and abilities.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/profile/AbstractContent.h"
#include "data/profile/RecordFields.h"

class UserSetting : public AbstractContent {
public:
    UserSetting() = default;
    UserSetting(int id, int intValue, double doubleValue = 0, std::optional<std::string> stringValue = std::string(),
                int64_t longValue = 0)
        : id_(id), intValue_(intValue), doubleValue_(doubleValue), stringValue_(std::move(stringValue)),
          longValue_(longValue) {}

    int getId() const { return id_; }
    void setId(int value) { id_ = value; }
    int getIntValue() const { return intValue_; }
    void setIntValue(int value) { intValue_ = value; }
    double getDoubleValue() const { return doubleValue_; }
    void setDoubleValue(double value) { doubleValue_ = value; }
    // An empty text when the record holds none.
    std::string getStringValue() const { return stringValue_.value_or(std::string()); }
    const std::optional<std::string>& stringValue() const { return stringValue_; }
    void setStringValue(std::optional<std::string> value) { stringValue_ = std::move(value); }
    int64_t getLongValue() const { return longValue_; }
    void setLongValue(int64_t value) { longValue_ = value; }

    // The binary layout: id, intValue (int32), doubleValue (double), stringValue (putString),
    // longValue (int64), little-endian. A record whose text is none cannot be written
    // (std::invalid_argument); after a short read the reader reports failed().
    void serialize(BinaryWriter& writer) const override;
    void deserialize(BinaryReader& reader) override;
    using AbstractContent::deserialize;
    // Copies the five values of another setting record (not its identifier); any other record
    // changes nothing.
    void copyFrom(const IContent* copyTarget) override;
    std::unique_ptr<IContent> NewInstance() const override { return std::make_unique<UserSetting>(); }

    std::string toString() const;

private:
    friend struct RecordFields<UserSetting>;
    int id_ = 0;
    int intValue_ = 0;
    double doubleValue_ = 0;
    std::optional<std::string> stringValue_ = std::string();
    int64_t longValue_ = 0;
};

template <>
struct RecordFields<UserSetting> {
    static constexpr auto fields = std::tuple{
        Field("id", &UserSetting::id_),
        Field("intValue", &UserSetting::intValue_),
        Field("doubleValue", &UserSetting::doubleValue_),
        Field("stringValue", &UserSetting::stringValue_),
        Field("longValue", &UserSetting::longValue_),
    };
};
