/*
 * Keeps a trigger in place after it fires, opens it to non-player cars and reports the car behind
 * each entering collider.
 */
#include "game/gameplay/Checkpoint.h"

#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::Gameplay {

void Checkpoint::OnCreate() {
    Trigger::OnCreate();
    AutoDestroy = false;
    RestrictToPlayer = false;
}

void Checkpoint::OnTriggered(Platform::Collider& other) {
    // The base clears OnTriggerEntered after raising it; OnCarEntered keeps its subscribers for
    // later passes.
    Trigger::OnTriggered(other);
    Platform::Rigidbody* body = other.AttachedRigidbody();
    if (!body) return;
    if (auto* car = body->GetComponent<TessaroEngine::Vehicles::AdvancedCar>()) OnCarEntered.Raise(*car, *this);
}

}  // namespace Velmora::Gameplay
