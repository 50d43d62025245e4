/*
 * Runs a live world: it owns the scenes, copies templates into them, calls component hooks and
 * frees what is destroyed. Attached trees are woken by ActivateTree, which creates, registers and
 * enables their components; the frame stages then loop over the registered ones in the live list.
 * Unregistering leaves a null there, and CompactLive removes it between loops, so hooks may switch
 * components off during a stage. Destroy only marks and queues: ProcessDestruction runs the hooks
 * and frees the memory later. Scene loads and unloads are queued in the same way for
 * ProcessSceneLoads.
 */
#include "platform/scene/World.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/scene/Fields.h"

namespace Platform {
namespace {
// The world made last; its destructor puts back the one that was current before it.
World* current = nullptr;

// Redirects references while fields are copied. A field that points at an object inside the copied
// tree gets that object's copy; one that points outside, or is null, keeps its value.
class TreeCopy final : public CopyContext {
public:
    explicit TreeCopy(const std::unordered_map<const Object*, Object*>& map) : map(map) {}
    Object* Remap(Object* original) const override {
        auto it = map.find(original);
        return it == map.end() ? original : it->second;
    }

private:
    const std::unordered_map<const Object*, Object*>& map;
};

// Calls f on the parent before its children. The child count is read again at each turn, so
// children that f adds at the end are visited too.
template <class F>
void ForTree(SceneObject& root, F&& f) {
    f(root);
    for (std::size_t i = 0; i < root.ChildCount(); ++i) ForTree(root.Child(i), f);
}
}  // namespace

Scene::Scene(World& world, std::string name, bool persistent)
    : world(&world), name(std::move(name)), persistent(persistent) {}

Scene::~Scene() = default;

SceneObject* Scene::FindRoot(std::string_view objectName) const {
    for (const auto& root : roots) {
        if (!root->IsDestroying() && root->ActiveSelf() && root->Name == objectName) return root.get();
    }
    return nullptr;
}

// Begins with two scenes: one that is kept across loads, and an empty active one, so that
// parentless objects have a place before the first load.
World::World() {
    previous = current;
    current = this;
    scenes.push_back(std::make_unique<Scene>(*this, "Persistent", true));
    persistent = scenes.back().get();
    persistent->loaded = true;
    scenes.push_back(std::make_unique<Scene>(*this, "Untitled", false));
    active = scenes.back().get();
    active->loaded = true;
}

// Hooks run by Shutdown may still use the statics and the current world, so both are given up only
// after it.
World::~World() {
    if (!shutDown) Shutdown();
    Statics.Clear();
    if (current == this) current = previous;
}

World* World::Current() { return current; }

RunStatics& CurrentRunStatics() {
    static RunStatics outside;
    return current ? current->Statics : outside;
}

// ---- Scenes --------------------------------------------------------------------------------------------------

void World::SetActiveScene(Scene& scene) {
    // Parentless new objects go to the active scene; in the persistent one they would outlive the
    // loads.
    if (scene.persistent) return;
    active = &scene;
}

// Moves the whole tree, since a child is owned by its parent. No wake-up follows: the components
// keep their state and only the scene changes.
void World::KeepAcrossLoads(SceneObject& object) {
    SceneObject& root = object.Root();
    if (root.scene == persistent) return;
    bool wasActive = root.ActiveInHierarchy();
    auto owned = Detach(root);
    AttachRoot(std::move(owned), *persistent);
    (void)wasActive;
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& scene : scenes) {
        if (!scene->persistent && scene->name == name) return scene.get();
    }
    return nullptr;
}

void World::SetSceneProvider(std::function<const SceneAsset*(std::string_view)> provider) {
    sceneProvider = std::move(provider);
}

bool World::HasScene(std::string_view name) const { return sceneProvider && sceneProvider(name); }

// Only notes the name; the switch happens in ProcessSceneLoads. A second call before that replaces
// the first, so asking for "A" and then "B" loads just "B".
void World::LoadScene(std::string name) {
    pendingLoad = std::move(name);
    hasPendingLoad = true;
}

