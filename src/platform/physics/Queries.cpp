// Rays, sweeps and overlaps. All of them skip triggers, layers outside the mask and any shape that already holds
// their start (for meshes and planes: faces seen from behind).

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"

namespace Platform::Detail {
namespace {

/// Bullet needs finite ends; nothing in a level is further away.
constexpr float LongestQuery = 10000.0f;  // m

// The layer is read from the object at query time. With mask 5 (binary 101) layers 0 and 2 pass
// and layer 1 does not; AllLayers has all 32 bits set. A layer outside 0..31 fails even then,
// which also keeps the shift defined.
bool InMask(int mask, const ColliderRecord& record) {
    int layer = record.Owner->Owner().Layer;
    return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(mask) >> layer) & 1u);
}

// The coarse filter, run before any shape is tested. It cannot apply the layer mask, because one
// body's proxy stands for several colliders that may be on different layers; the collectors check
// that for each hit.
bool Queryable(const btBroadphaseProxy* proxy) {
    const ObjectRecord* record = RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return record && record->Kind != RecordKind::Trigger;
}

/// The world pose of a collider's own shape.
btTransform ShapeTransform(const btCollisionObject& object, const ColliderRecord& record) {
    // A collider inside a body has no world pose of its own: it is the body's pose times the
    // child's. Scenery has its own object, whose pose is used as it is.
    if (record.Body && record.Body->Compound && record.ChildIndex >= 0 &&
        record.ChildIndex < record.Body->Compound->getNumChildShapes()) {
        return object.getWorldTransform() * record.Body->Compound->getChildTransform(record.ChildIndex);
    }
    return object.getWorldTransform();
}

/// Whether a point (in the shape's frame) lies inside a convex shape of ours.
bool Contains(const btCollisionShape& shape, const btVector3& p) {
    // Meshes and planes fall to the default and never count as containing a point; rays deal with
    // them by the direction of the face.
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return std::fabs(p.x()) <= half.x() && std::fabs(p.y()) <= half.y() && std::fabs(p.z()) <= half.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            float r = static_cast<const btSphereShape&>(shape).getRadius();
            return p.length2() <= r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            int axis = capsule.getUpAxis();
            float half = capsule.getHalfHeight();
            btVector3 q = p;
            // Takes away the nearest point of the inner segment, leaving the offset to compare
            // with the radius. With half 1, radius 0.5 and p (0.3, 1.2, 0) along Y, q is (0.3,
            // 0.2, 0) and its squared length 0.13 is below 0.25, so p is inside.
            q[axis] -= Math::Clamp(p[axis], -half, half);
            return q.length2() <= capsule.getRadius() * capsule.getRadius();
        }
        case CYLINDER_SHAPE_PROXYTYPE: {
            const auto& cylinder = static_cast<const btCylinderShape&>(shape);
            int axis = cylinder.getUpAxis();
            btVector3 half = cylinder.getHalfExtentsWithMargin();
            // The axis after the cylinder's own, wrapping from 2 to 0, lies across it, so its half
            // extent is the radius.
            float r = half[(axis + 1) % 3];
            btVector3 q = p;
            q[axis] = 0.0f;
            return std::fabs(p[axis]) <= half[axis] && q.length2() <= r * r;
        }
        default:
            return false;
    }
}

