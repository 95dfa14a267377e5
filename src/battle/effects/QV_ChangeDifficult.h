#pragma once
// The developer difficulty feed: the eighth click on a hidden button downloads enemy stat rows
// from the developer server and stores them in the enemy table for this run.
#include <functional>
#include <string>
#include <string_view>

#include "platform/Engine.h"

class QV_ChangeDifficult final : public eng::Behaviour {
public:
    static constexpr int kClicksToDownload = 8;
    static constexpr const char* kPath = "/GETAREA";

    // The body of a completed request, or none on a network error.
    using Reply = std::function<void(const std::string* body)>;
    using Transport = std::function<void(const std::string& url, Reply done)>;

    int count = 0;

    void Click();

    // Lines of "mission id, level, HP, attack, defence"; bad lines are skipped and logged, rows
    // out of range are refused by the enemy table. Returns how many rows were stored.
    static int UpdateStaticEnemyDifficult(std::string_view text);

    // The server's base address (scheme, host and port). Only https, or http to this machine, is
    // accepted, because the rows are not authenticated beyond the feed's key.
    static void SetBaseAddress(std::string address);
    static const std::string& BaseAddress();
    // The default sends a GET through the world's HTTP client.
    static void SetTransport(Transport transport);

private:
    static void Download();
};
