/*
 * Looks up the derby mode through the mode manager and passes the flag to its cars one by one,
 * passing over a missing manager, mode, car or audio component.
 */
#include "game/gui/ShowcaseAudio.h"

#include "engine/gameplay/GameMode.h"
#include "engine/vehicles/AdvancedCar.h"
#include "engine/vehicles/presentation/AdvancedCarAudio.h"
#include "game/gameplay/modes/DerbyGameMode.h"

namespace Velmora::Gui {

void SetDerbyCarsAudioEnabled(bool audioEnabled) {
    auto* modes = TessaroEngine::Gameplay::GameModeManager::Instance();
    auto* derby = modes ? modes->GetGameMode<Gameplay::DerbyGameMode>() : nullptr;
    if (!derby) return;
    // Reaches just the cars in the list at the time of the call.
    for (const auto& car : derby->SpawnedCars()) {
        if (!car) continue;
        if (TessaroEngine::Vehicles::AdvancedCarAudio* audio = car->VehicleAudio())
            audio->SetAudioEnabled(audioEnabled);
    }
}

}  // namespace Velmora::Gui
