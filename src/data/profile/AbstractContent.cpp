/*
 * Copies identifiers between records and writes length-prefixed strings to the record stream.
 */
#include "data/profile/AbstractContent.h"

#include <cassert>
#include <limits>

void AbstractContent::copyConnection(const IContent* content) {
    if (content != nullptr) uuid_ = content->getUUID();
}

void AbstractContent::putString(const std::string& value, BinaryWriter& writer) {
    // A size above 2147483647 could turn negative as an int32, which ReadString treats as a
    // failure.
    assert(value.size() <= static_cast<std::size_t>(std::numeric_limits<int32_t>::max()));
    writer.WriteInt32(static_cast<int32_t>(value.size()));
    writer.WriteBytes({reinterpret_cast<const uint8_t*>(value.data()), value.size()});
}
