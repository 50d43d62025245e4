/*
 * Enters GraphicsManager in the platform's type registry, with Core::ManagerHandle as the second
 * type argument.
 */
#include "engine/graphics/GraphicsTypes.h"

#include "engine/graphics/GraphicsManager.h"
#include "platform/scene/Registry.h"

namespace TessaroEngine::Graphics {

void RegisterGraphicsTypes() { Platform::RegisterType<GraphicsManager, Core::ManagerHandle>(); }

}  // namespace TessaroEngine::Graphics
