/*
 * Resolves a target on each call, either to the object itself or to what its ObjectFinder returns.
 */
#include "game/cutscenes/DynamicTarget.h"

namespace Velmora::Cutscenes {

Platform::SceneObject* DynamicTarget::SceneObject() {
    Platform::SceneObject* target = Target.Get();
    if (!target || target->IsDestroying()) return nullptr;
    if (!finderLookedUp) {
        finderLookedUp = true;
        finder = Platform::Ref<ObjectFinder>(target->GetComponent<ObjectFinder>());
    }
    // WasSet, not the reference itself, decides: if the finder existed but is gone, the result is
    // null and not the placeholder.
    if (finder.WasSet()) return finder ? finder->FindTarget() : nullptr;
    return target;
}

}  // namespace Velmora::Cutscenes
