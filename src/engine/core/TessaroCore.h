#pragma once

// The framework core. One TessaroCore lives for the whole run on an object that survives scene loads; the first
// manager to wake brings it up from its template ("TessaroCore", the game's root first). It keeps every manager
// by exact type, persistent ones (one for the run, under "PersistentManagers") and transient ones (one per scene,
// under the scene's "Managers"), and rebuilds the per-scene half whenever the active scene changes: transient
// managers out, the named roots found or made again, the new scene's managers in, every manager told. Once a frame
// it updates its plain core components (timers) and runs what other threads queued for the main thread. Level
// changes go through the loading scene.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ManagerHandle.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/PerRun.h"
#include "platform/scene/Scene.h"

namespace TessaroEngine::Core {

class CoreComponent;

/// The core's named root objects, looked up or made again in every scene.
enum class CoreTransforms {
    PersistentManagers = 0,  ///< "PersistentManagers", survives scene loads
    TransientManagers = 1,   ///< "Managers"
    UI = 2,                  ///< "Gui"
    AI = 3,                  ///< no root object
    Players = 4,             ///< "Players"
    Networking = 5           ///< "Networking"
};

class TessaroCore final : public Platform::Component {
public:
    bool EnableLogging = false;                  ///< the core's own information lines; warnings are always written
    std::string LoadingScene = "LoadingScreen";  ///< the scene every level change goes through

    static void Describe(Platform::Fields<TessaroCore>& fields);

    /// The text of the resource "Version", read at start-up.
    const std::string& Version() const { return version; }
    /// True only while LoadLevel asks for the loading scene.
    bool IsExiting() const { return isExiting; }
    /// The screen's sleep timeout at start-up, for whoever changes it to put it back. The platform keeps the screen
    /// awake while the game runs, so this is the system's own setting.
    int DefaultScreenSleepTimeout() const { return defaultScreenSleepTimeout; }
    static constexpr int SleepTimeoutSystemSetting = -2;

    // ---- The run's core ------------------------------------------------------------------------------------------
    /// The core, made from its template on first use; null once the run is ending or outside a world.
    static TessaroCore* Instance();
    /// Brings the core up when it is not. Every manager calls it when it is created.
    static void Kickstart();

    /// The registered manager of exactly type T, else the first registered one that is a T; initialised before it
    /// is returned, and a scene change the core has not seen yet is processed first. Null while shutting down.
    template <class T>
    static T* GetManager() {
        return dynamic_cast<T*>(FindManager(
            Platform::TypeOf<T>(), [](const ManagerHandle& m) { return dynamic_cast<const T*>(&m) != nullptr; }));
    }

    /// The root object of a slot in the current scene; null for AI or before the roots exist.
    static Platform::SceneObject* GetTransform(CoreTransforms slot);
    /// The root object's name of a slot; empty for AI.
    static std::string_view GetTransformName(CoreTransforms slot);
    /// Puts another root in a slot, destroying the one there when asked.
    static void ReplaceTransform(CoreTransforms slot, Platform::SceneObject* root, bool destroyOld);

    static void Quit();
    /// Pausing sets the time scale to 0, resuming to 1; paused reads true below a time scale of 0.001.
    static bool IsPaused();
    static void SetPaused(bool paused);
    static bool IsShuttingDown();
    /// The scene the loading scene loads next; never cleared.
    static const std::string& PendingScene();
    static bool IsHeadlessModeEnabled();
    static bool IsDevelopmentBuild();
    static bool IsDeveloperModeEnabled() { return false; }

    // ---- Levels --------------------------------------------------------------------------------------------------
    /// Changes the level through the loading scene: time scale back to 1, the level kept as the pending scene, the
    /// loading scene loaded in place of everything (at the end of this frame).
    void LoadLevel(std::string_view levelName);
    void LoadMainMenu() { LoadLevel("MainMenu"); }
    void RestartLevel();

    // ---- Roots, components and managers --------------------------------------------------------------------------
    /// Finds each named root among the top-level objects of the loaded scenes, or makes it.
    void LoadCoreTransforms();
    /// Updated every frame while enabled, until the next scene change. Called by every core component.
    void AddComponent(CoreComponent& component);
    /// Takes a manager out of the registry without destroying it.
    void RemoveManager(const Platform::TypeInfo& type);
    void RemoveManager(ManagerHandle* manager);
    template <class T>
    void RemoveManager() {
        RemoveManager(Platform::TypeOf<T>());
    }

    /// The live managers in registration order.
    std::vector<ManagerHandle*> PersistentManagers() const;
    std::vector<ManagerHandle*> TransientManagers() const;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnApplicationQuit() override;

private:
    struct Registered {
        const Platform::TypeInfo* Type = nullptr;
        Platform::Ref<ManagerHandle> Manager;
    };

    static TessaroCore* CreateNewInstance();
    static ManagerHandle* FindManager(const Platform::TypeInfo& exact, bool (*isA)(const ManagerHandle&));
    static bool GetIsHeadlessModeEnabled();

    void Initialize();
    void CacheManagerTemplates();
    void LoadPersistentManagers();
    void LoadTransientManagers();
    void LoadManager(ManagerHandle* managerTemplate);
    void AddManager(ManagerHandle* manager);
    void UnloadTransientManagers();
    void InitializePersistentManagers();
    void InitializeTransientManagers();
    void InitializeManagers(std::vector<Registered>& list, std::string_view kind);
    void FireSceneChangedOnManagers();
    void OnActiveSceneChanged(Platform::Scene* previous, Platform::Scene* next);
    void OnSceneChanged();
    void LogMessage(std::string_view message) const;
    void UpdateComponents();
    ManagerHandle* Registry(const Platform::TypeInfo& type) const;

    std::string version;
    bool isExiting = false;
    int defaultScreenSleepTimeout = SleepTimeoutSystemSetting;
    bool isInitialized = false;
    std::vector<Platform::Ref<ManagerHandle>> persistentManagerTemplates;
    std::vector<Platform::Ref<ManagerHandle>> transientManagerTemplates;
    std::vector<Registered> transientManagers;
    std::vector<Registered> persistentManagers;
    std::vector<Registered> managers;  ///< one per exact type, in registration order
    std::vector<Platform::Ref<CoreComponent>> components;
    std::vector<std::pair<std::string, Platform::Ref<Platform::SceneObject>>> coreTransforms;

    static inline Platform::PerRun<Platform::Ref<TessaroCore>> instance;
    static inline Platform::PerRun<Platform::Ref<Platform::Scene>> scene;
    static inline Platform::PerRun<std::string> pendingScene;
    static inline Platform::PerRun<bool> isShuttingDown;
    static inline Platform::PerRun<bool> isHeadlessModeEnabled;
};

/// A marker for scenes of the framework; nothing reads its template reference.
class TessaroScene final : public Platform::Component {
public:
    Platform::Ref<TessaroCore> TessaroCoreTemplate;
    static void Describe(Platform::Fields<TessaroScene>& fields);
};

}  // namespace TessaroEngine::Core
