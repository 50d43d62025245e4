#pragma once

// Physics: rigid bodies made of colliders, wheels, joints, rays and contacts, on a fixed 0.02 s step.
//
// A Rigidbody simulates its object; the colliders on its object and below it are its shape, each on its own object
// and layer. Colliders with no body above them are scenery. The PhysicsWorld (a subsystem and a world service)
// steps them all in adaptive sub-steps so fast cars neither pass through each other nor through walls. Wheels are
// not bodies: each car's wheels are solved together before each sub-step (an implicit spring, a bump stop and tyre
// rows that hold a braked car still on a slope), and their tyres are shapes other cars can hit. Contacts are
// collected during the step and told to components after it, once when a touch begins and once when it ends,
// with the relative velocity from before the collision was resolved. Same inputs give the same bits.

#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace Platform {

/// Makes the physics components known to content files and copies.
void RegisterPhysicsTypes();

}  // namespace Platform
