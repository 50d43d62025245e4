#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace TessaroEngine::Vehicles {

class Car;

/// A developer's controller: drives the car on its own object from the input axes "Vertical" and "Horizontal".
/// It never brakes; braking comes from the car's own rule for a wish against the travel.
class DebugCarController : public Platform::Component {
public:
    static void Describe(Platform::Fields<DebugCarController>&) {}

    Vehicles::Car* Car() const;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    Platform::Ref<Vehicles::Car> car;
};

}  // namespace TessaroEngine::Vehicles
