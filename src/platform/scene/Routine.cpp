/*
 * Runs coroutines as routines bound to a host component. Launch wraps a coroutine in a shared
 * RoutineState and resumes it at once; each co_await then records in that state what it waits for.
 * RunFrame, RunEndOfFrame and RunAfterStep resume the states whose wait is over, while a routine
 * waiting for another is resumed by Finish when that one ends. Finish is also where stopped,
 * failed and hostless routines end, and finished states stay in the active list until RunFrame
 * compacts it.
 */
#include "platform/scene/Routine.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/scene/Clock.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace Platform {
namespace {
// Launch sets the promise's State before the first resume, so it is there by the time a wait runs.
RoutineState& StateOf(Routine::Handle handle) { return *handle.promise().State; }
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

// Launch runs the child up to its first wait before returning. Returning false lets the parent
// carry on without suspending, which is needed when the child has already ended: its waiters have
// been handled by then, and nothing would wake the parent.
bool Routine::Awaiter::await_suspend(Handle parent) {
    RoutineState& state = StateOf(parent);
    Component* host = state.Host.Get();
    if (!host) {
        Child.destroy();
        Child = {};
        return false;
    }
    Started = state.Scheduler->Launch(*host, Child);
    Child = {};
    if (!Started || Started->Finished) return false;
    state.Wait = RoutineWait::Routine;
    state.Nested = Started;
    // Launch has restored the current routine by now, so Current() is the parent again, not the
    // child.
    Started->Waiters.push_back(state.Scheduler->Current());
    return true;
}

bool RoutineHandle::IsRunning() const { return state && !state->Finished; }

// A finished target has already gone through its waiters, so suspending on it would never end.
bool RoutineHandle::Awaiter::await_ready() const noexcept { return !Target || Target->Finished; }

void RoutineHandle::Awaiter::await_suspend(Routine::Handle waiting) const {
    RoutineState& state = StateOf(waiting);
    state.Wait = RoutineWait::Routine;
    Target->Waiters.push_back(state.Scheduler->Current());
}

void NextFrame::await_suspend(Routine::Handle handle) const {
    RoutineState& state = StateOf(handle);
    state.Wait = RoutineWait::NextFrame;
}

void EndOfFrame::await_suspend(Routine::Handle handle) const { StateOf(handle).Wait = RoutineWait::EndOfFrame; }

void NextStep::await_suspend(Routine::Handle handle) const { StateOf(handle).Wait = RoutineWait::NextStep; }

void Seconds::await_suspend(Routine::Handle handle) const {
    RoutineState& state = StateOf(handle);
    state.Wait = RoutineWait::ScaledTime;
    // The wait is kept as a point in time: at time 12.0, Seconds(1.5) stores 13.5, and the first
    // frame pass at or after 13.5 resumes the routine. Without a host the value does not matter,
    // as RunFrame ends the routine before looking at it.
    state.Until = state.Host ? state.Host->Time().Time() + Duration : 0.0;
}

void RealSeconds::await_suspend(Routine::Handle handle) const {
    RoutineState& state = StateOf(handle);
    state.Wait = RoutineWait::RealTime;
    state.Until = state.Host ? state.Host->Time().RealTime() + Duration : 0.0;
}

void WaitUntil::await_suspend(Routine::Handle handle) const {
    RoutineState& state = StateOf(handle);
    state.Wait = RoutineWait::Condition;
    state.Condition = Condition;
}

RoutineScheduler::~RoutineScheduler() {
    // The frames are destroyed directly instead of through Finish, so no waiter is resumed during
    // teardown. Handles that outlive the scheduler see their routine as finished.
    for (auto& state : active) {
        if (state->Coroutine) state->Coroutine.destroy();
        state->Coroutine = {};
        state->Finished = true;
    }
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    if (!routine.Valid()) return {};
    return RoutineHandle(Launch(host, routine.Release()));
}

std::shared_ptr<RoutineState> RoutineScheduler::Launch(Component& host, Routine::Handle coroutine) {
    auto state = std::make_shared<RoutineState>();
    state->Coroutine = coroutine;
    state->Host = Ref<Component>(&host);
    state->Scheduler = this;
    coroutine.promise().State = state.get();
    ++host.routineCount;
    active.push_back(state);
    Resume(state);
    return state;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    if (state->Finished || state->Running) return;
    state->Wait = RoutineWait::None;
    state->Condition = nullptr;
    // NextFrame compares against this number: a routine resumed in frame 10 is due from frame 11
    // on, not in a later pass of frame 10.
    state->Frame = clock.FrameCount();
    // Resumes nest, because a running routine can launch another or end one that has waiters, so
    // the outer routine is put back afterwards.
    std::shared_ptr<RoutineState> outer = current;
    current = state;
    state->Running = true;
    state->Coroutine.resume();
    state->Running = false;
    current = outer;
    // The frame still exists here even after the last step: final_suspend always suspends, and
    // stopping a running routine only sets StopRequested.
    auto& promise = state->Coroutine.promise();
    if (promise.Error) {
        std::exception_ptr error = promise.Error;
        promise.Error = nullptr;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error(Format("A routine failed in {0}: {1}",
                              state->Host ? state->Host->DebugName() : std::string("a destroyed component"), e.what()));
        } catch (...) {
            Log::Error("A routine failed with an unknown exception.");
        }
        Finish(state);
        return;
    }
    if (state->Coroutine.done() || state->StopRequested) Finish(state);
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state) {
    if (state->Finished) return;
    // Set before anything else, so that a nested routine ending below does not resume this one as
    // its waiter, and a repeated Finish returns early.
    state->Finished = true;
    if (std::shared_ptr<RoutineState> nested = std::move(state->Nested); nested && !nested->Finished) {
        if (nested->Running)
            nested->StopRequested = true;
        else
            Finish(nested);
    }
    if (state->Coroutine) {
        // Destroying the frame runs the destructors of its locals.
        auto coroutine = state->Coroutine;
        // The handle is cleared first, so code run by the locals' destructors finds no coroutine
        // to destroy again.
        state->Coroutine = {};
        coroutine.destroy();
    }
    if (Component* host = state->Host.Get()) --host->routineCount;
    auto waiters = std::move(state->Waiters);
    state->Waiters.clear();
    for (auto& weak : waiters) {
        // Waiters are held weakly and may be gone or finished by now. The rest resume right here,
        // inside the call that ended this routine.
        if (auto waiter = weak.lock(); waiter && !waiter->Finished && waiter->Wait == RoutineWait::Routine) {
            Resume(waiter);
        }
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    const auto& state = handle.State();
    if (!state || state->Finished) return;
    if (state->Running) {
        // Stopped from inside itself: it ends at its next wait.
        state->StopRequested = true;
        return;
    }
    Finish(state);
}

void RoutineScheduler::StopAll(const Component& host) {
    // Finishing a routine can resume its waiters, and these may start routines and grow the active
    // list, so the loop walks a copy.
    auto snapshot = active;
    for (auto& state : snapshot) {
        if (state->Finished || state->Host.Get() != &host) continue;
        if (state->Running)
            state->StopRequested = true;
        else
            Finish(state);
    }
}

bool RoutineScheduler::IsDue(const RoutineState& state) const {
    switch (state.Wait) {
        case RoutineWait::NextFrame:
            return clock.FrameCount() > state.Frame;
        case RoutineWait::ScaledTime:
            return clock.Time() >= state.Until;
        case RoutineWait::RealTime:
            return clock.RealTime() >= state.Until;
        case RoutineWait::Condition:
            return !state.Condition || state.Condition();
        // EndOfFrame and NextStep belong to RunWhere, and a wait for a routine is ended by Finish,
        // so none of them is due in the frame pass.
        default:
            return false;
    }
}

void RoutineScheduler::RunFrame() {
    // A routine started during the pass is missing from this copy, so the loop does not visit it
    // before the next pass.
    auto snapshot = active;
    for (auto& state : snapshot) {
        if (state->Finished || state->Running) continue;
        if (!state->Host) {
            Finish(state);
            continue;
        }
        bool due = false;
        if (state->Wait == RoutineWait::Condition) {
            // A throwing condition ends its routine like a throwing step would.
            try {
                due = IsDue(*state);
            } catch (const std::exception& e) {
                Log::Error(Format("A routine's condition failed in {0}: {1}", state->Host->DebugName(), e.what()));
                Finish(state);
                continue;
            }
        } else {
            due = IsDue(*state);
        }
        if (due) Resume(state);
    }
    Compact();
}

void RoutineScheduler::RunWhere(RoutineWait kind) {
    auto snapshot = active;
    for (auto& state : snapshot) {
        if (!state->Finished && !state->Running && state->Wait == kind) {
            if (!state->Host)
                Finish(state);
            else
                Resume(state);
        }
    }
}

void RoutineScheduler::RunEndOfFrame() { RunWhere(RoutineWait::EndOfFrame); }

void RoutineScheduler::RunAfterStep() { RunWhere(RoutineWait::NextStep); }

void RoutineScheduler::Compact() {
    // A removed state lives on for as long as a RoutineHandle still refers to it.
    std::erase_if(active, [](const auto& state) { return state->Finished; });
}

std::size_t RoutineScheduler::Count() const {
    // Finished states can linger until the next compaction, so the list's size would count too
    // many.
    return static_cast<std::size_t>(
        std::count_if(active.begin(), active.end(), [](const auto& s) { return !s->Finished; }));
}

}  // namespace Platform
