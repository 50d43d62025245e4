/*
 * Ties colliders to the physics scene. Enabling asks the scene to add the collider, and record is
 * non-null only while it is simulated. Changes to the transform or parent only set flags; the
 * getters make the scene catch up before they read it.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsScene.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

Collider::Collider() { ListensToTransform = true; }

Collider::~Collider() { LeavePhysics(); }

void Collider::LeavePhysics() {
    if (record) record->Scene->RemoveCollider(*this);
}

void Collider::Describe(Fields<Collider>& fields) { fields.Add("IsTrigger", &Collider::IsTrigger); }

void Collider::OnEnable() {
    if (auto* scene = Detail::SceneOf(*this)) scene->AddCollider(*this);
}

void Collider::OnDisable() {
    if (record) record->Scene->RemoveCollider(*this);
}

void Collider::OnTransformChanged() {
    if (!record) return;
    // Only marked here, so many moves between two queries do not each cost an update.
    record->PoseDirty = true;
    record->Scene->QueriesCurrent = false;
}

void Collider::OnParentChanged() {
    if (!record) return;
    record->PoseDirty = true;
    // A new parent can put another body nearest above this collider, which a plain move cannot.
    record->Scene->OwnershipDirty = true;
    record->Scene->QueriesCurrent = false;
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (!record) return nullptr;
    record->Scene->ResolveOwnership();
    return record->Body ? record->Body->Owner : nullptr;
}

Bounds Collider::GetBounds() const {
    if (!record) return {};
    record->Scene->Sync();
    // Tested after Sync, which may change the record.
    if (!record->Shape) return {};
    btTransform pose = record->Object ? record->Object->getWorldTransform() : btTransform::getIdentity();
    // A collider without its own Bullet object is placed through its body: with no rotation, a
    // body at x = 10 and a local offset of 2 give a pose at x = 12.
    if (record->Body && record->Body->Body && !record->Object)
        pose = record->Body->Body->getWorldTransform() * record->Local;
    btVector3 low, high;
    record->Shape->getAabb(pose, low, high);
    return Bounds::FromMinMax(Detail::FromBullet(low), Detail::FromBullet(high));
}

void BoxCollider::Describe(Fields<BoxCollider>& fields) {
    fields.Add("Center", &BoxCollider::Center);
    fields.Add("Size", &BoxCollider::Size);
}

void SphereCollider::Describe(Fields<SphereCollider>& fields) {
    fields.Add("Center", &SphereCollider::Center);
    fields.Add("Radius", &SphereCollider::Radius);
}

void CapsuleCollider::Describe(Fields<CapsuleCollider>& fields) {
    fields.Add("Center", &CapsuleCollider::Center);
    fields.Add("Radius", &CapsuleCollider::Radius);
    fields.Add("Height", &CapsuleCollider::Height);
    fields.Add("Direction", &CapsuleCollider::Direction);
}

void PlaneCollider::Describe(Fields<PlaneCollider>&) {}

void MeshCollider::Describe(Fields<MeshCollider>& fields) { fields.Add("SharedMesh", &MeshCollider::SharedMesh); }

}  // namespace Platform
