#pragma once

#include <cstdint>

#include "platform/base/Object.h"
#include "platform/physics/Contact.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace TessaroEngine::Vehicles {
struct DamageInformation;
}
namespace Velmora::Cars {
class DerbyCar;
}

namespace Velmora::AI {

/// The manoeuvre chosen for a target behind the car.
enum class ReverseTurnAction : std::int32_t { None = 0, Turn180 = 1, WideTurn = 2 };

/// The base of every computer driver: it sits on a car's scene object and steers the car at Target by writing the
/// car's motor, brake and steering inputs. Each physics step it measures the target's bearing and distance, then
/// runs the subclass's UpdateAI. Once the car is wrecked the driver switches itself off for good.
class CarAI : public Platform::Component {
public:
    /// Speed-scaled probe reach: 10 m up to 20 km/h (and backwards), growing linearly to 30 m at 80 km/h.
    static constexpr float AvoidanceDistanceMin = 10.0f;  ///< m
    static constexpr float AvoidanceDistanceMax = 30.0f;  ///< m
    static constexpr float AvoidanceSpeedKmhMin = 20.0f;  ///< km/h
    static constexpr float AvoidanceSpeedKmhMax = 80.0f;  ///< km/h
    /// Reach of the probe that tells a wide turn from a reversing one.
    static constexpr float WideTurnClearance = 5.0f;  ///< m

    Platform::Ref<Platform::SceneObject> Target;  ///< what the driver drives at; null leaves the inputs alone
    float AngleTowardsTarget = 0.0f;              ///< degrees in [0, 360), clockwise from the nose seen from above
    float AcuteAngleTowardsTarget = 0.0f;         ///< degrees in (-180, 180]; positive: the target lies right
    float DistanceToTarget = 0.0f;                ///< m
    Platform::Ref<Cars::DerbyCar> Car;            ///< the car on the same object, taken on creation
    bool UseAvoidanceCapsule = false;             ///< designer: probes sweep a capsule instead of casting a ray
    float AvoidanceCapsuleRadius = 2.0f;          ///< designer: m, radius of the probe capsule

    static void Describe(Platform::Fields<CarAI>& fields);

    /// |AcuteAngleTowardsTarget| > 90: exactly 90 is not behind.
    bool IsTargetBehind() const;
    ReverseTurnAction TurnAction() const { return turnAction; }
    /// The manoeuvre for a target behind that got the car stuck gives way to the other one: a car that backed into
    /// something turns wide forwards, one that turned into something backs round. Nothing while none is in force.
    void AlternateTurnAction();
    /// The single-bit mask of the world layer, set on creation.
    int RaycastLayerMask() const { return raycastLayerMask; }

    /// The target's bearing in the car's frame, degrees in [0, 360).
    float GetAngle(const Platform::SceneObject& target) const;
    static float AngleToAcuteAngle(float angle);
    float GetAcuteAngle(const Platform::SceneObject& target) const;

    /// Drives at the target, with the manoeuvre for one behind the car. Nothing without a target.
    virtual void DriveToTarget();

    /// Whether something on the mask lies ahead within the reach; the nearest hit goes to hit.
    bool IsObjectInWay(float distance);
    bool IsObjectInWay();
    bool IsObjectInWay(Platform::RaycastHit& hit);
    bool IsObjectInWay(Platform::RaycastHit& hit, int layerMask);
    bool IsObjectInWay(Platform::RaycastHit& hit, float distance, int layerMask);
    bool IsObjectInWay(float minDistance, float maxDistance, float minKmh, float maxKmh, Platform::RaycastHit& hit,
                       int layerMask);
    /// The reach at a signed speed: minDistance below minKmh, then linear up to maxDistance at maxKmh.
    static float GetSpeedScaledDistance(float speedKmh, float minDistance, float maxDistance, float minKmh,
                                        float maxKmh);

    /// Handler of the car's broken event: the car's inputs to 0, the driver disabled and its target cleared.
    virtual void OnBroken(TessaroEngine::Vehicles::DamageInformation information);

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;

    /// The subclass's driving of one physics step; runs with or without a target.
    virtual void UpdateAI() = 0;

    /// Draws the manoeuvre for a target behind: a reversing turn once in four, a wide turn three times in four.
    ReverseTurnAction DrawTurnAction();

    bool IsObjectInWayRaycast(Platform::RaycastHit& hit, float distance, int layerMask);
    bool IsObjectInWayCapsule(Platform::RaycastHit& hit, float distance, int layerMask);

    ReverseTurnAction turnAction = ReverseTurnAction::None;

private:
    void OnCarBroken(const TessaroEngine::Vehicles::DamageInformation& information);

    int raycastLayerMask = 1;
};

}  // namespace Velmora::AI

template <>
struct Platform::EnumNames<Velmora::AI::ReverseTurnAction> {
    static std::span<const std::pair<std::string_view, Velmora::AI::ReverseTurnAction>> Values() {
        using Velmora::AI::ReverseTurnAction;
        static constexpr std::pair<std::string_view, ReverseTurnAction> values[] = {
            {"None", ReverseTurnAction::None},
            {"Turn180", ReverseTurnAction::Turn180},
            {"WideTurn", ReverseTurnAction::WideTurn}};
        return values;
    }
};
