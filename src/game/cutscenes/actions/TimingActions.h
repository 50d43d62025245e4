#pragma once

#include <vector>

#include "game/cutscenes/Action.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::Cutscenes {

/// Waits a time of scaled game time; 0 still costs a frame, skipping costs none.
class WaitAction : public Action {
public:
    float Time = 0.0f;  ///< s

    static void Describe(Platform::Fields<WaitAction>& fields);
    Platform::Routine Play() override;
};

/// A placeholder that ends at once; what it would wait for was never settled, so its fields are only carried.
class TriggerAction : public Action {
public:
    Platform::Ref<Platform::Collider> Trigger;
    int LayerMask = -1;
    std::vector<Platform::Ref<Platform::SceneObject>> ObjectExclusions;

    static void Describe(Platform::Fields<TriggerAction>& fields);
    Platform::Routine Play() override { co_return; }
};

}  // namespace Velmora::Cutscenes
