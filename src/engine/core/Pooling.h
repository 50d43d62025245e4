#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Manager.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace TessaroEngine::Core {

class PoolingManager;

/// An instance to give back once its delay has run out.
struct DisposeDelay {
    float Delay = 0.0f;  ///< seconds of game time still to wait
    Platform::Ref<Platform::SceneObject> Instance;
};

/// Inactive copies of one template, handed out and taken back. Each copy keeps one list node for its whole life,
/// in the list of handed-out copies (oldest first) or on the stack of waiting ones, so taking and giving back make
/// nothing new. The most recently given back goes out first; a pool that may not grow hands out again the copy
/// taken longest ago.
class SceneObjectPool {
public:
    SceneObjectPool(PoolingManager& pooler, const Platform::SceneObject& templateObject, std::uint32_t instanceCount,
                    bool autoExpand);

    bool AutoExpand = true;        ///< grow when all copies are out
    std::uint32_t ExpandSize = 0;  ///< copies one growth adds: half the first count (at least one is made)

    /// The pool's own object, named like the template, under the manager's "Pools"; every copy is its child.
    Platform::SceneObject* Root() const { return root.Get(); }
    /// Grows by ExpandSize (at least one), with a line in the log.
    void Expand();
    void Expand(std::uint32_t size);
    /// The next copy, switched off and on again; null when a pool that may not grow has none at all.
    Platform::SceneObject* GetNext();
    /// Takes a copy back and switches it off; its place in the world is left as it is.
    void Dispose(Platform::SceneObject& instance);

    std::size_t AvailableCount() const { return available.size(); }
    std::size_t OccupiedCount() const { return occupied.size(); }
    std::uint32_t InstanceCount() const { return maxInstances; }

private:
    using Node = std::list<Platform::Ref<Platform::SceneObject>>::iterator;

    Platform::SceneObject* GetFirstAvailable();
    Platform::SceneObject* GetForceRecycledNode();

    std::unordered_set<Platform::Ref<Platform::SceneObject>> occupied;
    std::unordered_set<Platform::Ref<Platform::SceneObject>> available;
    std::list<Platform::Ref<Platform::SceneObject>> occupiedTimeSorted;
    std::list<Platform::Ref<Platform::SceneObject>> emptyNodes;  ///< a stack: its back goes out next
    std::unordered_map<Platform::Ref<Platform::SceneObject>, Node> nodesByInstance;
    Platform::Ref<Platform::SceneObject> templateObject;
    PoolingManager* pooler;
    std::uint32_t maxInstances = 0;
    Platform::Ref<Platform::SceneObject> root;
};

/// Keeps a pool of inactive copies for every template that somebody registers, so that objects that come and go
/// often are switched off and on instead of made and destroyed. Persistent: the pools hang below the manager and
/// outlive every scene.
class PoolingManager : public Manager<PoolingManager> {
public:
    std::vector<Platform::Ref<Platform::SceneObject>> TemplatesToPool;  ///< pooled when the manager wakes
    std::vector<int> PoolSizes;  ///< copies for the template of the same index; 5 where none is given

    static constexpr std::uint32_t DefaultPoolSize = 10;  ///< for templates registered without a count
    static constexpr int DefaultWakePoolSize = 5;

    static void Describe(Platform::Fields<PoolingManager>& fields);
    bool IsPersistentManager() const override { return true; }

    /// The parent of every pool's root.
    Platform::SceneObject* Pools() const { return pools.Get(); }

    void RegisterTemplate(const Platform::SceneObject& templateObject) {
        RegisterTemplate(templateObject, DefaultPoolSize, true);
    }
    void RegisterTemplate(const Platform::SceneObject& templateObject, std::uint32_t instanceCount, bool autoExpand);
    bool ContainsTemplate(const Platform::SceneObject& templateObject) const;
    bool ContainsInstance(const Platform::SceneObject& instance) const;
    /// Called by a pool for each copy it makes.
    void RegisterInstance(Platform::SceneObject& instance, SceneObjectPool& pool);
    SceneObjectPool* GetPool(const Platform::SceneObject& templateObject) const;

    /// A copy of the template at the world origin, or placed; a template without a pool gets one at once.
    Platform::SceneObject* GetInstance(const Platform::SceneObject& templateObject);
    Platform::SceneObject* GetInstance(const Platform::SceneObject& templateObject, const Platform::Vector3& position,
                                       const Platform::Quaternion& rotation);
    /// Gives a copy back at once.
    void Dispose(Platform::SceneObject& instance);
    /// Gives a copy back after the delay in seconds of game time.
    void Dispose(Platform::SceneObject& instance, float delay);
    /// Cancels a copy's delayed return.
    void StopDispose(Platform::SceneObject& instance);

protected:
    void AwakeManager() override;
    void OnFrame() override { UpdateDisposeDelays(); }

private:
    using DelayNode = std::list<DisposeDelay>::iterator;

    void UpdateDisposeDelays();
    void OnDisposeDelayReached(DelayNode node);

    std::unordered_map<Platform::Ref<Platform::SceneObject>, std::unique_ptr<SceneObjectPool>> poolsByTemplate;
    std::unordered_map<Platform::Ref<Platform::SceneObject>, SceneObjectPool*> poolsByInstance;
    Platform::Ref<Platform::SceneObject> pools;
    std::list<DisposeDelay> disposeDelays;  ///< in the order they were asked for
    std::list<DisposeDelay> emptyNodes;     ///< spare nodes for reuse
    std::unordered_map<Platform::Ref<Platform::SceneObject>, DelayNode> nodesByInstance;
};

}  // namespace TessaroEngine::Core
