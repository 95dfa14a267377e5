/*
 * Fetches enemy stat rows as encrypted text and writes them into the enemy table. Click counts
 * presses and starts Download, which checks the base address, hands the request to the current
 * transport and returns; the rest happens in the reply, which decrypts the body and passes it to
 * the row parser. Address and transport live in one shared state, so a change through the setters
 * applies to every button.
 */
#include "battle/effects/QV_ChangeDifficult.h"

#include <charconv>
#include <chrono>
#include <optional>
#include <vector>

#include "battle/effects/SuperQuickTestPassword.h"
#include "battle/session/BattleScreens.h"
#include "battle/enemies/StaticEnemyData.h"
#include "platform/core/StaticReset.h"
#include "platform/net/HttpSystem.h"
#include "data/services/AES.h"

namespace {

constexpr auto kTimeout = std::chrono::seconds(15);

void HttpTransport(const std::string& url, QV_ChangeDifficult::Reply done) {
    eng::HttpSystem::Client().Get(url, kTimeout, [done = std::move(done)](const eng::HttpResponse& response) {
        if (response.error != eng::HttpError::None) {
            done(nullptr);
            return;
        }
        // The pointer refers to the response's own body, so a reply must use or copy the text
        // before it returns.
        done(&response.body);
    });
}

struct FeedState {
    std::string baseAddress;
    QV_ChangeDifficult::Transport transport = HttpTransport;
};

FeedState& Feed() {
    static FeedState state;
    // The initialiser of this static runs once, so the reset is registered a single time, on first
    // use. The reset empties the address and restores the HTTP transport.
    static const bool registered = eng::StaticReset::Add([] { state = FeedState{}; });
    (void)registered;
    return state;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// An empty address is refused, so a download needs SetBaseAddress first. The comparison is
// case-sensitive.
bool AcceptedAddress(std::string_view address) {
    if (StartsWith(address, "https://")) return true;
    for (std::string_view local : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
        if (StartsWith(address, local)) {
            const std::string_view rest = address.substr(local.size());
            if (rest.empty() || rest[0] == ':' || rest[0] == '/') return true;
        }
    }
    return false;
}

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<int> ParseInt(std::string_view field) {
    field = Trim(field);
    // std::from_chars does not take a leading plus sign, so it is removed first.
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The number must fill the whole field: " 12\r" gives 12, while "12a", an empty field and a
    // value too large for int give none.
    if (field.empty() || ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

// Keeps empty parts, so "1,,2" gives three and an empty text gives one. The parts are views into
// the text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char at) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(at, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

void QV_ChangeDifficult::SetBaseAddress(std::string address) { Feed().baseAddress = std::move(address); }
const std::string& QV_ChangeDifficult::BaseAddress() { return Feed().baseAddress; }
void QV_ChangeDifficult::SetTransport(Transport transport) {
    Feed().transport = transport ? std::move(transport) : Transport(HttpTransport);
}

void QV_ChangeDifficult::Click() {
    // Clicks made while locked are not counted.
    if (!SuperQuickTestPassword::RequireUnlocked("QV_ChangeDifficult")) return;
    // Seven clicks only count; the eighth resets the count and downloads, so another download
    // takes eight more.
    if (++count < kClicksToDownload) return;
    count = 0;
    Download();
}

void QV_ChangeDifficult::Download() {
    const std::string& base = Feed().baseAddress;
    if (!AcceptedAddress(base)) {
        eng::Log::Error(eng::Format("QV_ChangeDifficult: refused base address \"{0}\" (https or this machine only)", base));
        return;
    }
    Feed().transport(base + kPath, [](const std::string* body) {
        if (!body) return;  // a network error ends the download silently
        const auto plain = AES::DecodeAndDecrypt(*body);
        if (!plain) {
            eng::Log::Error("QV_ChangeDifficult: the feed did not decrypt; nothing changed");
            return;
        }
        // An empty text leaves the table as it was and shows no notice.
        if (plain->empty()) return;
        UpdateStaticEnemyDifficult(*plain);
        BattleScreens::Get().ShowNotice("Data is Updated");
    });
}

int QV_ChangeDifficult::UpdateStaticEnemyDifficult(std::string_view text) {
    int stored = 0;
    int lineNumber = 0;
    for (std::string_view line : Split(text, '\n')) {
        // Blank lines are counted too, so the number in the warning matches the line in the feed.
        ++lineNumber;
        if (Trim(line).empty()) continue;
        const auto fields = Split(line, ',');
        int values[5] = {};
        // Fields after the fifth are ignored, so "3,1,200,15,5,x" is still taken as a row.
        bool ok = fields.size() >= 5;
        for (size_t i = 0; ok && i < 5; ++i) {
            const auto value = ParseInt(fields[i]);
            ok = value.has_value();
            if (ok) values[i] = *value;
        }
        if (!ok) {
            eng::Log::Warning(eng::Format("QV_ChangeDifficult: line {0} is not five integers; skipped", lineNumber));
            continue;
        }
        if (StaticEnemyData::UpdateEnemyCurve(values[0], values[1], values[2], values[3], values[4])) ++stored;
    }
    return stored;
}
