#pragma once

#include "platform/scene/PerRun.h"
#include "platform/scene/Registry.h"
#include "publishing/core/VandorCore.h"

namespace Vandor::Core {

/// Base of every publishing manager, T being the manager's own class. Instance() finds it through the core (making
/// the core and waking the manager on first use) and keeps it for the run. A manager wakes once: AwakeManager runs
/// the first time it is initialised, by the core at start-up or by an earlier look-up from another manager.
template <class T>
class Manager : public ManagerHandle {
public:
    /// The manager of this run, initialised; null when the core or the manager is missing.
    static T* Instance() {
        if (T* cached = instance->Get()) return cached;
        T* found = VandorCore::GetManager<T>();
        *instance = Platform::Ref<T>(found);
        return found;
    }

    void Initialize() override {
        if (HasInitialized()) return;
        IsInitializing = true;
        // Not guarded: a manager whose wake throws stays initialising and is never woken again.
        if (!HasAwoken) {
            AwakeManager();
            HasAwoken = true;
        }
        IsInitializing = false;
    }

protected:
    Manager() = default;

    /// The manager's set-up, once per run. Subclasses call the base first.
    virtual void AwakeManager() {}
    /// Called from the start hook, before the manager's first frame.
    virtual void StartManager() {}

    void OnCreate() override { VandorCore::Kickstart(); }
    void OnStart() override { StartManager(); }

private:
    static inline Platform::PerRun<Platform::Ref<T>> instance;
};

/// Registers a manager type and its base by name, so templates can carry it.
template <class T, class Base = Manager<T>>
void RegisterManagerType() {
    if constexpr (std::is_same_v<Base, Manager<T>>) Platform::RegisterType<Manager<T>, ManagerHandle>();
    Platform::RegisterType<T, Base>();
}

}  // namespace Vandor::Core
