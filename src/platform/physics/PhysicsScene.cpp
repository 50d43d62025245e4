/*
 * Keeps a Bullet world in step with the scene's bodies, colliders and joints, and turns what
 * Bullet finds into hooks. Registration only makes records; Sync builds or repairs the Bullet
 * objects behind them, colliders first, then bodies, then joints. Step syncs, takes the pending
 * moves, runs one to eight sub-steps, writes the poses back and dispatches contacts, overlaps and
 * broken joints. Within a sub-step Bullet calls PreTick, BeforeSolve and AfterSolve, which fill
 * the tables that Dispatch reads. AfterSteps shows interpolated poses, and BeginFrame puts the
 * true ones back.
 */
#include "platform/physics/PhysicsScene.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Platform::Detail {
namespace {

/// Bullet multiplies the friction of two surfaces; this gives 0.6 for any pair.
constexpr float SurfaceFriction = 0.7745967f;
/// No body may travel further than this in one sub-step, relative to the world or to a neighbour.
constexpr float MaxSubStepTravel = 0.3f;  // m
// At the 0.02 s step, eight sub-steps of 0.3 m cover 2.4 m, which is 120 m/s. Above that speed the
// count stays at eight and a sub-step covers more than MaxSubStepTravel.
constexpr int MaxSubSteps = 8;
/// Pairs of bodies closer than this (plus one step's travel) count for the sub-steps.
constexpr float NeighbourDistance = 5.0f;  // m
// BuildShape raises box halves, radii and the half width of a wheel to this, so a zero size or
// scale does not give Bullet a flat or empty shape.
constexpr float MinimumSize = 0.001f;      // m, of any shape's dimension
constexpr int PooledManifolds = 1024;

// BuildShape sets this pointer on the shapes it makes. A body's compound has none, so it gives
// null here, as a null shape does.
ColliderRecord* ShapeRecord(const btCollisionShape* shape) {
    return shape ? static_cast<ColliderRecord*>(shape->getUserPointer()) : nullptr;
}

/// Decides for every pair of compound children: tyres never meet scenery (only their suspension rays do), and
/// layers must collide.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    // PairFilter lets a pair with a body in it through without a look at the layers, because the
    // children of one compound can lie on different layers. The layer test for those pairs is made
    // here, child by child.
    ColliderRecord* ra = ShapeRecord(a);
    ColliderRecord* rb = ShapeRecord(b);
    if (!ra || !rb || !ra->Owner || !rb->Owner) return true;
    if ((ra->IsWheel() && rb->IsScenery()) || (rb->IsWheel() && ra->IsScenery())) return false;
    return ra->Scene->LayersCollide(ra->Owner->Owner().Layer, rb->Owner->Owner().Layer);
}

/// Smooths contacts on the seams between a mesh's triangles.
bool AdjustInternalEdges(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int part0, int index0,
                         const btCollisionObjectWrapper* wrap1, int part1, int index1) {
    // The mesh can be on either side of the contact, so both orders are tried. Bullet's function
    // returns without a change when the first wrapper it is given is not a triangle.
    btAdjustInternalEdgeContacts(point, wrap1, wrap0, part1, index1);
    btAdjustInternalEdgeContacts(point, wrap0, wrap1, part0, index0);
    return true;
}

// Gives null for a collider record without a body, that is for scenery and for a trigger that
// stands on its own. PairFilter reads null as something that cannot be pushed.
BodyRecord* BodyOfRecord(const ObjectRecord& record) {
    if (record.Kind == RecordKind::Body) return const_cast<BodyRecord*>(static_cast<const BodyRecord*>(&record));
    return static_cast<const ColliderRecord&>(record).Body;
}

int LayerOfRecord(const ObjectRecord& record) {
    if (record.Kind == RecordKind::Body) return static_cast<const BodyRecord&>(record).Owner->Owner().Layer;
    return static_cast<const ColliderRecord&>(record).Owner->Owner().Layer;
}

class PairFilter final : public btOverlapFilterCallback {
public:
    // Bullet asks this when two bounding boxes begin to overlap and keeps the pair for as long as
    // they do. A change in BuiltKinematic therefore needs the body taken out of the world and
    // added again, as RebuildBody does, or old pairs would keep the old answer.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const ObjectRecord* r0 = RecordOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        const ObjectRecord* r1 = RecordOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        if (!r0 || !r1) return true;
        if (r0->Kind == RecordKind::Trigger && r1->Kind == RecordKind::Trigger) return false;
        BodyRecord* b0 = BodyOfRecord(*r0);
        BodyRecord* b1 = BodyOfRecord(*r1);
        // Two colliders without a body both give null and so count as equal, which means that a
        // free-standing trigger does not report scenery either.
        if (b0 == b1) return false;  // scenery with scenery, or a body with its own trigger
        bool trigger = r0->Kind == RecordKind::Trigger || r1->Kind == RecordKind::Trigger;
        bool moves0 = b0 && !b0->BuiltKinematic;
        bool moves1 = b1 && !b1->BuiltKinematic;
        if (!trigger && !moves0 && !moves1) return false;  // nothing here can be pushed
        // HungOn holds the Seq of the body that this one is jointed to, or 0. If a door and a
        // bonnet are both jointed to the body with Seq 12, both hold 12 and do not collide with
        // each other; the joint itself decides about the door and body 12.
        if (!trigger && b0 && b1 && b0->HungOn != 0 && b0->HungOn == b1->HungOn) return false;  // parts of one hull
        // Compounds are filtered child by child.
        if (r0->Kind == RecordKind::Body || r1->Kind == RecordKind::Body) return true;
        return r0->Scene->LayersCollide(LayerOfRecord(*r0), LayerOfRecord(*r1));
    }
};

// The world's user info is the scene that the constructor hands to setInternalTickCallback.
void PreTickThunk(btDynamicsWorld* world, btScalar timeStep) {
    static_cast<PhysicsScene*>(world->getWorldUserInfo())->PreTick(timeStep);
}

btTransform Lerp(const btTransform& a, const btTransform& b, float t) {
    btTransform made;
    made.setOrigin(a.getOrigin().lerp(b.getOrigin(), t));
    made.setRotation(a.getRotation().slerp(b.getRotation(), t));
    return made;
}

/// A right-handed basis whose z axis is the given unit direction.
btMatrix3x3 BasisAlong(const btVector3& axis) {
    btVector3 x, y;
    // Bullet's hinge turns about the z axis of its frame, so the joint's axis has to become the
    // third column. For the axis (1, 0, 0) this gives x = (0, 1, 0) and y = (0, 0, 1), and x cross
    // y is the axis again.
    btPlaneSpace1(axis, x, y);
    return btMatrix3x3(x.x(), y.x(), axis.x(), x.y(), y.y(), axis.y(), x.z(), y.z(), axis.z());
}

// Puts the item before the first one with a higher Seq. The list so stays in order of
// registration, whatever order the owners were found in, and the wheels of a body are solved in
// the same order on every run.
template <class T>
void InsertBySeq(std::vector<T*>& list, T* item, std::uint64_t seq) {
    auto it = std::find_if(list.begin(), list.end(), [&](T* other) { return other->Record->Seq > seq; });
    list.insert(it, item);
}

}  // namespace

// The pointer is read back as an ObjectRecord, so it must also be stored as one. That is why each
// setUserPointer call on a collision object casts to ObjectRecord* first: a pointer to the derived
// record need not have the same address as its base.
const ObjectRecord* RecordOf(const btCollisionObject* object) {
    return object ? static_cast<const ObjectRecord*>(object->getUserPointer()) : nullptr;
}

// Gives the world normal of a ray hit. Bullet hands the normal over in the object's frame or
// already in the world's, as normalInWorldSpace tells, and only the first kind is turned by the
// object's basis. A normal of no length does not lead to a division by zero.
btVector3 SurfaceNormal(const btCollisionObject& object, const ColliderRecord& record,
                        const btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    // The plane's own triangles face away from it; its normal is its object's up axis.
    if (record.Built.Kind == ShapeKind::Plane) return object.getWorldTransform().getBasis().getColumn(1);
    btVector3 normal =
        normalInWorldSpace ? result.m_hitNormalLocal : object.getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return normal.safeNormalize();
}

// Null when the component is in no world or its world has no PhysicsWorld service, so a caller has
// to check the result.
PhysicsScene* SceneOf(const Component& component) {
    World* world = component.GetWorld();
    PhysicsWorld* physics = world ? world->Service<PhysicsWorld>() : nullptr;
    return physics ? &physics->Scene() : nullptr;
}

// ---- The Bullet world ----------------------------------------------------------------------------------------

SimulationWorld::SimulationWorld(PhysicsScene& scene, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                 btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), scene(scene) {}

// Bullet calls this after collision detection and before it moves the bodies. BeforeSolve
// therefore still sees the speeds of the approach, and AfterSolve sees the solved impulses while
// the bodies stand where the contact points were found.
void SimulationWorld::solveConstraints(btContactSolverInfo& info) {
    scene.BeforeSolve();
    btDiscreteDynamicsWorld::solveConstraints(info);
    scene.AfterSolve(info.m_timeStep);
}

PhysicsScene::PhysicsScene(World& world) : Owner(world) {
    // Bullet's pools hold 4096 contact manifolds and as many pair algorithms, 4.4 MB written through at once; a
    // derby keeps about 200 manifolds. Past the pools Bullet takes memory from the heap.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = PooledManifolds;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = PooledManifolds;
    Configuration = std::make_unique<btDefaultCollisionConfiguration>(pools);
    Dispatcher = std::make_unique<btCollisionDispatcher>(Configuration.get());
    Broadphase = std::make_unique<btDbvtBroadphase>();
    Solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The world keeps plain pointers to the four objects made above and owns none of them, so they
    // are made before it and have to outlive it.
    Dynamics =
        std::make_unique<SimulationWorld>(*this, Dispatcher.get(), Broadphase.get(), Solver.get(), Configuration.get());
    Filter = std::make_unique<PairFilter>();
    Broadphase->getOverlappingPairCache()->setOverlapFilterCallback(Filter.get());
    Dynamics->setGravity(GravityVector);
    // The last argument asks for the call before the internal step instead of after it. The
    // velocities and trigger poses that PreTick sets are then in place for the collision detection
    // of that same step.
    Dynamics->setInternalTickCallback(&PreTickThunk, this, true);
    // Only what is awake moves: the bounds of a sleeping body or of scenery are set again when it is moved.
    Dynamics->setForceUpdateAllAabbs(false);
    // Bit n of row m tells whether layers m and n collide, and all do at first. Both rows are
    // changed below so that the answer is the same from either side: with layers 8 and 9, row 8
    // loses bit 9 and row 9 loses bit 8. A negative layer is skipped, as it can be neither an
    // index nor a shift.
    Matrix.fill(0xFFFFFFFFu);
    int vehicles = Layers::NameToLayer("Vehicles");
    int ignore = Layers::NameToLayer("VehicleIgnore");
    if (vehicles >= 0 && ignore >= 0) {
        Matrix[static_cast<std::size_t>(vehicles)] &= ~(1u << ignore);
        Matrix[static_cast<std::size_t>(ignore)] &= ~(1u << vehicles);
    }
    // Stateless and the same for every world.
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
    gContactAddedCallback = &AdjustInternalEdges;
}

