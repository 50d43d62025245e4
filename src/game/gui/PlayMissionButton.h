#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Velmora::Gui {

/// A canvas button that starts one mission, fee and all, as the mission map will: the first screen's way into a
/// match until the map exists.
class PlayMissionButton : public Platform::Component {
public:
    std::string MissionID;  ///< the mission to start

    static void Describe(Platform::Fields<PlayMissionButton>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Clicked();
};

}  // namespace Velmora::Gui
