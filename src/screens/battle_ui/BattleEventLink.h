#pragma once
// A listener that a battle HUD widget keeps on one of the running battle's events. The HUD
// outlives every battle, the events live with their hub: the link remembers the hub it listens
// on, takes its listener off that hub while it still lives, and is simply forgotten with a hub
// that went. What it calls is meant to hold the widget by handle, so a change told after the
// widget is gone does nothing.
#include <functional>
#include <utility>

#include "battle/session/BattleEvents.h"
#include "battle/session/BattleManager.h"
#include "platform/Engine.h"

template <class... Args>
class BattleEventLink {
public:
    using Member = eng::UiEvent<Args...> BattleEvents::*;

    explicit BattleEventLink(Member member) : member_(member) {}
    BattleEventLink(const BattleEventLink&) = delete;
    BattleEventLink& operator=(const BattleEventLink&) = delete;
    ~BattleEventLink() { Disconnect(); }

    // Listens on the running hub's event in place of any earlier listener; false without a hub.
    bool Connect(std::function<void(Args...)> listener) {
        Disconnect();
        BattleManager* hub = BattleManager::instance;
        if (!hub) return false;
        hub_ = hub;
        id_ = (hub->events().*member_).AddListener(std::move(listener));
        return true;
    }

    void Disconnect() {
        if (hub_ && id_ != 0) (hub_->events().*member_).RemoveListener(id_);
        hub_ = nullptr;
        id_ = 0;
    }

    // Whether it listens on the hub that runs now.
    bool OnRunningHub() const { return hub_ && hub_.get() == BattleManager::instance; }

private:
    Member member_;
    eng::Handle<BattleManager> hub_;
    int id_ = 0;
};