// Collects ray hits in one of two ways: the nearest one only, or all of them. Whatever
// addSingleResult returns is the fraction beyond which Bullet may stop looking, so a rejected hit
// returns the old limit and the ray goes on past it.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(PhysicsScene& scene, const btVector3& from, const btVector3& to, int mask, bool all)
        : scene(scene), from(from), to(to), mask(mask), all(all) {
        // Without this flag Bullet turns a triangle's normal towards the ray's start, and the test
        // for faces seen from behind could never reject one.
        m_flags = btTriangleRaycastCallback::kF_KeepUnflippedNormal;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Queryable(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const btCollisionObject* object = result.m_collisionObject;
        const ObjectRecord* owner = RecordOf(object);
        if (!owner) return m_closestHitFraction;
        int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        // For a body the index is the child in its compound, which picks the collider; for other
        // objects it may be a triangle number, so -1 is passed instead.
        ColliderRecord* record = scene.ResolveCollider(object, owner->Kind == RecordKind::Body ? index : -1);
        if (!record || !record->Shape || record->Built.Trigger || !InMask(mask, *record)) return m_closestHitFraction;
        // This must come before the limit is narrowed, or a shape around the start would hide
        // everything beyond it.
        if (Contains(*record->Shape, ShapeTransform(*object, *record).invXform(from))) return m_closestHitFraction;
        if (!all && result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        btVector3 normal = SurfaceNormal(*object, *record, result, normalInWorldSpace);
        if (normal.dot(to - from) > 0.0f) return m_closestHitFraction;  // a face seen from behind
        // The index is passed on as a triangle for meshes alone, since elsewhere it can be a child
        // index.
        Found found{result.m_hitFraction, record, normal, record->Built.Kind == ShapeKind::Mesh ? index : -1};
        if (all) {
            hits.push_back(found);
            // The limit stays where it was so that farther hits are still reported. A mesh can
            // therefore be listed several times, once for each triangle crossed from the front.
            return m_closestHitFraction;
        }
        // Replaces any earlier hit, so the list never holds more than one, and the smaller limit
        // lets Bullet skip what lies farther.
        hits.assign(1, found);
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = object;
        return m_closestHitFraction;
    }

    struct Found {
        float Fraction;
        ColliderRecord* Record;
        btVector3 Normal;
        int Triangle;
    };
    PhysicsScene& scene;
    btVector3 from, to;
    int mask;
    bool all;
    std::vector<Found> hits;
};

// Keeps the nearest acceptable hit of a moving shape. The inside list is held by reference, so it
// must be filled before the sweep and outlive it.
struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    SweepCollector(PhysicsScene& scene, int mask, const std::vector<ColliderRecord*>& inside)
        : scene(scene), mask(mask), inside(inside) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Queryable(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btCollisionObject* object = result.m_hitCollisionObject;
        const ObjectRecord* owner = RecordOf(object);
        if (!owner || result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* record = scene.ResolveCollider(object, owner->Kind == RecordKind::Body ? index : -1);
        if (!record || record->Built.Trigger || !InMask(mask, *record)) return m_closestHitFraction;
        // The whole collider is passed over, so a mesh touched at the start is not hit farther
        // along either.
        if (std::find(inside.begin(), inside.end(), record) != inside.end()) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        hit = record;
        // Despite its name, Bullet gives this point in world space; only the normal may still need
        // turning out of the object's frame.
        point = result.m_hitPointLocal;
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        normal.safeNormalize();
        triangle = record->Built.Kind == ShapeKind::Mesh ? index : -1;
        return m_closestHitFraction;
    }

    PhysicsScene& scene;
    int mask;
    const std::vector<ColliderRecord*>& inside;
    ColliderRecord* hit = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
    int triangle = -1;
};

// Gathers the colliders a probe touches, each once however many contact points it has. Bullet
// makes no use of the value returned here, so it is 0 throughout.
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    OverlapCollector(PhysicsScene& scene, const btCollisionObject& probe, int mask, std::vector<ColliderRecord*>& found)
        : scene(scene), probe(probe), mask(mask), found(found) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Queryable(proxy); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        // Bullet also reports points that are near but still apart; a distance of zero or less
        // means touching or overlapping.
        if (point.getDistance() > 0.0f) return 0.0f;
        // Bullet may put the probe on either side of the pair, so the other object and its index
        // must be taken from the same side.
        bool probeFirst = wrap0->getCollisionObject() == &probe;
        const btCollisionObject* object = probeFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
        const ObjectRecord* owner = RecordOf(object);
        if (!owner) return 0.0f;
        int index = probeFirst ? index1 : index0;
        ColliderRecord* record = scene.ResolveCollider(object, owner->Kind == RecordKind::Body ? index : -1);
        if (!record || record->Built.Trigger || !InMask(mask, *record)) return 0.0f;
        if (std::find(found.begin(), found.end(), record) == found.end()) found.push_back(record);
        return 0.0f;
    }

    PhysicsScene& scene;
    const btCollisionObject& probe;
    int mask;
    std::vector<ColliderRecord*>& found;
};

}  // namespace

