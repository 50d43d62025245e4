#pragma once

#include <string>
#include <vector>

#include "engine/gameplay/WorldManager.h"
#include "engine/vehicles/VehicleComponent.h"
#include "engine/vehicles/damage/CollisionLogger.h"
#include "platform/base/Event.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/PerRun.h"
#include "platform/scene/SceneObject.h"

namespace TessaroEngine::Vehicles {

class VehicleDamage;
class VehicleVisuals;

/// The base of everything that can be driven: a controllable on a scene object with a rigid body. On creation it
/// binds the vehicle components beside it (damage first, then visuals, then the kinds a subclass asks for); it
/// keeps its forward speed and turns every contact of its body into collision events.
class Vehicle : public Gameplay::Controllable {
public:
    std::string ID;                            ///< the template's identifier; the garage indexes cars by it
    Platform::Ref<Platform::SceneObject> COM;  ///< centre-of-mass anchor; the cameras aim at it

    static constexpr float KmhPerMs = 3.6f;
    static constexpr std::size_t InitialComponentCapacity = 8;

    static void Describe(Platform::Fields<Vehicle>& fields);

    /// The index of the layer "Vehicles", looked up on creation.
    int VehicleLayer() const { return vehicleLayer; }
    float SpeedMs() const { return speedMs; }        ///< m/s along the forward axis, negative backwards
    float SpeedKmh() const { return speedKmh; }      ///< km/h, signed
    float AbsSpeedMs() const { return absSpeedMs; }  ///< m/s
    float AbsSpeedKmh() const { return absSpeedKmh; }

    /// The damage component found on creation; null without one.
    Vehicles::VehicleDamage* VehicleDamage() const;
    /// The visuals component found on creation; null without one.
    Vehicles::VehicleVisuals* VehicleVisuals() const;
    Platform::SceneObject& Transform() const { return Owner(); }
    /// The body cached on creation (null before, or without one).
    Platform::Rigidbody* Rigidbody() const { return rigidbody.Get(); }
    /// The bound components, in binding order.
    const std::vector<Platform::Ref<VehicleComponent>>& VehicleComponents() const { return vehicleComponents; }

    /// A contact of the body, or of one of its jointed parts, began.
    Platform::Event<Vehicle&, const Platform::Contact&> OnCollision;
    /// The contact was with another vehicle's body: (receiver, inflicter, contact).
    Platform::Event<Vehicle&, Vehicle&, const Platform::Contact&> OnVehicleCollision;

    /// The log shared by every vehicle of the run (interval 1 s, lifetime 0.5 s).
    static Vehicles::CollisionLogger& CollisionLogger() { return *collisionLogger; }

    /// The first component of kind T on the vehicle's own object (not its children), appended to the component
    /// list when found. Asking twice lists it twice.
    template <class T>
    T* GetVehicleComponent() {
        T* found = GetComponent<T>();
        if (found) vehicleComponents.emplace_back(static_cast<VehicleComponent*>(found));
        return found;
    }
    /// Binds every listed component, in list order, and runs its OnVehicleSet.
    void ActivateVehicleComponents();
    /// Sets the body's centre of mass to the local position of COM.
    void ResetCenterOfMass();
    /// Raises the collision events for a contact of the body or of a jointed part.
    virtual void ProcessCollision(const Platform::Contact& contact);
    /// Called after OnVehicleCollision; empty.
    virtual void OnBump(Vehicle& otherVehicle, const Platform::Contact& contact);
    /// Whether this vehicle logged a hit from the other within the entry lifetime (this order only).
    bool HasRecentCollision(const Vehicle& otherVehicle) const;
    /// Logs a hit on this vehicle from the other.
    void RegisterCollision(Vehicle& otherVehicle);
    /// Refreshes the four speeds from the body's velocity.
    void UpdateSpeedCalculations();

protected:
    void OnCreate() override;
    void OnStart() override;
    /// The subclass fetches its own component kinds through GetVehicleComponent.
    virtual void AssignVehicleComponents() = 0;
    void OnContactBegin(const Platform::Contact& contact) override;

private:
    static Platform::PerRun<Vehicles::CollisionLogger> collisionLogger;

    int vehicleLayer = -1;
    float speedMs = 0.0f;
    float speedKmh = 0.0f;
    float absSpeedMs = 0.0f;
    float absSpeedKmh = 0.0f;
    std::vector<Platform::Ref<VehicleComponent>> vehicleComponents;
    Platform::Ref<Vehicles::VehicleDamage> vehicleDamage;
    Platform::Ref<Vehicles::VehicleVisuals> vehicleVisuals;
    Platform::Ref<Platform::Rigidbody> rigidbody;
};

}  // namespace TessaroEngine::Vehicles
