/*
 * Enters the city's types in the platform's type registry through one call, RegisterCityTypes. It
 * keeps no state, and each type but the metadata root names the base it is registered under.
 */
#include "game/city/City.h"

#include "engine/core/ManagerHandle.h"
#include "game/city/Chunk.h"
#include "game/city/ChunkMetadata.h"
#include "game/city/ChunkStreamingLoadingScreen.h"
#include "game/city/ChunkStreamingManager.h"
#include "game/city/ChunkTrafficManager.h"
#include "game/city/Intersection.h"
#include "game/city/Lane.h"
#include "game/city/Road.h"
#include "game/city/TrafficSpawnJob.h"
#include "platform/scene/Registry.h"

namespace Velmora::City {

void RegisterCityTypes() {
    using Platform::RegisterRootType;
    using Platform::RegisterType;
    RegisterRootType<ChunkMetadataDB>();
    RegisterType<Chunk, Platform::Component>();
    RegisterType<Lane, Platform::Component>();
    RegisterType<Road, Platform::Component>();
    // DoubleRoad names Road rather than Component as its base, and Road stands on the line before
    // it; TrafficManager likewise precedes ChunkTrafficManager. Keep a base ahead of its derived
    // types when adding to the list.
    RegisterType<DoubleRoad, Road>();
    RegisterType<Intersection, Platform::Component>();
    RegisterType<ChunkStreamingManager, TessaroEngine::Core::ManagerHandle>();
    RegisterType<ChunkStreamingLoadingScreen, Platform::Component>();
    RegisterType<TrafficSpawnJob, Platform::Component>();
    RegisterType<TrafficManager, TessaroEngine::Core::ManagerHandle>();
    RegisterType<ChunkTrafficManager, TrafficManager>();
}

}  // namespace Velmora::City
