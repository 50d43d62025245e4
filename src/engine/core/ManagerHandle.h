#pragma once

#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace TessaroEngine::Core {

enum class CoreTransforms;

/// What the framework core keeps of every manager: whether it has woken, whether it has seen the current scene and
/// whether it is initialising. Concrete managers derive from Manager<T>, never from this directly.
class ManagerHandle : public Platform::Component {
public:
    /// AwakeManager has run (once per instance).
    bool HasAwoken() const { return hasAwoken; }
    /// OnSceneChanged has run for the current scene; the core clears it for persistent managers at every change.
    bool HasProcessedSceneChange() const { return hasProcessedSceneChange; }
    /// Initialize is running, or ended with an error.
    bool IsInitializing() const { return isInitializing; }
    bool HasInitialized() const { return hasAwoken && hasProcessedSceneChange; }

    /// Wakes the manager once and tells it of the current scene once; Manager<T> fills it in.
    virtual void Initialize() {}
    /// Per-scene set-up; runs at the first initialisation and after every scene change.
    virtual void OnSceneChanged() {}
    /// True for one instance for the whole run, false for one per scene.
    virtual bool IsPersistentManager() const = 0;
    /// Forgets the static cached instance of the manager's type.
    virtual void FlushInstance() = 0;

    /// Marks the scene as not yet processed and flushes the cached instance, as the core does at a scene change.
    void PrepareForNewScene();

protected:
    /// The child of a core root found by name or slash-separated path; when missing, a new empty child of that
    /// name at the root's world position and rotation. Null when the slot has no root.
    static Platform::SceneObject* VerifyTransformChild(CoreTransforms slot, std::string_view childName);
    static Platform::SceneObject* VerifyTransformChild(Platform::SceneObject* parent, std::string_view childName);
    /// The component of the type on a core root (or an object), added when missing. Null without a root.
    template <class TC>
    static TC* VerifyTransformComponent(CoreTransforms slot) {
        return VerifyTransformComponent<TC>(RootOf(slot));
    }
    template <class TC>
    static TC* VerifyTransformComponent(Platform::SceneObject* root) {
        return root ? &root->GetOrAddComponent<TC>() : nullptr;
    }

    bool hasAwoken = false;
    bool hasProcessedSceneChange = false;
    bool isInitializing = false;

private:
    static Platform::SceneObject* RootOf(CoreTransforms slot);
};

}  // namespace TessaroEngine::Core
