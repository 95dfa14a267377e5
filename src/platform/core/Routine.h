#pragma once
// Stepwise routines as C++20 coroutines. A routine is a function returning `Routine` that
// suspends with `co_await` on one of the waits below; the world resumes it at the right
// point of the frame. Routines belong to a behaviour and end with it.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace eng {

class Behaviour;
class Routine;

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, FixedStep, Until, Routine };

namespace detail {
struct RoutineState;

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    float seconds = 0.0f;
    std::function<bool()> until;
    // a routine to start and wait for (co_await of a Routine)
    std::coroutine_handle<> child;
    // an already running routine to wait for (co_await of a RoutineHandle)
    std::weak_ptr<RoutineState> other;
};
}  // namespace detail

class Routine {
public:
    struct promise_type {
        detail::WaitRequest wait;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

    // `co_await Other()` inside a routine runs Other as a nested routine and waits for its end.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle parent) noexcept {
        parent.promise().wait = {};
        parent.promise().wait.kind = WaitKind::Routine;
        parent.promise().wait.child = Release();
    }
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Refers to a started routine; empty when the start was refused.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    explicit operator bool() const { return !state_.expired(); }

    // `co_await handle` waits until that routine ends.
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle parent) const noexcept {
        parent.promise().wait = {};
        parent.promise().wait.kind = WaitKind::Routine;
        parent.promise().wait.other = state_;
    }
    void await_resume() const noexcept {}

    const std::weak_ptr<detail::RoutineState>& state() const { return state_; }

private:
    std::weak_ptr<detail::RoutineState> state_;
};

namespace detail {
struct SimpleWait {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `seconds` of game time (stretched by the time scale, frozen at scale 0).
inline detail::SimpleWait WaitForSeconds(float seconds) {
    return {{WaitKind::Seconds, seconds, {}, {}, {}}};
}
// Waits `seconds` of real time, whatever the time scale.
inline detail::SimpleWait WaitForSecondsRealtime(float seconds) {
    return {{WaitKind::RealSeconds, seconds, {}, {}, {}}};
}
// Resumes after the per-frame work of the next frame.
inline detail::SimpleWait NextFrame() { return {{WaitKind::NextFrame, 0, {}, {}, {}}}; }
// Resumes at the end of this frame, after everything else has run.
inline detail::SimpleWait WaitForEndOfFrame() { return {{WaitKind::EndOfFrame, 0, {}, {}, {}}}; }
// Resumes after the next physics step.
inline detail::SimpleWait WaitForFixedUpdate() { return {{WaitKind::FixedStep, 0, {}, {}, {}}}; }
// Resumes on the first frame on which `condition` holds (checked once per frame).
inline detail::SimpleWait WaitUntil(std::function<bool()> condition) {
    return {{WaitKind::Until, 0, std::move(condition), {}, {}}};
}
inline detail::SimpleWait WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

namespace detail {
struct RoutineState {
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    bool running = false;   // inside resume right now
    bool finished = false;  // ended, stopped or failed
    long long waitFrame = 0;
    double waitUntil = 0.0;
    std::shared_ptr<RoutineState> child;  // nested routine started by co_await
    ~RoutineState() {
        if (handle) handle.destroy();
    }
};
}  // namespace detail

inline bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished;
}

}  // namespace eng
