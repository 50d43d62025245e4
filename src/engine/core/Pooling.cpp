/*
 * Hands out ready-made copies of template objects instead of creating one per request. The manager
 * maps each template to its pool and each copy back to the pool that made it. A pool moves a
 * copy's list node between a free list and a list ordered by hand-out time. GetInstance registers
 * unknown templates, takes the pool's next copy and places it. Dispose gives a copy back at once,
 * or after a delay that UpdateDisposeDelays counts down.
 */
#include "engine/core/Pooling.h"

#include <algorithm>

#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Core {

using Platform::Format;
using Platform::Log;
using Platform::Ref;
using Platform::SceneObject;

namespace {

// The maps are keyed by handles to non-const objects, so const arguments need the cast to be
// looked up.
Ref<SceneObject> Handle(const SceneObject& object) { return Ref<SceneObject>(const_cast<SceneObject*>(&object)); }

}  // namespace

// ---- The pool ----------------------------------------------------------------------------------------------------

SceneObjectPool::SceneObjectPool(PoolingManager& owner, const SceneObject& original, std::uint32_t instanceCount,
                                 bool autoExpand)
    : AutoExpand(autoExpand), ExpandSize(instanceCount >> 1), templateObject(Handle(original)), pooler(&owner) {
    Platform::World& world = *owner.GetWorld();
    root = Ref<SceneObject>(&world.CreateObject(original.Name, owner.Pools()));
    Expand(instanceCount);
}

// Does nothing once the template or the pool's root object has gone, in which case GetNext may
// find no copy.
void SceneObjectPool::Expand(std::uint32_t size) {
    SceneObject* original = templateObject.Get();
    SceneObject* parent = root.Get();
    if (!original || !parent) return;
    Platform::World& world = *parent->GetWorld();
    for (std::uint32_t i = 0; i < size; ++i) {
        SceneObject& copy = world.Instantiate(*original, parent);
        copy.SetActive(false);
        // maxInstances rises only after the loop, so numbering runs on: a first batch of 10 ends
        // in #0 to #9 and the next starts at #10.
        copy.Name = copy.Name + "#" + std::to_string(maxInstances + i);
        Ref<SceneObject> handle(&copy);
        available.insert(handle);
        emptyNodes.push_back(handle);
        // The iterator is stored once and stays valid, because splicing a list moves its nodes
        // without copying them.
        nodesByInstance[handle] = std::prev(emptyNodes.end());
        // Lets the manager's Dispose find this pool from the copy alone.
        pooler->RegisterInstance(copy, *this);
    }
    maxInstances += size;
}

// ExpandSize is set to half the starting size, so a pool made with 10 copies grows by 5 when it
// runs dry.
void SceneObjectPool::Expand() {
    Log::Info(Format("Expanding pool for \"{0}\".", templateObject ? templateObject->Name : std::string()));
    // A pool made with fewer than two copies would grow by none and hand out nothing.
    Expand(std::max<std::uint32_t>(ExpandSize, 1));
}

SceneObject* SceneObjectPool::GetFirstAvailable() {
    if (emptyNodes.empty()) return nullptr;
    // Dispose puts copies back at this end, so the one returned last goes out first.
    Node node = std::prev(emptyNodes.end());
    // Appending on every hand-out keeps the list in time order, with the copy that has been out
    // longest in front.
    occupiedTimeSorted.splice(occupiedTimeSorted.end(), emptyNodes, node);
    return node->Get();
}

// Takes back the copy that has been out longest and moves it to the end as the newest. With A, B
// and C handed out in that order, A is reused and the order becomes B, C, A.
SceneObject* SceneObjectPool::GetForceRecycledNode() {
    if (occupiedTimeSorted.empty()) return nullptr;
    Node node = occupiedTimeSorted.begin();
    occupiedTimeSorted.splice(occupiedTimeSorted.end(), occupiedTimeSorted, node);
    // A delayed dispose still pending from the former holder would otherwise take the copy from
    // the new one.
    if (SceneObject* instance = node->Get()) pooler->StopDispose(*instance);
    return node->Get();
}

