#pragma once
// The world's HTTP client: requests run on its worker thread and their callbacks run at the
// start of a frame, on the main thread, like every other piece of game code.
#include "platform/core/World.h"
#include "platform/net/HttpClient.h"

namespace eng {

class HttpSystem final : public WorldSystem {
public:
    explicit HttpSystem(World&) {}
    int Order() const override { return -100; }
    void PreUpdate() override { client_.Pump(); }
    HttpClient& client() { return client_; }

    // The client of the current world.
    static HttpClient& Client() { return World::Get().GetSystem<HttpSystem>().client(); }

private:
    HttpClient client_;
};

}  // namespace eng
