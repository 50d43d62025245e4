/*
 * Filters the colliders that enter a volume and passes accepted ones to OnTriggered, which
 * subclasses extend.
 */
#include "game/gameplay/Trigger.h"

#include "engine/gameplay/WorldManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Velmora::Gameplay {

void Trigger::Describe(Platform::Fields<Trigger>& fields) {
    fields.Add("AutoDestroy", &Trigger::AutoDestroy).Add("RestrictToPlayer", &Trigger::RestrictToPlayer);
}

void Trigger::OnCreate() {
    thisCollider = GetComponent<Platform::Collider>();
    if (thisCollider) thisCollider->IsTrigger = true;
}

void Trigger::OnTriggerEnter(Platform::Collider& other) {
    if (RestrictToPlayer) {
        auto* world = TessaroEngine::Gameplay::WorldManager::Instance();
        TessaroEngine::Gameplay::Player* player = world ? world->MainPlayer() : nullptr;
        TessaroEngine::Gameplay::Controllable* controlled = player ? player->GetControllable() : nullptr;
        Platform::Rigidbody* body = controlled ? controlled->GetComponent<Platform::Rigidbody>() : nullptr;
        // A missing world, player, controlled object or body means nothing fires. Comparing bodies
        // rather than colliders lets any collider attached to the player's body count.
        if (!body || other.AttachedRigidbody() != body) return;
    }
    OnTriggered(other);
}

void Trigger::OnTriggered(Platform::Collider& /*other*/) {
    OnTriggerEntered.Raise(*this);
    // Without AutoDestroy the volume keeps reacting, but earlier subscribers hear only the first
    // entry unless they subscribe again.
    OnTriggerEntered.Clear();
    if (AutoDestroy && GetWorld()) GetWorld()->Destroy(Owner());
}

}  // namespace Velmora::Gameplay
