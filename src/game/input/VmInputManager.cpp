#include "game/input/VmInputManager.h"

#include "game/management/PlayerProfile.h"

namespace Velmora::Input {

using Management::TouchInputMode;

void VmInputManager::Describe(Platform::Fields<VmInputManager>& fields) {
    fields.Add("DefaultInputMode", &VmInputManager::DefaultInputMode)
        .Add("DefaultSteerSensitivity", &VmInputManager::DefaultSteerSensitivity);
}

VmInputManager* VmInputManager::Instance() { return dynamic_cast<VmInputManager*>(InputManager::Instance()); }

void VmInputManager::AwakeManager() {
    InputManager::AwakeManager();
    // Once a run: the profile asks whichever scene's manager is current, so the question outlives this manager,
    // and a source set by someone else is left alone.
    auto& source = *Management::PlayerProfile::DefaultTouchInputMode;
    if (source) return;
    source = [] {
        VmInputManager* manager = Instance();
        return manager ? manager->DefaultInputMode : TouchInputMode::ArrowPedals;
    };
}

}  // namespace Velmora::Input