Ref<SceneLoad> World::LoadSceneAdditive(std::string name, int priority) {
    auto load = std::make_unique<SceneLoad>();
    load->Name = std::move(name);
    load->Priority = priority;
    Ref<SceneLoad> handle(load.get());
    loads.push_back(std::move(load));
    // Highest priority first, and the stable sort keeps equal ones in the order of asking: 0, 5, 5
    // becomes first 5, second 5, 0.
    std::stable_sort(loads.begin(), loads.end(),
                     [](const auto& a, const auto& b) { return a->Priority > b->Priority; });
    return handle;
}

void World::UnloadScene(Scene& scene) {
    if (scene.persistent) return;
    unloads.emplace_back(&scene);
}

Scene& World::BuildScene(const SceneAsset& asset, std::string name) {
    // Build and link the whole scene first; hooks run only once every object exists.
    std::unordered_map<const Object*, Object*> map;
    // One map serves all the roots, so a field in one root that points into another finds the copy
    // there.
    std::vector<std::unique_ptr<SceneObject>> copies;
    for (const auto& root : asset.Roots) copies.push_back(CopyTree(*root, map));
    return AttachScene(std::move(copies), map, std::move(name));
}

Scene& World::AttachScene(std::vector<std::unique_ptr<SceneObject>> copies,
                          const std::unordered_map<const Object*, Object*>& map, std::string name) {
    scenes.push_back(std::make_unique<Scene>(*this, std::move(name), false));
    Scene& scene = *scenes.back();
    // Fields are filled while the copies have no world yet; the caller wakes them after all are
    // attached.
    CopyFields(map);
    for (auto& copy : copies) {
        copy->SetWorldAndScene(this, &scene);
        scene.roots.push_back(std::move(copy));
    }
    scene.loaded = true;
    return scene;
}

void World::DestroyScene(Scene& scene) {
    OnSceneUnloading.Raise(scene);
    // Destruction hooks may make objects in the dying scene: they go the same way, hooks and all, so that nothing
    // is freed with the scene while the world still lists it.
    constexpr int MaxRounds = 64;
    for (int round = 0; round < MaxRounds && !scene.roots.empty(); ++round) {
        std::vector<Ref<SceneObject>> roots;
        for (const auto& root : scene.roots) roots.emplace_back(root.get());
        for (const auto& root : roots) {
            SceneObject* object = root.Get();
            if (!object) continue;
            // A part that a dying parent's hook let go is marked as going already, yet no longer goes with it.
            if (object->destroying)
                destroyQueue.push_back({root, {}, 0.0});
            else
                Destroy(*object);
        }
        ProcessDestruction();
    }
    for (const auto& root : scene.roots) {
        // Hooks that keep making objects: what is left goes without them.
        Log::Warning(Format("\"{0}\" was still being made as its scene went.", root->Name));
        // Takes the components out of the live list, which would otherwise keep pointers to freed
        // memory. No disable or destruction hooks run here.
        ForTree(*root, [&](SceneObject& o) {
            for (auto& c : o.components) {
                if (c->routineCount > 0) Routines.StopAll(*c);
                if (c->registered) Unregister(*c);
            }
        });
    }
    CompactLive();
    scene.loaded = false;
    if (active == &scene) active = nullptr;
    std::erase_if(scenes, [&](const auto& s) { return s.get() == &scene; });
}

// Holds one staged load at a time: a new call frees the one before it together with its copies.
// The work is done by AdvanceStagedLoad, a part per frame.
Ref<SceneLoad> World::LoadSceneAsync(std::string name) {
    staged = std::make_unique<StagedLoad>();
    staged->Load = std::make_unique<SceneLoad>();
    staged->Load->Name = std::move(name);
    return Ref<SceneLoad>(staged->Load.get());
}

