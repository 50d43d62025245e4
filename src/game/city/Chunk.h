#pragma once

#include <vector>

#include "platform/math/Geometry.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Platform {
class Collider;
class MeshRenderer;
class Rigidbody;
class SceneObject;
}  // namespace Platform

namespace Velmora::City {

class Lane;
class Road;

/// The root of one city tile scene. The bake sorts the tile into three roots, "Props" (the movable props, on the
/// "Props" layer), "EnvironmentColliders" (the static colliders) and "EnvironmentMisc" (everything else), caches its
/// renderers, roads and lanes, and leaves it hidden with its physics off. A tile that was not baked in the build is
/// baked when it is created. Then it registers itself with the streaming manager, which turns it, moves it to its
/// cell and shows it.
class Chunk : public Platform::Component {
public:
    Platform::Ref<Platform::MeshRenderer> Floor;  ///< the tile's floor; its position becomes the tile's pivot
    bool Baked = false;                           ///< set by the bake; an unbaked tile bakes when created
    Platform::Bounds Bounds;                      ///< the floor's world bounds at bake time
    std::vector<Platform::Ref<Platform::MeshRenderer>> Renderers;
    std::vector<Platform::Ref<City::Road>> Roads;
    std::vector<Platform::Ref<City::Lane>> Lanes;  ///< of all roads, road by road
    Platform::Ref<Platform::SceneObject> PropsRoot;
    std::vector<Platform::Ref<Platform::Rigidbody>> Props;
    Platform::Ref<Platform::SceneObject> EnvironmentMiscRoot;
    Platform::Ref<Platform::SceneObject> EnvironmentCollidersRoot;
    std::vector<Platform::Ref<Platform::Collider>> EnvironmentColliders;

    static void Describe(Platform::Fields<Chunk>& fields);

    void SetVisible(bool visible);
    /// Every collider of each prop on or off; a prop without physics is kinematic.
    void SetPropPhysicsEnabled(bool enabled);
    void SetEnvironmentPhysicsEnabled(bool enabled);
    void SetPhysicsEnabled(bool enabled);
    /// Moves the tile so that its floor's centre lies at the position.
    void SetPosition(const Platform::Vector3& position);
    void SetRotation(const Platform::Quaternion& rotation);
    /// Sorts and caches the tile's content (see the class); reports a tile without a floor and changes nothing.
    void Bake();

protected:
    void OnCreate() override;

private:
    void RegisterToStreamer();
    void OptimizePhysics();
    void OptimizeHierarchy();
    Platform::SceneObject& EnsureChildExistance(const char* name);
    static void SetPivot(Platform::SceneObject& target, const Platform::Vector3& pivot);
};

}  // namespace Velmora::City
