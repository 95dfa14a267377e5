#pragma once
// Little-endian binary writer and reader of the saved-record contract: numbers in their natural
// width, whatever the machine's byte order.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class BinaryWriter {
public:
    void WriteByte(uint8_t value) { bytes_.push_back(value); }
    void WriteBool(bool value) { WriteByte(value ? 1 : 0); }
    void WriteInt16(int16_t value) { WriteLittleEndian(static_cast<uint16_t>(value), 2); }
    void WriteInt32(int32_t value) { WriteLittleEndian(static_cast<uint32_t>(value), 4); }
    void WriteInt64(int64_t value) { WriteLittleEndian(static_cast<uint64_t>(value), 8); }
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteBytes(std::span<const uint8_t> bytes);

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t> TakeBytes() { return std::move(bytes_); }

private:
    void WriteLittleEndian(uint64_t value, int width);
    std::vector<uint8_t> bytes_;
};

// Reads what a BinaryWriter wrote. A read past the end yields zero and marks the reader failed,
// so a short record is detected by one check after reading it rather than by a crash.
class BinaryReader {
public:
    explicit BinaryReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    virtual ~BinaryReader() = default;

    uint8_t ReadByte() { return static_cast<uint8_t>(ReadLittleEndian(1)); }
    bool ReadBool() { return ReadByte() != 0; }
    virtual int16_t ReadInt16() { return static_cast<int16_t>(ReadLittleEndian(2)); }
    virtual int32_t ReadInt32() { return static_cast<int32_t>(ReadLittleEndian(4)); }
    virtual int64_t ReadInt64() { return static_cast<int64_t>(ReadLittleEndian(8)); }
    float ReadFloat();
    double ReadDouble();
    // Fewer than `count` bytes left: the reader fails and returns nothing.
    std::vector<uint8_t> ReadBytes(std::size_t count);
    // A string in the putString form: an int32 byte count, then that many UTF-8 bytes.
    std::string ReadString();

    bool failed() const { return failed_; }
    std::size_t position() const { return position_; }
    std::size_t remaining() const { return bytes_.size() - position_; }

private:
    uint64_t ReadLittleEndian(int width);
    std::span<const uint8_t> bytes_;
    std::size_t position_ = 0;
    bool failed_ = false;
};
