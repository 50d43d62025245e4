/*
 * Turns the public physics calls into work on the one PhysicsScene it owns, converting between the
 * engine's vectors and Bullet's on the way. Construction publishes the service and hands the live
 * components to the scene; destruction withdraws the service before the scene goes. Casts and
 * overlaps build a temporary Bullet shape on the stack and pass it to the scene's queries. Changes
 * to gravity or to the layer matrix are also carried to bodies that already exist, which are woken
 * to react to them.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/PhysicsScene.h"
#include "platform/scene/World.h"

namespace Platform {

PhysicsWorld::PhysicsWorld(World& world) : world(world), scene(std::make_unique<Detail::PhysicsScene>(world)) {
    // The scene already exists here, so a component that looks the service up during the walk
    // below finds a usable simulation.
    world.SetService<PhysicsWorld>(this);
    // Components that went live before the simulation existed join it now.
    world.ForEachLive([&](Component& c) {
        if (auto* body = dynamic_cast<Rigidbody*>(&c))
            scene->AddBody(*body);
        else if (auto* collider = dynamic_cast<Collider*>(&c))
            scene->AddCollider(*collider);
        else if (auto* joint = dynamic_cast<Joint*>(&c))
            scene->AddJoint(*joint);
    });
}

PhysicsWorld::~PhysicsWorld() {
    // If another PhysicsWorld has since registered itself for this world, its registration is left
    // alone.
    if (world.Service<PhysicsWorld>() == this) world.SetService<PhysicsWorld>(nullptr);
    scene.reset();
}

Vector3 PhysicsWorld::Gravity() const { return Detail::FromBullet(scene->GravityVector); }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    scene->GravityVector = Detail::ToBullet(gravity);
    scene->Dynamics->setGravity(scene->GravityVector);
    // Bullet's own setGravity passes over sleeping bodies, so each built body is given the new
    // vector here and then woken; asleep, it would stay at rest whatever the gravity.
    for (auto& body : scene->Bodies) {
        if (!body->Body) continue;
        if (body->BuiltGravity) body->Body->setGravity(scene->GravityVector);
        body->Body->activate(true);
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return scene->LayersCollide(a, b); }

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    // Layers outside 0..31 have no bit in the matrix and are ignored; LayersCollide answers true
    // for them.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    // The matrix is kept symmetric: for layers 2 and 5, bit 5 of row 2 and bit 2 of row 5 change
    // together, so the order of a pair does not matter.
    auto set = [&](int x, int y) {
        auto& row = scene->Matrix[static_cast<std::size_t>(x)];
        row = collide ? row | (1u << y) : row & ~(1u << y);
    };
    set(a, b);
    set(b, a);
    // Pairs already found were let through by the old matrix.
    for (auto& body : scene->Bodies) {
        if (body->Body && body->Body->getBroadphaseHandle()) {
            scene->Broadphase->getOverlappingPairCache()->cleanProxyFromPairs(body->Body->getBroadphaseHandle(),
                                                                              scene->Dispatcher.get());
            body->Body->activate(true);
        }
    }
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           int layerMask) {
    std::vector<RaycastHit> hits;
    // With all set to false the scene returns at most one hit, the nearest. On a miss the caller's
    // hit is left untouched.
    if (!scene->Raycast(origin, direction, maxDistance, layerMask, false, hits)) return false;
    hit = std::move(hits.front());
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 int layerMask) {
    std::vector<RaycastHit> hits;
    scene->Raycast(origin, direction, maxDistance, layerMask, true, hits);
    return hits;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, int layerMask) {
    // A zero or negative radius becomes 1 mm, so Bullet gets a shape with some size.
    btSphereShape shape(std::max(radius, 0.001f));
    btTransform start(btQuaternion::getIdentity(), Detail::ToBullet(origin));
    return scene->Sweep(shape, start, direction, maxDistance, layerMask, hit);
}

bool PhysicsWorld::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                               RaycastHit& hit, float maxDistance, int layerMask) {
    btVector3 a = Detail::ToBullet(point1);
    btVector3 b = Detail::ToBullet(point2);
    btVector3 span = b - a;
    float length = span.length();
    // Ends this close give no usable axis, and the division by length below would blow up, so the
    // capsule is cast as a sphere.
    if (length < 1e-5f) return SphereCast(point1, radius, direction, hit, maxDistance, layerMask);
    // Bullet's height is the distance between the end centres: ends 2 m apart with radius 0.5 make
    // a capsule 3 m long overall.
    btCapsuleShape shape(std::max(radius, 0.001f), length);
    // Bullet's capsule stands along Y about its middle, so it is turned onto the span and placed
    // at the midpoint. Any spin about its own axis makes no difference.
    btQuaternion turn = shortestArcQuat(btVector3(0, 1, 0), span / length);
    btTransform start(turn, (a + b) * 0.5f);
    return scene->Sweep(shape, start, direction, maxDistance, layerMask, hit);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask) {
    // Overlap does not sync by itself, unlike the scene's Raycast and Sweep, so it must be done
    // before the probe is tested.
    scene->SyncForQuery();
    btSphereShape shape(std::max(radius, 0.001f));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Detail::ToBullet(center)));
    std::vector<Detail::ColliderRecord*> found;
    scene->Overlap(probe, layerMask, found);
    std::vector<Collider*> colliders;
    colliders.reserve(found.size());
    for (auto* record : found) colliders.push_back(record->Owner);
    return colliders;
}

int PhysicsWorld::LastSubSteps() const { return scene->LastSubSteps; }

void PhysicsWorld::BeginFrame() { scene->BeginFrame(); }
void PhysicsWorld::Step() { scene->Step(); }
void PhysicsWorld::AfterSteps() { scene->AfterSteps(); }

}  // namespace Platform
