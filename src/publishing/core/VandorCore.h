#pragma once

// Vandor's core: the one object of a run that owns the publishing managers (settings, ads, billing). It is made from
// the template "Vandor/VandorCore" by whatever needs it first (a VandorKickstarter in the first scene, a manager's
// creation, or a look-up), reads the build information, puts a root object "Vandor" that outlives scene loads with
// a child "Managers", makes every manager template of the folder "Vandor/Managers" there and initialises each in
// order. A manager that fails to initialise is logged and the next one still runs. Managers are found by their exact
// type or else by the first that derives from the asked type, so the game's subclass of a manager answers for it.

#include <map>
#include <typeindex>
#include <vector>

#include "platform/base/Log.h"

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "publishing/core/BuildInfo.h"
#include "publishing/core/ManagerHandle.h"
#include "publishing/core/ResourcesManager.h"

namespace Vandor::Core {

class VandorCore : public Platform::Component {
public:
    static constexpr std::string_view ManagersResourcesRoot = "Managers";

    /// The core of this run, made on first use; null when its template is missing.
    static VandorCore* Instance();
    /// Makes sure the core exists.
    static void Kickstart();
    /// Makes the core from its template; null (with a warning) when there is none.
    static VandorCore* CreateInstance();
    /// The core's build information; the first use makes the core. Null without a core.
    static Vandor::Core::BuildInfo* BuildInfo();

    /// The manager of type T (or of a type derived from it), initialised; null when there is none.
    template <class T>
    static T* GetManager();

    /// Makes a manager from a template under the managers' root and registers it.
    virtual ManagerHandle* LoadManager(const ManagerHandle& managerTemplate);
    /// Makes the first manager template of type T in "Managers", or else a bare manager of that type (with a
    /// warning), and registers it.
    template <class T>
    T* LoadManager();
    /// A copy of a manager template at the top of the active scene, not registered.
    template <class T>
    static T* CreateManager(const T& managerTemplate);
    /// Registers a manager: under the managers' root, by its exact type (a later one replaces an earlier one), and
    /// at the end of the list.
    void AddManagerInstance(ManagerHandle& manager);

    /// Every manager, in creation order.
    const std::vector<Platform::Ref<ManagerHandle>>& Managers() const { return managers; }
    Platform::SceneObject* Root() const { return root.Get(); }
    Platform::SceneObject* ManagerRoot() const { return managerRoot.Get(); }

protected:
    void OnCreate() override;

private:
    ManagerHandle* FindManager(const std::type_info& exact) const;
    void LoadManagers();
    void InitializeManagers();

    std::vector<Platform::Ref<ManagerHandle>> managers;
    std::map<std::type_index, Platform::Ref<ManagerHandle>> managersByType;
    Platform::Ref<Platform::SceneObject> root;
    Platform::Ref<Platform::SceneObject> managerRoot;
    Vandor::Core::BuildInfo buildInfo;
};

/// Put in a scene so that the publishing core exists before anything asks for a manager.
class VandorKickstarter : public Platform::Component {
protected:
    void OnCreate() override { VandorCore::Kickstart(); }
};

/// Registers the core's types by name.
void RegisterCoreTypes();

// ---- Templates ---------------------------------------------------------------------------------------------------

template <class T>
T* VandorCore::GetManager() {
    VandorCore* core = Instance();
    if (!core) return nullptr;
    ManagerHandle* found = core->FindManager(typeid(T));
    T* manager = dynamic_cast<T*>(found);
    if (!manager) {
        for (const auto& handle : core->managers) {
            if (T* typed = dynamic_cast<T*>(handle.Get())) {
                manager = typed;
                break;
            }
        }
    }
    // A manager asked for while it initialises is given as it is: managers may reach each other as they wake.
    if (manager && !manager->HasInitialized() && !manager->IsInitializing) manager->Initialize();
    return manager;
}

template <class T>
T* VandorCore::LoadManager() {
    std::vector<T*> templates = Tools::ResourcesManager::LoadAll<T>(ManagersResourcesRoot);
    if (!templates.empty()) return dynamic_cast<T*>(LoadManager(*templates.front()));
    Platform::Log::WarningFormat("Could not find a manager prefab for \"{0}\" in {1}. created a fallback instance.",
                                 Platform::TypeOf<T>().Name(), ManagersResourcesRoot);
    Platform::World* world = GetWorld();
    if (!world) return nullptr;
    Platform::SceneObject& object = world->CreateObject(Platform::TypeOf<T>().Name(), managerRoot.Get());
    T& manager = object.AddComponent<T>();
    AddManagerInstance(manager);
    return &manager;
}

template <class T>
T* VandorCore::CreateManager(const T& managerTemplate) {
    Platform::World* world = Platform::World::Current();
    return world ? &world->Instantiate(managerTemplate) : nullptr;
}

}  // namespace Vandor::Core
