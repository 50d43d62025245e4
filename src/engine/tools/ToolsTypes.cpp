/*
 * Registers two asset library types as root types and the asset manager under the manager handle.
 */
#include "engine/tools/Tools.h"
#include "platform/scene/Registry.h"

namespace TessaroEngine::Tools {

void RegisterToolsTypes() {
    Platform::RegisterRootType<AssetLibrarySection>();
    Platform::RegisterRootType<AssetLibrary>();
    Platform::RegisterType<AssetManager, Core::ManagerHandle>();
}

}  // namespace TessaroEngine::Tools
