/*
 * Registers a component with the core, if there is one, before its derived class is constructed.
 */
#include "engine/core/CoreComponent.h"

#include "engine/core/TessaroCore.h"

namespace TessaroEngine::Core {

CoreComponent::CoreComponent() {
    if (TessaroCore* core = TessaroCore::Instance()) core->AddComponent(*this);
}

}  // namespace TessaroEngine::Core
