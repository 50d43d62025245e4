#pragma once

#include "engine/gameplay/WorldManager.h"
#include "platform/scene/Fields.h"

namespace Velmora::Cars {
class DerbyCar;
}

namespace Velmora::Gameplay {

/// The player at the wheel: every frame it clears the car's inputs, adds up the wishes of the touch buttons, the
/// tilt and the keyboard, ramps the steering toward the wish and writes motor, steering and nitro into the car.
class VmPlayer : public TessaroEngine::Gameplay::Player {
public:
    float AccelerationDeadzone = 0.1f;   ///< tilt share that is ignored
    float AccelerationAngleMax = 45.0f;  ///< degrees of tilt for full steering
    float MotorInput = 0.0f;             ///< +1 per forward source, −1 per reverse source
    float SteerInput = 0.0f;             ///< raw steering wish, left negative
    float FinalSteerInput = 0.0f;        ///< the ramped steering written to the car
    int NitroInput = 0;                  ///< 1 while a nitro button or key is held
    float SteerSensitivity = 4.0f;       ///< input units per second; the profile's value replaces it

    static void Describe(Platform::Fields<VmPlayer>& fields);

    /// The controlled car; null while the player controls nothing or something else.
    Cars::DerbyCar* Car() const;
    void SetCar(Cars::DerbyCar* car);

    void OnSteerSensitivityChanged(float sensitivity) { SteerSensitivity = sensitivity; }
    /// The wishes and the car's inputs (brake too) to 0; the ramped steering stays.
    void ResetInput() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    /// A disabled player lets go of the car: it is left with no input.
    void OnDisable() override;
    void UpdateInput() override;
    void UpdateInputTouch();
    void UpdateInputAccelerometer();
    void UpdateInputKeyboard();
};

}  // namespace Velmora::Gameplay
