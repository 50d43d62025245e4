#pragma once

// The base of the user interface's managers. They are framework managers: persistent (one for the run) or
// transient (one per scene), woken once, told of every scene change, and reached through a static Instance().
//
// The framework core's own manager base takes this one's place once it is in the tree: ManagerBase<T> is then an
// alias of TessaroEngine::Core::Manager<T>, and the core creates, registers and initialises the managers. Until
// then StandInManager<T> does the part the GUI needs in a bare world: a manager initialises itself when it is
// created, a persistent one survives scene loads and processes each new scene when it becomes active, and
// Instance() finds the live manager of type T (or of a type derived from it) and brings it up to date first.

#include <string>
#include <string_view>

#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/scene/PerRun.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Gui {

namespace Detail {

template <class T>
class StandInManager : public Platform::Component {
public:
    bool HasAwoken() const { return hasAwoken; }
    bool HasProcessedSceneChange() const { return hasProcessedSceneChange && processedScene == CurrentScene(); }
    bool IsInitializing() const { return isInitializing; }
    bool HasInitialized() const { return HasAwoken() && HasProcessedSceneChange(); }

    virtual bool IsPersistentManager() const = 0;

    /// Runs AwakeManager once and OnSceneChanged once per scene.
    void Initialize() {
        if (HasInitialized()) return;
        isInitializing = true;
        if (!hasAwoken) {
            AwakeManager();
            hasAwoken = true;
        }
        if (!HasProcessedSceneChange()) {
            OnSceneChanged();
            hasProcessedSceneChange = true;
            processedScene = CurrentScene();
        }
        isInitializing = false;
    }

    /// The live manager of type T (or derived), initialised; null when none exists.
    static T* Instance() {
        Platform::Ref<T>& cached = *instance;
        if (!cached) {
            Platform::World* world = Platform::World::Current();
            cached = world ? world->FindObjectOfType<T>(true) : nullptr;
        }
        T* found = cached.Get();
        if (found && !found->HasInitialized() && !found->IsInitializing()) found->Initialize();
        return found;
    }

protected:
    virtual void AwakeManager() {}
    virtual void StartManager() {}
    virtual void OnSceneChanged() {}

    void OnCreate() override {
        if (IsPersistentManager()) {
            if (Platform::World* world = GetWorld()) {
                world->KeepAcrossLoads(Owner().Root());
                world->OnActiveSceneChanged.Subscribe(this, &StandInManager::SceneChanged);
            }
        }
        Initialize();
    }
    void OnStart() override { StartManager(); }

    /// Lines prefixed with the manager's type name: "[MenuManager] ...".
    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        Platform::Log::Info(Prefix(Platform::Format(format, args...)));
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        Platform::Log::Warning(Prefix(Platform::Format(format, args...)));
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        Platform::Log::Error(Prefix(Platform::Format(format, args...)));
    }

private:
    static std::string Prefix(const std::string& message) {
        return Platform::Format("[{0}] {1}", Platform::TypeOf<T>().Name(), message);
    }
    /// Scene loads are told apart by id: a new scene may take the place of a freed one.
    static std::uint64_t CurrentScene() {
        Platform::World* world = Platform::World::Current();
        return world ? world->ActiveScene().InstanceId() : 0;
    }
    void SceneChanged(Platform::Scene*, Platform::Scene*) { Initialize(); }

    static inline Platform::PerRun<Platform::Ref<T>> instance;
    bool hasAwoken = false;
    bool hasProcessedSceneChange = false;
    bool isInitializing = false;
    std::uint64_t processedScene = 0;
};

}  // namespace Detail

template <class T>
using ManagerBase = Detail::StandInManager<T>;

}  // namespace TessaroEngine::Gui
