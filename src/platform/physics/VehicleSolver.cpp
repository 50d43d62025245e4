// The wheels of one body, solved together before each sub-step.
//
// Bullet has not yet integrated the sub-step when this runs, so the body's velocity is first predicted with the
// forces of the sub-step (gravity and game forces alike). Each wheel then gets four rows at its ground contact:
// an implicit spring-damper along the normal (stable at any stiffness, resting exactly at the target position), a
// push-only bump stop, and forward and sideways tyre rows whose give follows the rising stretch of the friction curve.
// At rest that give vanishes, so a braked car is held rigidly on a slope; a small anchor takes back the creep that
// the prediction cannot see (joints, a pushing car). The rows are iterated over all wheels together, warm-started
// from the last sub-step, and only the velocity change they make is given to the body.

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/physics/PhysicsScene.h"
#include "platform/scene/SceneObject.h"

namespace Platform::Detail {
namespace {

constexpr int Iterations = 8;
constexpr std::size_t InlineWheels = 8;
constexpr float MaxSpin = 300.0f;         // rad/s
constexpr float MinimumGroundDot = 0.3f;  // steeper ground than this is not driven on
constexpr float AnchorSpeed = 0.5f;       // m/s: below it the anchors hold
constexpr float AnchorReach = 0.02f;      // m
constexpr float AnchorRate = 0.2f;        // share of the creep taken back per sub-step
constexpr float StopRecovery = 0.2f;      // share of a bottomed-out depth pushed back per sub-step
constexpr float StopMaxRecovery = 1.0f;   // m/s
constexpr float SlipFloorSpeed = 2.0f;    // m/s: slips are measured against at least this speed
constexpr float SpinOverGround = 2.0f;    // the rim may run at most this many times W past the ground

struct GroundRay final : btCollisionWorld::RayResultCallback {
    GroundRay(const PhysicsScene& scene, int layer, const btVector3& up) : scene(scene), layer(layer), up(up) {
        m_flags = btTriangleRaycastCallback::kF_KeepUnflippedNormal;
    }

    bool Accepts(const ColliderRecord& collider) const {
        return collider.Kind == RecordKind::Scenery && scene.LayersCollide(layer, collider.Owner->Owner().Layer);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const auto* record = static_cast<const ColliderRecord*>(RecordOf(result.m_collisionObject));
        btVector3 n = SurfaceNormal(*result.m_collisionObject, *record, result, normalInWorldSpace);
        if (n.dot(up) < MinimumGroundDot) return m_closestHitFraction;
        if (result.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
            normal = n;
        }
        return m_closestHitFraction;
    }

    const PhysicsScene& scene;
    int layer;
    btVector3 up;
    btVector3 normal{0, 0, 0};
};

/// Walks the ground's bounds along one ray and meets each shape found as the world's own ray test would.
struct GroundLeaves final : btDbvt::ICollide {
    GroundLeaves(GroundRay& ray, const btVector3& from, const btVector3& to)
        : ray(ray), fromFrame(btMatrix3x3::getIdentity(), from), toFrame(btMatrix3x3::getIdentity(), to) {}

    void Process(const btDbvtNode* leaf) override {
        const auto& record = *static_cast<const ColliderRecord*>(leaf->data);
        if (!ray.Accepts(record)) return;
        btCollisionObject* object = record.Object.get();
        btCollisionWorld::rayTestSingle(fromFrame, toFrame, object, record.Shape.get(), object->getWorldTransform(),
                                        ray);
    }

