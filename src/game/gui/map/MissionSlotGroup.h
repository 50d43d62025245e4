#pragma once

#include <vector>

#include "game/gui/map/MissionSlot.h"

namespace Velmora::Gui {

/// A group of slots on the map: it opens when the group before it is finished, that is when each of that group's
/// missions was placed in the top three. The answer is kept for the life of the group object.
class MissionSlotGroup : public Platform::Component {
public:
    static constexpr int FinishingPlace = 3;  ///< the worst place that counts as done

    Platform::Ref<MissionSlotGroup> PrecedingGroup;  ///< none: always open

    static void Describe(Platform::Fields<MissionSlotGroup>& fields);

    const std::vector<Platform::Ref<MissionSlot>>& MissionSlots();
    bool IsFinished();
    bool IsPrecedingGroupFinished();
    void SetFinished(bool finished);
    void Initialize();
    void UpdateMissionSlots();
    /// Never played, or placed below the top three.
    static bool IsSlotOpen(const MissionSlot& slot);

protected:
    void OnEnable() override;

private:
    std::vector<Platform::Ref<MissionSlot>> missionSlots;
    bool initialized = false;
    bool hasFinishedBeenCached = false;
    bool isFinished = false;
};

}  // namespace Velmora::Gui
