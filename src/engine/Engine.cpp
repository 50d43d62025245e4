/*
 * Registers the framework's types by calling one registration function after another. A static
 * flag lets only the first call through; later calls return at once.
 */
#include "engine/Engine.h"

#include "engine/audio/AudioTypes.h"
#include "engine/camera/CameraTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/gameplay/GameplayTypes.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/gui/Gui.h"
#include "engine/input/InputManager.h"
#include "engine/tools/Tools.h"
#include "engine/tools/debug/DebugTypes.h"
#include "engine/vehicles/VehicleTypes.h"

namespace TessaroEngine {

void RegisterEngineTypes() {
    static bool done = false;
    if (done) return;
    // Set before the calls below rather than after them, so a call made from inside one of them
    // would return instead of starting the sequence again.
    done = true;
    // One line a folder, in the order the folders depend on each other.
    Core::RegisterCoreTypes();
    Tools::RegisterToolsTypes();
    Gameplay::RegisterGameplayTypes();
    Graphics::RegisterGraphicsTypes();
    Audio::RegisterAudioTypes();
    Cameras::RegisterCameraTypes();
    Tools::RegisterDebugTypes();
    Gui::RegisterGuiTypes();
    Input::RegisterInputTypes();
    Vehicles::RegisterVehicleTypes();
}

}  // namespace TessaroEngine
