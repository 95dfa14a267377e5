// Feeds arbitrary bytes to the basic data decoder, as its store entry would hold them. Besides
// not crashing, a decoded record must settle: its bytes decode again and encode to the same bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "FuzzSupport.h"
#include "data/profile/UserBasicData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchFolder();
    auto record = UserBasicDataHelper::ByteArrayToUserData(std::span<const uint8_t>(data, size));
    if (!record) return 0;
    UserBasicDataHelper::basicData = record;
    const std::vector<uint8_t> written = UserBasicDataHelper::UserDataToByteStream();
    auto again = UserBasicDataHelper::ByteArrayToUserData(written);
    if (!again) fuzz::Fail();
    UserBasicDataHelper::basicData = again;
    if (UserBasicDataHelper::UserDataToByteStream() != written) fuzz::Fail();
    UserBasicDataHelper::basicData = nullptr;
    return 0;
}
