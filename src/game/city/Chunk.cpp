/*
 * Prepares a piece of the city for streaming and switches its rendering and physics on and off.
 * Bake centres the chunk on its floor, gathers renderers, roads and lanes, and sorts the content
 * under three roots: loose props, static colliders and everything else. It ends with the chunk
 * hidden and its physics off. On creation a chunk is baked if needed and then registered with the
 * streamer. The visibility, physics and placement calls rely on the lists and roots that Bake
 * filled.
 */
#include "game/city/Chunk.h"

#include <algorithm>
#include <string_view>

#include "game/city/ChunkStreamingManager.h"
#include "game/city/Lane.h"
#include "game/city/Road.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/content/Mesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Velmora::City {

namespace {

// Children with these names are looked up first and created only if absent, so baking again reuses
// the same three roots.
constexpr const char* PropsRootName = "Props";
constexpr const char* CollidersRootName = "EnvironmentColliders";
constexpr const char* MiscRootName = "EnvironmentMisc";

/// Street furniture that is authored as static scenery but falls over when hit.
bool IsLoosePole(std::string_view name) {
    // The whole name must match, including case; a name with a suffix does not count as a pole.
    return name == "Prop_StreetLight" || name == "Prop_LightSignal" || name == "Prop_BusStop";
}

}  // namespace

void Chunk::Describe(Platform::Fields<Chunk>& fields) {
    fields.Add("Floor", &Chunk::Floor)
        .Add("Baked", &Chunk::Baked)
        .Add("Renderers", &Chunk::Renderers)
        .Add("Roads", &Chunk::Roads)
        .Add("Lanes", &Chunk::Lanes)
        .Add("PropsRoot", &Chunk::PropsRoot)
        .Add("Props", &Chunk::Props)
        .Add("EnvironmentMiscRoot", &Chunk::EnvironmentMiscRoot)
        .Add("EnvironmentCollidersRoot", &Chunk::EnvironmentCollidersRoot)
        .Add("EnvironmentColliders", &Chunk::EnvironmentColliders);
}

void Chunk::OnCreate() {
    if (!Baked) Bake();
    RegisterToStreamer();
}

void Chunk::RegisterToStreamer() {
    if (auto* streamer = ChunkStreamingManager::Instance()) {
        streamer->RegisterNewChunkInstance(*this);
    } else {
        Platform::Log::Warning("Unable to register chunk because the ChunkStreamingManager could not be found!");
    }
}

void Chunk::SetVisible(bool visible) {
    for (const auto& renderer : Renderers) {
        if (renderer) renderer->SetEnabled(visible);
    }
}

// Colliders and the kinematic flag change together: a prop left free to move without its colliders
// would fall through the ground. When switching on, the colliders come back before the body is
// released.
void Chunk::SetPropPhysicsEnabled(bool enabled) {
    for (const auto& body : Props) {
        if (!body) continue;
        for (Platform::Collider* collider : body->Owner().GetComponents<Platform::Collider>())
            collider->SetEnabled(enabled);
        body->IsKinematic = !enabled;
    }
}

void Chunk::SetEnvironmentPhysicsEnabled(bool enabled) {
    for (const auto& collider : EnvironmentColliders) {
        if (collider) collider->SetEnabled(enabled);
    }
}

void Chunk::SetPhysicsEnabled(bool enabled) {
    SetPropPhysicsEnabled(enabled);
    SetEnvironmentPhysicsEnabled(enabled);
}

void Chunk::SetPosition(const Platform::Vector3& position) {
    if (!EnvironmentMiscRoot || !EnvironmentCollidersRoot) return;
    // The misc root stands for the chunk's current position, so the offset is taken before that
    // root moves. From (100, 0, 0) to (300, 0, 0) each prop shifts by 200 along x, which keeps any
    // displacement it already had within the chunk.
    Platform::Vector3 delta = position - EnvironmentMiscRoot->Position();
    // The props root stays at the origin: each prop moves on its own (writing its pose teleports its body).
    for (const auto& body : Props) {
        if (body) body->Owner().SetPosition(body->Owner().Position() + delta);
    }
    EnvironmentCollidersRoot->SetPosition(position);
    EnvironmentMiscRoot->SetPosition(position);
}

