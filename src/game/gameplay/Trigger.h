#pragma once

#include "platform/base/Event.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Velmora::Gameplay {

/// A volume that fires once when the player's car enters it (by default), then goes away.
class Trigger : public Platform::Component {
public:
    bool AutoDestroy = true;       ///< destroy the object once fired
    bool RestrictToPlayer = true;  ///< react only to the main player's controlled body
    Platform::Event<Trigger&> OnTriggerEntered;

    static void Describe(Platform::Fields<Trigger>& fields);

    Platform::Collider* Collider() const { return thisCollider.Get(); }

protected:
    void OnCreate() override;
    void OnTriggerEnter(Platform::Collider& other) override;
    /// Tells the subscribers once, forgets them and, when asked, destroys the object.
    virtual void OnTriggered(Platform::Collider& other);

private:
    Platform::Ref<Platform::Collider> thisCollider;
};

}  // namespace Velmora::Gameplay
