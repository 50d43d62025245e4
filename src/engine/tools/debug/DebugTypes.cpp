/*
 * Registers the debug overlay under the manager handle and the routine nesting check as a plain
 * component, by type.
 */
#include "engine/tools/debug/DebugTypes.h"

#include "engine/tools/debug/DebugGui.h"
#include "engine/tools/debug/TestThingLel.h"
#include "platform/scene/Registry.h"

namespace TessaroEngine::Tools {

void RegisterDebugTypes() {
    Platform::RegisterType<DebugGui, Core::ManagerHandle>();
    Platform::RegisterType<TestThingLel, Platform::Component>();
}

}  // namespace TessaroEngine::Tools