// Meant for a chunk still at the origin, so rotate before positioning. The props turn about their
// root, which SetPosition leaves behind, while the other two roots turn about their own positions;
// on a moved chunk the props would swing away from the rest.
void Chunk::SetRotation(const Platform::Quaternion& rotation) {
    if (PropsRoot) PropsRoot->SetLocalRotation(rotation);
    if (EnvironmentCollidersRoot) EnvironmentCollidersRoot->SetRotation(rotation);
    if (EnvironmentMiscRoot) EnvironmentMiscRoot->SetRotation(rotation);
}

void Chunk::Bake() {
    Platform::SceneObject& root = Owner();
    Platform::Log::Info(Platform::Format("--- Bake started for chunk {0} ---", root.Name));
    // The floor gives the chunk its centre and its bounds, so without one the bake stops before
    // changing anything and Baked stays false.
    if (!Floor) {
        Platform::Log::Error("You forgot to assign the floor of the chunk. Please assign one and re-bake.");
        return;
    }
    root.SetActive(true);
    Platform::SceneObject& floor = Floor->Owner();
    if (!floor.GetComponent<Platform::Collider>()) floor.AddComponent<Platform::BoxCollider>();

    root.SetPosition(Platform::Vector3(0.0f));
    // Moves the root onto the floor without shifting the content; the reset that follows then
    // carries everything along. A floor at (10, 0, 5) under the root ends at the origin, with the
    // rest of the chunk shifted by (-10, 0, -5).
    SetPivot(root, floor.Position());
    root.SetPosition(Platform::Vector3(0.0f));

    for (Platform::MeshFilter* filter : root.GetComponentsInChildren<Platform::MeshFilter>(true)) {
        auto* renderer = filter->Owner().GetComponent<Platform::MeshRenderer>();
        // Only cubes whose renderer is switched off are stripped. They must not reach Renderers,
        // because SetVisible(true) enables everything listed there and would make them appear.
        if (!filter->Mesh || filter->Mesh->Name != "Cube" || !renderer || renderer->Enabled()) continue;
        Platform::Log::Info(Platform::Format("Removing MeshFilter and MeshRenderer from {0}.", filter->Owner().Name));
        filter->Owner().GetWorld()->Destroy(*renderer);
        filter->Owner().GetWorld()->Destroy(*filter);
    }
    Renderers.clear();
    for (Platform::MeshRenderer* renderer : root.GetComponentsInChildren<Platform::MeshRenderer>(true)) {
        // A renderer destroyed just above can still be found by this search, so those being
        // destroyed are left out.
        if (!renderer->IsDestroying()) Renderers.emplace_back(renderer);
    }

    Roads.clear();
    Lanes.clear();
    for (City::Road* road : root.GetComponentsInChildren<City::Road>(true)) {
        Roads.emplace_back(road);
        // The lanes of all roads are also kept in one flat list, so they can be walked without
        // going through the roads.
        for (const auto& lane : road->Lanes) Lanes.push_back(lane);
    }

    OptimizePhysics();
    OptimizeHierarchy();
    // Read after the chunk was centred, so the bounds describe it at the origin.
    Bounds = Floor->Bounds();

    SetPhysicsEnabled(false);
    SetVisible(false);
    // The three roots get a common pivot at the origin while their content stays in place.
    // SetPosition depends on this: it measures from one root and sends two of them to the same
    // point.
    SetPivot(*EnvironmentMiscRoot, Platform::Vector3(0.0f));
    SetPivot(*EnvironmentCollidersRoot, Platform::Vector3(0.0f));
    SetPivot(*PropsRoot, Platform::Vector3(0.0f));
    Baked = true;
    Platform::Log::Info(Platform::Format("--- Baking completed for chunk \"{0}\" ---", root.Name));
}