// The components are let go while the Bullet world still exists. The filter is taken out of the
// pair cache before its object is freed, and the world goes before the solver, broadphase and
// dispatcher it points at. The global callbacks stay set, since another world may be using them.
PhysicsScene::~PhysicsScene() {
    DetachAll();
    Broadphase->getOverlappingPairCache()->setOverlapFilterCallback(nullptr);
    Dynamics.reset();
}

// Frees the records in an order in which nothing points at freed memory: constraints before the
// bodies they join, and bodies with their compounds before the child shapes that the collider
// records own. Each component's record pointer is cleared, so that a later removal call finds null
// and returns.
void PhysicsScene::DetachAll() {
    for (auto& joint : Joints) {
        DestroyConstraint(*joint);
        joint->Owner->record = nullptr;
    }
    Joints.clear();
    for (auto& body : Bodies) {
        if (body->Body) Dynamics->removeRigidBody(body->Body.get());
        body->Owner->record = nullptr;
    }
    for (auto& collider : Colliders) {
        RemoveObject(*collider);
        collider->Owner->record = nullptr;
        if (collider->Wheel) static_cast<WheelCollider*>(collider->Owner)->state = nullptr;
    }
    WriteOrder.clear();
    Bodies.clear();
    Colliders.clear();
}

// ---- Registration --------------------------------------------------------------------------------------------

void PhysicsScene::AddBody(Rigidbody& body) {
    // A second call for the same body does nothing. No Bullet body is made here, because the
    // colliders that shape it may not be registered yet; SyncBody sees that Body is empty and
    // builds it at the next Sync.
    if (body.record) return;
    QueriesCurrent = false;
    auto record = std::make_unique<BodyRecord>();
    record->Kind = RecordKind::Body;
    // Bodies and colliders draw from one counter, so a Seq names a single record of either kind.
    // The contact keys in AfterSolve rely on this, since a body can touch another body or a lone
    // collider.
    record->Seq = NextSeq++;
    record->Scene = this;
    record->Owner = &body;
    record->TruePosition = record->PreviousPosition = body.Owner().Position();
    record->TrueRotation = record->PreviousRotation = body.Owner().Rotation();
    body.record = record.get();
    WriteOrder.push_back(record.get());
    Bodies.push_back(std::move(record));
    OwnershipDirty = true;
    OrderDirty = true;
}

// Takes out whatever points at the record before freeing it: joints first, then colliders, then
// the Bullet body. The record is gone after the erase from Bodies, so nothing below that line may
// read it.
void PhysicsScene::RemoveBody(Rigidbody& body) {
    BodyRecord* record = body.record;
    if (!record) return;
    QueriesCurrent = false;
    for (auto& joint : Joints) {
        if (joint->A == record || joint->B == record) {
            DestroyConstraint(*joint);
            // DestroyConstraint still needs both records to clear HungOn and wake the bodies, so
            // the pointers are dropped after it. With null here SyncJoint sees a change and makes
            // the joint again if the body comes back.
            joint->A = joint->B = nullptr;
        }
    }
    if (record->Body) {
        // The velocities move to the component, because the Bullet body is about to go.
        // RebuildBody starts a new body from these two values, so a body that is registered again
        // goes on at the same speed.
        body.velocity = FromBullet(record->Body->getLinearVelocity());
        body.angularVelocity = FromBullet(record->Body->getAngularVelocity());
        // The object may be showing a pose between two steps. BeginFrame will no longer know this
        // body, so its true pose has to be put back now.
        if (record->ShownInterpolated) body.Owner().SetPoseQuietly(record->TruePosition, record->TrueRotation);
    }
    // The colliders outlive the compound: take them out before it goes.
    std::vector<ColliderRecord*> colliders = record->Colliders;
    // ReleaseCollider erases from record->Colliders, so the loop runs over a copy.
    for (ColliderRecord* collider : colliders) ReleaseCollider(*collider);
    if (record->Body) Dynamics->removeRigidBody(record->Body.get());
    std::erase(WriteOrder, record);
    std::erase_if(Bodies, [&](const auto& b) { return b.get() == record; });
    body.record = nullptr;
    // The released colliders have no body now. The next Sync searches again and gives them to a
    // body further up or makes scenery of them.
    OwnershipDirty = true;
    OrderDirty = true;
}

void PhysicsScene::AddCollider(Collider& collider) {
    if (collider.record) return;
    QueriesCurrent = false;
    auto record = std::make_unique<ColliderRecord>();
    record->Seq = NextSeq++;
    record->Scene = this;
    record->Owner = &collider;
    record->KnownType = true;
    if (dynamic_cast<BoxCollider*>(&collider))
        record->Type = ShapeKind::Box;
    else if (dynamic_cast<SphereCollider*>(&collider))
        record->Type = ShapeKind::Sphere;
    else if (dynamic_cast<CapsuleCollider*>(&collider))
        record->Type = ShapeKind::Capsule;
    else if (dynamic_cast<PlaneCollider*>(&collider))
        record->Type = ShapeKind::Plane;
    else if (dynamic_cast<MeshCollider*>(&collider))
        record->Type = ShapeKind::Mesh;
    else if (dynamic_cast<WheelCollider*>(&collider))
        record->Type = ShapeKind::Wheel;
    else
        record->KnownType = false;
    // The record owns the wheel state and the component only points at it, so RemoveCollider and
    // DetachAll must clear that pointer before the record is freed. The suspension starts at its
    // full distance.
    if (auto* wheel = dynamic_cast<WheelCollider*>(&collider)) {
        record->Wheel = std::make_unique<WheelState>();
        record->Wheel->Owner = wheel;
        record->Wheel->Record = record.get();
        record->Wheel->Length = wheel->SuspensionDistance;
        wheel->state = record->Wheel.get();
    }
    collider.record = record.get();
    Colliders.push_back(std::move(record));
    OwnershipDirty = true;
}

// The collider is taken out of its body's compound and out of the world while its record and shape
// still exist; both are freed by the erase at the end.
void PhysicsScene::RemoveCollider(Collider& collider) {
    ColliderRecord* record = collider.record;
    if (!record) return;
    QueriesCurrent = false;
    ReleaseCollider(*record);
    if (record->Wheel) static_cast<WheelCollider*>(record->Owner)->state = nullptr;
    collider.record = nullptr;
    std::erase_if(Colliders, [&](const auto& c) { return c.get() == record; });
}

void PhysicsScene::AddJoint(Joint& joint) {
    // The constraint is made later by SyncJoint, when both bodies exist in Bullet. A record whose
    // Hinge is null is built as a fixed joint there.
    if (joint.record) return;
    QueriesCurrent = false;
    auto record = std::make_unique<JointRecord>();
    record->Owner = &joint;
    record->Scene = this;
    record->Hinge = dynamic_cast<HingeJoint*>(&joint);
    joint.record = record.get();
    Joints.push_back(std::move(record));
}

void PhysicsScene::RemoveJoint(Joint& joint) {
    JointRecord* record = joint.record;
    if (!record) return;
    QueriesCurrent = false;
    // The constraint holds a pointer to the Feedback inside the record, so it has to be gone
    // before the record is.
    DestroyConstraint(*record);
    joint.record = nullptr;
    std::erase_if(Joints, [&](const auto& j) { return j.get() == record; });
}

// Only switches the constraint off, which makes the solver skip it at once. Step destroys it after
// a sub-step when it sees the owner's broken flag, and Dispatch tells the force and removes the
// joint.
void PhysicsScene::BreakJoint(JointRecord& record, float force) {
    if (record.Constraint) record.Constraint->setEnabled(false);
    Broken.emplace_back(Ref<Joint>(record.Owner), force);
}

// Parts the collider from its body and from the world and leaves it as if it had not been built.
// The body is marked Dirty because the ChildIndex values of the others may no longer match the
// compound; RebuildBody numbers them afresh.
void PhysicsScene::ReleaseCollider(ColliderRecord& record) {
    if (BodyRecord* body = record.Body) {
        if (record.ChildIndex >= 0 && body->Compound && record.Shape) {
            body->Compound->removeChildShape(record.Shape.get());
            // The compound's last child moved into the freed slot: no contact may keep the old numbering.
            if (body->Body && body->Body->getBroadphaseHandle()) {
                Broadphase->getOverlappingPairCache()->cleanProxyFromPairs(body->Body->getBroadphaseHandle(),
                                                                           Dispatcher.get());
            }
        }
        body->Dirty = true;
        std::erase(body->Colliders, &record);
        if (record.Wheel) std::erase(body->Wheels, record.Wheel.get());
        record.Body = nullptr;
    }
    record.ChildIndex = -1;
    RemoveObject(record);
    // The old shape object lives on until BuildShape replaces it. Clearing HasShape makes
    // SyncCollider build again, and PoseDirty makes it read the scale and the place afresh.
    record.HasShape = false;
    record.PoseDirty = true;
}

// Both the tree leaf and the Bullet object lead back to this record, so each has to be taken out
// before the record or its shape is freed. Calling this for a collider without either does
// nothing.
void PhysicsScene::RemoveObject(ColliderRecord& record) {
    if (record.GroundLeaf) {
        Ground.remove(record.GroundLeaf);
        record.GroundLeaf = nullptr;
    }
    if (record.Object) {
        Dynamics->removeCollisionObject(record.Object.get());
        record.Object.reset();
    }
}

void PhysicsScene::PlaceOnGround(ColliderRecord& record) {
    // Ground is a tree of scenery alone: triggers and the children of bodies stay out of it. The
    // leaf keeps a pointer to the record, and later calls move that leaf instead of adding
    // another.
    if (!record.Object || record.Kind != RecordKind::Scenery) return;
    btVector3 min, max;
    record.Shape->getAabb(record.Object->getWorldTransform(), min, max);
    // As wide as the broadphase has it, so that a ray along a face still finds it.
    btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    btDbvtVolume bounds = btDbvtVolume::FromMM(min - margin, max + margin);
    if (record.GroundLeaf)
        Ground.update(record.GroundLeaf, bounds);
    else
        record.GroundLeaf = Ground.insert(bounds, &record);
}

// ---- Poses ---------------------------------------------------------------------------------------------------

int PhysicsScene::DepthOf(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* o = object.Parent(); o; o = o->Parent()) ++depth;
    return depth;
}

