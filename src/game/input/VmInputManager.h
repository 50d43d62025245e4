#pragma once

#include "engine/input/InputManager.h"
#include "game/management/TouchInputMode.h"

namespace Velmora::Input {

/// The game's input manager of each scene: the framework's, with the game's defaults for touch driving. A player
/// profile without a stored touch mode takes DefaultInputMode from it.
class VmInputManager : public TessaroEngine::Input::InputManager {
public:
    static constexpr float MinSteerSensitivity = 1.0f;
    static constexpr float MaxSteerSensitivity = 10.0f;

    Management::TouchInputMode DefaultInputMode = Management::TouchInputMode::ArrowPedals;
    float DefaultSteerSensitivity = 5.0f;  ///< kept for the templates; nothing reads it

    static void Describe(Platform::Fields<VmInputManager>& fields);

    /// The scene's manager when it is the game's; null otherwise.
    static VmInputManager* Instance();

protected:
    void AwakeManager() override;
};

}  // namespace Velmora::Input
