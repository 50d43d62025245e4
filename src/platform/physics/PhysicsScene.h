#pragma once

// The simulation behind PhysicsWorld: the records that tie components to Bullet objects, the step, the contact
// collection and the queries. Private to physics: it includes Bullet.

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace Platform {
class World;
class SceneObject;
}  // namespace Platform

namespace Platform::Detail {

struct PhysicsScene;
struct BodyRecord;

inline btVector3 ToBullet(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBullet(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBullet(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBullet(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

/// What a Bullet object's user pointer leads to.
enum class RecordKind { Body, Scenery, Trigger };

struct ObjectRecord {
    RecordKind Kind = RecordKind::Scenery;
    std::uint64_t Seq = 0;  ///< registration order: orders pairs the same way in every run
    PhysicsScene* Scene = nullptr;
};

enum class ShapeKind { Box, Sphere, Capsule, Plane, Mesh, Wheel };

/// The fields a shape was built from; any difference rebuilds it.
struct ShapeSource {
    ShapeKind Kind = ShapeKind::Box;
    Vector3 Center{0.0f};
    Vector3 Size{0.0f};
    float Radius = 0.0f;
    float Height = 0.0f;
    int Direction = 1;
    const Mesh* SourceMesh = nullptr;
    std::uint64_t MeshVersion = 0;
    bool Trigger = false;
    Vector3 Scale{1.0f};
    bool operator==(const ShapeSource&) const = default;
};

/// A triangle mesh's data, kept alive as long as Bullet's shape points into it.
struct MeshData {
    std::vector<float> Vertices;
    std::vector<int> Indices;
    std::unique_ptr<btTriangleIndexVertexArray> Array;
    std::unique_ptr<btTriangleInfoMap> EdgeInfo;
};

struct WheelState;

/// One collider. Inside a body it is a child of the body's compound; as scenery or as a trigger it is a Bullet
/// object of its own (a trigger on a body follows the body).
struct ColliderRecord : ObjectRecord {
    Collider* Owner = nullptr;
    ShapeKind Type = ShapeKind::Box;  ///< what the collider is, found once
    bool KnownType = false;
    BodyRecord* Body = nullptr;
    std::unique_ptr<btCollisionShape> Shape;
    std::unique_ptr<btCollisionObject> Object;
    std::unique_ptr<MeshData> MeshShape;
    std::unique_ptr<WheelState> Wheel;
    ShapeSource Built;
    bool HasShape = false;
    bool PoseDirty = true;
    bool Warned = false;
    /// Pose in the body's centre-of-mass frame (children and triggers on a body).
    btTransform Local = btTransform::getIdentity();
    int ChildIndex = -1;
    /// Its bounds among the ground's, while it is scenery with an object of its own.
    btDbvtNode* GroundLeaf = nullptr;

    bool IsScenery() const { return !Body && !Built.Trigger; }
    bool IsWheel() const { return Wheel != nullptr; }
};

/// One wheel: its mount on the body and the state of the solver between sub-steps.
struct WheelState {
    WheelCollider* Owner = nullptr;
    ColliderRecord* Record = nullptr;
    // From the body's last build.
    btVector3 MountLocal{0, 0, 0};                        ///< top of travel in the centre-of-mass frame
    btMatrix3x3 BasisLocal = btMatrix3x3::getIdentity();  ///< columns: axle, up, forward
    float Scale = 1.0f;
    float Sprung = 0.0f;  ///< kg
    // Between sub-steps.
    float Omega = 0.0f;      ///< rad/s
    float SpinAngle = 0.0f;  ///< degrees, for drawing
    float Length = 0.0f;     ///< m, the wheel centre below the top of travel
    bool Grounded = false;
    btVector3 HitPoint{0, 0, 0};
    btVector3 HitNormal{0, 0, 0};
    btVector3 Forward{0, 0, 0};
    btVector3 Side{0, 0, 0};
    const Collider* GroundPtr = nullptr;
    Ref<Collider> Ground;
    float Jn = 0.0f, Jstop = 0.0f, Jx = 0.0f, Jy = 0.0f;  ///< accumulated impulses of the sub-step, N·s
    float AnchorForward = 0.0f, AnchorSide = 0.0f;        ///< m of creep to take back
    float SlipForward = 0.0f, SlipSide = 0.0f;
    float Load = 0.0f;  ///< N
    float LastSteer = 0.0f;
};

struct JointRecord;

struct BodyRecord : ObjectRecord {
    Rigidbody* Owner = nullptr;
    std::unique_ptr<btCompoundShape> Compound;
    std::unique_ptr<btRigidBody> Body;
    std::vector<ColliderRecord*> Colliders;  ///< by Seq
    std::vector<WheelState*> Wheels;         ///< by Seq
    bool Dirty = true;
    bool Teleport = true;
    /// The body it hangs on by a joint that keeps the two apart (a door on its hull), by Seq; 0 for none. Two
    /// parts hung on one body do not collide with each other either.
    std::uint64_t HungOn = 0;
    // Built from.
    Vector3 ComMeters{0.0f};  ///< the centre of mass from the object's origin, along the object's axes
    Vector3 BuiltCom{0.0f};
    Vector3 BuiltInertia{0.0f};
    Vector3 BuiltScale{1.0f};
    float BuiltMass = 0.0f;
    bool BuiltKinematic = false;
    bool BuiltGravity = true;
    float BuiltSleep = -1.0f;
    RigidbodyConstraints BuiltConstraints = RigidbodyConstraints::None;
    float Extent = 0.0f;  ///< m, from the centre of mass to the corner of its box
    int Depth = 0;
    bool WarnedMass = false;
    // Poses of the object: the one before the last step and the simulated one.
    Vector3 PreviousPosition{0.0f};
    Quaternion PreviousRotation{1, 0, 0, 0};
    Vector3 TruePosition{0.0f};
    Quaternion TrueRotation{1, 0, 0, 0};
    bool ShownInterpolated = false;
    // A kinematic body's travel during a step.
    bool KinematicMoving = false;
    btTransform KinematicFrom = btTransform::getIdentity();
    btTransform KinematicTo = btTransform::getIdentity();
    // Velocities copied before the solver of each sub-step.
    btVector3 PreSolveLinear{0, 0, 0};
    btVector3 PreSolveAngular{0, 0, 0};
    btVector3 PreSolveCenter{0, 0, 0};
};

struct JointRecord {
    Joint* Owner = nullptr;
    PhysicsScene* Scene = nullptr;
    HingeJoint* Hinge = nullptr;  ///< the owner as a hinge, or null: found once, as a joint keeps its kind
    Ref<Rigidbody> OwnBody;       ///< the first Rigidbody on the joint's object, as last found
    std::unique_ptr<btTypedConstraint> Constraint;
    btJointFeedback Feedback;
    BodyRecord* A = nullptr;
    BodyRecord* B = nullptr;
    const Rigidbody* BuiltConnected = nullptr;
    bool HasFrames = false;
    btTransform FrameObjectA = btTransform::getIdentity();  ///< in A's object frame (unscaled)
    btTransform FrameObjectB = btTransform::getIdentity();  ///< in B's object frame, or the world
    Vector3 BuiltAnchor{0.0f};
    Vector3 BuiltAxis{0.0f};
    bool BuiltEnableCollision = false;
    bool BuiltUseLimits = false;
    JointLimits BuiltLimits;
    Vector3 Force{0.0f};
    Vector3 Torque{0.0f};
    bool Stale = false;
    bool Warned = false;
};

/// A touch of two records during one step, in the order of their Seq (A below B).
struct StepPair {
    int FirstSubStep = -1;
    btVector3 VelocitySum{0, 0, 0};  ///< of B minus A, over the points of the first sub-step
    int VelocityCount = 0;
    struct Point {
        btVector3 OnA;  ///< the point in A's frame at the sub-step that touched, to be carried along with A
        btVector3 OnB;
        btVector3 NormalTowardA;
        Ref<Collider> ColliderA;
        Ref<Collider> ColliderB;
        float Distance;
        float Impulse;
    };
    std::vector<Point> Points;
    btVector3 ImpulseOnA{0, 0, 0};
    Ref<Rigidbody> BodyA;
    Ref<Rigidbody> BodyB;
    Ref<SceneObject> ObjectA;  ///< the body's object, or the scenery collider's
    Ref<SceneObject> ObjectB;
    const btCollisionObject* CollisionA = nullptr;  ///< for this step only
    const btCollisionObject* CollisionB = nullptr;
};

/// A touch as remembered between steps, to tell its end.
struct TouchMemory {
    Contact ForA;
    Contact ForB;
    std::vector<Ref<SceneObject>> ReceiversA;
    std::vector<Ref<SceneObject>> ReceiversB;
};

struct TriggerMemory {
    Ref<Collider> Trigger;
    Ref<Collider> Other;
    std::vector<Ref<SceneObject>> TriggerReceivers;
    std::vector<Ref<SceneObject>> OtherReceivers;
};

class SimulationWorld;

struct PhysicsScene {
    explicit PhysicsScene(World& world);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    World& Owner;
    std::unique_ptr<btDefaultCollisionConfiguration> Configuration;
    std::unique_ptr<btCollisionDispatcher> Dispatcher;
    std::unique_ptr<btDbvtBroadphase> Broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> Solver;
    std::unique_ptr<SimulationWorld> Dynamics;
    std::unique_ptr<btOverlapFilterCallback> Filter;

    std::vector<std::unique_ptr<BodyRecord>> Bodies;  ///< in registration order
    std::vector<BodyRecord*> WriteOrder;              ///< parents before the bodies under them
    std::vector<std::unique_ptr<ColliderRecord>> Colliders;
    std::vector<std::unique_ptr<JointRecord>> Joints;
    std::uint64_t NextSeq = 1;
    bool OwnershipDirty = false;
    bool OrderDirty = false;
    /// Bullet agrees with the scene as of the last Sync, as far as queries can tell: nothing has been added,
    /// removed, moved or reparented since, and the frame has not turned. Field edits (a box's size, a mass) are
    /// seen at the next step or the next frame's first query.
    bool QueriesCurrent = false;
    std::array<std::uint32_t, 32> Matrix{};
    btVector3 GravityVector{0.0f, -9.81f, 0.0f};
    int LastSubSteps = 1;
    int SubStep = 0;
    float PreviousSubStep = 0.0f;  ///< s, for the wheels' warm start

    std::map<std::pair<std::uint64_t, std::uint64_t>, StepPair> StepPairs;
    std::map<std::pair<std::uint64_t, std::uint64_t>, TouchMemory> Touching;
    std::map<std::pair<std::uint64_t, std::uint64_t>, TriggerMemory> StepTriggers;
    std::map<std::pair<std::uint64_t, std::uint64_t>, TriggerMemory> Overlapping;
    std::vector<std::pair<Ref<Joint>, float>> Broken;
    /// What CountSubSteps reads of each body, kept to spare an allocation a step.
    struct Motion {
        btVector3 Velocity;
        btVector3 Center;
        bool Active;
    };
    std::vector<Motion> Motions;
    /// The bounds of the scenery alone: a wheel's ray meets nothing else, and the broadphase holds every body.
    btDbvt Ground;
    mutable btAlignedObjectArray<const btDbvtNode*> GroundStack;

    // ---- Components come and go ----------------------------------------------------------------------------
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    /// Lets the joint go and queues its break to be told after the step.
    void BreakJoint(JointRecord& joint, float force);
    /// Drops every Bullet object and clears the components' links (the world goes first).
    void DetachAll();

    // ---- Bringing Bullet up to date with the scene -------------------------------------------------------------
    void Sync();
    /// What a query needs: a Sync, unless nothing it would see has changed since the last one.
    void SyncForQuery() {
        if (!QueriesCurrent) Sync();
    }
    void ResolveOwnership();
    BodyRecord* NearestBody(const Collider& collider) const;
    void ReleaseCollider(ColliderRecord& record);
    /// Takes the collider's own Bullet object out of the world, and its bounds off the ground.
    void RemoveObject(ColliderRecord& record);
    /// Puts a scenery collider's bounds on the ground where its object now is.
    void PlaceOnGround(ColliderRecord& record);
    void SyncCollider(ColliderRecord& record);
    void BuildShape(ColliderRecord& record, const ShapeSource& source);
    void SyncBody(BodyRecord& body);
    void RebuildBody(BodyRecord& body);
    void DestroyConstraint(JointRecord& joint);
    void SyncJoint(JointRecord& joint);
    ShapeSource SourceOf(const ColliderRecord& record) const;
    /// The collider's pose relative to the body's object: metres along the object's axes, and a rotation.
    void RelativePose(const Collider& collider, const SceneObject& bodyObject, const Vector3& localPoint,
                      btVector3& position, btQuaternion& rotation) const;
    btTransform ObjectFrame(const BodyRecord& body, const Vector3& position, const Quaternion& rotation) const;
    void FramePose(const BodyRecord& body, const btTransform& frame, Vector3& position, Quaternion& rotation) const;
    void TruePose(const BodyRecord& body, Vector3& position, Quaternion& rotation) const;
    static int DepthOf(const SceneObject& object);

    // ---- Stepping ----------------------------------------------------------------------------------------------
    void Step();
    void BeginFrame();
    void AfterSteps();
    int CountSubSteps();
    void ApplyGameForces(BodyRecord& body, bool first, int subSteps, int index);
    void PreTick(float h);
    void BeforeSolve();
    void AfterSolve(float h);
    void WriteBack();
    void Dispatch();
    ColliderRecord* ResolveCollider(const btCollisionObject* object, int index) const;
    bool LayersCollide(int a, int b) const {
        if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
        return (Matrix[static_cast<std::size_t>(a)] >> b) & 1u;
    }

    // ---- Wheels (VehicleSolver.cpp) ----------------------------------------------------------------------------
    void SolveWheels(BodyRecord& body, float h);
    void PlaceWheelShapes(BodyRecord& body);
    void ComputeSprungMasses(BodyRecord& body);
    bool WheelRay(const WheelState& wheel, const btVector3& from, const btVector3& to, const btVector3& up,
                  btVector3& point, btVector3& normal, float& fraction, const Collider*& ground) const;

    // ---- Queries (Queries.cpp) ---------------------------------------------------------------------------------
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, bool all,
                 std::vector<RaycastHit>& hits);
    bool Sweep(const btConvexShape& shape, const btTransform& start, const Vector3& direction, float maxDistance,
               int layerMask, RaycastHit& hit);
    void Overlap(btCollisionObject& probe, int layerMask, std::vector<ColliderRecord*>& found);
    void FillHit(RaycastHit& hit, const ColliderRecord& record, const btVector3& point, const btVector3& normal,
                 float distance, int triangle) const;
};

/// Bullet's world with two additions: the wheels run before every sub-step, and the contacts are read right
/// after the solver, with the velocities from just before it.
class SimulationWorld final : public btDiscreteDynamicsWorld {
public:
    SimulationWorld(PhysicsScene& scene, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                    btConstraintSolver* solver, btCollisionConfiguration* configuration);
    void solveConstraints(btContactSolverInfo& info) override;

private:
    PhysicsScene& scene;
};

const ObjectRecord* RecordOf(const btCollisionObject* object);
/// The outward normal of a ray's hit (rays keep triangles' own normals, so faces seen from behind can be told).
btVector3 SurfaceNormal(const btCollisionObject& object, const ColliderRecord& record,
                        const btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace);
/// The simulation of a component's world; null for templates and worlds without physics.
PhysicsScene* SceneOf(const Component& component);

}  // namespace Platform::Detail
