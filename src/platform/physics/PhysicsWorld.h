#pragma once

#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/Contact.h"
#include "platform/scene/Subsystem.h"

namespace Platform {

class World;
class Collider;

namespace Detail {
struct PhysicsScene;
}

/// The simulation of one world: bodies, colliders, wheels and joints, stepped at the world's 0.02 s physics step.
/// It registers itself as the world's PhysicsWorld service, where components find it.
///
/// Each step is cut into 1 to 8 equal sub-steps, enough that no body travels more than 0.3 m (relative to a
/// neighbour) in one; forces added by game code hold for the whole step. After the step, poses are written back to
/// the objects and the contacts, trigger overlaps and broken joints of the step are told to the components.
/// Queries ignore triggers and any shape that already contains their start. They see at once what was added,
/// removed, moved or reparented; an edit of a collider's or a body's fields (a size, a mass) from the next step or
/// the next frame on. Layer masks are bit masks of object layers (Layers::GetMask); AllLayers takes every layer.
class PhysicsWorld final : public Subsystem {
public:
    static constexpr int AllLayers = -1;

    /// Takes in the components already live in the world. Define the layers first (Layers::DefineStandard): the
    /// collision matrix starts from their names.
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// m/s²
    Vector3 Gravity() const;
    void SetGravity(const Vector3& gravity);

    /// Whether objects on two layers collide. All do, except "VehicleIgnore" with "Vehicles". Best set up before
    /// bodies are made: a trigger riding on a body keeps what it found until its pairs are made anew.
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);

    /// The nearest hit along a ray within maxDistance (m).
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Math::Infinity,
                 int layerMask = AllLayers);
    /// Every hit along a ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance = Math::Infinity, int layerMask = AllLayers);
    /// The first thing a sphere meets moving from origin along direction.
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                    float maxDistance = Math::Infinity, int layerMask = AllLayers);
    /// The first thing a capsule (between the centres of its two end spheres) meets moving along direction.
    bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                     RaycastHit& hit, float maxDistance = Math::Infinity, int layerMask = AllLayers);
    /// Every collider that overlaps the sphere, in a stable order.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers);

    /// How many sub-steps the last step took (1..8).
    int LastSubSteps() const;

    void BeginFrame() override;
    void Step() override;
    void AfterSteps() override;

    Detail::PhysicsScene& Scene() const { return *scene; }

private:
    World& world;
    std::unique_ptr<Detail::PhysicsScene> scene;
};

}  // namespace Platform