void World::DestroyLoadedScenes() {
    // The old scenes die first, with all their hooks.
    std::vector<Scene*> doomed;
    // DestroyScene erases from the list of scenes, so the ones to go are gathered first.
    for (const auto& scene : scenes) {
        if (!scene->persistent) doomed.push_back(scene.get());
    }
    for (Scene* scene : doomed) DestroyScene(*scene);
    loads.clear();
    unloads.clear();
}

void World::ActivateReplacement(Scene& made) {
    // Set before any hook of the new scene runs, so that parentless objects made by those hooks
    // land in it.
    active = &made;
    // A copy, because hooks may add roots. Plain pointers do here, as Destroy only queues.
    std::vector<SceneObject*> roots;
    for (const auto& root : made.roots) roots.push_back(root.get());
    for (SceneObject* root : roots) {
        if (!root->IsDestroying() && root->ActiveSelf()) ActivateTree(*root);
    }
    Log::Info(Format("Scene \"{0}\" loaded.", made.name));
    OnActiveSceneChanged.Raise(nullptr, &made);
    OnSceneLoaded.Raise(made);
}

// Does one piece of work per call. For 3 roots: the first call fetches the asset, the next three
// copy one root each with progress 0.25, 0.5 and 0.75, and the fifth swaps the scenes and sets 1.
// The old scenes are left alone until that last call.
void World::AdvanceStagedLoad() {
    StagedLoad& load = *staged;
    SceneLoad& handle = *load.Load;
    if (!load.Fetched) {
        // Reading the file is the first frame's work.
        load.Fetched = true;
        load.Asset = sceneProvider ? sceneProvider(handle.Name) : nullptr;
        if (!load.Asset) {
            Log::Error(Format("Scene \"{0}\" does not exist.", handle.Name));
            // Emptied before the event is raised, so a listener can start another staged load
            // without freeing the handle still in use here.
            std::unique_ptr<StagedLoad> failed = std::move(staged);
            handle.Failed = true;
            handle.IsDone = true;
            handle.OnCompleted.Raise(handle);
        }
        return;
    }
    std::size_t total = load.Asset->Roots.size();
    if (load.Built < total) {
        load.Copies.push_back(CopyTree(*load.Asset->Roots[load.Built], load.Map));
        ++load.Built;
        handle.Progress = static_cast<float>(load.Built) / static_cast<float>(total + 1);
        return;
    }
    std::unique_ptr<StagedLoad> done = std::move(staged);
    DestroyLoadedScenes();
    Scene& made = AttachScene(std::move(done->Copies), done->Map, handle.Name);
    handle.Result = Ref<Scene>(&made);
    handle.Progress = 1.0f;
    handle.IsDone = true;
    ActivateReplacement(made);
    handle.OnCompleted.Raise(handle);
}

// A waiting LoadScene goes before a staged load and, if its scene exists, drops it. If it does not
// exist, the old scenes stay as they are.
void World::ProcessSceneLoads() {
    if (hasPendingLoad) {
        // Cleared, and the name copied, before any hook runs: a hook of the dying scenes that
        // calls LoadScene then sets up a load for the next call instead of changing this one.
        hasPendingLoad = false;
        std::string name = pendingLoad;
        const SceneAsset* asset = sceneProvider ? sceneProvider(name) : nullptr;
        if (!asset) {
            Log::Error(Format("Scene \"{0}\" does not exist.", name));
        } else {
            staged.reset();
            DestroyLoadedScenes();
            ActivateReplacement(BuildScene(*asset, name));
        }
    } else if (staged) {
        AdvanceStagedLoad();
    }

    for (auto& scene : unloads) {
        if (Scene* s = scene.Get()) DestroyScene(*s);
    }
    unloads.clear();

    // Additive loads advance one frame at a time, the first one waiting the longest.
    if (!loads.empty()) {
        auto& load = loads.front();
        // The first call only reports half way and the next one builds, so three waiting loads
        // take six calls.
        if (load->framesWaited++ == 0) {
            load->Progress = 0.5f;
        } else {
            // Leaves the list before hooks run, as they may add and sort loads. The local owner
            // keeps it alive until its listeners have been called.
            std::unique_ptr<SceneLoad> done = std::move(load);
            loads.erase(loads.begin());
            const SceneAsset* asset = sceneProvider ? sceneProvider(done->Name) : nullptr;
            if (!asset) {
                Log::Error(Format("Scene \"{0}\" does not exist.", done->Name));
                done->Failed = true;
            } else {
                Scene& made = BuildScene(*asset, done->Name);
                std::vector<SceneObject*> roots;
                for (const auto& root : made.roots) roots.push_back(root.get());
                for (SceneObject* root : roots) {
                    if (!root->IsDestroying() && root->ActiveSelf()) ActivateTree(*root);
                }
                done->Result = Ref<Scene>(&made);
                OnSceneLoaded.Raise(made);
            }
            done->Progress = 1.0f;
            done->IsDone = true;
            done->OnCompleted.Raise(*done);
        }
    }
}

