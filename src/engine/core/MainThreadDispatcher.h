#pragma once

#include <functional>

namespace TessaroEngine::Core {

/// Work that other threads hand to the main thread. Actions wait on a stack, newest first, and the core runs them
/// all once a frame after its core components. The stack is one for the process, not one for the run, since the
/// threads that fill it have no run of their own. The lock is held while the actions run and admits its holder
/// again, so an action may queue another, which runs in the same pass before the older ones.
class MainThreadDispatcher {
public:
    using Action = std::function<void()>;

    /// From any thread.
    static void Enqueue(Action action);
    /// Runs every waiting action, newest first; one that fails (or is empty) is logged and the next one runs.
    static void Update();

private:
    static void Dispatch(const Action& action);
};

}  // namespace TessaroEngine::Core
