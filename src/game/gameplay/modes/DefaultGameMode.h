#pragma once

#include <string>

#include "game/gameplay/modes/VmGameMode.h"

namespace Velmora::Gameplay {

/// A mode without rules: the player and the player's car are there from its awake step on, and that is all.
class DefaultGameMode : public VmGameMode {
public:
    static void Describe(Platform::Fields<DefaultGameMode>& fields);
    std::string GetKeyPrefix() const override { return "Default"; }

protected:
    /// Not the base's awake step: no HUD part is touched, and the layers stay 0.
    void AwakeGameMode() override;
    /// Nothing: props the car hits are never broken.
    void UpdateGameMode() override {}
};

}  // namespace Velmora::Gameplay
