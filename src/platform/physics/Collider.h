#pragma once

#include "platform/base/Object.h"
#include "platform/content/Mesh.h"
#include "platform/math/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Platform {

namespace Detail {
struct PhysicsScene;
struct ColliderRecord;
}  // namespace Detail

class Rigidbody;

/// A shape on a scene object. It belongs to the nearest body on its object or above it, as one piece of that body's
/// compound shape, and keeps its own object and layer there; without a body anywhere above it is static scenery.
/// Moving, scaling, detaching or deactivating it rebuilds its body's shape. A trigger reports overlaps instead of
/// pushing. Fields are read at every step.
class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger = false;

    static void Describe(Fields<Collider>& fields);

    /// The body this collider belongs to; null for scenery (or while it is not simulated).
    Rigidbody* AttachedRigidbody() const;
    /// The world box around the simulated shape; empty while it is not simulated.
    Bounds GetBounds() const;

protected:
    Collider();

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;
    void OnParentChanged() override;
    /// Leaves the simulation; a derived collider calls it from its destructor, while it is still whole.
    void LeavePhysics();

private:
    friend struct Detail::PhysicsScene;
    Detail::ColliderRecord* record = nullptr;
};

/// A box of the given size around its centre, in the object's local space.
class BoxCollider : public Collider {
public:
    Vector3 Center{0.0f};  ///< m, local
    Vector3 Size{1.0f};    ///< m, local

    static void Describe(Fields<BoxCollider>& fields);
};

class SphereCollider : public Collider {
public:
    Vector3 Center{0.0f};  ///< m, local
    float Radius = 0.5f;   ///< m, scaled by the object's largest axis

    static void Describe(Fields<SphereCollider>& fields);
};

/// A cylinder with round ends; Height includes the ends.
class CapsuleCollider : public Collider {
public:
    Vector3 Center{0.0f};  ///< m, local
    float Radius = 0.5f;   ///< m
    float Height = 2.0f;   ///< m, end to end
    int Direction = 1;     ///< the long axis: 0 x, 1 y, 2 z

    static void Describe(Fields<CapsuleCollider>& fields);
};

/// An endless flat ground through the object's origin, facing its up axis. Always scenery. Rays meet it exactly.
class PlaneCollider : public Collider {
public:
    static void Describe(Fields<PlaneCollider>& fields);
};

/// A static triangle mesh, scaled by its object. Always scenery: on a body it is ignored with a warning. Seams
/// between triangles do not kick what slides over them. Editing the mesh (a new Version) rebuilds it.
class MeshCollider : public Collider {
public:
    Ref<Mesh> SharedMesh;

    static void Describe(Fields<MeshCollider>& fields);
};

}  // namespace Platform