void PhysicsScene::RelativePose(const Collider& collider, const SceneObject& bodyObject, const Vector3& localPoint,
                                btVector3& position, btQuaternion& rotation) const {
    // Composed from the local poses below the body's object, so a move of the body itself changes no bit.
    Vector3 p = localPoint;
    Quaternion q = Math::Identity();
    // Climbs from the collider's object to just below the body's, applying scale, rotation and
    // position of each level. With a child at (0, 1, 0), scale 2 and the point (1, 0, 0), p
    // becomes (2, 1, 0). The body's own scale follows after the loop, say 3 for (6, 3, 0), which
    // is in metres from the body's pivot along its axes.
    for (const SceneObject* o = &collider.Owner(); o && o != &bodyObject; o = o->Parent()) {
        p = o->LocalRotation() * (o->LocalScale() * p) + o->LocalPosition();
        q = o->LocalRotation() * q;
    }
    p = bodyObject.LossyScale() * p;
    position = ToBullet(p);
    rotation = ToBullet(glm::normalize(q));
}

// Bullet places a body by its centre of mass, the scene by its pivot. With the pivot at (0, 1, 0),
// no rotation and ComMeters (0, -0.5, 0), the centre lies at (0, 0.5, 0).
btTransform PhysicsScene::ObjectFrame(const BodyRecord& body, const Vector3& position,
                                      const Quaternion& rotation) const {
    Vector3 center = position + rotation * body.ComMeters;
    return btTransform(ToBullet(rotation), ToBullet(center));
}

void PhysicsScene::FramePose(const BodyRecord& body, const btTransform& frame, Vector3& position,
                             Quaternion& rotation) const {
    // The inverse of ObjectFrame, valid only with the ComMeters the frame was made with. The
    // rotation is normalised first because it also turns the offset that is subtracted from the
    // origin.
    rotation = glm::normalize(FromBullet(frame.getRotation()));
    position = FromBullet(frame.getOrigin()) - rotation * body.ComMeters;
}

// Bullet's pose is the true one once the body exists, since the object may be showing an
// interpolated pose. While a teleport waits, or before the first build, the object's pose counts
// instead.
void PhysicsScene::TruePose(const BodyRecord& body, Vector3& position, Quaternion& rotation) const {
    if (body.Body && !body.Teleport) {
        FramePose(body, body.Body->getCenterOfMassTransform(), position, rotation);
    } else {
        position = body.Owner->Owner().Position();
        rotation = body.Owner->Owner().Rotation();
    }
}

// ---- Sync ----------------------------------------------------------------------------------------------------

BodyRecord* PhysicsScene::NearestBody(const Collider& collider) const {
    // The search starts at the collider's own object. A Rigidbody without a record in this scene
    // is passed over and the search goes on upward, so the collider can fall to a body higher up.
    for (const SceneObject* o = &collider.Owner(); o; o = o->Parent()) {
        for (const auto& component : o->Components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body && body->record && body->record->Scene == this) return body->record;
        }
    }
    return nullptr;
}

void PhysicsScene::ResolveOwnership() {
    // Runs only after a body or collider was added, a body was removed or something else raised
    // the flag, since the search climbs the parents of each collider.
    if (!OwnershipDirty) return;
    OwnershipDirty = false;
    for (auto& record : Colliders) {
        BodyRecord* wanted = NearestBody(*record->Owner);
        if (wanted == record->Body) continue;
        ReleaseCollider(*record);
        record->Body = wanted;
        if (wanted) {
            // The insertion keeps the body's colliders in order of Seq. That order becomes the
            // order of the compound's children, so it must not depend on when a collider joined
            // the body.
            auto it = std::find_if(wanted->Colliders.begin(), wanted->Colliders.end(),
                                   [&](ColliderRecord* other) { return other->Seq > record->Seq; });
            wanted->Colliders.insert(it, record.get());
            if (record->Wheel) InsertBySeq(wanted->Wheels, record->Wheel.get(), record->Seq);
            wanted->Dirty = true;
        }
    }
}

// Copies everything a shape is made from except the scale, which SyncCollider fills in. Comparing
// the copy with Built is how a changed size, radius, mesh or trigger flag is noticed without the
// collider having to report it.
ShapeSource PhysicsScene::SourceOf(const ColliderRecord& record) const {
    const Collider& collider = *record.Owner;
    ShapeSource source;
    source.Kind = record.Type;
    source.Trigger = collider.IsTrigger;
    switch (record.Type) {
        case ShapeKind::Box: {
            const auto& box = static_cast<const BoxCollider&>(collider);
            source.Center = box.Center;
            source.Size = box.Size;
            break;
        }
        case ShapeKind::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(collider);
            source.Center = sphere.Center;
            source.Radius = sphere.Radius;
            break;
        }
        case ShapeKind::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            source.Center = capsule.Center;
            source.Radius = capsule.Radius;
            source.Height = capsule.Height;
            // BuildShape uses this as an index into the scale, so a value outside 0 to 2 is
            // brought into range.
            source.Direction = Math::Clamp(capsule.Direction, 0, 2);
            break;
        }
        case ShapeKind::Plane:
            // Planes do not act as triggers here, and neither do meshes and wheels: the
            // component's IsTrigger is overruled for the three of them.
            source.Trigger = false;
            break;
        case ShapeKind::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(collider);
            source.SourceMesh = mesh.SharedMesh.Get();
            // Without a mesh of its own it takes the one its object draws.
            if (!source.SourceMesh) {
                if (auto* drawn = dynamic_cast<const MeshSource*>(mesh.Owner().GetComponent<MeshSource>())) {
                    source.SourceMesh = drawn->SourceMesh();
                }
            }
            // The version makes a mesh whose data changed differ from the one built, although the
            // pointer is the same.
            source.MeshVersion = source.SourceMesh ? source.SourceMesh->Version() : 0;
            source.Trigger = false;
            break;
        }
        case ShapeKind::Wheel: {
            const auto& wheel = static_cast<const WheelCollider&>(collider);
            source.Center = wheel.Center;
            source.Radius = wheel.Radius;
            source.Height = wheel.Width;
            source.Trigger = false;
            break;
        }
    }
    return source;
}

void PhysicsScene::BuildShape(ColliderRecord& record, const ShapeSource& source) {
    // Nothing may point at the old shape any more.
    if (record.Body && record.ChildIndex >= 0 && record.Body->Compound && record.Shape) {
        record.Body->Compound->removeChildShape(record.Shape.get());
        if (record.Body->Body && record.Body->Body->getBroadphaseHandle()) {
            Broadphase->getOverlappingPairCache()->cleanProxyFromPairs(record.Body->Body->getBroadphaseHandle(),
                                                                       Dispatcher.get());
        }
        record.ChildIndex = -1;
    }
    if (record.Body) record.Body->Dirty = true;
    RemoveObject(record);
    // The triangle shape reads the arrays held by MeshShape, so the shape goes first.
    record.Shape.reset();
    record.MeshShape.reset();
    record.Built = source;
    // Set even when no shape comes out, as for a missing or bad mesh. The failed build is then not
    // repeated at each Sync but waits until the source differs from Built.
    record.HasShape = true;
    record.PoseDirty = true;

    Vector3 s = glm::abs(source.Scale);
    auto atLeast = [](float v) { return std::max(v, MinimumSize); };
    switch (source.Kind) {
        case ShapeKind::Box: {
            // Bullet takes half sizes: a box 2 m wide at scale 0.5 gives 0.5 m.
            Vector3 half = glm::abs(source.Size * s) * 0.5f;
            record.Shape = std::make_unique<btBoxShape>(btVector3(atLeast(half.x), atLeast(half.y), atLeast(half.z)));
            break;
        }
        case ShapeKind::Sphere:
            // A sphere stays round under an uneven scale, so the largest of the three factors is
            // taken.
            record.Shape = std::make_unique<btSphereShape>(atLeast(source.Radius * std::max({s.x, s.y, s.z})));
            break;
        case ShapeKind::Capsule: {
            int axis = source.Direction;
            // The two axes across the capsule give the radius, again by the larger factor.
            // Bullet's length runs between the centres of the caps: height 2 and radius 0.5 give a
            // length of 1, while height 0.8 would give less than nothing and becomes 0, a sphere.
            float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            float radius = atLeast(source.Radius * across);
            float length = std::max(source.Height * s[axis] - 2.0f * radius, 0.0f);
            if (axis == 0)
                record.Shape = std::make_unique<btCapsuleShapeX>(radius, length);
            else if (axis == 2)
                record.Shape = std::make_unique<btCapsuleShapeZ>(radius, length);
            else
                record.Shape = std::make_unique<btCapsuleShape>(radius, length);
            break;
        }
        case ShapeKind::Plane:
            // The plane passes through its object's origin with the normal along local y, and
            // scale has no effect on it.
            record.Shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f);
            break;
        case ShapeKind::Mesh: {
            const Mesh* mesh = source.SourceMesh;
            if (!mesh) {
                if (!record.Warned) Log::Warning(Format("{0} has no mesh.", record.Owner->DebugName()));
                record.Warned = true;
                break;
            }
            auto data = std::make_unique<MeshData>();
            data->Vertices.reserve(mesh->Vertices.size() * 3);
            // The vertices take the signed scale, unlike the other shapes, so a mirrored object
            // gets a mirrored mesh. Its winding is then turned back further down.
            for (const Vector3& v : mesh->Vertices) {
                data->Vertices.push_back(v.x * source.Scale.x);
                data->Vertices.push_back(v.y * source.Scale.y);
                data->Vertices.push_back(v.z * source.Scale.z);
            }
            bool bad = false;
            for (const auto& list : mesh->SubMeshes) {
                // One or two indices left over at the end of a list do not make a triangle and are
                // dropped.
                for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
                    for (std::size_t k = 0; k < 3; ++k) {
                        // Bullet does not check indices and would read past the vertices, so a
                        // single bad one keeps the whole mesh from colliding.
                        if (list[i + k] >= mesh->Vertices.size()) bad = true;
                        data->Indices.push_back(static_cast<int>(list[i + k]));
                    }
                }
            }
            if (bad || data->Indices.empty()) {
                if (!record.Warned) {
                    Log::Warning(Format("{0}: mesh \"{1}\" has {2}; it does not collide.", record.Owner->DebugName(),
                                        mesh->Name, bad ? "indices past its vertices" : "no triangles"));
                }
                record.Warned = true;
                break;
            }
            // A negative scale turns the triangles inside out; keep them facing out.
            if (source.Scale.x * source.Scale.y * source.Scale.z < 0.0f) {
                for (std::size_t i = 0; i + 2 < data->Indices.size(); i += 3)
                    std::swap(data->Indices[i + 1], data->Indices[i + 2]);
            }
            // Bullet's array takes pointers and does not copy. The vertices and indices therefore
            // live in MeshData, which the record keeps for as long as the shape; neither list may
            // be resized from here on.
            data->Array = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(data->Indices.size() / 3), data->Indices.data(), static_cast<int>(3 * sizeof(int)),
                static_cast<int>(mesh->Vertices.size()), data->Vertices.data(), static_cast<int>(3 * sizeof(float)));
            auto shape = std::make_unique<btBvhTriangleMeshShape>(data->Array.get(), true);
            data->EdgeInfo = std::make_unique<btTriangleInfoMap>();
            // Stores for the triangles which edges they share and at what angle.
            // AdjustInternalEdges needs this map to correct the normals on inner edges.
            btGenerateInternalEdgeInfo(shape.get(), data->EdgeInfo.get());
            record.Shape = std::move(shape);
            record.MeshShape = std::move(data);
            break;
        }
        case ShapeKind::Wheel: {
            // The cylinder lies along x, the wheel's axle. Radius follows the y scale and width
            // the x scale: a width of 0.2 at scale 1 gives a half width of 0.1.
            float radius = atLeast(source.Radius * s.y);
            record.Shape =
                std::make_unique<btCylinderShapeX>(btVector3(atLeast(source.Height * s.x * 0.5f), radius, radius));
            break;
        }
    }
    if (record.Shape) record.Shape->setUserPointer(&record);
}

