#pragma once

#include "engine/vehicles/AdvancedCar.h"
#include "game/gameplay/Trigger.h"

namespace Velmora::Gameplay {

/// A gate of a race course: every car, every time it passes.
class Checkpoint : public Trigger {
public:
    Platform::Event<TessaroEngine::Vehicles::AdvancedCar&, Checkpoint&> OnCarEntered;

    static void Describe(Platform::Fields<Checkpoint>& /*fields*/) {}

protected:
    void OnCreate() override;
    void OnTriggered(Platform::Collider& other) override;
};

}  // namespace Velmora::Gameplay
