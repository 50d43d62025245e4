/*
 * Builds the run's single core on demand and keeps the registry through which managers are found
 * by type. Initialize gathers the manager templates, finds or makes the root objects, copies the
 * managers below them and starts them. When the active scene changes, the roots and the transient
 * managers are set up anew, while the persistent managers stay registered and are initialised
 * again for the new scene. The current core, the scene last processed, the pending level and the
 * shutdown flag are shared by the whole run, and manager lookups give null once shutdown has
 * begun.
 */
#include "engine/core/TessaroCore.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/CoreComponent.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/tools/ResourcesManager.h"
#include "platform/app/Application.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/content/ContentLibrary.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Core {

using Platform::Format;
using Platform::Log;
using Platform::Ref;
using Platform::SceneObject;
using Platform::World;
using Tools::ResourcesManager;

namespace {

// Serves both as the resource name of the core's template and as the name of the live object,
// copied or empty.
constexpr std::string_view CoreTemplateName = "TessaroCore";
constexpr std::string_view ManagerFolder = "Managers";
/// Below this magnitude the time scale counts as paused.
constexpr float PausedTimeScale = 0.001f;

/// The slots in the order their roots are looked up or made.
constexpr std::pair<CoreTransforms, std::string_view> TransformNames[] = {
    {CoreTransforms::PersistentManagers, "PersistentManagers"},
    {CoreTransforms::TransientManagers, "Managers"},
    {CoreTransforms::UI, "Gui"},
    {CoreTransforms::Players, "Players"},
    {CoreTransforms::Networking, "Networking"},
};

std::string_view Kind(bool persistent) { return persistent ? "persistent manager" : "transient manager"; }

// Rethrows the stored exception because an exception_ptr gives no direct access to what it holds.
// The pointer must not be null; callers pass std::current_exception() from inside a catch block,
// where it is set. The text is returned as a copy and so outlives the exception.
std::string DescribeError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

void TessaroCore::Describe(Platform::Fields<TessaroCore>& fields) {
    fields.Add("EnableLogging", &TessaroCore::EnableLogging);
    fields.Add("LoadingScene", &TessaroCore::LoadingScene);
}

void TessaroScene::Describe(Platform::Fields<TessaroScene>& fields) {
    fields.Add("TessaroCoreTemplate", &TessaroScene::TessaroCoreTemplate);
}

// ---- The run's core ----------------------------------------------------------------------------------------------

TessaroCore* TessaroCore::Instance() {
    Ref<TessaroCore>& stored = *instance;
    // Once shutdown has begun no new core is made, so a late caller gets the existing one or null.
    if (!stored && !*isShuttingDown) {
        // Initialize stores this reference itself before it loads the managers, so a manager that
        // asks for the core while starting gets this one and does not set off a second.
        if (TessaroCore* made = CreateNewInstance()) stored = Ref<TessaroCore>(made);
    }
    return stored.Get();
}

// Makes the core ahead of its first use. With a live core this does nothing; without an active
// scene none is made, and a later call can still succeed.
void TessaroCore::Kickstart() {
    if (!*instance) Instance();
}

TessaroCore* TessaroCore::CreateNewInstance() {
    World* world = World::Current();
    // Without a running world and an active scene there is nowhere to put the core. Nothing is
    // stored in that case, so the next call to Instance tries again.
    if (!world || world->IsShutDown() || !world->HasActiveScene()) return nullptr;
    TessaroCore* core = nullptr;
    if (auto* coreTemplate =
            ResourcesManager::Load<TessaroCore>(CoreTemplateName, ResourcesManager::LoadMode::PreferGameAssets)) {
        // The copy's creation hook initialises it before this returns.
        core = &world->Instantiate(*coreTemplate);
    } else {
        Log::Warning(Format(
            "Core template not found. Please put {0}.template in the Resources folder. Using an empty core instead.",
            CoreTemplateName));
        SceneObject& object = world->CreateObject(std::string(CoreTemplateName));
        core = &object.AddComponent<TessaroCore>();
    }
    core->Owner().Name = std::string(CoreTemplateName);
    return core;
}

void TessaroCore::OnCreate() {
    // One core a run: a second one (placed in a scene, or a copy of the template) would take over the registry.
    if (TessaroCore* running = instance->Get(); running && running != this) {
        Log::Warning(Format("A second framework core on \"{0}\" is removed; the run has one already.", Owner().Name));
        GetWorld()->Destroy(*this);
        // Leaving before Initialize keeps the duplicate from replacing the stored instance and
        // from subscribing to scene changes.
        return;
    }
    // The core has to survive scene loads, since it is the object that reacts to the new scene and
    // holds the persistent registrations.
    GetWorld()->KeepAcrossLoads(Owner());
    Initialize();
}

void TessaroCore::OnFrame() {
    UpdateComponents();
    MainThreadDispatcher::Update();
}

// From here on FindManager returns null and Instance makes no new core, so code that runs during
// shutdown must cope with a missing manager.
void TessaroCore::OnApplicationQuit() { *isShuttingDown = true; }

bool TessaroCore::IsShuttingDown() { return *isShuttingDown; }
const std::string& TessaroCore::PendingScene() { return *pendingScene; }
bool TessaroCore::IsHeadlessModeEnabled() { return *isHeadlessModeEnabled; }

// The answer is fixed when this code is compiled: it is false exactly when NDEBUG is defined.
bool TessaroCore::IsDevelopmentBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void TessaroCore::Quit() {
    if (Platform::Application* app = Platform::Application::Current()) app->Quit();
}

// Reads the clock instead of a flag, so a time scale of 0 set by other code counts as paused too.
// The comparison is strict and ignores the sign: 0.0005 and -0.0005 are paused, 0.001 is not.
// Without a world the answer is false.
bool TessaroCore::IsPaused() {
    World* world = World::Current();
    return world && std::abs(world->Time.TimeScale()) < PausedTimeScale;
}

// Resuming sets the scale to 1 whatever it was before the pause, so a caller that had been running
// at 0.5 must set that again.
void TessaroCore::SetPaused(bool paused) {
    if (World* world = World::Current()) world->Time.SetTimeScale(paused ? 0.0f : 1.0f);
}

// Either source is enough: the exact argument "-batchmode" or the application's own option.
// Initialize asks once and keeps the result, which is what IsHeadlessModeEnabled returns.
bool TessaroCore::GetIsHeadlessModeEnabled() {
    Platform::Application* app = Platform::Application::Current();
    if (!app) return false;
    const auto& arguments = app->Arguments();
    bool batch = std::find(arguments.begin(), arguments.end(), "-batchmode") != arguments.end();
    return batch || app->Options().Headless;
}

// Progress lines go through here so that EnableLogging can silence them; warnings, errors and the
// version line are written to the log directly and appear regardless.
void TessaroCore::LogMessage(std::string_view message) const {
    if (EnableLogging) Log::Info(message);
}

// ---- Start-up ----------------------------------------------------------------------------------------------------

void TessaroCore::Initialize() {
    // A second pass would subscribe to scene changes again and go through the manager templates
    // once more.
    if (isInitialized) return;
    World* world = GetWorld();
    if (auto* text =
            ResourcesManager::Load<Platform::TextAsset>("Version", ResourcesManager::LoadMode::PreferGameAssets)) {
        version = text->Text;
    } else {
        Log::Warning("The text resource \"Version\" is missing; the version reads as empty.");
    }
    LogMessage("--- Tessaro Engine initialization started ---");
    defaultScreenSleepTimeout = SleepTimeoutSystemSetting;
    Log::Info(Format("Tessaro Engine {0}.", version));

    *instance = Ref<TessaroCore>(this);
    // The scene active now is recorded straight after subscribing. FindManager compares against
    // that record, and without it a lookup during start-up would run OnSceneChanged in the middle
    // of this method.
    world->OnActiveSceneChanged.Subscribe(this, &TessaroCore::OnActiveSceneChanged);
    *scene = world->HasActiveScene() ? Ref<Platform::Scene>(&world->ActiveScene()) : Ref<Platform::Scene>();
    *isHeadlessModeEnabled = GetIsHeadlessModeEnabled();

    // The order matters. Templates must be sorted before any is copied, and the roots must exist
    // because AddManager hangs managers below them. Both kinds are registered before the first one
    // is initialised, so a persistent manager can already find a transient one while it starts.
    CacheManagerTemplates();
    LoadCoreTransforms();
    LoadPersistentManagers();
    LoadTransientManagers();
    InitializePersistentManagers();
    InitializeTransientManagers();

    isInitialized = true;
    LogMessage("--- Drennic initialization finished ---");
}

void TessaroCore::CacheManagerTemplates() {
    std::vector<ManagerHandle*> framework =
        ResourcesManager::LoadAll<ManagerHandle>(ManagerFolder, ResourcesManager::LoadMode::EngineAssetsOnly);
    std::vector<ManagerHandle*> game =
        ResourcesManager::LoadAll<ManagerHandle>(ManagerFolder, ResourcesManager::LoadMode::GameAssetsOnly);
    // A game template replaces every framework template of its own type or of one of its base types.
    for (ManagerHandle* g : game) {
        // If the game supplies a type derived from framework type F, the template of F is dropped.
        // The reverse does not hold: a game template of type F leaves a framework template of a
        // type derived from F in place, and both are loaded.
        std::erase_if(framework, [&](ManagerHandle* f) { return g->Type().IsA(f->Type()); });
    }
    persistentManagerTemplates.clear();
    transientManagerTemplates.clear();
    auto sort = [&](ManagerHandle* managerTemplate) {
        auto& list = managerTemplate->IsPersistentManager() ? persistentManagerTemplates : transientManagerTemplates;
        list.emplace_back(managerTemplate);
    };
    // Framework templates come before the game's, and the loading loops keep this order. When two
    // templates share a type, the earlier one is loaded and LoadManager skips the later one with a
    // warning.
    for (ManagerHandle* f : framework) sort(f);
    for (ManagerHandle* g : game) sort(g);
}

// Fills each slot with a root of the right name from the loaded scenes, where the first match
// wins, and creates an object only where none is found. This runs at start-up and again after each
// scene change, so a root placed in a scene takes precedence over an empty one made here.
void TessaroCore::LoadCoreTransforms() {
    World* world = GetWorld();
    for (const auto& [slot, name] : TransformNames) {
        SceneObject* found = nullptr;
        for (const auto& loaded : world->Scenes()) {
            found = loaded->FindRoot(name);
            if (found) break;
        }
        if (!found) found = &world->CreateObject(std::string(name));
        // An entry of the same name is overwritten, not doubled, because GetTransform returns the
        // first match and would go on handing out the old root.
        auto entry =
            std::find_if(coreTransforms.begin(), coreTransforms.end(), [&](const auto& e) { return e.first == name; });
        if (entry != coreTransforms.end())
            entry->second = Ref<SceneObject>(found);
        else
            coreTransforms.emplace_back(std::string(name), Ref<SceneObject>(found));
    }
}

void TessaroCore::LoadPersistentManagers() {
    LogMessage("Loading core managers...");
    // A copy: loading a manager may run code that looks at the core.
    auto templates = persistentManagerTemplates;
    for (const auto& managerTemplate : templates) {
        if (!managerTemplate) {
            Log::Warning("Found null manager. Ignoring.");
        } else if (!managerTemplate->IsPersistentManager()) {
            Log::Warning(
                Format("Persistent manager template \"{0}\" can not be instantiated because it is a transient manager.",
                       managerTemplate->Owner().Name));
        } else {
            LoadManager(managerTemplate.Get());
        }
    }
    // The managers hang below this root, so keeping it across loads keeps them as well; without it
    // a scene load would take them away while they are still registered.
    if (SceneObject* root = GetTransform(CoreTransforms::PersistentManagers)) GetWorld()->KeepAcrossLoads(*root);
}

void TessaroCore::LoadTransientManagers() {
    LogMessage("Loading transient managers...");
    SceneObject* root = GetTransform(CoreTransforms::TransientManagers);
    if (!root) return;
    // Managers placed in the scene come first.
    std::vector<Ref<SceneObject>> children;
    // The children are copied first because AddManager can change the list being walked: a
    // persistent manager placed here is moved below the other root. The references also let the
    // loop notice a child that has gone in the meantime.
    for (const auto& child : root->Children()) children.emplace_back(child.get());
    for (const auto& child : children) {
        if (!child || child->IsDestroying()) continue;
        auto* placed = child->GetComponent<ManagerHandle>();
        if (!placed) {
            Log::Warning(Format("\"{0}\" under \"Managers\" carries no manager. Ignoring.", child->Name));
        } else if (Registry(placed->Type())) {
            // AddManager would replace the registry entry of this type, so the first instance
            // found has to be protected here.
            Log::Warning(
                Format("Ignoring manager instance \"{0}\" because it has already been registered.", child->Name));
        } else {
            AddManager(placed);
        }
    }
    // LoadManager skips types registered by the loop above, so a manager placed in the scene
    // stands in for the template of exactly its type. The list is copied for the same reason as in
    // LoadPersistentManagers.
    auto templates = transientManagerTemplates;
    for (const auto& managerTemplate : templates) {
        if (!managerTemplate) {
            Log::Warning("Found null manager. Ignoring.");
        } else if (managerTemplate->IsPersistentManager()) {
            Log::Warning(
                Format("Transient manager template \"{0}\" can not be instantiated because it is a persistent manager.",
                       managerTemplate->Owner().Name));
        } else {
            LoadManager(managerTemplate.Get());
        }
    }
}

void TessaroCore::LoadManager(ManagerHandle* managerTemplate) {
    if (!managerTemplate) {
        Log::Warning("Can't load manager by template because the template is null.");
        return;
    }
    bool persistent = managerTemplate->IsPersistentManager();
    // The check is for the exact type: a registered manager of a derived type does not keep its
    // base type's template from loading. An entry whose manager has gone reads as null and does
    // not block the load either; AddManager then refills that entry.
    if (ManagerHandle* existing = Registry(managerTemplate->Type())) {
        Log::Warning(
            Format("Tried to load {0} \"{1}\" but it already exists in the scene under the name \"{2}\". "
                   "Skipping.",
                   Kind(persistent), managerTemplate->Owner().Name, existing->Owner().Name));
        return;
    }
    SceneObject* parent =
        GetTransform(persistent ? CoreTransforms::PersistentManagers : CoreTransforms::TransientManagers);
    ManagerHandle& copy = GetWorld()->Instantiate(*managerTemplate, parent);
    // The type's name replaces the template's, so later log lines that quote the owner's name show
    // which manager is meant.
    copy.Owner().Name = copy.Type().Name();
    AddManager(&copy);
}

// Files a manager twice: in the list of its kind, which fixes the order of initialisation, and in
// the registry, which holds one entry per type. A repeated type would replace the registry entry
// but be appended to the list, so the callers here check Registry first.
void TessaroCore::AddManager(ManagerHandle* manager) {
    if (!manager) return;
    bool persistent = manager->IsPersistentManager();
    SceneObject& object = manager->Owner();
    if (persistent) {
        SceneObject* root = GetTransform(CoreTransforms::PersistentManagers);
        if (object.Parent() != root) object.SetParent(root);
        persistentManagers.push_back({&manager->Type(), Ref<ManagerHandle>(manager)});
    } else {
        SceneObject* root = GetTransform(CoreTransforms::TransientManagers);
        if (object.Parent() != root) object.SetParent(root);
        transientManagers.push_back({&manager->Type(), Ref<ManagerHandle>(manager)});
    }
    auto entry =
        std::find_if(managers.begin(), managers.end(), [&](const auto& e) { return e.Type == &manager->Type(); });
    if (entry != managers.end())
        entry->Manager = Ref<ManagerHandle>(manager);
    else
        managers.push_back({&manager->Type(), Ref<ManagerHandle>(manager)});
    LogMessage(Format("Loaded {0} \"{1}\".", Kind(persistent), object.Name));
}

void TessaroCore::InitializePersistentManagers() {
    LogMessage("Initializing persistent managers...");
    InitializeManagers(persistentManagers, "persistent");
}

void TessaroCore::InitializeTransientManagers() {
    LogMessage("Initializing transient managers...");
    InitializeManagers(transientManagers, "transient");
}

void TessaroCore::InitializeManagers(std::vector<Registered>& list, std::string_view kind) {
    // By index, re-reading the count: initialising one manager may register another.
    for (std::size_t i = 0; i < list.size(); ++i) {
        ManagerHandle* manager = list[i].Manager.Get();
        // Both flags must be set for a manager to be skipped. This passes over one that has
        // already been brought up, for example by a lookup from another manager's start.
        if (!manager || (manager->HasAwoken() && manager->HasProcessedSceneChange())) continue;
        // The name is copied beforehand because Initialize runs the manager's own code, which may
        // rename or destroy the object, and the error line still needs it.
        std::string name = manager->Owner().Name;
        LogMessage(Format("Initializing {0} manager \"{1}\"...", kind, name));
        try {
            manager->Initialize();
        } catch (...) {
            // One failing manager is logged and the loop moves on to the next, unlike in
            // FireSceneChangedOnManagers, where a failure ends the pass.
            Log::Error(Format("Initializing {0} manager \"{1}\" failed: {2}", kind, name,
                              DescribeError(std::current_exception())));
        }
    }
}

// ---- Registry ----------------------------------------------------------------------------------------------------

ManagerHandle* TessaroCore::Registry(const Platform::TypeInfo& type) const {
    // Types are compared by address, which relies on there being one TypeInfo object per type.
    // Null means either that the type is unknown or that its manager no longer exists.
    for (const auto& entry : managers) {
        if (entry.Type == &type) return entry.Manager.Get();
    }
    return nullptr;
}

// Tries the exact type first, then the first registered manager that isA accepts. With only a
// derived D registered, asking for its base B yields D; once B itself is registered it is
// returned, even if D was registered earlier.
ManagerHandle* TessaroCore::FindManager(const Platform::TypeInfo& exact, bool (*isA)(const ManagerHandle&)) {
    if (*isShuttingDown) return nullptr;
    TessaroCore* core = Instance();
    if (!core) return nullptr;
    World* world = core->GetWorld();
    // A scene change whose notification has not arrived yet is processed first.
    if (world->HasActiveScene() && scene->Get() != &world->ActiveScene()) core->OnSceneChanged();
    ManagerHandle* found = nullptr;
    if (ManagerHandle* registered = core->Registry(exact)) {
        found = isA(*registered) ? registered : nullptr;
    } else {
        for (const auto& entry : core->managers) {
            ManagerHandle* candidate = entry.Manager.Get();
            if (candidate && isA(*candidate)) {
                found = candidate;
                break;
            }
        }
    }
    // Initialising on first use lets one manager depend on another, whichever is listed first. The
    // IsInitializing test breaks circles: if A looks up B while starting and B looks up A, B
    // receives A as it stands, not yet finished, instead of starting it again.
    if (found && !found->HasInitialized() && !found->IsInitializing()) found->Initialize();
    return found;
}

void TessaroCore::RemoveManager(const Platform::TypeInfo& type) {
    if (ManagerHandle* registered = Registry(type)) {
        RemoveManager(registered);
    } else {
        Log::Warning(Format("Tried to remove manager of type \"{0}\" but it could not be found.", type.Name()));
    }
}

// Takes the manager out of the list of its kind and out of the registry, and nothing more: its
// object stays in the world and has to be destroyed separately if it should go.
void TessaroCore::RemoveManager(ManagerHandle* manager) {
    if (!manager) return;
    const Platform::TypeInfo& type = manager->Type();
    if (!Registry(type)) {
        Log::Warning(Format("Tried to remove manager of type \"{0}\" but it is not registered.", type.Name()));
        return;
    }
    auto& list = manager->IsPersistentManager() ? persistentManagers : transientManagers;
    std::erase_if(list, [&](const Registered& e) { return e.Manager == Ref<ManagerHandle>(manager); });
    std::erase_if(managers, [&](const Registered& e) { return e.Type == &type; });
}

// Entries whose manager no longer exists are left out, so the result can be shorter than the list.
// The pointers do not keep the managers alive and are meant for immediate use.
std::vector<ManagerHandle*> TessaroCore::PersistentManagers() const {
    std::vector<ManagerHandle*> live;
    for (const auto& entry : persistentManagers) {
        if (ManagerHandle* m = entry.Manager.Get()) live.push_back(m);
    }
    return live;
}

std::vector<ManagerHandle*> TessaroCore::TransientManagers() const {
    std::vector<ManagerHandle*> live;
    for (const auto& entry : transientManagers) {
        if (ManagerHandle* m = entry.Manager.Get()) live.push_back(m);
    }
    return live;
}

// ---- Roots -------------------------------------------------------------------------------------------------------

std::string_view TessaroCore::GetTransformName(CoreTransforms slot) {
    for (const auto& [s, name] : TransformNames) {
        if (s == slot) return name;
    }
    // An empty name stands for a slot missing from the table; GetTransform and ReplaceTransform
    // both test for it.
    return {};
}

// Reads the stored core directly instead of calling Instance, so asking for a root does not create
// a core. It works during start-up because Initialize stores the core before the managers are
// loaded.
SceneObject* TessaroCore::GetTransform(CoreTransforms slot) {
    std::string_view name = GetTransformName(slot);
    TessaroCore* core = instance->Get();
    if (name.empty() || !core) return nullptr;
    for (const auto& [rootName, root] : core->coreTransforms) {
        if (rootName == name) return root.Get();
    }
    return nullptr;
}

// Only the slot changes: managers already below the old root are not moved to the new one. The
// replacement lasts until the next scene change, which empties the list and looks the roots up by
// name again.
void TessaroCore::ReplaceTransform(CoreTransforms slot, SceneObject* root, bool destroyOld) {
    std::string_view name = GetTransformName(slot);
    TessaroCore* core = Instance();
    if (name.empty() || !core) return;
    auto entry = std::find_if(core->coreTransforms.begin(), core->coreTransforms.end(),
                              [&](const auto& e) { return e.first == name; });
    if (destroyOld && entry != core->coreTransforms.end()) {
        if (SceneObject* old = entry->second.Get()) core->GetWorld()->Destroy(*old);
    }
    if (entry != core->coreTransforms.end())
        entry->second = Ref<SceneObject>(root);
    else
        core->coreTransforms.emplace_back(std::string(name), Ref<SceneObject>(root));
}

// ---- Frames and components ---------------------------------------------------------------------------------------

void TessaroCore::AddComponent(CoreComponent& component) {
    // Room for 20 is reserved at the first registration, so the first additions need no
    // reallocation. Clearing the list at a scene change keeps the capacity, so the reservation is
    // not repeated.
    if (components.capacity() == 0) components.reserve(20);
    components.emplace_back(&component);
}

void TessaroCore::UpdateComponents() {
    // The count is read again each step, so components added during the pass are updated in it.
    for (std::size_t i = 0; i < components.size(); ++i) {
        // The pointer is fetched anew by index because an Update that adds a component may move
        // the vector's storage. A disabled component is passed over but stays registered.
        CoreComponent* component = components[i].Get();
        if (component && component->Enabled) component->Update();
    }
    // Entries of destroyed components are removed after the pass, so that the indices do not shift
    // while updates are running.
    std::erase_if(components, [](const Ref<CoreComponent>& c) { return !c; });
}

// ---- Levels and scene changes ------------------------------------------------------------------------------------

void TessaroCore::LoadLevel(std::string_view levelName) {
    isExiting = true;
    World* world = GetWorld();
    // A level left while paused would otherwise hand a stopped clock to the next scene.
    world->Time.SetTimeScale(1.0f);
    *pendingScene = std::string(levelName);
    // The requested level is not loaded here. Its name is only noted, and the loading scene is
    // entered; code that reads PendingScene has to take it from there.
    world->LoadScene(LoadingScene);
    isExiting = false;
}

void TessaroCore::RestartLevel() {
    World* world = GetWorld();
    // LoadLevel copies the name before it loads anything, so the name does not depend on the old
    // scene staying alive.
    if (world->HasActiveScene()) LoadLevel(world->ActiveScene().Name());
}

void TessaroCore::OnActiveSceneChanged(Platform::Scene*, Platform::Scene*) {
    // The platform's notification has nobody above it to catch for us: a manager that fails here stops the
    // processing, as it would anywhere, and the failure is logged.
    try {
        OnSceneChanged();
    } catch (...) {
        Log::Error(Format("Processing the scene change stopped: {0}", DescribeError(std::current_exception())));
    }
}

void TessaroCore::OnSceneChanged() {
    World* world = GetWorld();
    if (!world->HasActiveScene()) return;
    Platform::Scene& active = world->ActiveScene();
    // Two routes lead here, the platform's notification and a lookup in FindManager, and the later
    // one finds the scene already recorded and returns. Recording it before the work also keeps
    // lookups made by managers during the work from starting it again.
    if (scene->Get() == &active) return;
    *scene = Ref<Platform::Scene>(&active);
    Log::Info(Format("--- Scene changed to \"{0}\" ---", active.Name()));
    coreTransforms.clear();
    // The whole list is emptied, so a component that outlives the scene must be added again to go
    // on receiving updates.
    components.clear();
    // The old registrations must go before loading, as a leftover live entry would make
    // LoadManager skip the new copy. Persistent managers are then brought up to date before the
    // transient ones start, so the latter can rely on them.
    UnloadTransientManagers();
    LoadCoreTransforms();
    LoadTransientManagers();
    FireSceneChangedOnManagers();
    InitializeTransientManagers();
    LogMessage("--- Scene change processed ---");
}

// Drops registrations only and destroys no object. The list itself is emptied after the loop,
// which still reads its entries.
void TessaroCore::UnloadTransientManagers() {
    for (const Registered& entry : transientManagers) {
        auto registered =
            std::find_if(managers.begin(), managers.end(), [&](const Registered& e) { return e.Type == entry.Type; });
        if (registered != managers.end()) {
            managers.erase(registered);
            LogMessage(Format("Unloaded transient manager of type \"{0}\".", entry.Type->Name()));
        } else {
            LogMessage(Format("Failed to unload transient manager of type \"{0}\" because it was not loaded.",
                              entry.Type->Name()));
        }
    }
    transientManagers.clear();
}

void TessaroCore::FireSceneChangedOnManagers() {
    auto live = PersistentManagers();
    // All persistent managers are prepared before the first is initialised, so none starts while
    // another still waits to be prepared. This pass walks a snapshot; the next reads the list as
    // it stands, so a persistent manager registered along the way is initialised too.
    for (ManagerHandle* manager : live) manager->PrepareForNewScene();
    // Nothing is caught here: a failure ends the scene change's processing (see OnActiveSceneChanged).
    for (std::size_t i = 0; i < persistentManagers.size(); ++i) {
        if (ManagerHandle* manager = persistentManagers[i].Manager.Get()) manager->Initialize();
    }
}

}  // namespace TessaroEngine::Core
