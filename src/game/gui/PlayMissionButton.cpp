/*
 * Lets a platform button on the same object start the mission named by MissionID. The click
 * subscription lasts only while the component is enabled.
 */
#include "game/gui/PlayMissionButton.h"

#include "engine/gameplay/Missions.h"
#include "game/management/VmMissionManager.h"
#include "platform/base/Log.h"
#include "platform/canvas/Button.h"

namespace Velmora::Gui {

void PlayMissionButton::Describe(Platform::Fields<PlayMissionButton>& fields) {
    fields.Add("MissionID", &PlayMissionButton::MissionID);
}

void PlayMissionButton::OnEnable() {
    if (auto* button = GetComponent<Platform::Button>())
        button->OnClick.Subscribe(this, &PlayMissionButton::Clicked);
    else
        Platform::Log::Warning(Platform::Format("{0} has no Button to follow.", DebugName()));
}

// Mirrors OnEnable, so that switching the component off and on again doesn't leave a second
// subscription behind.
void PlayMissionButton::OnDisable() {
    if (auto* button = GetComponent<Platform::Button>()) button->OnClick.Unsubscribe(this, &PlayMissionButton::Clicked);
}

void PlayMissionButton::Clicked() {
    auto* missions = TessaroEngine::Gameplay::MissionManager::Instance();
    TessaroEngine::Gameplay::Mission* mission = missions ? missions->GetMissionByID(MissionID) : nullptr;
    if (!mission) return;  // the manager has said which
    // StartMission is given no mission, so the choice has to be made before it is called.
    TessaroEngine::Gameplay::MissionManager::SetMission(mission, true);
    Management::VmMissionManager::StartMission(false);
}

}  // namespace Velmora::Gui
