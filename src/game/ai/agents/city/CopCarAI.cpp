/*
 * Drives at Target, by default the main player's car, and times how long it stands slow and close
 * to it; past the limit, a short straight reverse replaces the normal driving.
 */
#include "game/ai/agents/city/CopCarAI.h"

#include <cmath>

#include "engine/gameplay/WorldManager.h"
#include "game/cars/DerbyCar.h"
#include "platform/math/Math.h"
#include "platform/scene/Clock.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::AI::Agents::City {

void CopCarAI::Describe(Platform::Fields<CopCarAI>& /*fields*/) {}

void CopCarAI::OnStart() {
    CarAI::OnStart();
    if (Target) return;
    auto* world = TessaroEngine::Gameplay::WorldManager::Instance();
    if (auto* player = world ? world->MainPlayer() : nullptr) Target = &player->GetTransform();
}

void CopCarAI::UpdateAI() {
    // Runs during a back-off too, so the reverse inputs below must be set after it to win.
    DriveToTarget();
    if (!Target || !Car) return;
    float dt = Time().DeltaTime();
    if (backingOff > 0.0f) {
        backingOff -= dt;
        Car->SetMotorInput(-1.0f);
        Car->SetSteerInputAngle(0.0f);
        return;
    }
    bool pressed = std::fabs(Car->SpeedKmh()) < PinnedSpeed &&
                   Platform::Math::Distance(Owner().Position(), Target->Position()) < PinnedDistance;
    // A single step too fast or too far away restarts the count, so separate rams do not add up.
    pinned = pressed ? pinned + dt : 0.0f;
    if (pinned > PinnedTime) {
        pinned = 0.0f;
        backingOff = BackOffTime;
    }
}

}  // namespace Velmora::AI::Agents::City
