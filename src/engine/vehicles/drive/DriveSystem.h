#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "platform/scene/Fields.h"
#include "platform/scene/PerRun.h"

namespace TessaroEngine::Vehicles {

class Car;
class DriveSystem;
class Engine;
class Gearbox;

/// A part of a drive train: the engine or the gearbox. Drive components are data assets, edited as content and
/// copied for each car at run time; the drive system calls Start and Update, never the engine's frame loop. The
/// creation hook runs on every new instance, whether made fresh or copied from an asset.
class DriveComponent : public Platform::Object {
public:
    std::string Name;
    /// The drive system this component was added to; empty until then.
    Platform::Ref<Vehicles::DriveSystem> DriveSystem;

    static void Describe(Platform::Fields<DriveComponent>& fields);

    /// A new instance of a registered kind with its creation hook run; null for a kind that cannot be made.
    template <class T>
    static std::unique_ptr<T> Create() {
        auto made = std::make_unique<T>();
        static_cast<DriveComponent*>(made.get())->OnCreate();
        return made;
    }
    /// A copy of the described fields with its own identity, its creation hook run; null (after a warning) when
    /// the kind is not registered.
    std::unique_ptr<DriveComponent> Copy() const;

    virtual void Start() {}
    virtual void Update() {}
    /// Puts the designer's values back to the kind's defaults.
    virtual void ApplyDefaults() {}
    virtual void AppendDebug(std::string& /*sb*/) const {}
    /// The editor's reset action.
    void Reset() { ApplyDefaults(); }

protected:
    /// Runs once when the instance is made, fresh or copied.
    virtual void OnCreate() {}
};

/// A car's drive train: an engine and a gearbox that turn the throttle into drive torque. As an asset it names the
/// engine and gearbox assets to copy; a slot it leaves empty becomes a simulated component with its defaults. Once
/// its components are created it owns them, and Engine and Gearbox name its own instances.
class DriveSystem : public Platform::Object {
public:
    std::string Name;
    Platform::Ref<Vehicles::Engine> Engine;
    Platform::Ref<Vehicles::Gearbox> Gearbox;
    bool EnableDebugging = false;  ///< an editor switch; nothing reads it

    static void Describe(Platform::Fields<DriveSystem>& fields);

    DriveSystem();
    ~DriveSystem() override;

    /// A copy of the asset's fields (its engine and gearbox still name the assets), with no components yet.
    std::unique_ptr<DriveSystem> Copy() const;

    Vehicles::Car* Car() const;
    void SetCar(Vehicles::Car* newCar);

    /// CreateComponents, then StartComponents.
    void Initialize();
    /// Copies the named engine and gearbox assets, or makes simulated ones with defaults; the engine comes first.
    void CreateComponents();
    /// Takes the component, links it to this drive system and, when asked, applies its defaults.
    void AddComponent(std::unique_ptr<DriveComponent> component, bool applyDefaults);
    void StartComponents();
    void UpdateComponents();
    void Update() { UpdateComponents(); }
    /// N·m: nothing while the gearbox shifts, else the gearbox's torque.
    float GetTorque() const;
    /// Shows the engine's and the gearbox's state at the top right of the screen, for this frame.
    void DrawDebug() const;

    /// The components in the order they were added: engine first, gearbox second.
    const std::vector<Platform::Ref<DriveComponent>>& Components() const { return components; }

    /// km/h, signed, of the car it drives; 0 without a car.
    float CarSpeedKmh() const;
    /// Scaled seconds of the car's world (the game time the gearbox shifts by).
    double Now() const;
    /// Seconds of one update: the drive train is updated once each physics step.
    float DeltaTime() const;

    /// Scratch text for DrawDebug, shared by all drive systems of a run.
    static Platform::PerRun<std::string> Sb;

private:
    Platform::Ref<Platform::Object> car;  ///< the Car, kept as an object so this header needs no car
    std::vector<std::unique_ptr<DriveComponent>> owned;
    std::vector<Platform::Ref<DriveComponent>> components;
};

}  // namespace TessaroEngine::Vehicles
