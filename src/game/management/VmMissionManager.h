#pragma once

#include "engine/gameplay/Missions.h"

namespace Velmora::Management {

/// The game's mission manager: the framework's, plus entry fees and a clean slate in the main menu. The current
/// mission is cleared when the manager first wakes in the main menu scene; starting a mission charges its fee in
/// coins (saved at once) before its level loads.
class VmMissionManager : public TessaroEngine::Gameplay::MissionManager {
public:
    static constexpr std::string_view MainMenuScene = "MainMenu";

    /// Starts the current mission, charging its entry fee unless told not to.
    static void StartMission(bool ignoreFee);
    static void RestartMission(bool ignoreFee) { StartMission(ignoreFee); }

protected:
    void AwakeManager() override;
};

}  // namespace Velmora::Management
