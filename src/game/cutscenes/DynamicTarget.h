#pragma once

#include "game/cutscenes/ObjectFinder.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::Cutscenes {

/// What an action acts on: a scene object, or a placeholder carrying an ObjectFinder that looks the real object up
/// while the cutscene runs. Written in content as a plain reference.
class DynamicTarget {
public:
    DynamicTarget() = default;
    explicit DynamicTarget(Platform::SceneObject* target) : Target(target) {}

    Platform::Ref<Platform::SceneObject> Target;

    /// The resolved object, or null when unset, gone or not found. Resolved anew on each call.
    Platform::SceneObject* SceneObject();
    Platform::SceneObject* Transform() { return SceneObject(); }
    template <class T>
    T* GetComponent() {
        Platform::SceneObject* object = SceneObject();
        return object ? object->GetComponent<T>() : nullptr;
    }
    /// Unset, or resolving to nothing.
    bool IsNull() { return SceneObject() == nullptr; }
    /// Both resolve to the same object (or both to nothing).
    bool Equals(DynamicTarget& other) { return SceneObject() == other.SceneObject(); }

private:
    bool finderLookedUp = false;
    Platform::Ref<ObjectFinder> finder;
};

}  // namespace Velmora::Cutscenes

namespace Platform {

template <>
struct FieldCodec<Velmora::Cutscenes::DynamicTarget> {
    static bool Read(const Node& node, Velmora::Cutscenes::DynamicTarget& value, LoadContext& context) {
        return FieldCodec<Ref<SceneObject>>::Read(node, value.Target, context);
    }
    static void Copy(const Velmora::Cutscenes::DynamicTarget& from, Velmora::Cutscenes::DynamicTarget& to,
                     const CopyContext& context) {
        FieldCodec<Ref<SceneObject>>::Copy(from.Target, to.Target, context);
    }
};

}  // namespace Platform
