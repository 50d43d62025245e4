#pragma once

#include <span>
#include <utility>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Platform {

namespace Detail {
struct PhysicsScene;
struct BodyRecord;
}  // namespace Detail

/// How AddForce and AddTorque read their argument.
enum class ForceMode {
    Force,           ///< N (or N·m), spread over the step
    Acceleration,    ///< m/s² (or rad/s²), spread over the step, whatever the mass
    Impulse,         ///< N·s (or N·m·s), at once
    VelocityChange,  ///< m/s (or rad/s), at once, whatever the mass
};

/// Axes a body may not move along or turn about, as bits.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

template <>
struct EnumNames<ForceMode> {
    static std::span<const std::pair<std::string_view, ForceMode>> Values();
};
template <>
struct EnumNames<RigidbodyConstraints> {
    static std::span<const std::pair<std::string_view, RigidbodyConstraints>> Values();
};

/// A simulated body. Every collider on its object and below it (down to the next body) belongs to its shape, each
/// keeping its own object and layer. Physics writes the body's pose back to its object after each step; writing the
/// object's pose from game code teleports the body (and the bodies nested under it), keeping their velocities.
/// The centre of mass is explicit: it is the pivot the body turns about and never moves the object.
/// Fields are read at every step, so they may be changed at any time.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass = 1.0f;          ///< kg
    float Drag = 0.0f;          ///< 1/s: the velocity loses this share per second
    float AngularDrag = 0.05f;  ///< 1/s
    bool UseGravity = true;
    bool IsKinematic = false;  ///< moved only by game code; pushes others but is never pushed
    bool Interpolate = false;  ///< draw between the last two steps
    /// m, in the object's local space; zero is the object's origin.
    Vector3 CenterOfMass{0.0f};
    /// kg·m² about the body's axes; zero takes the box around its colliders.
    Vector3 InertiaTensor{0.0f};
    /// J/kg: mass-normalised kinetic energy below which the body may fall asleep; 0 keeps it awake.
    float SleepThreshold = 0.005f;
    RigidbodyConstraints Constraints = RigidbodyConstraints::None;

    static void Describe(Fields<Rigidbody>& fields);

    // ---- State -----------------------------------------------------------------------------------------------
    /// m/s, of the centre of mass.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    /// rad/s, in world axes.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);
    /// The velocity of a world point moving with the body.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    Vector3 WorldCenterOfMass() const;
    /// The simulated pose of the object (not the drawn, interpolated one).
    Vector3 Position() const;
    Quaternion Rotation() const;

    /// Moves the body at the next step: a kinematic body travels there during the step (and pushes what is in
    /// its way); a dynamic one is put there, keeping its velocity.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // ---- Forces (each wakes the body) --------------------------------------------------------------------------
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;
    void OnParentChanged() override;

private:
    friend struct Detail::PhysicsScene;

    /// What game code asked for since the last step; consumed by the step.
    struct Pending {
        Vector3 Force{0.0f};                // N, through the centre of mass
        Vector3 Torque{0.0f};               // N·m
        Vector3 Acceleration{0.0f};         // m/s²
        Vector3 AngularAcceleration{0.0f};  // rad/s²
        Vector3 Impulse{0.0f};              // N·s
        Vector3 AngularImpulse{0.0f};       // N·m·s
        Vector3 VelocityChange{0.0f};       // m/s
        Vector3 AngularVelocityChange{0.0f};
        bool HasMovePosition = false;
        bool HasMoveRotation = false;
        Vector3 MovePosition{0.0f};
        Quaternion MoveRotation{1, 0, 0, 0};
    };

    Detail::BodyRecord* record = nullptr;
    Pending pending;
    Vector3 velocity{0.0f};  ///< kept while there is no simulated body
    Vector3 angularVelocity{0.0f};
};

}  // namespace Platform
