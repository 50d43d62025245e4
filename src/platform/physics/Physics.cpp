/*
 * Registers the physics component types, naming the base of each one. A base is registered before
 * the types that derive from it, so Collider precedes BoxCollider and Joint precedes HingeJoint.
 */
#include "platform/physics/Physics.h"

#include "platform/scene/Registry.h"

namespace Platform {

void RegisterPhysicsTypes() {
    RegisterType<Rigidbody, Component>();
    RegisterType<Collider, Component>();
    RegisterType<BoxCollider, Collider>();
    RegisterType<SphereCollider, Collider>();
    RegisterType<CapsuleCollider, Collider>();
    RegisterType<PlaneCollider, Collider>();
    RegisterType<MeshCollider, Collider>();
    RegisterType<WheelCollider, Collider>();
    RegisterType<Joint, Component>();
    RegisterType<HingeJoint, Joint>();
    RegisterType<FixedJoint, Joint>();
}

}  // namespace Platform
