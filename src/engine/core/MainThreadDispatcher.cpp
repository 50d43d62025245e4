/*
 * Gathers callbacks from any thread on one locked stack and runs them on the thread that calls
 * Update. Enqueue pushes under the lock, and Update pops until the stack is empty, passing each
 * action to Dispatch, which turns exceptions into log lines.
 */
#include "engine/core/MainThreadDispatcher.h"

#include <exception>
#include <mutex>
#include <stack>

#include "platform/base/Format.h"
#include "platform/base/Log.h"

namespace TessaroEngine::Core {
namespace {

struct Actions {
    std::recursive_mutex Lock;
    std::stack<MainThreadDispatcher::Action> Waiting;
};

Actions& Shared() {
    // C++ builds a local static once, even when several threads get here together.
    static Actions actions;
    return actions;
}

}  // namespace

void MainThreadDispatcher::Enqueue(Action action) {
    Actions& actions = Shared();
    std::lock_guard guard(actions.Lock);
    actions.Waiting.push(std::move(action));
}

void MainThreadDispatcher::Update() {
    Actions& actions = Shared();
    std::lock_guard guard(actions.Lock);
    while (!actions.Waiting.empty()) {
        // Taken off before it runs, since the action may push another and change the top.
        Action action = std::move(actions.Waiting.top());
        actions.Waiting.pop();
        Dispatch(action);
    }
}

void MainThreadDispatcher::Dispatch(const Action& action) {
    try {
        // An empty action takes the same logged path as a failing one.
        if (!action) throw std::bad_function_call();
        action();
    } catch (const std::exception& e) {
        Platform::Log::Error(Platform::Format("A main-thread action failed: {0}", e.what()));
    } catch (...) {
        Platform::Log::Error("A main-thread action failed.");
    }
}

}  // namespace TessaroEngine::Core
