#pragma once

#include <string>
#include <vector>

#include "game/management/CarUpgrade.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::Gui {

/// Rows of upgrade buttons that install one at a time, with the place of their countdown.
struct UpgradeGroup {
    std::string Name;
    std::vector<Platform::Ref<Platform::SceneObject>> Transforms;  ///< the button rows of the group
    Platform::Ref<Platform::SceneObject> TimerRoot;
    std::vector<Platform::Ref<Management::CarUpgrade>> Upgrades;  ///< filled from the rows at start-up

    static void Describe(Platform::Fields<UpgradeGroup>& fields) {
        fields.Add("Name", &UpgradeGroup::Name)
            .Add("Transforms", &UpgradeGroup::Transforms)
            .Add("TimerRoot", &UpgradeGroup::TimerRoot);
    }
};

}  // namespace Velmora::Gui
