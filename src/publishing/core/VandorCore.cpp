/*
 * Creates the core on first look-up and brings its managers up in two passes: the templates are
 * all instantiated and registered before the first manager is initialised. Instance returns the
 * stored core or has CreateInstance copy the template; the copy's OnCreate builds the root objects
 * and runs both passes. The list and the type map refer to the same managers: the list gives the
 * order, the map the look-up by exact type.
 */
#include "publishing/core/VandorCore.h"

#include <exception>

#include "platform/scene/PerRun.h"
#include "platform/scene/Registry.h"
#include "publishing/core/Debug.h"

namespace Vandor::Core {

using Platform::Ref;
using Tools::Debug;

namespace {
Platform::PerRun<Ref<VandorCore>> instance;
/// The template was looked for and is missing: said once a run, not at every look-up.
Platform::PerRun<bool> templateMissing;
}  // namespace

void RegisterCoreTypes() {
    Platform::RegisterType<ManagerHandle, Platform::Component>();
    Platform::RegisterType<VandorCore, Platform::Component>();
    Platform::RegisterType<VandorKickstarter, Platform::Component>();
}

VandorCore* VandorCore::Instance() {
    if (VandorCore* core = instance->Get()) return core;
    return CreateInstance();
}

void VandorCore::Kickstart() { (void)Instance(); }

VandorCore* VandorCore::CreateInstance() {
    Platform::World* world = Platform::World::Current();
    // After one failed load the flag makes later calls return null without searching or warning
    // again. A world that is absent or shut down leaves the flag alone, so a later call can still
    // make the core.
    if (*templateMissing || !world || world->IsShutDown()) return nullptr;
    VandorCore* coreTemplate = Tools::ResourcesManager::Load<VandorCore>("VandorCore");
    if (!coreTemplate) {
        *templateMissing = true;
        Debug::LogWarning("Couldn't find VandorCore prefab in Resources. Please create one.");
        return nullptr;
    }
    // The creation hook runs inside the copy and stores the new core.
    VandorCore& core = world->Instantiate(*coreTemplate);
    *instance = Ref<VandorCore>(&core);
    return &core;
}

Vandor::Core::BuildInfo* VandorCore::BuildInfo() {
    VandorCore* core = Instance();
    return core ? &core->buildInfo : nullptr;
}

void VandorCore::OnCreate() {
    // First, so that the managers made below find this core and make no second one.
    *instance = Ref<VandorCore>(this);

    buildInfo = Vandor::Core::BuildInfo();
    // A failed read does not stop the creation: the managers are still made, with whatever
    // buildInfo holds by then.
    try {
        buildInfo.Read();
    } catch (const std::exception& e) {
        Debug::LogWarningFormat("Unexpected {0} whilst deserializing game info.", std::string_view(e.what()));
    }

    Platform::World& world = *GetWorld();
    Platform::SceneObject& top = world.CreateObject("Vandor");
    world.KeepAcrossLoads(top);
    Owner().SetParent(&top, false);
    root = Ref<Platform::SceneObject>(&top);
    // Must be set before LoadManagers, which instantiates each template under it.
    managerRoot = Ref<Platform::SceneObject>(&world.CreateObject(std::string(ManagersResourcesRoot), &top));

    LoadManagers();
    InitializeManagers();
}

void VandorCore::LoadManagers() {
    for (ManagerHandle* managerTemplate : Tools::ResourcesManager::LoadAll<ManagerHandle>(ManagersResourcesRoot)) {
        LoadManager(*managerTemplate);
    }
}

void VandorCore::InitializeManagers() {
    // A copy: a manager that initialises may make others.
    std::vector<Ref<ManagerHandle>> list = managers;
    for (const Ref<ManagerHandle>& handle : list) {
        ManagerHandle* manager = handle.Get();
        // A GetManager call from an earlier manager's Initialize may have initialised this one
        // already.
        if (!manager || manager->HasInitialized()) continue;
        try {
            manager->Initialize();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogUnknownException();
        }
    }
}

ManagerHandle* VandorCore::LoadManager(const ManagerHandle& managerTemplate) {
    Platform::World* world = GetWorld();
    if (!world) return nullptr;
    ManagerHandle& manager = world->Instantiate(managerTemplate, managerRoot.Get());
    AddManagerInstance(manager);
    return &manager;
}

void VandorCore::AddManagerInstance(ManagerHandle& manager) {
    if (Platform::SceneObject* parent = managerRoot.Get(); parent && manager.Owner().Parent() != parent) {
        manager.Owner().SetParent(parent, false);
    }
    // typeid of the reference gives the object's real type, so a subclass is filed under its own
    // type and not under ManagerHandle. A replaced manager leaves the map but stays in the list.
    managersByType[std::type_index(typeid(manager))] = Ref<ManagerHandle>(&manager);
    managers.push_back(Ref<ManagerHandle>(&manager));
}

ManagerHandle* VandorCore::FindManager(const std::type_info& exact) const {
    auto it = managersByType.find(std::type_index(exact));
    return it == managersByType.end() ? nullptr : it->second.Get();
}

}  // namespace Vandor::Core