// Brings one collider up to date, and returns early for those that cannot collide as placed. A
// collider on a body only gets its shape here and marks the body Dirty; its place in the compound
// is set by RebuildBody.
void PhysicsScene::SyncCollider(ColliderRecord& record) {
    Collider& collider = *record.Owner;
    if (!record.KnownType) return;        // a kind of collider physics does not know has no shape
    if (collider.IsDestroying()) return;  // its neighbours may be gone already; it leaves at the end of the frame
    ShapeSource source = SourceOf(record);
    // The world scale is read only when the pose has changed or nothing is built, as it depends on
    // the parents. Otherwise the built scale is put in, so that the comparison with Built finds no
    // difference in it.
    source.Scale = record.PoseDirty || !record.HasShape ? collider.Owner().LossyScale() : record.Built.Scale;
    bool sceneryOnly = source.Kind == ShapeKind::Plane || source.Kind == ShapeKind::Mesh;
    if (record.Body && sceneryOnly) {
        if (!record.Warned) {
            Log::Warning(Format("{0} is scenery only and is left out of the body above it.", collider.DebugName()));
            record.Warned = true;
        }
        return;
    }
    if (record.Wheel && !record.Body) {
        if (!record.Warned) {
            Log::Warning(Format("{0} needs a Rigidbody on its object or above it.", collider.DebugName()));
            record.Warned = true;
        }
        return;
    }
    if (!record.HasShape || !(source == record.Built)) BuildShape(record, source);
    if (!record.Shape) return;

    if (record.Body) {
        if (record.PoseDirty) {
            record.PoseDirty = false;
            btVector3 position;
            btQuaternion rotation;
            RelativePose(collider, record.Body->Owner->Owner(), source.Center, position, rotation);
            // The centre of mass is taken off because it is the compound's origin. Local is only
            // compared here: a moved collider makes the body Dirty, and RebuildBody then stores
            // the new value.
            btTransform local(rotation, position - ToBullet(record.Body->ComMeters));
            if (!(local == record.Local)) record.Body->Dirty = true;
        }
        return;
    }

    if (!record.Object) {
        record.Object = std::make_unique<btCollisionObject>();
        record.Object->setCollisionShape(record.Shape.get());
        record.Object->setUserPointer(static_cast<ObjectRecord*>(&record));
        record.Object->setFriction(SurfaceFriction);
        record.Object->setRestitution(0.0f);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (source.Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (source.Kind == ShapeKind::Mesh) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        record.Object->setCollisionFlags(flags);
        // Scenery sleeps, as Bullet's own static bodies do, so that a body asleep on it is not collided with it
        // again every sub-step (a derby's fifty props at rest on a floor of boxes were). A trigger stays awake, to
        // keep seeing what rests in it.
        record.Object->forceActivationState(source.Trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        record.Kind = source.Trigger ? RecordKind::Trigger : RecordKind::Scenery;
        // A new object has no place yet. This sends it through the block below, which sets its
        // transform, its bounds and its leaf in Ground.
        record.PoseDirty = true;
        Dynamics->addCollisionObject(record.Object.get());
    }
    if (record.PoseDirty) {
        record.PoseDirty = false;
        const SceneObject& object = collider.Owner();
        Vector3 origin = source.Kind == ShapeKind::Mesh || source.Kind == ShapeKind::Plane
                             ? object.Position()
                             : object.TransformPoint(source.Center);
        record.Object->setWorldTransform(btTransform(ToBullet(object.Rotation()), ToBullet(origin)));
        // Bullet does not refresh the bounds of sleeping objects here, as setForceUpdateAllAabbs
        // is off. Without this call the broadphase would go on using the old place.
        Dynamics->updateSingleAabb(record.Object.get());
        PlaceOnGround(record);
    }
}

void PhysicsScene::SyncBody(BodyRecord& body) {
    Rigidbody& rb = *body.Owner;
    // A rebuild renews the shape and drops cached contacts, so it is kept for changes that need
    // it. Scale is compared only along with a teleport. A mass that goes from one positive value
    // to another is handled by the cheaper branch below; one that crosses zero rebuilds, which
    // also gives the warning.
    if (!body.Body || body.Dirty || rb.CenterOfMass != body.BuiltCom || rb.InertiaTensor != body.BuiltInertia ||
        rb.IsKinematic != body.BuiltKinematic || (body.Teleport && rb.Owner().LossyScale() != body.BuiltScale) ||
        (rb.Mass != body.BuiltMass && !(rb.Mass > 0.0f && body.BuiltMass > 0.0f))) {
        RebuildBody(body);
    } else if (rb.Mass != body.BuiltMass) {
        // A new mass alone keeps the shape, and the contacts with it.
        if (!body.BuiltKinematic) {
            btVector3 inverse = body.Body->getInvInertiaDiagLocal();
            // An inertia derived from the shape grows with the mass: from 1000 to 1200 kg the
            // ratio is 1.2 and each axis gets 1.2 times its old value. A tensor set by hand stays
            // as it is. An axis with no inverse inertia keeps 0, which Bullet reads as not turning
            // at all.
            float ratio = rb.InertiaTensor == Vector3(0.0f) ? rb.Mass / body.BuiltMass : 1.0f;
            btVector3 inertia(inverse.x() > 0 ? ratio / inverse.x() : 0.0f,
                              inverse.y() > 0 ? ratio / inverse.y() : 0.0f,
                              inverse.z() > 0 ? ratio / inverse.z() : 0.0f);
            body.Body->setMassProps(rb.Mass, inertia);
            body.Body->updateInertiaTensor();
            body.Body->activate(true);
        }
        body.BuiltMass = rb.Mass;
        ComputeSprungMasses(body);
    }
    // Still set only when no rebuild took place, since RebuildBody clears it. The body keeps its
    // velocity.
    if (body.Teleport) {
        body.Teleport = false;
        Vector3 position = rb.Owner().Position();
        Quaternion rotation = rb.Owner().Rotation();
        body.Body->setCenterOfMassTransform(ObjectFrame(body, position, rotation));
        body.Body->activate(true);
        Dynamics->updateSingleAabb(body.Body.get());
        // Both ends of the interpolation move to the new pose; otherwise the body would be drawn
        // sliding from the old place to the new one.
        body.TruePosition = body.PreviousPosition = position;
        body.TrueRotation = body.PreviousRotation = rotation;
        body.ShownInterpolated = false;
    }
    btRigidBody& b = *body.Body;
    if (rb.UseGravity != body.BuiltGravity) {
        body.BuiltGravity = rb.UseGravity;
        // The flag only keeps the world from setting gravity on the body again. The value the body
        // already holds has to be set to zero as well.
        b.setFlags(rb.UseGravity ? b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(rb.UseGravity ? GravityVector : btVector3(0, 0, 0));
    }
    // A kinematic body gets 0 and so does not fall asleep, and neither does a body with a
    // threshold of zero or less.
    float sleep = body.BuiltKinematic ? 0.0f : std::max(rb.SleepThreshold, 0.0f);
    if (sleep != body.BuiltSleep) {
        body.BuiltSleep = sleep;
        if (sleep <= 0.0f) {
            b.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            // Bullet's plain setActivationState does not leave DISABLE_DEACTIVATION, so the state
            // is forced.
            if (b.getActivationState() == DISABLE_DEACTIVATION) b.forceActivationState(ACTIVE_TAG);
            // E = v²/2 per kilogram; the same bound for turning, in rad/s.
            float speed = std::sqrt(2.0f * sleep);
            // A threshold of 0.005 J/kg gives the square root of 0.01, which is 0.1 m/s and 0.1
            // rad/s.
            b.setSleepingThresholds(speed, speed);
        }
    }
    if (rb.Constraints != body.BuiltConstraints) {
        body.BuiltConstraints = rb.Constraints;
        int bits = static_cast<int>(rb.Constraints);
        // A frozen axis gets the factor 0, which takes away forces and impulses along that world
        // axis; 1 leaves them whole.
        auto axis = [&](RigidbodyConstraints flag) { return (bits & static_cast<int>(flag)) ? 0.0f : 1.0f; };
        b.setLinearFactor(btVector3(axis(RigidbodyConstraints::FreezePositionX),
                                    axis(RigidbodyConstraints::FreezePositionY),
                                    axis(RigidbodyConstraints::FreezePositionZ)));
        b.setAngularFactor(btVector3(axis(RigidbodyConstraints::FreezeRotationX),
                                     axis(RigidbodyConstraints::FreezeRotationY),
                                     axis(RigidbodyConstraints::FreezeRotationZ)));
    }
}

// Fills the compound again, works out mass and inertia, and makes the Bullet body or changes the
// one that is there. Afterwards the Built values match the component, so SyncBody does not come
// here again until something differs.
void PhysicsScene::RebuildBody(BodyRecord& body) {
    Rigidbody& rb = *body.Owner;
    SceneObject& object = rb.Owner();
    Vector3 position;
    Quaternion rotation;
    // Read before ComMeters changes, since FramePose needs the offset that the present Bullet
    // frame was made with. The new offset would move the object.
    TruePose(body, position, rotation);
    bool teleported = body.Teleport || !body.Body;
    btVector3 oldCenter = body.Body ? body.Body->getCenterOfMassPosition() : btVector3(0, 0, 0);

    Vector3 scale = object.LossyScale();
    body.BuiltScale = scale;
    body.BuiltCom = rb.CenterOfMass;
    body.BuiltInertia = rb.InertiaTensor;
    body.ComMeters = scale * rb.CenterOfMass;
    body.Depth = DepthOf(object);
    btTransform frame = ObjectFrame(body, position, rotation);
    btVector3 comMeters = ToBullet(body.ComMeters);

    if (!body.Compound) body.Compound = std::make_unique<btCompoundShape>(true, 8);
    // Children are removed from the end, so that none is moved into a freed slot on the way.
    while (body.Compound->getNumChildShapes() > 0)
        body.Compound->removeChildShapeByIndex(body.Compound->getNumChildShapes() - 1);

    btVector3 boxMin(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 boxMax(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
    bool anyChild = false;
    // Children are added in order of Seq, and each ChildIndex is the number Bullet will report in
    // contacts. Triggers become objects of their own, and wheels join the compound but are left
    // out of the box that gives the inertia.
    for (ColliderRecord* collider : body.Colliders) {
        collider->ChildIndex = -1;
        if (!collider->HasShape) SyncCollider(*collider);
        if (!collider->Shape || collider->Built.Kind == ShapeKind::Plane || collider->Built.Kind == ShapeKind::Mesh)
            continue;
        btVector3 p;
        btQuaternion q;
        RelativePose(*collider->Owner, object, collider->Built.Center, p, q);
        // Local is measured from the centre of mass, so it is computed afresh for each collider
        // even if only the centre moved.
        collider->Local = btTransform(q, p - comMeters);
        collider->PoseDirty = false;
        if (collider->Built.Trigger) {
            // A trigger on a body is an object of its own that follows the body.
            if (!collider->Object) {
                collider->Object = std::make_unique<btCollisionObject>();
                collider->Object->setCollisionShape(collider->Shape.get());
                collider->Object->setUserPointer(static_cast<ObjectRecord*>(collider));
                collider->Object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
                collider->Object->forceActivationState(DISABLE_DEACTIVATION);
                collider->Kind = RecordKind::Trigger;
                collider->Object->setWorldTransform(frame * collider->Local);
                Dynamics->addCollisionObject(collider->Object.get());
            }
            collider->Object->setWorldTransform(frame * collider->Local);
            continue;
        }
        collider->ChildIndex = body.Compound->getNumChildShapes();
        if (WheelState* wheel = collider->Wheel.get()) {
            wheel->MountLocal = collider->Local.getOrigin();
            wheel->BasisLocal = collider->Local.getBasis();
            wheel->Scale = std::fabs(collider->Built.Scale.y);
            body.Compound->addChildShape(collider->Local, collider->Shape.get());
        } else {
            body.Compound->addChildShape(collider->Local, collider->Shape.get());
            btVector3 mn, mx;
            collider->Shape->getAabb(collider->Local, mn, mx);
            boxMin.setMin(mn);
            boxMax.setMax(mx);
            anyChild = true;
        }
    }
    PlaceWheelShapes(body);
    // Taken after the wheel shapes are placed, so that the bounds belong to the children's final
    // places.
    body.Compound->recalculateLocalAabb();

    float mass = rb.Mass;
    // Written this way round so that a mass that is not a number is caught along with zero and
    // negative ones.
    if (!(mass > 0.0f)) {
        if (!body.WarnedMass) Log::Warning(Format("{0} needs a mass above zero; 1 kg is used.", rb.DebugName()));
        body.WarnedMass = true;
        mass = 1.0f;
    }
    btVector3 inertia;
    if (rb.InertiaTensor != Vector3(0.0f)) {
        inertia = ToBullet(glm::abs(rb.InertiaTensor));
    } else if (anyChild) {
        // The box around the children, as Bullet takes it for compounds.
        btVector3 size = boxMax - boxMin;
        btVector3 sq = size * size;
        // The inertia of a solid box. For 1200 kg and a box of 2 by 1 by 4 m the squares are 4, 1
        // and 16, which gives 1700, 2000 and 500 kg·m² about x, y and z.
        inertia = btVector3(sq.y() + sq.z(), sq.x() + sq.z(), sq.x() + sq.y()) * (mass / 12.0f);
    } else {
        // With no solid child there is no box to measure, so a tenth of the mass is taken about
        // each axis: 100 kg·m² for 1000 kg.
        inertia = btVector3(1, 1, 1) * (mass * 0.1f);
    }
    bool kinematic = rb.IsKinematic;
    // The component's own value is kept, not the 1 kg that may stand in for it, so that SyncBody
    // compares like with like.
    body.BuiltMass = rb.Mass;

    if (!body.Body) {
        // A kinematic body is given no mass, so forces and contacts cannot move it. There is no
        // motion state: poses are written and read directly.
        btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0.0f : mass, nullptr, body.Compound.get(),
                                                      kinematic ? btVector3(0, 0, 0) : inertia);
        info.m_startWorldTransform = frame;
        info.m_friction = SurfaceFriction;
        info.m_restitution = 0.0f;
        info.m_linearDamping = 0.0f;
        info.m_angularDamping = 0.0f;
        body.Body = std::make_unique<btRigidBody>(info);
        body.Body->setUserPointer(static_cast<ObjectRecord*>(&body));
        body.Body->setLinearVelocity(ToBullet(rb.velocity));
        body.Body->setAngularVelocity(ToBullet(rb.angularVelocity));
        body.BuiltKinematic = kinematic;
        if (kinematic) {
            // Bullet marks a body without mass as static. The static flag is exchanged for the
            // kinematic one, so that Bullet works out a velocity from the body's movement and
            // passes it on to what it touches.
            body.Body->setCollisionFlags((body.Body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                         btCollisionObject::CF_KINEMATIC_OBJECT);
            body.Body->forceActivationState(DISABLE_DEACTIVATION);
        }
        body.BuiltGravity = true;
        // A threshold is at least 0, so -1 differs from each possible one and SyncBody sets the
        // sleep state right after this. Gravity and constraints start from Bullet's own defaults
        // in the same way.
        body.BuiltSleep = -1.0f;
        body.BuiltConstraints = RigidbodyConstraints::None;
        Dynamics->addRigidBody(body.Body.get());
    } else {
        btRigidBody& b = *body.Body;
        bool kinematicChanged = kinematic != body.BuiltKinematic;
        // The body leaves the world with its old flags and comes back with the new ones. Its
        // broadphase pairs are thereby made afresh and PairFilter is asked again.
        if (kinematicChanged) Dynamics->removeRigidBody(&b);
        btVector3 v = b.getLinearVelocity();
        btVector3 w = b.getAngularVelocity();
        // The material keeps its motion when the pivot moves.
        if (!teleported) v += w.cross(frame.getOrigin() - oldCenter);
        b.setMassProps(kinematic ? 0.0f : mass, kinematic ? btVector3(0, 0, 0) : inertia);
        // Read after setMassProps, which itself sets or clears the static flag according to the
        // mass.
        int flags =
            b.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        b.setCollisionFlags(flags);
        b.setCollisionShape(body.Compound.get());
        b.setCenterOfMassTransform(frame);
        b.setLinearVelocity(kinematic ? btVector3(0, 0, 0) : v);
        b.setAngularVelocity(kinematic ? btVector3(0, 0, 0) : w);
        b.updateInertiaTensor();
        if (kinematicChanged) {
            body.BuiltKinematic = kinematic;
            if (kinematic) {
                b.forceActivationState(DISABLE_DEACTIVATION);
            } else {
                b.forceActivationState(ACTIVE_TAG);
            }
            body.BuiltSleep = -1.0f;
            Dynamics->addRigidBody(&b);
        } else {
            // Cached contact algorithms still refer to the old children by number, so they are
            // thrown away. The pairs themselves stay.
            Broadphase->getOverlappingPairCache()->cleanProxyFromPairs(b.getBroadphaseHandle(), Dispatcher.get());
            Dynamics->updateSingleAabb(&b);
        }
        b.activate(true);
    }
    if (teleported) {
        body.TruePosition = body.PreviousPosition = position;
        body.TrueRotation = body.PreviousRotation = rotation;
        body.ShownInterpolated = false;
    }
    btVector3 mn, mx;
    body.Compound->getAabb(btTransform::getIdentity(), mn, mx);
    // The farthest corner of the bounds from the centre of mass, taken axis by axis. Bounds from
    // (-1, -1, -2) to (2, 1, 2) give the corner (2, 1, 2) and an Extent of 3 m. CountSubSteps
    // multiplies it by the turning speed.
    btVector3 corner(std::max(std::fabs(mn.x()), std::fabs(mx.x())), std::max(std::fabs(mn.y()), std::fabs(mx.y())),
                     std::max(std::fabs(mn.z()), std::fabs(mx.z())));
    body.Extent = body.Compound->getNumChildShapes() > 0 ? corner.length() : 0.0f;
    ComputeSprungMasses(body);
    // A constraint holds its frames relative to the centres of mass, which may have moved, so
    // SyncJoint has to make it again.
    for (auto& joint : Joints) {
        if (joint->A == &body || joint->B == &body) joint->Stale = true;
    }
    // Cleared at the end because SyncCollider, called in the loop above, can set it again by way
    // of BuildShape.
    body.Dirty = false;
    body.Teleport = false;
    OrderDirty = true;
}

void PhysicsScene::DestroyConstraint(JointRecord& joint) {
    if (!joint.Constraint) return;
    Dynamics->removeConstraint(joint.Constraint.get());
    // The mark is cleared only if it names this joint's other body, as a later joint may have hung
    // A on something else.
    if (joint.A && joint.B && joint.A->HungOn == joint.B->Seq) joint.A->HungOn = 0;
    // Both sides are woken, since a body asleep on the joint would otherwise stay where it is with
    // nothing holding it.
    if (joint.A && joint.A->Body) joint.A->Body->activate(true);
    if (joint.B && joint.B->Body) joint.B->Body->activate(true);
    joint.Constraint.reset();
}

// Makes the constraint when both ends are simulated, keeps it while nothing it was built from
// changes, and drops it when an end is missing. A broken joint is left alone, so it is not made
// again before Dispatch removes it.
void PhysicsScene::SyncJoint(JointRecord& record) {
    Joint& joint = *record.Owner;
    if (joint.broken) return;
    // Still simulated while it waits for the end of the frame to be destroyed.
    // The first body found stays the first while it lives: components are only ever added behind it.
    Rigidbody* own = record.OwnBody.Get();
    if (!own) {
        for (const auto& component : joint.Owner().Components()) {
            if (auto* body = dynamic_cast<Rigidbody*>(component.get())) {
                own = body;
                break;
            }
        }
        record.OwnBody = Ref<Rigidbody>(own);
    }
    BodyRecord* a = own && own->record && own->record->Scene == this ? own->record : nullptr;
    const Rigidbody* connected = joint.ConnectedBody.Get();
    BodyRecord* b = connected && connected->record && connected->record->Scene == this ? connected->record : nullptr;
    // A joint that names a body which is not simulated is left open instead of being tied to the
    // world. Its frames stay in the record, so it takes hold in the old arrangement once both
    // bodies are back.
    if (!a || !a->Body || (connected && (!b || !b->Body)) || a == b) {
        DestroyConstraint(record);
        if (!own && !record.Warned) {
            Log::Warning(Format("{0} needs a Rigidbody on its object.", joint.DebugName()));
            record.Warned = true;
        }
        return;
    }
    HingeJoint* hinge = record.Hinge;
    // A new anchor, axis or connected body takes the frames afresh from the present poses. The
    // other changes listed below only make the constraint again from the kept frames, so a bent
    // hinge does not take its present angle for zero.
    bool framesChanged = !record.HasFrames || joint.Anchor != record.BuiltAnchor || joint.Axis != record.BuiltAxis ||
                         connected != record.BuiltConnected;
    bool changed =
        framesChanged || record.Stale || a != record.A || b != record.B ||
        joint.EnableCollision != record.BuiltEnableCollision ||
        (hinge &&
         (hinge->UseLimits != record.BuiltUseLimits || hinge->Limits.Min != record.BuiltLimits.Min ||
          hinge->Limits.Max != record.BuiltLimits.Max || hinge->Limits.Bounciness != record.BuiltLimits.Bounciness));
    if (record.Constraint && !changed) return;
    DestroyConstraint(record);

    const SceneObject& objectA = own->Owner();
    // These are the poses of the pivots, without scale. The anchor is multiplied by the object's
    // scale instead, and the frames stay right when a centre of mass moves.
    auto poseOf = [&](BodyRecord& body) {
        Vector3 p;
        Quaternion q;
        TruePose(body, p, q);
        return btTransform(ToBullet(q), ToBullet(p));
    };
    btTransform poseA = poseOf(*a);
    if (framesChanged) {
        // The joint's frame in the world, kept in both objects' frames from now on.
        Vector3 anchorLocal = objectA.LossyScale() * joint.Anchor;
        btVector3 anchor = poseA * ToBullet(anchorLocal);
        Vector3 axisWorld = Math::Normalized(FromBullet(poseA.getBasis() * ToBullet(joint.Axis)));
        // A zero axis has no direction, so the object's own x axis is used.
        if (axisWorld == Vector3(0.0f)) axisWorld = FromBullet(poseA.getBasis().getColumn(0));
        btTransform world(BasisAlong(ToBullet(axisWorld)), anchor);
        record.FrameObjectA = poseA.inverse() * world;
        // Without a second body the frame stays in world space, which is what Bullet's fixed body
        // at the origin expects.
        record.FrameObjectB = b ? poseOf(*b).inverse() * world : world;
        record.HasFrames = true;
        record.BuiltAnchor = joint.Anchor;
        record.BuiltAxis = joint.Axis;
        record.BuiltConnected = connected;
    }
    // Goes from the pivot to the centre of mass. Both frames have the same rotation, so only the
    // origin shifts.
    auto inCenterFrame = [](const BodyRecord& body, const btTransform& frame) {
        return btTransform(frame.getBasis(), frame.getOrigin() - ToBullet(body.ComMeters));
    };
    btTransform frameA = inCenterFrame(*a, record.FrameObjectA);
    btTransform frameB = b ? inCenterFrame(*b, record.FrameObjectB) : record.FrameObjectB;
    btRigidBody& bodyB = b ? *b->Body : btTypedConstraint::getFixedBody();
    if (hinge) {
        auto made = std::make_unique<btHingeConstraint>(*a->Body, bodyB, frameA, frameB);
        // The hinge solver aims for the last limit factor × the bias factor × the speed back off a limit; the rest of
        // the solve takes a good part of that away, so 1 gives a lively rebound rather than an elastic one.
        constexpr float softness = 0.9f;
        constexpr float bias = 0.3f;
        // The bounce is divided by the bias because the solver multiplies by it again: 0.5 is
        // handed over as about 1.67, and 1.67 times 0.3 is 0.5. Angles go in as radians.
        if (hinge->UseLimits)
            made->setLimit(hinge->Limits.Min * Math::Deg2Rad, hinge->Limits.Max * Math::Deg2Rad, softness, bias,
                           Math::Clamp01(hinge->Limits.Bounciness) / bias);
        record.BuiltUseLimits = hinge->UseLimits;
        record.BuiltLimits = hinge->Limits;
        record.Constraint = std::move(made);
    } else {
        record.Constraint = std::make_unique<btFixedConstraint>(*a->Body, bodyB, frameA, frameB);
    }
    record.Feedback = btJointFeedback();
    // Bullet writes into the record itself, and the record does not move as it is held by a
    // unique_ptr. AfterSolve reads the load from there.
    record.Constraint->setJointFeedback(&record.Feedback);
    record.Constraint->enableFeedback(true);
    record.BuiltEnableCollision = joint.EnableCollision;
    Dynamics->addConstraint(record.Constraint.get(), !joint.EnableCollision);
    a->Body->activate(true);
    if (b) b->Body->activate(true);
    record.A = a;
    record.B = b;
    record.Stale = false;
    // Lets PairFilter see that two bodies hang on the same third one. A body jointed to several
    // others keeps the last that was synced.
    if (b && !joint.EnableCollision) a->HungOn = b->Seq;
}

void PhysicsScene::Sync() {
    QueriesCurrent = true;
    // The order matters. Ownership decides what shape a collider may have, syncing colliders marks
    // bodies Dirty, and syncing bodies makes the Bullet bodies and marks joints stale. Joints come
    // last because they need both bodies in place.
    ResolveOwnership();
    for (auto& collider : Colliders) SyncCollider(*collider);
    for (auto& body : Bodies) SyncBody(*body);
    for (auto& joint : Joints) SyncJoint(*joint);
    if (OrderDirty) {
        OrderDirty = false;
        WriteOrder.clear();
        for (auto& body : Bodies) {
            body->Depth = DepthOf(body->Owner->Owner());
            WriteOrder.push_back(body.get());
        }
        // Parents come before their children, because writing a parent's pose carries the children
        // along. Bodies of equal depth keep their order of registration.
        std::stable_sort(WriteOrder.begin(), WriteOrder.end(),
                         [](const BodyRecord* x, const BodyRecord* y) { return x->Depth < y->Depth; });
    }
}

// ---- Stepping ------------------------------------------------------------------------------------------------

int PhysicsScene::CountSubSteps() {
    float fastest = 0.0f;
    // The pairs below read every body again and again: read each once, into a list that sits together.
    Motions.clear();
    for (const auto& body : Bodies) {
        const btRigidBody* b = body->Body.get();
        if (!b) continue;
        bool active = b->isActive();
        // Sleeping and kinematic bodies are listed too: they do not count by their own speed, but
        // something moving toward them does.
        Motions.push_back({b->getLinearVelocity(), b->getCenterOfMassPosition(), active});
        if (body->BuiltKinematic || !active) continue;
        // An upper bound for the speed of any point on the body: its travel plus its turning at
        // the farthest corner.
        fastest = std::max(fastest, b->getLinearVelocity().length() + body->Extent * b->getAngularVelocity().length());
    }
    const float step = Clock::StepTime;
    // A pair that can raise the fastest speed only counts when its two are close: which pairs are tried first makes
    // no difference to the result.
    for (std::size_t i = 0; i < Motions.size(); ++i) {
        const Motion& x = Motions[i];
        for (std::size_t j = i + 1; j < Motions.size(); ++j) {
            const Motion& y = Motions[j];
            if (!x.Active && !y.Active) continue;
            float relative = (x.Velocity - y.Velocity).length();
            // Tested before the distance because it rules out most pairs cheaply. Two bodies
            // closing at 60 m/s count when their centres are less than 5 + 60 × 0.02 = 6.2 m
            // apart.
            if (relative <= fastest) continue;
            float apart = (x.Center - y.Center).length();
            if (apart < NeighbourDistance + relative * step) fastest = relative;
        }
    }
    // At 40 m/s a step covers 0.8 m, and 0.8 / 0.3 rounds up to 3 sub-steps. A scene at rest gives
    // 0, which the clamp turns into 1.
    int count = static_cast<int>(std::ceil(fastest * step / MaxSubStepTravel));
    return Math::Clamp(count, 1, MaxSubSteps);
}

void PhysicsScene::ApplyGameForces(BodyRecord& body, bool first, int subSteps, int index) {
    btRigidBody& b = *body.Body;
    if (body.BuiltKinematic) {
        if (body.KinematicMoving) {
            float t = static_cast<float>(index + 1) / static_cast<float>(subSteps);
            // A kinematic body covers its way in equal parts, with four sub-steps at 0.25, 0.5 and
            // 0.75. The last one takes the target itself, so no rounding remains and the next step
            // finds it unmoved.
            b.setWorldTransform(index + 1 == subSteps ? body.KinematicTo
                                                      : Lerp(body.KinematicFrom, body.KinematicTo, t));
        }
        return;
    }
    const auto& pending = body.Owner->pending;
    // Taken from Bullet, so it is the mass in use, including the 1 kg that replaces an invalid
    // one.
    float mass = b.getInvMass() > 0.0f ? 1.0f / b.getInvMass() : 0.0f;
    auto inertiaTimes = [&](const Vector3& angular) {
        // The world inertia applied to a vector: R · I · Rᵀ · a.
        const btMatrix3x3& basis = b.getWorldTransform().getBasis();
        btVector3 local = basis.transpose() * ToBullet(angular);
        btVector3 inverse = b.getInvInertiaDiagLocal();
        btVector3 scaled(inverse.x() > 0 ? local.x() / inverse.x() : 0.0f,
                         inverse.y() > 0 ? local.y() / inverse.y() : 0.0f,
                         inverse.z() > 0 ? local.z() / inverse.z() : 0.0f);
        return basis * scaled;
    };
    // Bullet clears forces after each stepSimulation, so they are applied again in each sub-step
    // and act over the whole step. Acceleration is turned into a force by the mass.
    Vector3 force = pending.Force + pending.Acceleration * mass;
    if (force != Vector3(0.0f)) b.applyCentralForce(ToBullet(force));
    btVector3 torque = ToBullet(pending.Torque);
    if (pending.AngularAcceleration != Vector3(0.0f)) torque += inertiaTimes(pending.AngularAcceleration);
    if (!torque.fuzzyZero()) b.applyTorque(torque);
    // An impulse is a one-time change. Applied in each of four sub-steps it would count four
    // times.
    if (first) {
        Vector3 impulse = pending.Impulse + pending.VelocityChange * mass;
        if (impulse != Vector3(0.0f)) b.applyCentralImpulse(ToBullet(impulse));
        btVector3 angular = ToBullet(pending.AngularImpulse);
        if (pending.AngularVelocityChange != Vector3(0.0f)) angular += inertiaTimes(pending.AngularVelocityChange);
        if (!angular.fuzzyZero()) b.applyTorqueImpulse(angular);
    }
}

void PhysicsScene::Step() {
    Sync();
    for (auto& body : Bodies) {
        // The pose at the end of the last step becomes the start of the span that AfterSteps
        // interpolates over.
        body->PreviousPosition = body->TruePosition;
        body->PreviousRotation = body->TrueRotation;
        if (!body->Body) continue;
        auto& pending = body->Owner->pending;
        bool moves = pending.HasMovePosition || pending.HasMoveRotation;
        if (body->BuiltKinematic) {
            // Toward a requested pose, or wherever its object now is (a parent may have carried it).
            Vector3 position = pending.HasMovePosition ? pending.MovePosition : body->Owner->Owner().Position();
            Quaternion rotation = pending.HasMoveRotation ? pending.MoveRotation : body->Owner->Owner().Rotation();
            btTransform target = ObjectFrame(*body, position, rotation);
            const btTransform& now = body->Body->getWorldTransform();
            // A target equal to the present frame leaves the body alone, and WriteBack then skips
            // it too.
            body->KinematicMoving = !(target == now);
            body->KinematicFrom = now;
            body->KinematicTo = target;
        } else if (moves) {
            Vector3 position;
            Quaternion rotation;
            // A move may name only the position or only the rotation; the other half stays as
            // Bullet has it. The velocity is kept.
            TruePose(*body, position, rotation);
            if (pending.HasMovePosition) position = pending.MovePosition;
            if (pending.HasMoveRotation) rotation = pending.MoveRotation;
            body->Body->setCenterOfMassTransform(ObjectFrame(*body, position, rotation));
            body->Body->activate(true);
        }
        pending.HasMovePosition = pending.HasMoveRotation = false;
    }

    // Counted after the moves and from the velocities the bodies have now; impulses still pending
    // are not in it.
    int count = CountSubSteps();
    LastSubSteps = count;
    float h = Clock::StepTime / static_cast<float>(count);
    StepPairs.clear();
    StepTriggers.clear();
    for (int i = 0; i < count; ++i) {
        SubStep = i;
        for (auto& body : Bodies) {
            if (body->Body) ApplyGameForces(*body, i == 0, count, i);
        }
        // A joint that the solver skips, for instance between sleeping bodies, would otherwise
        // still show the load of an earlier sub-step.
        for (auto& joint : Joints) joint->Feedback = btJointFeedback();
        // Zero as the limit of sub-steps makes Bullet take exactly one step of length h, with no
        // time carried over to the next call.
        Dynamics->stepSimulation(h, 0, h);
        PreviousSubStep = h;
        // Constraints are destroyed here and not in AfterSolve, which runs inside Bullet's step
        // while the world is still working with them.
        for (auto& joint : Joints) {
            if (joint->Owner->broken && joint->Constraint) DestroyConstraint(*joint);
        }
    }
    // Cleared before Dispatch, so that forces added by a hook are kept for the next step. The
    // poses are written first as well, so hooks find objects where the step left them.
    for (auto& body : Bodies) body->Owner->pending = Rigidbody::Pending{};
    WriteBack();
    Dispatch();
}

void PhysicsScene::PreTick(float h) {
    for (auto& body : Bodies) {
        btRigidBody* b = body->Body.get();
        if (!b || body->BuiltKinematic || !b->isActive()) continue;
        const Rigidbody& rb = *body->Owner;
        // Drag 0.5 and a sub-step of 0.01 s leave 0.995 of the speed. When drag times h exceeds 1
        // the factor stops at 0, so the body halts and is not thrown backwards.
        if (rb.Drag > 0.0f) b->setLinearVelocity(b->getLinearVelocity() * std::max(0.0f, 1.0f - rb.Drag * h));
        if (rb.AngularDrag > 0.0f)
            b->setAngularVelocity(b->getAngularVelocity() * std::max(0.0f, 1.0f - rb.AngularDrag * h));
    }
    for (auto& body : Bodies) {
        if (!body->Wheels.empty() && body->Body) SolveWheels(*body, h);
    }
    for (auto& body : Bodies) {
        if (!body->Body) continue;
        // Only triggers on a body have an Object of their own. They are moved to the body's pose
        // before this sub-step's collision detection, so that overlaps are found in the right
        // place.
        for (ColliderRecord* collider : body->Colliders) {
            if (collider->Object)
                collider->Object->setWorldTransform(body->Body->getWorldTransform() * collider->Local);
        }
    }
}

void PhysicsScene::BeforeSolve() {
    for (auto& body : Bodies) {
        if (!body->Body) continue;
        // The solver overwrites the velocities, so those of the approach are kept for AfterSolve.
        // The centre is kept with them because the speed at a contact point depends on its
        // distance from it.
        body->PreSolveLinear = body->Body->getLinearVelocity();
        body->PreSolveAngular = body->Body->getAngularVelocity();
        body->PreSolveCenter = body->Body->getCenterOfMassPosition();
    }
}

ColliderRecord* PhysicsScene::ResolveCollider(const btCollisionObject* object, int index) const {
    const ObjectRecord* record = RecordOf(object);
    if (!record) return nullptr;
    // A lone collider is its own answer, whatever the index says; for a mesh it would be a
    // triangle. For a body the index is the child's number in the compound, and one out of range
    // gives null.
    if (record->Kind != RecordKind::Body)
        return const_cast<ColliderRecord*>(static_cast<const ColliderRecord*>(record));
    const auto& body = static_cast<const BodyRecord&>(*record);
    if (!body.Compound || index < 0 || index >= body.Compound->getNumChildShapes()) return nullptr;
    return ShapeRecord(body.Compound->getChildShape(index));
}

void PhysicsScene::AfterSolve(float h) {
    (void)h;
    // The speed of the body's material at a point: v + w × r, from before the solve. Scenery
    // stands still.
    auto velocityAt = [](const ObjectRecord& record, const btVector3& point) {
        if (record.Kind != RecordKind::Body) return btVector3(0, 0, 0);
        const auto& body = static_cast<const BodyRecord&>(record);
        return body.PreSolveLinear + body.PreSolveAngular.cross(point - body.PreSolveCenter);
    };
    auto sideOf = [](const ObjectRecord& record, Ref<Rigidbody>& body, Ref<SceneObject>& object) {
        if (record.Kind == RecordKind::Body) {
            Rigidbody* rb = static_cast<const BodyRecord&>(record).Owner;
            body = Ref<Rigidbody>(rb);
            object = Ref<SceneObject>(&rb->Owner());
        } else {
            object = Ref<SceneObject>(&static_cast<const ColliderRecord&>(record).Owner->Owner());
        }
    };
    // Tells the collider's own object and, if it is another one, the object of the body it belongs
    // to.
    auto receiversOf = [](const ColliderRecord& collider, std::vector<Ref<SceneObject>>& list) {
        list.emplace_back(&collider.Owner->Owner());
        if (collider.Body && &collider.Body->Owner->Owner() != &collider.Owner->Owner())
            list.emplace_back(&collider.Body->Owner->Owner());
    };

    int manifolds = Dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* manifold = Dispatcher->getManifoldByIndexInternal(i);
        int points = manifold->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        const ObjectRecord* r0 = RecordOf(o0);
        const ObjectRecord* r1 = RecordOf(o1);
        if (!r0 || !r1) continue;

        if (r0->Kind == RecordKind::Trigger || r1->Kind == RecordKind::Trigger) {
            bool firstIsTrigger = r0->Kind == RecordKind::Trigger;
            for (int j = 0; j < points; ++j) {
                const btManifoldPoint& point = manifold->getContactPoint(j);
                // Bullet keeps points that are close but still apart; an overlap needs a distance
                // of zero or less.
                if (point.getDistance() > 0.0f) continue;
                ColliderRecord* trigger = ResolveCollider(firstIsTrigger ? o0 : o1, -1);
                ColliderRecord* other =
                    ResolveCollider(firstIsTrigger ? o1 : o0, firstIsTrigger ? point.m_index1 : point.m_index0);
                if (!trigger || !other) continue;
                // The key is made of two colliders, not bodies, so each collider that enters is
                // told for itself. Further points and later sub-steps find the entry already
                // there.
                auto [it, added] = StepTriggers.try_emplace({trigger->Seq, other->Seq});
                if (added) {
                    it->second.Trigger = Ref<Collider>(trigger->Owner);
                    it->second.Other = Ref<Collider>(other->Owner);
                    receiversOf(*trigger, it->second.TriggerReceivers);
                    receiversOf(*other, it->second.OtherReceivers);
                }
            }
            continue;
        }

        // Bullet may list the same two objects in either order. The lower Seq becomes side a, so
        // the key stays the same from step to step and Touching recognises the pair.
        bool flip = r0->Seq > r1->Seq;
        const ObjectRecord& a = flip ? *r1 : *r0;
        const ObjectRecord& b = flip ? *r0 : *r1;
        // A touch that goes on from the last step is only marked as still there: its points are told when it begins.
        const bool goesOn = Touching.contains({a.Seq, b.Seq});
        StepPair* pair = nullptr;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            // A point still apart counts if the solver pushed on it, since it stopped an approach
            // within this sub-step.
            if (point.getDistance() > 0.0f && point.getAppliedImpulse() <= 0.0f) continue;
            ColliderRecord* c0 = ResolveCollider(o0, point.m_index0);
            ColliderRecord* c1 = ResolveCollider(o1, point.m_index1);
            if (!c0 || !c1) continue;
            // The entry is made at the first point that counts. A manifold whose points are all
            // apart leaves none, and that absence is what ends a touch in Dispatch.
            if (!pair) {
                auto [it, added] = StepPairs.try_emplace({a.Seq, b.Seq});
                pair = &it->second;
                if (added) {
                    pair->FirstSubStep = SubStep;
                    sideOf(a, pair->BodyA, pair->ObjectA);
                    sideOf(b, pair->BodyB, pair->ObjectB);
                    pair->CollisionA = flip ? o1 : o0;
                    pair->CollisionB = flip ? o0 : o1;
                }
            }
            if (goesOn) break;
            btVector3 position = point.getPositionWorldOnB();
            // Bullet's normal points from the second object toward the first. When the sides are
            // flipped it is turned round, so that it points toward a.
            btVector3 towardA = flip ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
            float impulse = point.getAppliedImpulse();
            // Each side keeps the point on the other's surface, in its own frame.
            const btVector3& onOther0 = point.getPositionWorldOnB();
            const btVector3& onOther1 = point.getPositionWorldOnA();
            pair->Points.push_back({pair->CollisionA->getWorldTransform().invXform(flip ? onOther1 : onOther0),
                                    pair->CollisionB->getWorldTransform().invXform(flip ? onOther0 : onOther1), towardA,
                                    Ref<Collider>((flip ? c1 : c0)->Owner), Ref<Collider>((flip ? c0 : c1)->Owner),
                                    point.getDistance(), impulse});
            // The impulse adds up over all sub-steps of the step in which the touch begins.
            pair->ImpulseOnA += towardA * impulse;
            // In later sub-steps the velocities already contain the collision, so only the first
            // one goes into the mean. If a moves at 10 m/s along x into a wall, the sum gets (-10,
            // 0, 0), the speed of b as seen from a.
            if (pair->FirstSubStep == SubStep) {
                pair->VelocitySum += velocityAt(b, position) - velocityAt(a, position);
                ++pair->VelocityCount;
            }
        }
    }

    for (auto& joint : Joints) {
        if (!joint->Constraint || !joint->Constraint->isEnabled() || !joint->A || !joint->A->Body) continue;
        const btJointFeedback& feedback = joint->Feedback;
        btVector3 force = feedback.m_appliedForceBodyA;
        // Bullet gives the torque about A's centre of mass; take out the anchor force's lever.
        btVector3 anchor = joint->A->Body->getCenterOfMassTransform() *
                           (joint->FrameObjectA.getOrigin() - ToBullet(joint->A->ComMeters));
        btVector3 lever = anchor - joint->A->Body->getCenterOfMassPosition();
        // With a lever of (0, 2, 0) m and a force of (100, 0, 0) N, the force alone makes a torque
        // of (0, 0, -200) N·m about the centre. Taking that off leaves the torque the joint itself
        // carries at the anchor.
        btVector3 torque = feedback.m_appliedTorqueBodyA - lever.cross(force);
        joint->Force = FromBullet(force);
        joint->Torque = FromBullet(torque);
        Joint& owner = *joint->Owner;
        float f = force.length();
        float t = torque.length();
        // The limits must be exceeded, not just reached, so the default of infinity does not
        // break. The value kept for the hook is the force if that was over its limit, otherwise
        // the torque.
        if (owner.BreaksUnderLoad && (f > owner.BreakForce || t > owner.BreakTorque)) {
            owner.broken = true;
            joint->Constraint->setEnabled(false);
            Broken.emplace_back(Ref<Joint>(&owner), f > owner.BreakForce ? f : t);
        }
    }
}

void PhysicsScene::WriteBack() {
    for (BodyRecord* body : WriteOrder) {
        if (!body->Body) continue;
        btRigidBody& b = *body->Body;
        if (body->BuiltKinematic) {
            if (!body->KinematicMoving) continue;
            body->KinematicMoving = false;
        } else if (!b.isActive() && body->Depth == 0) {
            // A sleeping body at the top of the hierarchy is where it was. One below another
            // object is written all the same, since its parent may have been moved and have taken
            // it along.
            continue;
        }
        FramePose(*body, b.getCenterOfMassTransform(), body->TruePosition, body->TrueRotation);
        body->Owner->Owner().SetPoseQuietly(body->TruePosition, body->TrueRotation);
        body->ShownInterpolated = false;
    }
}

void PhysicsScene::AfterSteps() {
    bool any = false;
    // With no interpolated body there is nothing to show between steps, and no pose is touched.
    for (BodyRecord* body : WriteOrder) any = any || (body->Owner->Interpolate && body->Body);
    if (!any) return;
    float t = Math::Clamp01(Owner.Time.InterpolationFactor());
    for (BodyRecord* body : WriteOrder) {
        if (!body->Body || body->Teleport) continue;
        SceneObject& object = body->Owner->Owner();
        if (body->Owner->Interpolate && !body->BuiltKinematic) {
            // With a factor of 0.25, a body that went from x = 1 to x = 2 in the last step is
            // shown at 1.25. TruePosition does not change, so the simulation knows nothing of it.
            object.SetPoseQuietly(Math::LerpUnclamped(body->PreviousPosition, body->TruePosition, t),
                                  Math::Slerp(body->PreviousRotation, body->TrueRotation, t));
            body->ShownInterpolated = true;
        } else if (body->Depth > 0) {
            // Carried along by an interpolated parent: put it back where it is.
            object.SetPoseQuietly(body->TruePosition, body->TrueRotation);
            // Set although the pose is the true one: when BeginFrame puts the parent back, this
            // body is carried along and has to be set once more.
            body->ShownInterpolated = true;
        }
    }
}

// Undoes what AfterSteps showed, parents first by WriteOrder, so that the objects stand at their
// simulated poses again. A second call finds the flags cleared and changes no pose.
void PhysicsScene::BeginFrame() {
    QueriesCurrent = false;
    for (BodyRecord* body : WriteOrder) {
        if (!body->ShownInterpolated) continue;
        body->ShownInterpolated = false;
        if (body->Teleport) continue;  // game code has put it somewhere else meanwhile
        body->Owner->Owner().SetPoseQuietly(body->TruePosition, body->TrueRotation);
    }
}

}  // namespace Platform::Detail

// ---- Telling the components ----------------------------------------------------------------------------------

namespace Platform::Detail {
namespace {

template <class F>
void Tell(const std::vector<Ref<SceneObject>>& receivers, F&& tell) {
    for (const auto& receiver : receivers) {
        SceneObject* object = receiver.Get();
        if (!object) continue;
        // A hook may add or destroy components, so the list is copied as references before the
        // first call. Each one is looked up again just before its turn and skipped if it is gone
        // or switched off.
        std::vector<Ref<Component>> components;
        for (const auto& c : object->Components()) components.emplace_back(c.get());
        for (const auto& ref : components) {
            Component* c = ref.Get();
            if (c && c->IsActiveAndEnabled()) tell(*c);
        }
    }
}

// Keeps an object from being told twice about one touch, as happens when several colliders sit on
// it or on the body's own object. Null is left out.
void AddReceiver(std::vector<Ref<SceneObject>>& list, SceneObject* object) {
    if (!object) return;
    for (const auto& known : list) {
        if (known.Get() == object) return;
    }
    list.emplace_back(object);
}

}  // namespace

void PhysicsScene::Dispatch() {
    struct Event {
        std::vector<Ref<SceneObject>> Receivers;
        Contact Record;
        bool Begin = true;
    };
    std::vector<Event> events;
    for (auto& [key, pair] : StepPairs) {
        // A touch already known is not told again. An entry without points has nothing to tell.
        if (Touching.contains(key) || pair.Points.empty()) continue;
        TouchMemory memory;
        Contact& forA = memory.ForA;
        Contact& forB = memory.ForB;
        forA.Body = pair.BodyA;
        forA.OtherBody = pair.BodyB;
        forB.Body = pair.BodyB;
        forB.OtherBody = pair.BodyA;
        // The first point's colliders stand for the whole touch; the others are named in their own
        // points. What is one side's collider is the other side's OtherCollider.
        forA.Collider = forB.OtherCollider = pair.Points.front().ColliderA;
        forA.OtherCollider = forB.Collider = pair.Points.front().ColliderB;
        AddReceiver(memory.ReceiversA, pair.ObjectA.Get());
        AddReceiver(memory.ReceiversB, pair.ObjectB.Get());
        for (const auto& point : pair.Points) {
            if (Collider* c = point.ColliderA.Get()) AddReceiver(memory.ReceiversA, &c->Owner());
            if (Collider* c = point.ColliderB.Get()) AddReceiver(memory.ReceiversB, &c->Owner());
        }
        // Copied before the points are added, so the memory kept for the end of the touch holds
        // the sides and receivers but no points.
        Event beginA{memory.ReceiversA, forA, true};
        Event beginB{memory.ReceiversB, forB, true};
        // Each side is told where it was touched: the point moves on with that side to where it is after the step,
        // so a body knocked away still finds the touch on itself.
        for (const auto& point : pair.Points) {
            // The stored points are in each side's own frame, and its transform is now that of the
            // end of the step. The plain object pointers can be used here because no hook has run
            // since they were stored.
            Vector3 onA = FromBullet(pair.CollisionA->getWorldTransform() * point.OnA);
            Vector3 onB = FromBullet(pair.CollisionB->getWorldTransform() * point.OnB);
            Vector3 normal = FromBullet(point.NormalTowardA);
            beginA.Record.Points.push_back(
                {onA, normal, point.ColliderA, point.ColliderB, point.Distance, point.Impulse});
            beginB.Record.Points.push_back(
                {onB, -normal, point.ColliderB, point.ColliderA, point.Distance, point.Impulse});
        }
        Vector3 relative = pair.VelocityCount > 0
                               ? FromBullet(pair.VelocitySum / static_cast<float>(pair.VelocityCount))
                               : Vector3(0.0f);
        // Each side gets the other's velocity as seen from itself, so the two differ only in sign,
        // and so do the impulses.
        beginA.Record.RelativeVelocity = relative;
        beginB.Record.RelativeVelocity = -relative;
        beginA.Record.Impulse = FromBullet(pair.ImpulseOnA);
        beginB.Record.Impulse = -FromBullet(pair.ImpulseOnA);
        events.push_back(std::move(beginA));
        events.push_back(std::move(beginB));
        Touching.emplace(key, std::move(memory));
    }
    // Whatever was touching and has no entry from this step has parted. Its end is told from
    // memory, since there are no contact points left to read.
    for (auto it = Touching.begin(); it != Touching.end();) {
        if (StepPairs.contains(it->first)) {
            ++it;
            continue;
        }
        events.push_back({it->second.ReceiversA, it->second.ForA, false});
        events.push_back({it->second.ReceiversB, it->second.ForB, false});
        it = Touching.erase(it);
    }

    std::vector<std::pair<TriggerMemory, bool>> overlaps;
    for (auto& [key, memory] : StepTriggers) {
        if (Overlapping.contains(key)) continue;
        // Enter and exit are worked out as for touches: new entries go into Overlapping, and those
        // no longer found are moved out of it.
        overlaps.emplace_back(memory, true);
        Overlapping.emplace(key, memory);
    }
    for (auto it = Overlapping.begin(); it != Overlapping.end();) {
        if (StepTriggers.contains(it->first)) {
            ++it;
            continue;
        }
        overlaps.emplace_back(std::move(it->second), false);
        it = Overlapping.erase(it);
    }
    // Taken out before any hook runs, so a joint that a hook breaks goes into the empty list and
    // is told after the next step.
    std::vector<std::pair<Ref<Joint>, float>> broken = std::move(Broken);
    Broken.clear();

    // Hooks may do anything from here on; nothing of the step's bookkeeping is used below.
    for (const Event& event : events) {
        Tell(event.Receivers, [&](Component& c) {
            if (event.Begin)
                Hooks::ContactBegin(c, event.Record);
            else
                Hooks::ContactEnd(c, event.Record);
        });
    }
    for (const auto& [memory, enter] : overlaps) {
        // If the other collider was destroyed by an earlier hook, this side is not told, as the
        // hook needs a living collider to hand over. The same test is made for the opposite side.
        if (Collider* other = memory.Other.Get()) {
            Tell(memory.TriggerReceivers, [&](Component& c) {
                if (enter)
                    Hooks::TriggerEnter(c, *other);
                else
                    Hooks::TriggerExit(c, *other);
            });
        }
        if (Collider* trigger = memory.Trigger.Get()) {
            Tell(memory.OtherReceivers, [&](Component& c) {
                if (enter)
                    Hooks::TriggerEnter(c, *trigger);
                else
                    Hooks::TriggerExit(c, *trigger);
            });
        }
    }
    for (const auto& [ref, value] : broken) {
        Joint* joint = ref.Get();
        if (!joint) continue;
        std::vector<Ref<SceneObject>> receivers{Ref<SceneObject>(&joint->Owner())};
        float force = value;
        Tell(receivers, [&](Component& c) { Hooks::JointBreak(c, force); });
        // The hook may have destroyed the joint itself, so the reference is looked up again before
        // the joint is removed.
        if (Joint* still = ref.Get(); still && still->GetWorld()) still->GetWorld()->Destroy(*still);
    }
}

}  // namespace Platform::Detail