void PhysicsScene::FillHit(RaycastHit& hit, const ColliderRecord& record, const btVector3& point,
                           const btVector3& normal, float distance, int triangle) const {
    hit.Point = FromBullet(point);
    hit.Normal = FromBullet(normal);
    hit.Distance = distance;
    hit.Collider = Ref<Collider>(record.Owner);
    hit.Body = record.Body ? Ref<Rigidbody>(record.Body->Owner) : Ref<Rigidbody>();
    hit.TriangleIndex = triangle;
}

// Appends its hits to the list and answers whether the list is non-empty, so callers must pass an
// empty one for the result to mean a hit.
bool PhysicsScene::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, bool all,
                           std::vector<RaycastHit>& hits) {
    SyncForQuery();
    Vector3 d = Math::Normalized(direction);
    float length = std::min(maxDistance, LongestQuery);
    // Written as a negation so that a NaN distance is refused along with zero and negative ones.
    // An infinite distance has already been cut to LongestQuery.
    if (d == Vector3(0.0f) || !(length > 0.0f)) return false;
    btVector3 from = ToBullet(origin);
    btVector3 to = ToBullet(origin + d * length);
    RayCollector collector(*this, from, to, layerMask, all);
    Dynamics->rayTest(from, to, collector);
    // Nearest first; equal distances in the order the colliders were made, so every run agrees.
    std::stable_sort(collector.hits.begin(), collector.hits.end(), [](const auto& a, const auto& b) {
        return a.Fraction < b.Fraction || (a.Fraction == b.Fraction && a.Record->Seq < b.Record->Seq);
    });
    // Fractions run along the cut length: 0.25 of a 40 m ray is a hit at 10 m.
    for (const auto& found : collector.hits) {
        RaycastHit hit;
        FillHit(hit, *found.Record, from.lerp(to, found.Fraction), found.Normal, found.Fraction * length,
                found.Triangle);
        hits.push_back(std::move(hit));
    }
    return !hits.empty();
}

// Expects Bullet to be in step with the scene already. The probe need not be in the world, and the
// sort by Seq makes the order independent of the one Bullet reports in.
void PhysicsScene::Overlap(btCollisionObject& probe, int layerMask, std::vector<ColliderRecord*>& found) {
    OverlapCollector collector(*this, probe, layerMask, found);
    Dynamics->contactTest(&probe, collector);
    std::sort(found.begin(), found.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->Seq < b->Seq; });
}

bool PhysicsScene::Sweep(const btConvexShape& shape, const btTransform& start, const Vector3& direction,
                         float maxDistance, int layerMask, RaycastHit& hit) {
    SyncForQuery();
    Vector3 d = Math::Normalized(direction);
    float length = std::min(maxDistance, LongestQuery);
    if (d == Vector3(0.0f) || !(length > 0.0f)) return false;
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(start);
    std::vector<ColliderRecord*> inside;
    // Finds what the shape touches before it moves. All layers are taken because the collector
    // applies the mask itself, so extra entries change nothing.
    Overlap(probe, PhysicsWorld::AllLayers, inside);
    btTransform end = start;
    // Only the origin moves; the shape keeps its rotation all the way.
    end.setOrigin(start.getOrigin() + ToBullet(d * length));
    SweepCollector collector(*this, layerMask, inside);
    Dynamics->convexSweepTest(&shape, start, end, collector, 0.0f);
    if (!collector.hit) return false;
    // The distance is how far the shape travels, not how far the contact point is from the start:
    // a sphere of radius 0.5 sent straight at a wall 10 m away reports about 9.5.
    FillHit(hit, *collector.hit, collector.point, collector.normal, collector.m_closestHitFraction * length,
            collector.triangle);
    return true;
}

}  // namespace Platform::Detail
