#pragma once
// The touching collider pairs kept from one physics step to the next, turned into enter, stay
// and exit events. Shared by the 3D and the 2D worlds.
//
// Guarantees, whatever the event handlers do (disable, destroy, re-enable colliders):
// - each side of a pair gets at most one exit, and only after it got the enter;
// - a collider taken out of the world (disabled, deactivated, destroyed) ends its pairs at
//   once, so an exit never follows it into a later step;
// - events of one step go out exits first, then enters and stays, in the order of the pairs'
//   instance ids, so runs are repeatable.
#include <algorithm>
#include <map>
#include <numeric>
#include <utility>
#include <vector>

namespace eng::detail {

enum class PairKind : unsigned char { Trigger, Collision };
enum class PairEvent : unsigned char { Enter, Stay, Exit };

// C: the collider type (GetInstanceID()). Contact: what a touch carries, oriented toward the
// first collider; it offers Merge(other) and Flipped().
template <class C, class Contact>
class ContactTracker {
public:
    struct Pair {
        C* side[2] = {nullptr, nullptr};  // side[0] has the lower instance id
        PairKind kind = PairKind::Trigger;
        bool delivered[2] = {false, false};  // that side was sent the enter
        unsigned long long serial = 0;
        Contact contact;  // oriented toward side[0]
    };

    // Starts gathering this step's touches.
    void BeginStep() { touched_.clear(); }

    // a and b touch this step; `contact` is oriented toward a.
    void Touch(C* a, C* b, PairKind kind, const Contact& contact) {
        bool swapped = b->GetInstanceID() < a->GetInstanceID();
        Touched& t = touched_.emplace_back();
        t.key = swapped ? Key{b->GetInstanceID(), a->GetInstanceID()} : Key{a->GetInstanceID(), b->GetInstanceID()};
        t.pair.side[0] = swapped ? b : a;
        t.pair.side[1] = swapped ? a : b;
        t.pair.kind = kind;
        t.pair.contact = swapped ? contact.Flipped() : contact;
    }

    // Compares this step's touches with the last step's and delivers the changes.
    // deliver(PairEvent, const Pair&, int receiverSide) tells that side about the other one.
    template <class Deliver>
    void FinishStep(Deliver&& deliver) {
        struct Pending {
            PairEvent event;
            Key key;
            unsigned long long serial;
        };
        // this step's touches in key order, a pair's later touches merged into its first one
        order_.resize(touched_.size());
        std::iota(order_.begin(), order_.end(), size_t{0});
        std::stable_sort(order_.begin(), order_.end(), [this](size_t x, size_t y) { return touched_[x].key < touched_[y].key; });
        current_.clear();
        for (size_t at : order_) {
            Touched& t = touched_[at];
            if (!current_.empty() && current_.back()->key == t.key)
                current_.back()->pair.contact.Merge(t.pair.contact);
            else
                current_.push_back(&t);
        }
        auto findCurrent = [this](const Key& key) -> Touched* {
            auto at = std::lower_bound(current_.begin(), current_.end(), key,
                                       [](const Touched* t, const Key& k) { return t->key < k; });
            return at != current_.end() && (*at)->key == key ? *at : nullptr;
        };
        std::vector<Pair> exits;
        std::vector<Pending> events;
        for (auto it = pairs_.begin(); it != pairs_.end();) {
            const Touched* now = findCurrent(it->first);
            if (!now || now->pair.kind != it->second.kind) {
                exits.push_back(it->second);
                it = pairs_.erase(it);
            } else {
                ++it;
            }
        }
        for (Touched* t : current_) {
            const Key& key = t->key;
            Pair& touch = t->pair;
            auto it = pairs_.find(key);
            if (it == pairs_.end()) {
                touch.serial = ++serial_;
                pairs_.emplace(key, touch);
                events.push_back({PairEvent::Enter, key, touch.serial});
            } else {
                it->second.contact = touch.contact;
                events.push_back({PairEvent::Stay, key, it->second.serial});
            }
        }
        current_.clear();
        touched_.clear();

        for (const Pair& pair : exits) SendExit(pair, deliver);
        for (const Pending& e : events) {
            // a handler may end the pair at any call, so it is looked up again before each
            if (e.event == PairEvent::Enter) {
                for (int side = 0; side < 2; ++side) {
                    Pair* pair = Find(e.key, e.serial);
                    if (!pair) break;
                    pair->delivered[side] = true;
                    Pair copy = *pair;
                    deliver(PairEvent::Enter, copy, side);
                }
            }
            // a trigger's stay comes on every step of the overlap, the first one included
            for (int side = 0; side < 2; ++side) {
                Pair* pair = Find(e.key, e.serial);
                if (!pair || pair->kind != PairKind::Trigger) break;
                if (!pair->delivered[side]) continue;
                Pair copy = *pair;
                deliver(PairEvent::Stay, copy, side);
            }
        }
    }

    // Ends every pair of `collider` now (it leaves the world), with exits to the sides that
    // were told of the enter.
    template <class Deliver>
    void Remove(const C* collider, Deliver&& deliver) {
        std::vector<Pair> ended;
        for (auto it = pairs_.begin(); it != pairs_.end();) {
            if (it->second.side[0] == collider || it->second.side[1] == collider) {
                ended.push_back(it->second);
                it = pairs_.erase(it);
            } else {
                ++it;
            }
        }
        for (const Pair& pair : ended) SendExit(pair, deliver);
    }

    // Forgets everything without events (the world is going away).
    void Clear() {
        pairs_.clear();
        current_.clear();
        touched_.clear();
    }

    int pairCount() const { return static_cast<int>(pairs_.size()); }
    bool Touching(const C* a, const C* b) const {
        for (const auto& [key, pair] : pairs_) {
            if ((pair.side[0] == a && pair.side[1] == b) || (pair.side[0] == b && pair.side[1] == a)) return true;
        }
        return false;
    }

private:
    using Key = std::pair<int, int>;

    template <class Deliver>
    static void SendExit(const Pair& pair, Deliver& deliver) {
        for (int side = 0; side < 2; ++side) {
            if (pair.delivered[side]) deliver(PairEvent::Exit, pair, side);
        }
    }

    Pair* Find(const Key& key, unsigned long long serial) {
        auto it = pairs_.find(key);
        return it == pairs_.end() || it->second.serial != serial ? nullptr : &it->second;
    }

    struct Touched {
        Key key;
        Pair pair;  // oriented toward the key's first collider
    };

    std::map<Key, Pair> pairs_;
    // the step's touches as they came, kept between steps so that their room is reused
    std::vector<Touched> touched_;
    std::vector<size_t> order_;
    std::vector<Touched*> current_;
    unsigned long long serial_ = 0;
};

}  // namespace eng::detail
