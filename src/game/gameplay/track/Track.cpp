/*
 * Registers TrackLine as a root type and TrackLayout as a type derived from Component.
 */
#include "game/gameplay/track/Track.h"

#include "game/gameplay/track/TrackLayout.h"
#include "game/gameplay/track/TrackLine.h"
#include "platform/scene/Registry.h"

namespace Velmora::Gameplay::Track {

void RegisterTrackTypes() {
    Platform::RegisterRootType<TrackLine>();
    Platform::RegisterType<TrackLayout, Platform::Component>();
}

}  // namespace Velmora::Gameplay::Track
