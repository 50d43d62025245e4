/*
 * Readies managers for a new scene and finds or creates child objects under the core's roots. The
 * slot overload resolves its root and leaves the rest to the other overload.
 */
#include "engine/core/ManagerHandle.h"

#include "engine/core/TessaroCore.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Core {

// hasAwoken stays set, so the next Initialize runs OnSceneChanged again but not AwakeManager.
void ManagerHandle::PrepareForNewScene() {
    hasProcessedSceneChange = false;
    FlushInstance();
}

Platform::SceneObject* ManagerHandle::RootOf(CoreTransforms slot) { return TessaroCore::GetTransform(slot); }

Platform::SceneObject* ManagerHandle::VerifyTransformChild(CoreTransforms slot, std::string_view childName) {
    return VerifyTransformChild(RootOf(slot), childName);
}

Platform::SceneObject* ManagerHandle::VerifyTransformChild(Platform::SceneObject* parent, std::string_view childName) {
    if (!parent) return nullptr;
    if (Platform::SceneObject* found = parent->Find(childName)) return found;
    Platform::World* world = parent->GetWorld();
    // A parent outside a world cannot be given a new child, so the result is null here too.
    if (!world) return nullptr;
    Platform::SceneObject& child = world->CreateObject(std::string(childName), parent);
    child.SetPose(parent->Position(), parent->Rotation());
    return &child;
}

}  // namespace TessaroEngine::Core