// ---- Objects -------------------------------------------------------------------------------------------------

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(std::move(name));
    if (parent) return parent->AdoptChild(std::move(object));
    SceneObject& made = *object;
    AttachRoot(std::move(object), *active);
    return made;
}

// Builds a copy of the tree without world, hooks or field values, and enters each copied object
// and component in the map. CopyFields needs the finished map, as a field may point forward to a
// part copied later. Parts being destroyed are left out.
std::unique_ptr<SceneObject> World::CopyTree(const SceneObject& original,
                                             std::unordered_map<const Object*, Object*>& map) {
    auto copy = std::make_unique<SceneObject>(original.Name);
    copy->Tag = original.Tag;
    copy->Layer = original.Layer;
    copy->IsStatic = original.IsStatic;
    copy->activeSelf = original.activeSelf;
    copy->localPosition = original.localPosition;
    copy->localRotation = original.localRotation;
    copy->localScale = original.localScale;
    map[&original] = copy.get();
    for (const auto& component : original.components) {
        if (component->IsDestroying()) continue;
        std::unique_ptr<Object> made = component->Type().Create();
        auto* typed = dynamic_cast<Component*>(made.get());
        if (!typed) {
            Log::Warning(Format("\"{0}\" is not copied onto the copy of \"{1}\": its type is not registered.",
                                component->Type().Name(), original.Path()));
            continue;
        }
        std::unique_ptr<Component> owned(static_cast<Component*>(made.release()));
        owned->owner = copy.get();
        owned->enabled = component->enabled;
        // Counted by hand, since the copy has no parent link yet to carry the count up; the
        // children's totals are added below.
        if (Hooks::ListensToTransform(*owned)) copy->listeners += 1;
        map[component.get()] = owned.get();
        copy->components.push_back(std::move(owned));
    }
    for (const auto& child : original.children) {
        if (child->IsDestroying()) continue;
        auto childCopy = CopyTree(*child, map);
        childCopy->parent = copy.get();
        copy->listeners += childCopy->listeners;
        copy->children.push_back(std::move(childCopy));
    }
    return copy;
}

void World::CopyFields(const std::unordered_map<const Object*, Object*>& map) {
    TreeCopy remap(map);
    // Components in tree order, so that copies behave the same in every run.
    std::vector<std::pair<const Component*, Object*>> pairs;
    // The map is keyed by addresses, so its own order can differ between runs; the sort below
    // removes that.
    for (const auto& [from, to] : map) {
        if (auto* component = dynamic_cast<const Component*>(from)) pairs.emplace_back(component, to);
    }
    std::sort(pairs.begin(), pairs.end(),
              [](const auto& a, const auto& b) { return a.second->InstanceId() < b.second->InstanceId(); });
    for (const auto& [component, to] : pairs) {
        if (const FieldList* fields = component->Type().Fields()) {
            fields->CopyAll(static_cast<const Object*>(component), to, remap);
        }
    }
}

