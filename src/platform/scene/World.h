#pragma once

// The world of one run: its scenes, the live components and their hooks, routines, destruction, scene loads and
// the clock. The application drives it stage by stage each frame:
//   RunStarts, then per physics step RunStep (with the simulation between), RunFrame, RunRoutines, RunLate,
//   RunEndOfFrame, ProcessDestruction, ProcessSceneLoads.
// Subsystems (physics, drawing, sound, input, storage) register as services so components can reach them.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/base/Event.h"
#include "platform/math/Random.h"
#include "platform/scene/Clock.h"
#include "platform/scene/PerRun.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world of the running application; null outside one.
    static World* Current();

    Clock Time;
    Platform::Random Random;
    /// Statics that belong to this run (see PerRun).
    RunStatics Statics;
    RoutineScheduler Routines{Time};

    // ---- Scenes ----------------------------------------------------------------------------------------------
    Scene& ActiveScene() const { return *active; }
    /// False for the moment of a replacing load between the old scene's end and the new one's start.
    bool HasActiveScene() const { return active != nullptr; }
    void SetActiveScene(Scene& scene);
    /// Objects moved here survive scene loads.
    Scene& PersistentScene() const { return *persistent; }
    void KeepAcrossLoads(SceneObject& object);
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes; }
    Scene* FindScene(std::string_view name) const;

    /// Replaces every loaded scene with a new load of the named one, at the end of this frame.
    void LoadScene(std::string name);
    /// Loads a scene over the next frames, one top-level object a frame, and then replaces every loaded scene with
    /// it at the end of the frame in which the last one is built, as LoadScene does. Its progress counts the objects
    /// built; it is done (and its handle let go) once the new scene is active. A LoadScene asked for meanwhile wins.
    Ref<SceneLoad> LoadSceneAsync(std::string name);
    /// Loads a scene beside the others over the next frames; the active scene stays as it is.
    Ref<SceneLoad> LoadSceneAdditive(std::string name, int priority = 0);
    /// Unloads an additively loaded scene at the end of this frame.
    void UnloadScene(Scene& scene);
    /// Where scene files come from (the content library).
    void SetSceneProvider(std::function<const SceneAsset*(std::string_view)> provider);
    bool HasScene(std::string_view name) const;
    std::string PendingSceneLoad() const { return pendingLoad; }

    /// Raised after a replacing load: the old scene (gone, maybe null) and the new one, after creation hooks.
    Event<Scene*, Scene*> OnActiveSceneChanged;
    Event<Scene&> OnSceneLoaded;
    Event<Scene&> OnSceneUnloading;

    // ---- Objects ---------------------------------------------------------------------------------------------
    /// A new empty object at the top of the active scene, or under a parent (keeping a local identity pose).
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    /// A deep copy of an object or template: described fields copied, references inside the copy remapped,
    /// outer ones shared, subscribers dropped. Pose and fields are in place before any hook runs.
    SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr, bool keepWorldPose = false);
    SceneObject& Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                             SceneObject* parent = nullptr);
    /// Copies the object of a component and returns the copy's matching component.
    template <class T>
    T& Instantiate(const T& component, SceneObject* parent = nullptr) {
        return static_cast<T&>(InstantiateComponent(component, parent));
    }
    Component& InstantiateComponent(const Component& component, SceneObject* parent);
    /// A deep copy that stays inert, like a template: for building templates out of templates.
    static std::unique_ptr<SceneObject> CopyInert(const SceneObject& original);

    /// Destroys at the end of the frame, or after a delay in scaled seconds. Asking twice is harmless.
    void Destroy(SceneObject& object, float delay = 0.0f);
    void Destroy(Component& component, float delay = 0.0f);

    /// An active object by name, or by a path "Root/Child"; skips objects being destroyed.
    SceneObject* Find(std::string_view nameOrPath) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // ---- Services --------------------------------------------------------------------------------------------
    template <class T>
    T* Service() const {
        auto it = services.find(std::type_index(typeid(T)));
        return it == services.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    void SetService(T* service) {
        if (service)
            services[std::type_index(typeid(T))] = service;
        else
            services.erase(std::type_index(typeid(T)));
    }

    // ---- Frame stages (the application calls these) ----------------------------------------------------------
    void RunStarts();
    void RunStep();
    void RunFrame();
    void RunRoutines();
    void RunLate();
    void RunEndOfFrame();
    void ProcessDestruction();
    void ProcessSceneLoads();
    void BroadcastFocus(bool focused);
    void BroadcastPause(bool paused);
    /// Quit notification, then every object destroyed with its hooks.
    void Shutdown();
    bool IsShutDown() const { return shutDown; }

    /// Every component that is enabled on an active object, in the order they became so.
    template <class F>
    void ForEachLive(F&& f) const {
        for (Component* c : live) {
            if (c) f(*c);
        }
    }
    std::size_t ObjectCount() const;

    // Used by SceneObject and Component.
    void OnAttached(SceneObject& object);
    void ActivateTree(SceneObject& object);
    void DeactivateTree(SceneObject& object);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void AdoptComponent(Component& component);
    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    void AttachRoot(std::unique_ptr<SceneObject> object, Scene& scene, int index = -1);

private:
    struct Pending {
        Ref<SceneObject> Object;
        Ref<Component> Part;
        double Due = 0.0;
    };

    /// A replacing load being built a top-level object at a time, out of every scene until it is complete.
    struct StagedLoad {
        std::unique_ptr<SceneLoad> Load;
        const SceneAsset* Asset = nullptr;
        bool Fetched = false;
        std::size_t Built = 0;
        std::unordered_map<const Object*, Object*> Map;
        std::vector<std::unique_ptr<SceneObject>> Copies;
    };

    void AdvanceStagedLoad();
    void DestroyLoadedScenes();
    Scene& AttachScene(std::vector<std::unique_ptr<SceneObject>> copies,
                       const std::unordered_map<const Object*, Object*>& map, std::string name);
    void ActivateReplacement(Scene& made);
    void Register(Component& c);
    void Unregister(Component& c);
    void RunDestroyHooks(SceneObject& object);
    void Free(const Pending& pending);
    void DestroyScene(Scene& scene);
    Scene& BuildScene(const SceneAsset& asset, std::string name);
    static std::unique_ptr<SceneObject> CopyTree(const SceneObject& original,
                                                 std::unordered_map<const Object*, Object*>& map);
    static void CopyFields(const std::unordered_map<const Object*, Object*>& map);
    /// Puts a copy under a parent, or at the top of the active scene; no hook runs yet.
    SceneObject& Link(std::unique_ptr<SceneObject> copy, SceneObject* parent);
    void CompactLive();
    template <class F>
    void Walk(F&& f, bool includeInactive) const;

    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* active = nullptr;
    Scene* persistent = nullptr;
    std::vector<Component*> live;
    std::vector<Component*> pendingStarts;
    std::vector<Pending> destroyQueue;
    std::vector<Pending> delayed;
    std::string pendingLoad;
    bool hasPendingLoad = false;
    std::vector<std::unique_ptr<SceneLoad>> loads;
    std::unique_ptr<StagedLoad> staged;
    std::vector<Ref<Scene>> unloads;
    std::function<const SceneAsset*(std::string_view)> sceneProvider;
    std::unordered_map<std::type_index, void*> services;
    bool liveDirty = false;
    bool shutDown = false;
    World* previous = nullptr;
};

template <class F>
void World::Walk(F&& f, bool includeInactive) const {
    std::function<bool(SceneObject&)> visit = [&](SceneObject& o) -> bool {
        if (o.IsDestroying() || (!includeInactive && !o.ActiveSelf())) return false;
        if (f(o)) return true;
        for (const auto& child : o.Children()) {
            if (visit(*child)) return true;
        }
        return false;
    };
    for (const auto& scene : scenes) {
        for (const auto& root : scene->Roots()) {
            if (visit(*root)) return;
        }
    }
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    Walk(
        [&](SceneObject& o) {
            found = o.GetComponent<T>();
            return found != nullptr;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    Walk(
        [&](SceneObject& o) {
            for (T* c : o.GetComponents<T>()) found.push_back(c);
            return false;
        },
        includeInactive);
    return found;
}

}  // namespace Platform
