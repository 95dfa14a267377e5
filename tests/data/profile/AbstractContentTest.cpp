/*
 * Pins down what a record inherits when it overrides nothing, and the byte format that records are
 * written in. The record tests go through a subclass without overrides and check the identifier,
 * the two ways of copying it and the empty output. The remaining tests write with BinaryWriter and
 * read the same bytes back in the same order, since the stream holds no type marks, then feed the
 * reader input that is too short.
 */
#include <gtest/gtest.h>

#include "data/profile/AbstractContent.h"

namespace {

// A record class with no overrides: it keeps the base behaviour of every slot.
class PlainRecord : public AbstractContent {};

// Sets both ends of the identifier, so a copy that loses either end is noticed.
Guid GuidOf(uint8_t first, uint8_t last) {
    Guid guid;
    guid.bytes.front() = first;
    guid.bytes.back() = last;
    return guid;
}

}  // namespace

TEST(AbstractContent, NewRecordHasEmptyIdentifier) {
    PlainRecord record;
    EXPECT_TRUE(record.getUUID().IsEmpty());
    EXPECT_EQ(record.getMaxDataSize(), 0);
    EXPECT_EQ(record.NewInstance(), nullptr);
}

TEST(AbstractContent, BaseCopyTakesOverTheIdentifier) {
    PlainRecord source;
    source.setUUID(GuidOf(7, 9));
    PlainRecord viaConnection;
    viaConnection.copyConnection(&source);
    EXPECT_EQ(viaConnection.getUUID(), source.getUUID());

    PlainRecord viaCopy;
    viaCopy.copyFrom(&source);
    EXPECT_EQ(viaCopy.getUUID(), source.getUUID());

    // A null source is ignored and the earlier identifier stays.
    viaCopy.copyFrom(nullptr);
    EXPECT_EQ(viaCopy.getUUID(), source.getUUID());
}

TEST(AbstractContent, BaseSerialisationWritesNothing) {
    PlainRecord record;
    BinaryWriter writer;
    record.serializeHeader(writer);
    record.serialize(writer);
    EXPECT_TRUE(writer.bytes().empty());
}

TEST(AbstractContent, PutStringWritesByteCountThenUtf8Bytes) {
    BinaryWriter empty;
    AbstractContent::putString("", empty);
    EXPECT_EQ(empty.bytes(), (std::vector<uint8_t>{0, 0, 0, 0}));

    // "é" and "漢" take two and three bytes in UTF-8
    BinaryWriter text;
    // The count is in bytes, not characters: 1 + 2 + 3 = 6 for three characters.
    AbstractContent::putString("a\xC3\xA9\xE6\xBC\xA2", text);
    EXPECT_EQ(text.bytes(), (std::vector<uint8_t>{6, 0, 0, 0, 'a', 0xC3, 0xA9, 0xE6, 0xBC, 0xA2}));

    BinaryReader reader(text.bytes());
    EXPECT_EQ(reader.ReadString(), "a\xC3\xA9\xE6\xBC\xA2");
    EXPECT_FALSE(reader.failed());
}

TEST(BinaryReader, ReadsBackLittleEndianNumbers) {
    BinaryWriter writer;
    writer.WriteInt32(-2);
    writer.WriteInt64(0x0102030405060708LL);
    writer.WriteDouble(0.1);
    writer.WriteInt16(-300);
    // -2 is 0xFFFFFFFE, stored lowest byte first.
    EXPECT_EQ(std::vector<uint8_t>(writer.bytes().begin(), writer.bytes().begin() + 4),
              (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(writer.bytes()[4], 0x08);

    BinaryReader reader(writer.bytes());
    EXPECT_EQ(reader.ReadInt32(), -2);
    EXPECT_EQ(reader.ReadInt64(), 0x0102030405060708LL);
    EXPECT_EQ(reader.ReadDouble(), 0.1);
    EXPECT_EQ(reader.ReadInt16(), -300);
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(reader.remaining(), 0u);
}

TEST(BinaryReader, ShortInputFailsWithZeroesInsteadOfReadingPastTheEnd) {
    const std::vector<uint8_t> bytes{1, 2, 3};
    BinaryReader reader(bytes);
    // Four bytes are needed and three exist, so the result is 0 instead of a partial number. The
    // later ReadByte gives 0 as well, although the first byte is 1.
    EXPECT_EQ(reader.ReadInt32(), 0);
    EXPECT_TRUE(reader.failed());
    EXPECT_EQ(reader.ReadByte(), 0);

    // a string whose count is larger than what follows
    const std::vector<uint8_t> truncated{10, 0, 0, 0, 'a'};
    BinaryReader stringReader(truncated);
    // The count promises 10 bytes but one follows; the result is empty, not "a".
    EXPECT_EQ(stringReader.ReadString(), "");
    EXPECT_TRUE(stringReader.failed());
}
