/*
 * Registers the game's input manager type with the platform; a static flag makes later calls do
 * nothing.
 */
#include "game/input/Input.h"

#include "game/input/VmInputManager.h"
#include "platform/scene/Registry.h"

namespace Velmora::Input {

void RegisterInputTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Platform::RegisterType<VmInputManager, TessaroEngine::Input::InputManager>();
}

}  // namespace Velmora::Input
