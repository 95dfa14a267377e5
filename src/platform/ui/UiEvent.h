#pragma once
// A list of listeners that a widget calls (a button's click, a slider's change...).
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace eng {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    void RemoveListener(int id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if (it->first == id) {
                listeners_.erase(it);
                return;
            }
        }
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Calls every listener in the order added. A listener may add or remove listeners (the
    // call goes over a snapshot); one that throws is logged and the others still run.
    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& [id, listener] : snapshot) {
            try {
                listener(args...);
            } catch (const std::exception& e) {
                Log::ErrorF("A UI listener failed: {0}", e.what());
            } catch (...) {
                Log::Error("A UI listener failed");
            }
        }
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};

}  // namespace eng
