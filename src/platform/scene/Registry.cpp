/*
 * Registers Component as a root type, with no base's fields to inherit.
 */
#include "platform/scene/Registry.h"

#include "platform/scene/Component.h"

namespace Platform {

void RegisterSceneTypes() { RegisterRootType<Component>(); }

}  // namespace Platform
