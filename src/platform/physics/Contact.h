#pragma once

#include <vector>

#include "platform/base/Object.h"
#include "platform/math/Math.h"

namespace Platform {

class Collider;
class Rigidbody;

/// One point of a contact, seen from the side that receives it.
struct ContactPoint {
    /// World position where this side was touched (on the other's surface as it touched), moved on with this side
    /// to where it is after the step: a body knocked away still finds the touch on itself.
    Vector3 Point{0.0f};
    Vector3 Normal{0.0f};        ///< unit, from the other collider toward this one
    Ref<Collider> ThisCollider;  ///< the receiver's collider that was touched
    Ref<Platform::Collider> OtherCollider;
    float Separation = 0.0f;  ///< m, negative while the shapes overlap
    float Impulse = 0.0f;     ///< N·s pushing this side along Normal
};

/// A touch between two bodies (or a body and scenery), told once when it begins and once when it ends. The
/// record owns its points. On an end the points are empty and the other side may already be gone.
struct Contact {
    Ref<Rigidbody> Body;               ///< the receiver's body; empty for scenery
    Ref<Platform::Collider> Collider;  ///< the receiver's collider of the first point
    Ref<Rigidbody> OtherBody;          ///< empty for scenery
    Ref<Platform::Collider> OtherCollider;
    std::vector<ContactPoint> Points;
    /// m/s, the other side's velocity minus this side's at the points, taken before the solver of the first
    /// sub-step that touched: driving into a wall at 20 m/s reads 20 m/s, pointing into this side.
    Vector3 RelativeVelocity{0.0f};
    Vector3 Impulse{0.0f};  ///< N·s, total pushed onto this side during the step
};

/// What a ray or a sweep met.
struct RaycastHit {
    Vector3 Point{0.0f};    ///< world position
    Vector3 Normal{0.0f};   ///< unit surface normal, facing the query
    float Distance = 0.0f;  ///< m along the direction from the origin
    Ref<Platform::Collider> Collider;
    Ref<Rigidbody> Body;     ///< empty for scenery
    int TriangleIndex = -1;  ///< for mesh colliders
};

}  // namespace Platform
