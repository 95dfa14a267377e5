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
#include <cstdint>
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
        FinishStep(deliver, [] { return true; });
    }
    // The same, with the trigger stays going out only while `wantStays()` says so; it is asked
    // again before each pair's stays, since an earlier handler may have changed the answer.
    template <class Deliver, class WantStays>
    void FinishStep(Deliver&& deliver, WantStays&& wantStays) {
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
        // both lists are in key order: one walk over the two finds the ended, the kept and
        // the new pairs, in the order their events go out
        exits_.clear();
        events_.clear();
        next_.clear();
        next_.reserve(current_.size());
        size_t old = 0;
        auto end = [this](size_t at) {
            exits_.push_back(std::move(slots_[pairs_[at].slot]));
            free_.push_back(pairs_[at].slot);
        };
        for (Touched* t : current_) {
            for (; old < pairs_.size() && pairs_[old].key < t->key; ++old) end(old);
            Pair& touch = t->pair;
            if (old < pairs_.size() && pairs_[old].key == t->key) {
                Pair& kept = slots_[pairs_[old].slot];
                if (kept.kind == touch.kind) {
                    kept.contact = std::move(touch.contact);
                    events_.push_back({PairEvent::Stay, t->key, kept.serial});
                    next_.push_back(pairs_[old++]);
                    continue;
                }
                end(old++);  // a pair that changes kind ends and begins again
            }
            touch.serial = ++serial_;
            events_.push_back({PairEvent::Enter, t->key, touch.serial});
            next_.push_back({t->key, Store(std::move(touch))});
        }
        for (; old < pairs_.size(); ++old) end(old);
        pairs_.swap(next_);
        current_.clear();
        touched_.clear();

        // handlers may remove colliders, and so pairs, at any call: the lists are taken aside
        // first, since a handler of a nested world step would reuse them
        std::vector<Pair> exits;
        exits.swap(exits_);
        std::vector<Pending> events;
        events.swap(events_);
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
            if (!wantStays()) continue;
            for (int side = 0; side < 2; ++side) {
                Pair* pair = Find(e.key, e.serial);
                if (!pair || pair->kind != PairKind::Trigger) break;
                if (!pair->delivered[side]) continue;
                Pair copy = *pair;
                deliver(PairEvent::Stay, copy, side);
            }
        }
        // their room is kept for the next step
        exits.clear();
        events.clear();
        if (exits_.capacity() < exits.capacity()) exits_.swap(exits);
        if (events_.capacity() < events.capacity()) events_.swap(events);
    }

    // Ends every pair of `collider` now (it leaves the world), with exits to the sides that
    // were told of the enter.
    template <class Deliver>
    void Remove(const C* collider, Deliver&& deliver) {
        std::vector<Pair> ended;
        std::erase_if(pairs_, [&](const Keyed& k) {
            Pair& pair = slots_[k.slot];
            if (pair.side[0] != collider && pair.side[1] != collider) return false;
            ended.push_back(std::move(pair));
            free_.push_back(k.slot);
            return true;
        });
        for (const Pair& pair : ended) SendExit(pair, deliver);
    }

    // Forgets everything without events (the world is going away).
    void Clear() {
        pairs_.clear();
        next_.clear();
        slots_.clear();
        free_.clear();
        current_.clear();
        touched_.clear();
    }

    int pairCount() const { return static_cast<int>(pairs_.size()); }
    bool Touching(const C* a, const C* b) const {
        for (const Keyed& k : pairs_) {
            const Pair& pair = slots_[k.slot];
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
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const Keyed& k, const Key& x) { return k.key < x; });
        if (it == pairs_.end() || it->key != key) return nullptr;
        Pair& pair = slots_[it->slot];
        return pair.serial == serial ? &pair : nullptr;
    }

    uint32_t Store(Pair&& pair) {
        if (free_.empty()) {
            slots_.push_back(std::move(pair));
            return static_cast<uint32_t>(slots_.size() - 1);
        }
        const uint32_t slot = free_.back();
        free_.pop_back();
        slots_[slot] = std::move(pair);
        return slot;
    }

    struct Touched {
        Key key;
        Pair pair;  // oriented toward the key's first collider
    };
    struct Keyed {
        Key key;
        uint32_t slot;  // in slots_
    };
    struct Pending {
        PairEvent event;
        Key key;
        unsigned long long serial;
    };

    // the touching pairs in key order; the pairs themselves stay in their slots while the
    // list is rebuilt each step
    std::vector<Keyed> pairs_;
    std::vector<Pair> slots_;
    std::vector<uint32_t> free_;
    std::vector<Keyed> next_;  // the next step's list, built beside the current one
    std::vector<Pair> exits_;
    std::vector<Pending> events_;
    // the step's touches as they came, kept between steps so that their room is reused
    std::vector<Touched> touched_;
    std::vector<size_t> order_;
    std::vector<Touched*> current_;
    unsigned long long serial_ = 0;
};

}  // namespace eng::detail
