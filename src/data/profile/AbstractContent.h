#pragma once
// The saved-record base: every saved or table record carries a 128-bit identifier and can write
// itself to a binary writer, read itself back, copy another record of its class and make a new
// empty record of its class.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "data/profile/BinaryStream.h"

// The identifier of a record; all zeros on a new record.
struct Guid {
    std::array<uint8_t, 16> bytes{};
    bool IsEmpty() const { return *this == Guid{}; }
    friend bool operator==(const Guid&, const Guid&) = default;
};

// The basic-data record's own reader (built with that record).
class BinaryReader2;

// The record interface, in its slot order.
class IContent {
public:
    virtual ~IContent() = default;
    virtual void serialize(BinaryWriter& writer) const = 0;
    virtual void serializeHeader(BinaryWriter& writer) const = 0;
    virtual void deserialize(BinaryReader& reader) = 0;
    virtual void deserialize(BinaryReader2& reader) = 0;
    virtual void copyFrom(const IContent* copyTarget) = 0;
    virtual std::unique_ptr<IContent> NewInstance() const = 0;
    virtual Guid getUUID() const = 0;
};

class AbstractContent : public IContent {
public:
    ~AbstractContent() override = default;

    // The base writes and reads nothing; a record class that has a binary layout overrides these,
    // writing its base's part first.
    void serializeHeader(BinaryWriter&) const override {}
    Guid getUUID() const override { return uuid_; }
    void serialize(BinaryWriter&) const override {}
    void deserialize(BinaryReader2&) override {}
    void deserialize(BinaryReader&) override {}
    // Only this base form takes over the other record's identifier; overrides that copy fields
    // keep their own.
    void copyFrom(const IContent* content) override { copyConnection(content); }
    virtual void copyConnection(const IContent* content);
    std::unique_ptr<IContent> NewInstance() const override { return nullptr; }

    void setUUID(const Guid& value) { uuid_ = value; }
    int getMaxDataSize() const { return 0; }
    // The contract's string form: the UTF-8 byte count as a little-endian int32, then the bytes.
    static void putString(const std::string& value, BinaryWriter& writer);

private:
    Guid uuid_;
};

// Kept inside the profile and saved with it; nothing reads or changes the values.
struct SystemSettings {
    int timeDelta = 0;
    int64_t chatSettings = 0;
};

class UserProfile;

// Nothing creates or reads it beyond its constructor.
struct RegistryReturn {
    std::shared_ptr<UserProfile> userProfile;
    std::string keyStr;
};