void Chunk::OptimizePhysics() {
    PropsRoot = &EnsureChildExistance(PropsRootName);
    EnvironmentCollidersRoot = &EnsureChildExistance(CollidersRootName);
    Props.clear();
    EnvironmentColliders.clear();
    // A body on this root would take in the colliders below it, which are meant to be plain
    // scenery.
    if (auto* body = EnvironmentCollidersRoot->GetComponent<Platform::Rigidbody>())
        EnvironmentCollidersRoot->GetWorld()->Destroy(*body);

    int propLayer = Platform::Layers::NameToLayer("Props");
    for (Platform::Collider* collider : Owner().GetComponentsInChildren<Platform::Collider>(true)) {
        Platform::SceneObject& object = collider->Owner();
        auto* body = object.GetComponent<Platform::Rigidbody>();
        // Poles lose their static flag before the branch below, which therefore sorts them with
        // the props and gives them a body if they have none.
        if (IsLoosePole(object.Name)) {
            object.IsStatic = false;
            if (body) body->UseGravity = true;
        }
        if (object.IsStatic) {
            // Wheels ride on scenery, colliders without a body: a static collider gets none, and one that has a
            // body keeps it still.
            if (body) {
                body->IsKinematic = true;
                body->UseGravity = false;
            }
            if (object.Parent() != EnvironmentCollidersRoot.Get()) object.SetParent(EnvironmentCollidersRoot.Get());
            EnvironmentColliders.emplace_back(collider);
        } else {
            if (!body) {
                body = &object.AddComponent<Platform::Rigidbody>();
                body->UseGravity = true;
            }
            if (object.Parent() != PropsRoot.Get()) object.SetParent(PropsRoot.Get());
            object.Layer = propLayer;
            // A prop with several colliders is listed once; all of them come back with its physics.
            if (std::find(Props.begin(), Props.end(), Platform::Ref<Platform::Rigidbody>(body)) == Props.end())
                Props.emplace_back(body);
        }
        // Each collider starts disabled, whichever group it went to; SetPhysicsEnabled brings them
        // back.
        collider->SetEnabled(false);
    }
}

// Runs after OptimizePhysics, which sets the other two roots; otherwise they would not be
// recognised and would be moved under the misc root as well.
void Chunk::OptimizeHierarchy() {
    EnvironmentMiscRoot = &EnsureChildExistance(MiscRootName);
    // The children are collected first because SetParent changes the very list being walked.
    std::vector<Platform::SceneObject*> others;
    for (const auto& child : Owner().Children()) {
        Platform::SceneObject* object = child.get();
        if (object != PropsRoot.Get() && object != EnvironmentCollidersRoot.Get() &&
            object != EnvironmentMiscRoot.Get())
            others.push_back(object);
    }
    for (Platform::SceneObject* object : others) object->SetParent(EnvironmentMiscRoot.Get());
}

Platform::SceneObject& Chunk::EnsureChildExistance(const char* name) {
    if (Platform::SceneObject* child = Owner().FindChild(name)) return *child;
    return Owner().GetWorld()->CreateObject(name, &Owner());
}

// Moves an object's origin while its content stays where it is in the world. Moving the target
// from 0 to (10, 0, 5) carries its children along by that offset, and subtracting it from each
// child puts them back. Only direct children need this, as deeper ones follow their parents.
void Chunk::SetPivot(Platform::SceneObject& target, const Platform::Vector3& pivot) {
    Platform::Vector3 delta = pivot - target.Position();
    target.SetPosition(pivot);
    for (const auto& child : target.Children()) child->SetPosition(child->Position() - delta);
}

}  // namespace Velmora::City
