// Feeds arbitrary text to the readers of server replies: the server's JSON form of the player's
// record, or its flat "key#value;" text (the first byte picks one). Besides not crashing (a reply
// that does not fit ends with the converter's error, nothing else), what they read must settle:
// writing it and reading that back gives what writes the same again.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "FuzzSupport.h"
#include "data/profile/MyJsonConverter.h"
#include "data/profile/MyServerJsonConverter.h"
#include "data/profile/UserProfile.h"
#include "platform/json/Json.h"

namespace {

void ReadRecord(std::string_view text) {
    eng::JsonParseResult parsed = eng::Json::Parse(text);
    if (!parsed.Ok()) return;
    UserProfile profile;
    try {
        MyServerJsonConverter::JsonToClass(profile, *parsed.value);
    } catch (const JsonConvertError&) {
        return;
    }
    std::string written;
    try {
        written = MyServerJsonConverter::ClassToJson(profile).Print();
    } catch (const JsonConvertError&) {
        fuzz::Fail();  // a record the reader filled must have a written form
    }
    eng::JsonParseResult back = eng::Json::Parse(written);
    if (!back.Ok()) fuzz::Fail();
    UserProfile again;
    try {
        MyServerJsonConverter::JsonToClass(again, *back.value);
    } catch (const JsonConvertError&) {
        fuzz::Fail();
    }
    if (MyServerJsonConverter::ClassToJson(again).Print() != written) fuzz::Fail();
}

template <class M>
void ReadPairs(std::string_view text) {
    M map;
    try {
        MyServerJsonConverter::StringToDictionary(map, text);
    } catch (const JsonConvertError&) {
        return;
    }
    M back;
    try {
        MyServerJsonConverter::StringToDictionary(back, MyJsonConverter::DictionaryToString(map));
    } catch (const JsonConvertError&) {
        fuzz::Fail();
    }
    if (back != map) fuzz::Fail();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::ScratchFolder();
    const std::string_view text = fuzz::AsText(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0: ReadRecord(text); break;
        case 1: ReadPairs<std::map<int, int>>(text); break;
        default: ReadPairs<std::map<std::string, bool>>(text); break;
    }
    return 0;
}
