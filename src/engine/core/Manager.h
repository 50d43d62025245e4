#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/ManagerHandle.h"
#include "engine/core/TessaroCore.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/scene/PerRun.h"

namespace TessaroEngine::Core {

/// The base of every framework manager. T is the manager's own class, or for a game's subclass the framework class
/// it extends (a game's GUI manager derives from GuiManager, which derives from Manager<GuiManager>).
///
/// Instance() is the way in: it asks the core for the registered manager of type T (or of a subclass), initialises
/// it on first use and caches it for the run. Initialize runs AwakeManager once per instance and OnSceneChanged once
/// per scene. A subclass that overrides OnCreate or OnStart calls this base's first.
template <class T>
class Manager : public ManagerHandle {
public:
    /// The manager of type T, or null when none is registered or the run is ending (asked again next time).
    static T* Instance() {
        Platform::Ref<T>& cached = *instance;
        if (!cached) cached = Platform::Ref<T>(TessaroCore::GetManager<T>());
        return cached.Get();
    }

    /// Wakes the manager when it has not woken and tells it of the scene when it has not seen it. Nothing is caught
    /// here: a failure leaves IsInitializing set, and the caller decides.
    void Initialize() final {
        if (HasInitialized()) return;
        isInitializing = true;
        if (!hasAwoken) {
            AwakeManager();
            hasAwoken = true;
        }
        if (!hasProcessedSceneChange) {
            OnSceneChanged();
            hasProcessedSceneChange = true;
        }
        isInitializing = false;
    }

    void FlushInstance() override { instance->Reset(); }

    /// Lines prefixed with the manager's type name: "[WorldManager] ...". The context object is not written.
    static void Log(std::string_view message, const Platform::Object* context = nullptr) {
        (void)context;
        Platform::Log::Info(GetDebugString(message));
    }
    static void LogWarning(std::string_view message, const Platform::Object* context = nullptr) {
        (void)context;
        Platform::Log::Warning(GetDebugString(message));
    }
    static void LogError(std::string_view message, const Platform::Object* context = nullptr) {
        (void)context;
        Platform::Log::Error(GetDebugString(message));
    }
    template <class... Args>
    static void LogFormat(std::string_view message, const Args&... args) {
        Log(Platform::Format(message, args...));
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view message, const Args&... args) {
        LogWarning(Platform::Format(message, args...));
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view message, const Args&... args) {
        LogError(Platform::Format(message, args...));
    }

protected:
    /// Builds the manager's state; runs once per instance, at its first initialisation.
    virtual void AwakeManager() {}
    /// Runs before the manager's first frame.
    virtual void StartManager() {}

    /// The first manager to exist brings the core up.
    void OnCreate() override { TessaroCore::Kickstart(); }
    void OnStart() override { StartManager(); }

private:
    static std::string GetDebugString(std::string_view message) {
        return Platform::Format("[{0}] {1}", Platform::TypeOf<T>().Name(), message);
    }

    static inline Platform::PerRun<Platform::Ref<T>> instance;
};

}  // namespace TessaroEngine::Core
