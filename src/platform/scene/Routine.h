#pragma once

// A Routine is a C++ coroutine owned by a component: it reads top to bottom and waits with co_await.
//
//     Routine Floodlight::Gutter() {
//         Lamp->SetEnabled(false);
//         co_await Seconds(GutterTime);
//         Lamp->SetEnabled(true);
//     }
//     StartRoutine(Gutter());
//
// Starting runs it to its first wait. It ends when its host component is destroyed or its object deactivated (not
// when the component is disabled), when it returns, or when stopped, also from inside itself. Waits: NextFrame,
// EndOfFrame, NextStep (the next physics step), Seconds (scaled), RealSeconds, WaitUntil, another routine's handle,
// or a nested routine (co_await Child()) that runs on the same host. Waiting for a routine that has ended does not
// suspend. Compiler trap: give a WaitUntil or a RoutineHandle a name before co_await-ing it.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/Object.h"

namespace Platform {

class Component;
class RoutineScheduler;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* State = nullptr;
        std::exception_ptr Error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { Error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle(handle) {}
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Gives up ownership of the coroutine to the scheduler.
    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }
    bool Valid() const { return static_cast<bool>(handle); }

    /// Awaiting a routine runs it on the awaiting routine's host and waits for it to end.
    struct Awaiter {
        Handle Child;
        std::shared_ptr<RoutineState> Started;
        bool await_ready() const noexcept { return !Child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{Release(), nullptr}; }

private:
    Handle handle;
};

/// Names a running routine: to wait for it, ask whether it runs, or stop it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state(std::move(state)) {}

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle& other) const { return state == other.state; }
    void Reset() { state.reset(); }
    const std::shared_ptr<RoutineState>& State() const { return state; }

    struct Awaiter {
        std::shared_ptr<RoutineState> Target;
        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle waiting) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state}; }

private:
    std::shared_ptr<RoutineState> state;
};

/// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

/// Resumes at the end of this frame, after the late hooks.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

/// Resumes after the next physics step's hooks.
struct NextStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

/// Resumes once this many seconds of scaled game time have passed.
struct Seconds {
    float Duration = 0.0f;
    explicit Seconds(float duration) : Duration(duration) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

/// Resumes once this many seconds of real time have passed, whatever the time scale.
struct RealSeconds {
    float Duration = 0.0f;
    explicit RealSeconds(float duration) : Duration(duration) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

/// Resumes in the first routine pass in which the condition holds; does not suspend when it holds already.
struct WaitUntil {
    std::function<bool()> Condition;
    explicit WaitUntil(std::function<bool()> condition) : Condition(std::move(condition)) {}
    bool await_ready() const { return Condition(); }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

enum class RoutineWait { None, NextFrame, EndOfFrame, NextStep, ScaledTime, RealTime, Condition, Routine };

struct RoutineState {
    Routine::Handle Coroutine;
    Ref<Component> Host;
    RoutineScheduler* Scheduler = nullptr;
    RoutineWait Wait = RoutineWait::None;
    double Until = 0.0;
    std::int64_t Frame = 0;
    std::function<bool()> Condition;
    bool Finished = false;
    bool Running = false;
    bool StopRequested = false;
    std::vector<std::weak_ptr<RoutineState>> Waiters;
    /// The nested routine this one waits in (co_await Child()); it is part of this one and ends with it.
    std::shared_ptr<RoutineState> Nested;
};

class Clock;

/// Runs the routines of one world. Components start and stop theirs through Component::StartRoutine.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& host, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component& host);

    /// The frame pass: resumes what waits for a frame, for time or for a condition.
    void RunFrame();
    void RunEndOfFrame();
    void RunAfterStep();
    std::size_t Count() const;

    /// The routine being resumed right now, if any.
    const std::shared_ptr<RoutineState>& Current() const { return current; }

private:
    friend struct Routine::Awaiter;
    std::shared_ptr<RoutineState> Launch(Component& host, Routine::Handle coroutine);
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state);
    bool IsDue(const RoutineState& state) const;
    void RunWhere(RoutineWait kind);
    void Compact();

    const Clock& clock;
    std::vector<std::shared_ptr<RoutineState>> active;
    std::shared_ptr<RoutineState> current;
    int passes = 0;
};

}  // namespace Platform
