// Feeds arbitrary text to the readers of network time replies: the time service's page, an HTTP
// date header and a daytime-service line (the first byte picks one). Besides not crashing, a
// time they accept lies in the years they promise.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "FuzzSupport.h"
#include "data/profile/QV_TimeUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::ScratchFolder();
    const std::string_view text = fuzz::AsText(data + 1, size - 1);
    std::optional<DateTime> time;
    switch (data[0] % 3) {
        case 0: time = QV_TimeUtils::ParseNistBody(text); break;
        case 1: time = QV_TimeUtils::ParseHttpDate(text); break;
        default: time = QV_TimeUtils::ParseDaytimeReply(text); break;
    }
    if (time && (time->Year() < 2000 || time->Year() > 9999)) fuzz::Fail();
    return 0;
}
