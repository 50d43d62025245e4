#pragma once

#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace TessaroEngine::Vehicles {

/// Links the left and right wheel of one axle like an anti-roll bar: each physics step it pushes the more extended
/// wheel's side down and the more compressed side up, in proportion to the difference in suspension extension,
/// shaped by a bias curve. It sits on the car's body object and acts on that body.
class AntiRollbar : public Platform::Component {
public:
    Platform::Ref<Platform::WheelCollider> WheelL;
    Platform::Ref<Platform::WheelCollider> WheelR;
    float AntiRoll = 5000.0f;     ///< N at a full difference of extension
    float AntiRollFactor = 1.0f;  ///< extra scale on AntiRoll
    float AntiRollBias = 0.5f;    ///< shape of the response, 0..1; 0.5 is linear
    /// What an airborne wheel gets: 0 nothing, 1 the force through the centre of mass, 2 the force at the wheel.
    int StrictMode = 0;

    static void Describe(Platform::Fields<AntiRollbar>& fields);

    /// The bias curve: odd in x, BiasRaw of |x| for bias up to 0.5 and its mirror above.
    float Bias(float x, float bias);
    /// x (0..1) raised to the exponent that maps 0.5 to the bias; remembers the last exponent it computed.
    float BiasRaw(float x, float bias);

    /// 0 compressed .. 1 extended, as measured in the latest step; 1 in the air.
    float getExtensionL() const { return extensionL; }
    float getExtensionR() const { return extensionR; }
    /// N, signed: negative pushes the left side up and the right side down.
    float getAntiRollForce() const { return antiRollForce; }
    /// The biased travel, -1..1.
    float getAntiRollRatio() const { return antiRollRatio; }
    float getAntiRollTravel() const { return extensionL - extensionR; }

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    /// The wheel's extension, or false when it cannot be measured (no travel to measure it against).
    bool MeasureExtension(const Platform::WheelCollider& wheel, bool& grounded, float& extension);
    void Push(const Platform::WheelCollider& wheel, bool grounded, float force);
    void WarnOnce(const std::string& message);

    float extensionL = 0.0f;
    float extensionR = 0.0f;
    float antiRollForce = 0.0f;
    float antiRollRatio = 0.0f;
    float lastExponent = 0.0f;
    float lastBias = -1.0f;
    Platform::Ref<Platform::Rigidbody> body;
    bool warned = false;
};

}  // namespace TessaroEngine::Vehicles
