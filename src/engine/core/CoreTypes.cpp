/*
 * Tells the platform's type registry about the core's component types, each paired with a base
 * type.
 */
#include "engine/core/CoreTypes.h"

#include "engine/core/LevelLoading.h"
#include "engine/core/ManagerHandle.h"
#include "engine/core/Pooling.h"
#include "engine/core/TessaroCore.h"
#include "platform/scene/Registry.h"

namespace TessaroEngine::Core {

void RegisterCoreTypes() {
    using Platform::Component;
    using Platform::RegisterType;
    RegisterType<ManagerHandle, Component>();
    RegisterType<TessaroCore, Component>();
    RegisterType<TessaroScene, Component>();
    RegisterType<SceneLoadingManager, Component>();
    // The Manager<T> layer in between is not registered, so the two managers name ManagerHandle as
    // their base.
    RegisterType<LevelManager, ManagerHandle>();
    RegisterType<Level, Component>();
    RegisterType<PoolingManager, ManagerHandle>();
}

}  // namespace TessaroEngine::Core