std::unique_ptr<SceneObject> World::CopyInert(const SceneObject& original) {
    std::unordered_map<const Object*, Object*> map;
    auto copy = CopyTree(original, map);
    CopyFields(map);
    return copy;
}

// Attaches like AdoptChild but does not wake the copy, so that the caller can set the pose before
// hooks see it.
SceneObject& World::Link(std::unique_ptr<SceneObject> copy, SceneObject* parent) {
    SceneObject& made = *copy;
    if (parent) {
        made.parent = parent;
        parent->children.push_back(std::move(copy));
        parent->AttachListener(made.listeners);
        made.SetWorldAndScene(this, parent->scene);
    } else {
        made.SetWorldAndScene(this, active);
        active->roots.push_back(std::move(copy));
    }
    return made;
}

SceneObject& World::Instantiate(const SceneObject& original, SceneObject* parent, bool keepWorldPose) {
    // A template's pose is where it goes; a live object's copy starts where the original stands.
    bool fromTemplate = original.IsTemplate() && !keepWorldPose;
    Vector3 position = fromTemplate ? original.LocalPosition() : original.Position();
    Quaternion rotation = fromTemplate ? original.LocalRotation() : original.Rotation();
    SceneObject& made = Link(CopyInert(original), parent);
    // Without a parent the local pose is the world pose. Under a parent the copied local pose
    // stays, unless the world pose is to be kept. The scale is the original's local one in each
    // case.
    if (!parent) {
        made.localPosition = position;
        made.localRotation = rotation;
    } else if (keepWorldPose) {
        made.SetPoseQuietly(position, rotation);
    }
    made.MarkPoseChanged(false);
    OnAttached(made);
    return made;
}

SceneObject& World::Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                                SceneObject* parent) {
    SceneObject& made = Link(CopyInert(original), parent);
    // The pose is in world space even under a parent: 12 on x under an unturned, unscaled parent
    // at 10 becomes a local 2. OnAttached comes after it, so that creation hooks find the object
    // in place.
    made.SetPoseQuietly(position, rotation);
    OnAttached(made);
    return made;
}

Component& World::InstantiateComponent(const Component& component, SceneObject* parent) {
    const SceneObject& original = component.Owner();
    SceneObject& copy = Instantiate(original, parent);
    // The copy has the same components in the same order.
    std::size_t index = 0;
    for (; index < original.Components().size(); ++index) {
        if (original.Components()[index].get() == &component) break;
    }
    if (index < copy.Components().size()) return *copy.Components()[index];
    throw DeadReference("The copied component is missing from the copy.");
}

void World::OnAttached(SceneObject& object) {
    if (object.ActiveInHierarchy() && !object.destroying) ActivateTree(object);
}

// Takes the object out of its owner's list and hands the ownership to the caller, who must attach
// or free it. World and scene pointers stay as they were, no hooks run, and null comes back when
// neither a parent nor a scene holds it.
std::unique_ptr<SceneObject> World::Detach(SceneObject& object) {
    std::unique_ptr<SceneObject> owned;
    if (SceneObject* parent = object.parent) {
        auto& siblings = parent->children;
        for (auto it = siblings.begin(); it != siblings.end(); ++it) {
            if (it->get() == &object) {
                owned = std::move(*it);
                siblings.erase(it);
                break;
            }
        }
        parent->AttachListener(-object.listeners);
        object.parent = nullptr;
    } else if (Scene* scene = object.scene) {
        auto& roots = scene->roots;
        for (auto it = roots.begin(); it != roots.end(); ++it) {
            if (it->get() == &object) {
                owned = std::move(*it);
                roots.erase(it);
                break;
            }
        }
    }
    return owned;
}

void World::AttachRoot(std::unique_ptr<SceneObject> object, Scene& scene, int index) {
    SceneObject& attached = *object;
    attached.parent = nullptr;
    attached.SetWorldAndScene(this, &scene);
    auto& roots = scene.roots;
    // A negative index, or one past the end, appends: with 3 roots, 1 makes it the second, while
    // -1 and 3 make it the last.
    if (index < 0 || index >= static_cast<int>(roots.size()))
        roots.push_back(std::move(object));
    else
        roots.insert(roots.begin() + index, std::move(object));
    attached.MarkPoseChanged(false);
}