// Prefers a free copy, then growth if allowed, and recycles one still in use only when the pool
// may not grow.
SceneObject* SceneObjectPool::GetNext() {
    SceneObject* instance = nullptr;
    if (!available.empty()) {
        instance = GetFirstAvailable();
    } else if (AutoExpand) {
        Expand();
        instance = GetFirstAvailable();
    } else {
        instance = GetForceRecycledNode();
    }
    if (!instance) return nullptr;
    // Off and on again, so that even a recycled copy that was active hears it.
    instance->SetActive(false);
    instance->SetActive(true);
    Ref<SceneObject> handle(instance);
    // For a recycled copy both calls change nothing, as it is already in the occupied set.
    available.erase(handle);
    occupied.insert(handle);
    return instance;
}

void SceneObjectPool::Dispose(SceneObject& instance) {
    Ref<SceneObject> handle(&instance);
    // Besides catching a second dispose, this protects the splice below, which needs the node to
    // be in occupiedTimeSorted.
    if (!occupied.contains(handle)) {
        Log::Warning("Trying to dispose of an object that is already disposed. Ignoring.");
        return;
    }
    occupied.erase(handle);
    available.insert(handle);
    auto node = nodesByInstance.find(handle);
    if (node != nodesByInstance.end()) emptyNodes.splice(emptyNodes.end(), occupiedTimeSorted, node->second);
    instance.SetActive(false);
}

// ---- The manager -------------------------------------------------------------------------------------------------

void PoolingManager::Describe(Platform::Fields<PoolingManager>& fields) {
    fields.Add("TemplatesToPool", &PoolingManager::TemplatesToPool);
    fields.Add("PoolSizes", &PoolingManager::PoolSizes);
}

void PoolingManager::AwakeManager() {
    poolsByTemplate.clear();
    poolsByInstance.clear();
    nodesByInstance.clear();
    disposeDelays.clear();
    emptyNodes.clear();
    pools = Ref<SceneObject>(&GetWorld()->CreateObject("Pools", &Owner()));
    for (std::size_t i = 0; i < TemplatesToPool.size(); ++i) {
        SceneObject* original = TemplatesToPool[i].Get();
        if (!original) continue;
        // Sizes match templates by index, and a template beyond the end of PoolSizes gets the
        // default.
        int count = i < PoolSizes.size() ? PoolSizes[i] : DefaultWakePoolSize;
        // A negative size would turn into a huge unsigned one, so it becomes 0. Such a pool starts
        // empty and grows by one copy on first use.
        RegisterTemplate(*original, static_cast<std::uint32_t>(std::max(count, 0)), true);
    }
}

void PoolingManager::RegisterTemplate(const SceneObject& original, std::uint32_t instanceCount, bool autoExpand) {
    // The first registration wins: a repeated one changes neither the size nor the growth setting.
    if (ContainsTemplate(original)) {
        Log::Info("The template has already been registered.");
        return;
    }
    if (!pools) pools = Ref<SceneObject>(&GetWorld()->CreateObject("Pools", &Owner()));
    // While it is being built, the pool registers its own address for each copy. Holding it by
    // unique_ptr keeps that address fixed when the map changes.
    auto pool = std::make_unique<SceneObjectPool>(*this, original, instanceCount, autoExpand);
    poolsByTemplate[Handle(original)] = std::move(pool);
}

bool PoolingManager::ContainsTemplate(const SceneObject& original) const {
    return poolsByTemplate.contains(Handle(original));
}

bool PoolingManager::ContainsInstance(const SceneObject& instance) const {
    return poolsByInstance.contains(Handle(instance));
}

void PoolingManager::RegisterInstance(SceneObject& instance, SceneObjectPool& pool) {
    poolsByInstance[Ref<SceneObject>(&instance)] = &pool;
}

SceneObjectPool* PoolingManager::GetPool(const SceneObject& original) const {
    auto found = poolsByTemplate.find(Handle(original));
    return found == poolsByTemplate.end() ? nullptr : found->second.get();
}

