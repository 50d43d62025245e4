#pragma once

#include "game/ai/CarAI.h"

namespace Velmora::AI::Agents::City {

/// A police car that drives straight at the main player's car.
class CopCarAI : public CarAI {
public:
    static void Describe(Platform::Fields<CopCarAI>& fields);

protected:
    void OnStart() override;
    void UpdateAI() override;
};

}  // namespace Velmora::AI::Agents::City