// ---- Activation ----------------------------------------------------------------------------------------------

void World::AdoptComponent(Component& c) {
    SceneObject& owner = c.Owner();
    if (!owner.ActiveInHierarchy()) return;
    if (!c.created) {
        // Set before the hook, so that a wake-up caused by the hook does not create the component
        // twice.
        c.created = true;
        Hooks::Create(c);
    }
    // Asked again because the creation hook may have disabled or destroyed the component, put its
    // owner to sleep, or got it registered already. A disabled component is created but not
    // enabled.
    if (c.enabled && !c.registered && !c.destroying && owner.ActiveInHierarchy()) {
        Register(c);
        Hooks::Enable(c);
    }
}

// Wakes a tree from the top down: own components first, then children whose own flag is on. Hooks
// may change all of it, so both lists are taken as references and each state is asked again before
// use. The created and registered marks keep a second wake-up from repeating hooks.
void World::ActivateTree(SceneObject& object) {
    std::vector<Ref<Component>> components;
    for (const auto& c : object.components) components.emplace_back(c.get());
    for (const auto& ref : components) {
        Component* c = ref.Get();
        if (!c || c->destroying) continue;
        if (!object.ActiveInHierarchy() || object.destroying) return;
        AdoptComponent(*c);
    }
    std::vector<Ref<SceneObject>> children;
    for (const auto& child : object.children) children.emplace_back(child.get());
    for (const auto& ref : children) {
        SceneObject* child = ref.Get();
        if (child && child->activeSelf && !child->destroying && object.ActiveInHierarchy()) ActivateTree(*child);
    }
}

// Stops routines even of components that are not registered. The created and started marks stay,
// so a later wake-up runs the enable hooks but no second creation or start.
void World::DeactivateTree(SceneObject& object) {
    std::vector<Ref<Component>> components;
    for (const auto& c : object.components) components.emplace_back(c.get());
    for (const auto& ref : components) {
        Component* c = ref.Get();
        if (!c) continue;
        if (c->routineCount > 0) Routines.StopAll(*c);
        if (c->registered) {
            Unregister(*c);
            Hooks::Disable(*c);
        }
    }
    std::vector<Ref<SceneObject>> children;
    for (const auto& child : object.children) children.emplace_back(child.get());
    for (const auto& ref : children) {
        if (SceneObject* child = ref.Get(); child && child->activeSelf) DeactivateTree(*child);
    }
}

void World::EnableComponent(Component& c) {
    // A component not yet woken goes through AdoptComponent, so that creation comes before
    // enabling.
    if (!c.created) {
        AdoptComponent(c);
        return;
    }
    if (c.registered || !c.Owner().ActiveInHierarchy()) return;
    Register(c);
    Hooks::Enable(c);
}

void World::DisableComponent(Component& c) {
    if (!c.registered) return;
    Unregister(c);
    Hooks::Disable(c);
}

void World::Register(Component& c) {
    c.registered = true;
    live.push_back(&c);
    // Once started, a component is not queued again, however often it is switched off and on.
    if (!c.started) pendingStarts.push_back(&c);
}

void World::Unregister(Component& c) {
    c.registered = false;
    auto it = std::find(live.begin(), live.end(), &c);
    // The slot is emptied, not removed, as a stage may be looping over the list. If A in A, B, C
    // switched itself off and were removed, B would slide to index 0 and the loop, now at 1, would
    // miss it.
    if (it != live.end()) {
        *it = nullptr;
        liveDirty = true;
    }
    std::erase(pendingStarts, &c);
}

// Must not run while a loop over the list is under way, since it shifts the entries.
void World::CompactLive() {
    if (!liveDirty) return;
    std::erase(live, nullptr);
    liveDirty = false;
}