    GroundRay& ray;
    btTransform fromFrame, toFrame;
};

/// Per wheel, for one sub-step.
struct Rows {
    bool Grounded = false;
    btVector3 Normal, Forward, Side;
    btVector3 ArmNormal, ArmTyre;  ///< from the centre of mass to the contact, and to the tyre's push point
    float KNormal = 0, KForward = 0, KSide = 0;
    float Speed = 0;  ///< V: |forward speed| at the contact before the prediction
    float Radius = 0, Inertia = 0, Brake = 0;
    float SpringImpulse = 0;  ///< h·F0
    float SpringGain = 0;     ///< D
    float StopBound = 0;      ///< the slowest approach the bump stop allows, m/s along the normal
    float GripForward = 0, GripSide = 0;
    float BiasForward = 0, BiasSide = 0;
};

float Effective(float inverseMass, const btMatrix3x3& inverseInertia, const btVector3& arm, const btVector3& d) {
    btVector3 turn = arm.cross(d);
    return inverseMass + turn.dot(inverseInertia * turn);
}

float MoveTowardZero(float value, float step) {
    if (value > step) return value - step;
    if (value < -step) return value + step;
    return 0.0f;
}

}  // namespace

bool PhysicsScene::WheelRay(const WheelState& wheel, const btVector3& from, const btVector3& to, const btVector3& up,
                            btVector3& point, btVector3& normal, float& fraction, const Collider*& ground) const {
    GroundRay ray(*this, wheel.Owner->Owner().Layer, up);
    // The ray's inverse direction and signs, as the broadphase takes them.
    btVector3 direction = (to - from).normalized();
    btVector3 inverse;
    unsigned int signs[3];
    for (int axis = 0; axis < 3; ++axis) {
        inverse[axis] = direction[axis] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[axis];
        signs[axis] = inverse[axis] < 0.0f;
    }
    GroundLeaves leaves(ray, from, to);
    const btVector3 none(0, 0, 0);
    Ground.rayTestInternal(Ground.m_root, from, to, inverse, signs, direction.dot(to - from), none, none, GroundStack,
                           leaves);
    if (!ray.hasHit()) return false;
    fraction = ray.m_closestHitFraction;
    point = from.lerp(to, fraction);
    normal = ray.normal;
    const ObjectRecord* record = RecordOf(ray.m_collisionObject);
    ground = record ? static_cast<const ColliderRecord*>(record)->Owner : nullptr;
    return true;
}

void PhysicsScene::SolveWheels(BodyRecord& body, float h) {
    btRigidBody& rb = *body.Body;
    if (body.BuiltKinematic) return;
    if (!rb.isActive()) {
        // A driver's input wakes a parked car.
        bool input = false;
        for (WheelState* wheel : body.Wheels)
            input = input || wheel->Owner->MotorTorque != 0.0f || wheel->Owner->SteerAngle != wheel->LastSteer;
        if (!input) return;
        rb.activate(true);
    }
    rb.updateInertiaTensor();
    const float inverseMass = rb.getInvMass();
    const btMatrix3x3& inverseInertia = rb.getInvInertiaTensorWorld();
    const btTransform& frame = rb.getCenterOfMassTransform();
    const btVector3 center = frame.getOrigin();
    const btVector3 v = rb.getLinearVelocity();
    const btVector3 w = rb.getAngularVelocity();
    // The prediction, and the velocity change the wheels make to it.
    btVector3 vp = v + rb.getTotalForce() * (inverseMass * h);
    btVector3 wp = w + inverseInertia * (rb.getTotalTorque() * h);
    btVector3 dv(0, 0, 0);
    btVector3 dw(0, 0, 0);
    auto apply = [&](float impulse, const btVector3& direction, const btVector3& arm) {
        if (impulse == 0.0f) return;
        btVector3 linear = direction * (impulse * inverseMass);
        btVector3 angular = inverseInertia * (arm.cross(direction) * impulse);
        vp += linear;
        wp += angular;
        dv += linear;
        dw += angular;
    };
    auto along = [&](const btVector3& direction, const btVector3& arm) { return direction.dot(vp + wp.cross(arm)); };
    const float gravity = body.Owner->UseGravity ? GravityVector.length() : 0.0f;
    const float previousH = PreviousSubStep > 0.0f ? PreviousSubStep : h;
    const float warm = h / previousH;

    // Cars have four wheels: their rows stay off the heap.
    std::array<Rows, InlineWheels> inlineRows;
    std::vector<Rows> moreRows(body.Wheels.size() > InlineWheels ? body.Wheels.size() : 0);
    Rows* rows = moreRows.empty() ? inlineRows.data() : moreRows.data();
    for (std::size_t i = 0; i < body.Wheels.size(); ++i) {
        WheelState& state = *body.Wheels[i];
        const WheelCollider& wheel = *state.Owner;
        Rows& row = rows[i];
        const float s = state.Scale;
        const float radius = std::max(wheel.Radius * s, 0.01f);
        const float travel = std::max(wheel.SuspensionDistance * s, 0.0f);
        const float inertia = std::max(0.5f * wheel.Mass * radius * radius, 1e-4f);
        row.Radius = radius;
        row.Inertia = inertia;
        row.Brake = std::max(wheel.BrakeTorque, 0.0f) * h;
        state.Omega = (state.Omega + h * wheel.MotorTorque / inertia) /
                      (1.0f + h * std::max(wheel.WheelDampingRate, 0.0f) / inertia);
        state.LastSteer = wheel.SteerAngle;

        const btVector3 mount = frame * state.MountLocal;
        const btMatrix3x3 basis = frame.getBasis() * state.BasisLocal;
        const btVector3 up = basis.getColumn(1);
        const btVector3 axle = basis.getColumn(0);
        const btVector3 from = mount + up * radius;
        const btVector3 to = mount - up * (travel + radius);
        btVector3 point, normal;
        float fraction = 0.0f;
        const Collider* ground = nullptr;
        bool wasGrounded = state.Grounded;
        bool hit = WheelRay(state, from, to, up, point, normal, fraction, ground);
        btVector3 forward(0, 0, 0);
        if (hit) {
            const btVector3 steered = quatRotate(btQuaternion(up, wheel.SteerAngle * Math::Deg2Rad), axle);
            forward = steered.cross(normal);
            hit = forward.length2() > 1e-12f;  // an axle along the normal cannot roll
        }
        if (!hit) {
            state.Grounded = false;
            state.Jn = state.Jstop = state.Jx = state.Jy = 0.0f;
            state.SlipForward = state.SlipSide = 0.0f;
            state.AnchorForward = state.AnchorSide = 0.0f;
            state.Load = 0.0f;
            state.Length = travel;
            state.HitNormal = state.HitPoint = state.Forward = state.Side = btVector3(0, 0, 0);
            state.GroundPtr = nullptr;
            state.Ground.Reset();
            continue;
        }
        const float length = fraction * (travel + 2.0f * radius) - 2.0f * radius;
        const float upDot = normal.dot(up);
        forward.normalize();
        const btVector3 side = normal.cross(forward);
        const btVector3 tyrePoint = point + up * (wheel.ForceAppPointDistance * s);

        row.Grounded = true;
        row.Normal = normal;
        row.Forward = forward;
        row.Side = side;
        row.ArmNormal = point - center;
        row.ArmTyre = tyrePoint - center;
        row.KNormal = Effective(inverseMass, inverseInertia, row.ArmNormal, normal);
        row.KForward = Effective(inverseMass, inverseInertia, row.ArmTyre, forward);
        row.KSide = Effective(inverseMass, inverseInertia, row.ArmTyre, side);
        const btVector3 tyreVelocity = v + w.cross(row.ArmTyre);
        const float forwardSpeed = forward.dot(tyreVelocity);
        const float sideSpeed = side.dot(tyreVelocity);
        row.Speed = std::fabs(forwardSpeed);

        const SuspensionSpring& spring = wheel.SuspensionSpring;
        const float rest = travel * (1.0f - spring.TargetPosition);
        row.SpringImpulse = h * (state.Sprung * gravity + spring.Spring * (rest - length));
        row.SpringGain = h * (spring.Damper + h * spring.Spring) / upDot;
        row.StopBound =
            length >= 0.0f ? -length * upDot / h : std::min(-StopRecovery * length * upDot / h, StopMaxRecovery);
        row.GripForward = wheel.ForwardFriction.Limit(state.SlipForward);
        row.GripSide = wheel.SidewaysFriction.Limit(state.SlipSide);

        // Anchors: the creep of the last sub-step, taken back bit by bit while the car stands.
        bool braked = wheel.BrakeTorque > 0.0f && state.Omega == 0.0f;
        if (wasGrounded && row.Speed < AnchorSpeed && braked)
            state.AnchorForward =
                Math::Clamp(state.AnchorForward + previousH * forwardSpeed, -AnchorReach, AnchorReach);
        else
            state.AnchorForward = 0.0f;
        if (wasGrounded && row.Speed < AnchorSpeed)
            state.AnchorSide = Math::Clamp(state.AnchorSide + previousH * sideSpeed, -AnchorReach, AnchorReach);
        else
            state.AnchorSide = 0.0f;
        row.BiasForward = AnchorRate * state.AnchorForward / h;
        row.BiasSide = AnchorRate * state.AnchorSide / h;

        state.Grounded = true;
        state.Length = length;
        state.HitPoint = point;
        state.HitNormal = normal;
        state.Forward = forward;
        state.Side = side;
        if (ground != state.GroundPtr) {
            state.GroundPtr = ground;
            state.Ground = Ref<Collider>(const_cast<Collider*>(ground));
        }
        if (wasGrounded) {
            state.Jn *= warm;
            state.Jstop *= warm;
            state.Jx *= warm;
            state.Jy *= warm;
        } else {
            state.Jn = state.Jstop = state.Jx = state.Jy = 0.0f;
        }
        apply(state.Jn + state.Jstop, normal, row.ArmNormal);
        apply(state.Jx, forward, row.ArmTyre);
        apply(state.Jy, side, row.ArmTyre);
    }

    const std::size_t count = body.Wheels.size();
    for (int iteration = 0; iteration < Iterations; ++iteration) {
        for (std::size_t k = 0; k < count; ++k) {
            std::size_t i = iteration % 2 == 0 ? k : count - 1 - k;
            Rows& row = rows[i];
            if (!row.Grounded) continue;
            WheelState& state = *body.Wheels[i];
            const WheelCollider& wheel = *state.Owner;

            // Implicit spring: the impulse that leaves the spring and damper balanced at the end of the sub-step.
            float u = along(row.Normal, row.ArmNormal) - row.KNormal * state.Jn;
            float jn = std::max(0.0f, (row.SpringImpulse - row.SpringGain * u) / (1.0f + row.SpringGain * row.KNormal));
            apply(jn - state.Jn, row.Normal, row.ArmNormal);
            state.Jn = jn;

            // Bump stop.
            u = along(row.Normal, row.ArmNormal) - row.KNormal * state.Jstop;
            float js = std::max(0.0f, (row.StopBound - u) / row.KNormal);
            apply(js - state.Jstop, row.Normal, row.ArmNormal);
            state.Jstop = js;

            // Forward: held by the brake if it can, else the wheel turns.
            float jx = 0.0f;
            const WheelFrictionCurve& fc = wheel.ForwardFriction;
            float forwardGain = fc.ExtremumValue * fc.Stiffness * state.Jn;
            if (state.Jn > 0.0f && forwardGain > 0.0f) {
                float give = row.Speed * fc.ExtremumSlip / forwardGain;
                u = along(row.Forward, row.ArmTyre) - row.KForward * state.Jx + row.BiasForward;
                jx = -u / (row.KForward + give);
                float momentum = row.Inertia * state.Omega - jx * row.Radius;
                if (std::fabs(momentum) > row.Brake) {
                    float sign = momentum >= 0.0f ? 1.0f : -1.0f;
                    jx = ((state.Omega - sign * row.Brake / row.Inertia) * row.Radius - u) /
                         (row.KForward + give + row.Radius * row.Radius / row.Inertia);
                }
                float limit = row.GripForward * state.Jn;
                jx = Math::Clamp(jx, -limit, limit);
            }
            apply(jx - state.Jx, row.Forward, row.ArmTyre);
            state.Jx = jx;

            // Sideways.
            float jy = 0.0f;
            const WheelFrictionCurve& sc = wheel.SidewaysFriction;
            float sideGain = sc.ExtremumValue * sc.Stiffness * state.Jn;
            if (state.Jn > 0.0f && sideGain > 0.0f) {
                float give = row.Speed * sc.ExtremumSlip / sideGain;
                u = along(row.Side, row.ArmTyre) - row.KSide * state.Jy + row.BiasSide;
                jy = -u / (row.KSide + give);
                float limit = row.GripSide * state.Jn;
                jy = Math::Clamp(jy, -limit, limit);
            }
            apply(jy - state.Jy, row.Side, row.ArmTyre);
            state.Jy = jy;
        }
    }

    for (std::size_t i = 0; i < count; ++i) {
        WheelState& state = *body.Wheels[i];
        const Rows& row = rows[i];
        const WheelCollider& wheel = *state.Owner;
        const float radius = std::max(wheel.Radius * state.Scale, 0.01f);
        const float inertia = std::max(0.5f * wheel.Mass * radius * radius, 1e-4f);
        const float brake = std::max(wheel.BrakeTorque, 0.0f) * h;
        if (row.Grounded) state.Omega -= state.Jx * row.Radius / row.Inertia;
        state.Omega = Math::Clamp(MoveTowardZero(state.Omega, brake / inertia), -MaxSpin, MaxSpin);
        if (row.Grounded) {
            float vx = along(row.Forward, row.ArmTyre);
            float vy = along(row.Side, row.ArmTyre);
            float reference = std::max(row.Speed, SlipFloorSpeed);
            float rim =
                Math::Clamp(state.Omega * radius, vx - SpinOverGround * reference, vx + SpinOverGround * reference);
            state.Omega = rim / radius;
            state.SlipForward = (rim - vx) / reference;
            state.SlipSide = vy / reference;
            state.Load = (state.Jn + state.Jstop) / h;
        }
        state.SpinAngle = std::fmod(state.SpinAngle + state.Omega * h * Math::Rad2Deg, 360.0f);
    }
    rb.setLinearVelocity(v + dv);
    rb.setAngularVelocity(w + dw);
    PlaceWheelShapes(body);
}

void PhysicsScene::PlaceWheelShapes(BodyRecord& body) {
    if (!body.Compound) return;
    bool moved = false;
    for (WheelState* state : body.Wheels) {
        const ColliderRecord& record = *state->Record;
        if (record.ChildIndex < 0 || record.ChildIndex >= body.Compound->getNumChildShapes()) continue;
        const WheelCollider& wheel = *state->Owner;
        float travel = std::max(wheel.SuspensionDistance * state->Scale, 0.0f);
        float length = state->Grounded ? Math::Clamp(state->Length, 0.0f, travel) : travel;
        btMatrix3x3 steer(btQuaternion(btVector3(0, 1, 0), wheel.SteerAngle * Math::Deg2Rad));
        btTransform local(state->BasisLocal * steer, state->MountLocal - state->BasisLocal.getColumn(1) * length);
        body.Compound->updateChildTransform(record.ChildIndex, local, false);
        moved = true;
    }
    if (moved) body.Compound->recalculateLocalAabb();
}

void PhysicsScene::ComputeSprungMasses(BodyRecord& body) {
    const std::size_t n = body.Wheels.size();
    if (n == 0) return;
    float mass = body.Owner->Mass > 0.0f ? body.Owner->Mass : 1.0f;
    // The smallest spread of loads that balances the body about its centre of mass: w_i = a + bx·x_i + bz·z_i,
    // with the loads adding up to the mass and their moments to zero.
    double sx = 0, sz = 0, sxx = 0, sxz = 0, szz = 0;
    for (const WheelState* wheel : body.Wheels) {
        double x = wheel->MountLocal.x(), z = wheel->MountLocal.z();
        sx += x;
        sz += z;
        sxx += x * x;
        sxz += x * z;
        szz += z * z;
    }
    double nn = static_cast<double>(n);
    double det = nn * (sxx * szz - sxz * sxz) - sx * (sx * szz - sxz * sz) + sz * (sx * sxz - sxx * sz);
    std::vector<float> loads(n, mass / static_cast<float>(n));
    double scale = std::max({sxx, szz, 1e-6}) * nn;
    if (std::fabs(det) > 1e-9 * scale * scale) {
        // Cramer's rule on [n sx sz; sx sxx sxz; sz sxz szz]·[a bx bz] = [m 0 0].
        double a = mass * (sxx * szz - sxz * sxz) / det;
        double bx = -mass * (sx * szz - sxz * sz) / det;
        double bz = mass * (sx * sxz - sxx * sz) / det;
        double total = 0;
        for (std::size_t i = 0; i < n; ++i) {
            double load = a + bx * body.Wheels[i]->MountLocal.x() + bz * body.Wheels[i]->MountLocal.z();
            loads[i] = static_cast<float>(std::max(load, 0.0));
            total += loads[i];
        }
        if (total > 0) {
            for (float& load : loads) load = static_cast<float>(load * mass / total);
        } else {
            std::fill(loads.begin(), loads.end(), mass / static_cast<float>(n));
        }
    }
    for (std::size_t i = 0; i < n; ++i) body.Wheels[i]->Sprung = loads[i];
}

}  // namespace Platform::Detail
