/*
 * Turns numbers and byte runs into little-endian bytes and back; floats and doubles travel as
 * their bit patterns. The reader moves a position forward only on success. Once a read fails, the
 * failed flag stays set and later reads return zero or nothing.
 */
#include "data/profile/BinaryStream.h"

#include <bit>
#include <cstring>

void BinaryWriter::WriteLittleEndian(uint64_t value, int width) {
    // Lowest byte first: 0x1234 with width 2 gives 0x34, then 0x12.
    for (int i = 0; i < width; ++i) bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void BinaryWriter::WriteFloat(float value) { WriteLittleEndian(std::bit_cast<uint32_t>(value), 4); }

void BinaryWriter::WriteDouble(double value) { WriteLittleEndian(std::bit_cast<uint64_t>(value), 8); }

void BinaryWriter::WriteBytes(std::span<const uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

uint64_t BinaryReader::ReadLittleEndian(int width) {
    if (failed_ || remaining() < static_cast<std::size_t>(width)) {
        failed_ = true;
        return 0;
    }
    uint64_t value = 0;
    // The cast to 64 bits comes before the shift, because shifting a promoted int by 32 or more is
    // undefined.
    for (int i = 0; i < width; ++i) value |= static_cast<uint64_t>(bytes_[position_ + i]) << (8 * i);
    position_ += width;
    return value;
}

float BinaryReader::ReadFloat() { return std::bit_cast<float>(static_cast<uint32_t>(ReadLittleEndian(4))); }

double BinaryReader::ReadDouble() { return std::bit_cast<double>(ReadLittleEndian(8)); }

std::vector<uint8_t> BinaryReader::ReadBytes(std::size_t count) {
    if (failed_ || remaining() < count) {
        failed_ = true;
        return {};
    }
    std::vector<uint8_t> out(bytes_.begin() + position_, bytes_.begin() + position_ + count);
    position_ += count;
    return out;
}

std::string BinaryReader::ReadString() {
    const int32_t length = ReadInt32();
    // Caught before the cast below, which would turn -1 into the largest size_t.
    if (length < 0) {
        failed_ = true;
        return {};
    }
    const auto raw = ReadBytes(static_cast<std::size_t>(length));
    return std::string(raw.begin(), raw.end());
}