// ---- Frame stages --------------------------------------------------------------------------------------------

void World::RunStarts() {
    // Starting may enable more components; those start in the same pass.
    for (std::size_t i = 0; i < pendingStarts.size(); ++i) {
        Component* c = pendingStarts[i];
        if (!c || c->started || !c->registered) continue;
        c->started = true;
        Hooks::Start(*c);
    }
    std::erase_if(pendingStarts, [](Component* c) { return !c || c->started; });
}

// A component enabled for the first time during the stage joins the end of the list and is
// reached, but is skipped until RunStarts has started it. RunFrame and RunLate work the same way.
void World::RunStep() {
    for (std::size_t i = 0; i < live.size(); ++i) {
        Component* c = live[i];
        if (c && c->started) Hooks::PhysicsStep(*c);
    }
    CompactLive();
}

void World::RunFrame() {
    for (std::size_t i = 0; i < live.size(); ++i) {
        Component* c = live[i];
        if (c && c->started) Hooks::Frame(*c);
    }
    CompactLive();
}

void World::RunRoutines() { Routines.RunFrame(); }

void World::RunLate() {
    for (std::size_t i = 0; i < live.size(); ++i) {
        Component* c = live[i];
        if (c && c->started) Hooks::LateFrame(*c);
    }
    CompactLive();
}

void World::RunEndOfFrame() { Routines.RunEndOfFrame(); }

void World::BroadcastFocus(bool focused) {
    // A copy of the list, so that hooks may enable or disable others. Those switched off meanwhile
    // are skipped by the registered test, and those switched on are not told.
    auto snapshot = live;
    for (Component* c : snapshot) {
        if (c && c->registered) Hooks::Focus(*c, focused);
    }
}

void World::BroadcastPause(bool paused) {
    auto snapshot = live;
    for (Component* c : snapshot) {
        if (c && c->registered) Hooks::Pause(*c, paused);
    }
}

// ---- Destruction ---------------------------------------------------------------------------------------------

void World::Destroy(SceneObject& object, float delay) {
    if (object.IsTemplate()) {
        Log::Error(Format("Template object \"{0}\" cannot be destroyed.", object.Name));
        return;
    }
    if (object.destroying) return;
    if (delay > 0.0f) {
        // Not marked yet, so the object lives on as usual until it is due: asked at time 10 with a
        // delay of 2, it goes in the first ProcessDestruction at 12 or later.
        delayed.push_back({Ref<SceneObject>(&object), {}, Time.Time() + delay});
        return;
    }
    // The whole tree is marked at once, so FindChild and GetComponent skip it and a second Destroy
    // returns early, but the memory stays until the queue is worked off.
    ForTree(object, [](SceneObject& o) {
        o.destroying = true;
        for (auto& c : o.components) c->destroying = true;
    });
    destroyQueue.push_back({Ref<SceneObject>(&object), {}, 0.0});
}

void World::Destroy(Component& component, float delay) {
    if (component.IsTemplate()) {
        Log::Error(Format("A component of template \"{0}\" cannot be destroyed.", component.Owner().Name));
        return;
    }
    if (component.destroying) return;
    if (delay > 0.0f) {
        delayed.push_back({{}, Ref<Component>(&component), Time.Time() + delay});
        return;
    }
    component.destroying = true;
    destroyQueue.push_back({{}, Ref<Component>(&component), 0.0});
}

void World::RunDestroyHooks(SceneObject& object) {
    // Disable hooks for everything still live, then destruction hooks, children after parents.
    ForTree(object, [&](SceneObject& o) {
        for (auto& c : o.components) {
            if (c->routineCount > 0) Routines.StopAll(*c);
            if (c->registered) {
                Unregister(*c);
                Hooks::Disable(*c);
            }
        }
    });
    ForTree(object, [&](SceneObject& o) {
        for (auto& c : o.components) {
            if (c->created) {
                // Cleared first, so a child queued on its own as well as with its parent gets the
                // hook once. A component that was not created gets none.
                c->created = false;
                Hooks::Destroy(*c);
            }
        }
    });
}