SceneObject* PoolingManager::GetInstance(const SceneObject& original) {
    return GetInstance(original, Platform::Vector3(0.0f), Platform::Quaternion(1, 0, 0, 0));
}

SceneObject* PoolingManager::GetInstance(const SceneObject& original, const Platform::Vector3& position,
                                         const Platform::Quaternion& rotation) {
    if (!ContainsTemplate(original)) {
        RegisterTemplate(original, DefaultPoolSize, true);
        Log::Warning("Lazy loading SceneObject \"" + original.Name +
                     "\". Please make sure your SceneObject/Template has been added to the SceneObjectPooler before "
                     "starting the game to avoid hickups.");
    }
    // The lookup cannot fail here, because an unknown template was registered just above.
    SceneObject* instance = GetPool(original)->GetNext();
    if (!instance) {
        Log::Warning(
            Format("The pool of \"{0}\" holds no copy and may not grow. Nothing is handed out.", original.Name));
        return nullptr;
    }
    // GetNext has already switched the copy on, so anything activation runs at once still sees the
    // old pose.
    instance->SetPose(position, rotation);
    return instance;
}

void PoolingManager::Dispose(SceneObject& instance) {
    auto found = poolsByInstance.find(Ref<SceneObject>(&instance));
    if (found == poolsByInstance.end()) {
        Log::Warning("Unable to dispose of SceneObject, because it hasn't been registered in the SceneObjectPool.");
        return;
    }
    found->second->Dispose(instance);
}

void PoolingManager::Dispose(SceneObject& instance, float delay) {
    Ref<SceneObject> handle(&instance);
    if (!poolsByInstance.contains(handle)) {
        Log::Warning("Unable to dispose of SceneObject, because it hasn't been registered in the SceneObjectPool.");
        return;
    }
    // Spent delay nodes are kept for reuse, so a new one is allocated only when none is left.
    if (emptyNodes.empty()) emptyNodes.emplace_back();
    DelayNode node = std::prev(emptyNodes.end());
    *node = DisposeDelay{delay, handle};
    disposeDelays.splice(disposeDelays.end(), emptyNodes, node);
    // An earlier pending entry of the instance stays in the list; the map knows the newest one.
    nodesByInstance[handle] = node;
}

void PoolingManager::StopDispose(SceneObject& instance) {
    auto found = nodesByInstance.find(Ref<SceneObject>(&instance));
    if (found == nodesByInstance.end()) {
        Log::Warning("Unable to stop dispose of \"" + instance.Name + "\" because it's not being disposed (anymore).");
        return;
    }
    // The list entry goes first, because erasing the map entry would invalidate the iterator that
    // leads to it.
    disposeDelays.erase(found->second);
    nodesByInstance.erase(found);
}

void PoolingManager::UpdateDisposeDelays() {
    float step = Time().DeltaTime();
    for (DelayNode node = disposeDelays.begin(); node != disposeDelays.end();) {
        // Read before the node is handled, since OnDisposeDelayReached moves it to another list,
        // where stepping on would leave disposeDelays.
        DelayNode next = std::next(node);
        node->Delay -= step;
        // A delay of 0.05 s at 0.02 s a frame runs out on the third update, at -0.01.
        if (node->Delay <= 0.0f) {
            auto mapped = nodesByInstance.find(node->Instance);
            // After delays of 2 s and then 5 s for one copy, the map holds the 5 s node. The 2 s
            // node must not remove that entry, or StopDispose could no longer find it.
            if (mapped != nodesByInstance.end() && mapped->second == node) nodesByInstance.erase(mapped);
            OnDisposeDelayReached(node);
        }
        node = next;
    }
}

void PoolingManager::OnDisposeDelayReached(DelayNode node) {
    // Copied out first, because the node is free for reuse from the next line on and Dispose may
    // lead to a new delay that overwrites it.
    Ref<SceneObject> instance = node->Instance;
    emptyNodes.splice(emptyNodes.end(), disposeDelays, node);
    // A copy destroyed while it waited is skipped.
    if (SceneObject* object = instance.Get()) Dispose(*object);
}

}  // namespace TessaroEngine::Core
