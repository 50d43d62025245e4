#include "engine/Engine.h"

#include "engine/core/CoreTypes.h"
#include "engine/gameplay/GameplayTypes.h"
#include "engine/tools/Tools.h"

namespace TessaroEngine {

void RegisterEngineTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // One line a folder, in the order the folders depend on each other.
    Core::RegisterCoreTypes();
    Tools::RegisterToolsTypes();
    Gameplay::RegisterGameplayTypes();
}

}  // namespace TessaroEngine