void World::Free(const Pending& pending) {
    // The reference is null when the object went with its parent earlier in the batch, and the
    // entry is then skipped.
    if (SceneObject* object = pending.Object.Get()) {
        auto owned = Detach(*object);
        owned.reset();
    } else if (Component* component = pending.Part.Get()) {
        SceneObject& owner = component->Owner();
        if (Hooks::ListensToTransform(*component)) owner.AttachListener(-1);
        std::erase_if(owner.components, [&](const auto& c) { return c.get() == component; });
    }
}

void World::ProcessDestruction() {
    double now = Time.Time();
    for (auto it = delayed.begin(); it != delayed.end();) {
        // Entries whose target is gone already are just erased. The others join the queue and are
        // destroyed in this same call.
        if (it->Due <= now) {
            if (SceneObject* o = it->Object.Get())
                Destroy(*o);
            else if (Component* c = it->Part.Get())
                Destroy(*c);
            it = delayed.erase(it);
        } else {
            ++it;
        }
    }
    while (!destroyQueue.empty()) {
        // Hooks may destroy more while the batch runs; those land in the emptied queue and form
        // the next batch.
        std::vector<Pending> batch = std::move(destroyQueue);
        destroyQueue.clear();
        // Every destruction hook of the batch runs before anything of it is freed.
        for (const Pending& pending : batch) {
            if (SceneObject* object = pending.Object.Get()) {
                RunDestroyHooks(*object);
            } else if (Component* c = pending.Part.Get()) {
                if (c->routineCount > 0) Routines.StopAll(*c);
                if (c->registered) {
                    Unregister(*c);
                    Hooks::Disable(*c);
                }
                if (c->created) {
                    c->created = false;
                    Hooks::Destroy(*c);
                }
            }
        }
        for (const Pending& pending : batch) Free(pending);
    }
    CompactLive();
}

void World::Shutdown() {
    if (shutDown) return;
    // Quit hooks come first, before anything is destroyed here. After that the persistent scene's
    // objects go as well.
    auto snapshot = live;
    for (Component* c : snapshot) {
        if (c && c->registered) Hooks::Quit(*c);
    }
    std::vector<Scene*> all;
    for (const auto& scene : scenes) all.push_back(scene.get());
    for (Scene* scene : all) {
        for (const auto& root : scene->roots) Destroy(*root);
    }
    ProcessDestruction();
    shutDown = true;
}

// ---- Look-ups ------------------------------------------------------------------------------------------------

SceneObject* World::Find(std::string_view nameOrPath) const {
    // A slash makes it a path: "House/Door" is cut at 5 and looks for Door below an active root
    // House, scene by scene. A match counts only if it is active in its hierarchy; if not, the
    // next scene is tried.
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::size_t slash = nameOrPath.find('/');
        std::string_view rootName = nameOrPath.substr(0, slash);
        for (const auto& scene : scenes) {
            if (SceneObject* root = scene->FindRoot(rootName)) {
                SceneObject* found = root->Find(nameOrPath.substr(slash + 1));
                if (found && found->ActiveInHierarchy()) return found;
            }
        }
        return nullptr;
    }
    SceneObject* found = nullptr;
    Walk(
        [&](SceneObject& o) {
            if (o.Name == nameOrPath) found = &o;
            return found != nullptr;
        },
        false);
    return found;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    Walk(
        [&](SceneObject& o) {
            if (o.Tag == tag) found = &o;
            return found != nullptr;
        },
        false);
    return found;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    Walk(
        [&](SceneObject& o) {
            if (o.Tag == tag) found.push_back(&o);
            // False for each object, so that the walk goes on and gathers all matches.
            return false;
        },
        false);
    return found;
}

std::size_t World::ObjectCount() const {
    std::size_t count = 0;
    Walk(
        [&](SceneObject&) {
            ++count;
            return false;
        },
        true);
    return count;
}

}  // namespace Platform
