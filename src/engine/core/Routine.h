#pragma once
// Timed routines written as C++20 coroutines:
//
//   engine::Routine Jugador::revivir() {
//       co_await engine::WaitForSeconds(3.5f);
//       ...
//   }
//   StartCoroutine(revivir());
//
// A routine runs synchronously up to its first wait when started, is owned by the behaviour that started
// it and stops when that behaviour's object is switched off or destroyed. Awaiting another Routine runs
// it to completion as part of this one.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Scheduler;

namespace detail {
// Coroutine frames come from a pool of blocks kept per thread: a behaviour restarting its routine every
// frame (a chase renewed on each sighting) would otherwise ask the heap each time.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;
}  // namespace detail

enum class WaitKind : std::uint8_t { None, Seconds, SecondsRealtime, NextFrame, FixedStep, EndOfFrame, Until };

// Shared by every coroutine frame of one started routine (the root and the routines it awaits).
struct RoutineState {
    Scheduler* scheduler = nullptr;
    std::coroutine_handle<> leaf;  // the innermost frame waiting right now
    WaitKind kind = WaitKind::None;
    double until = 0.0;
    std::int64_t requestFrame = 0;
    std::int64_t requestFixed = 0;
    std::uint64_t requestStamp = 0;
    std::function<bool()> predicate;
    bool predicateWhile = false;
    bool done = false;
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            detail::FreeRoutineFrame(frame, size);
        }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation) return p.continuation;
                if (p.state) p.state->done = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // co_await on a routine: it starts at once and the awaiting routine goes on when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        handle_.promise().state = parent.promise().state;
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
// Records what the routine waits for; the scheduler resumes it when the condition holds.
void RequestWait(RoutineState& state, WaitKind kind, double seconds);
}  // namespace detail

// Waits this many seconds of scaled game time (resumes in the first frame at or after that time).
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().state->leaf = h;
        detail::RequestWait(*h.promise().state, WaitKind::Seconds, seconds);
    }
    void await_resume() const noexcept {}
};

// Waits seconds of unscaled time (goes on while the game is paused).
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().state->leaf = h;
        detail::RequestWait(*h.promise().state, WaitKind::SecondsRealtime, seconds);
    }
    void await_resume() const noexcept {}
};

// Waits until the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().state->leaf = h;
        detail::RequestWait(*h.promise().state, WaitKind::NextFrame, 0.0);
    }
    void await_resume() const noexcept {}
};

// Waits until after the next physics step.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().state->leaf = h;
        detail::RequestWait(*h.promise().state, WaitKind::FixedStep, 0.0);
    }
    void await_resume() const noexcept {}
};

// Waits until the end of the current frame, after rendering.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().state->leaf = h;
        detail::RequestWait(*h.promise().state, WaitKind::EndOfFrame, 0.0);
    }
    void await_resume() const noexcept {}
};

// Checks the condition once per frame (in the routine step) and goes on when it holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p, bool whileMode = false) : pred(std::move(p)), invert(whileMode) {}
    std::function<bool()> pred;
    bool invert;
    bool await_ready() const { return pred() != invert; }
    void await_suspend(Routine::Handle h) {
        auto& s = *h.promise().state;
        s.leaf = h;
        s.predicate = std::move(pred);
        s.predicateWhile = invert;
        detail::RequestWait(s, WaitKind::Until, 0.0);
    }
    void await_resume() const noexcept {}
};

struct WaitWhile : WaitUntil {
    explicit WaitWhile(std::function<bool()> p) : WaitUntil(std::move(p), true) {}
};

// Names a started routine so it can be stopped.
struct Coroutine {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
