/*
 * Registers the settings asset and the kit's components with the platform.
 */
#include "platform/scene/Registry.h"
#include "publishing/crosspromo/CrossPromoService.h"
#include "publishing/crosspromo/CrossPromoUi.h"
#include "publishing/crosspromo/Halvex.h"

namespace Halvex {

void RegisterHalvexTypes() {
    using Platform::Component;
    using Platform::RegisterType;
    Platform::RegisterRootType<HalvexAppSettings>();
    RegisterType<Halvex, Component>();
    // Registered ahead of CrossPromoService, which names it as its base type.
    RegisterType<HxApiClientBase, Component>();
    RegisterType<CrossPromoService, HxApiClientBase>();
    RegisterType<CrossPromoUi, Component>();
}

}  // namespace Halvex
