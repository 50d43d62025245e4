#pragma once

#include "engine/core/Manager.h"
#include "platform/audio/AudioSource.h"

namespace Velmora::Gameplay {
class DerbyMission;
}

namespace Velmora::Gui {

/// The main-menu scene's own manager: it plays the menu music, starts the showcase race behind the menu and opens
/// the main menu, each time the scene loads.
class MainMenuManager : public TessaroEngine::Core::Manager<MainMenuManager> {
public:
    Platform::Ref<Gameplay::DerbyMission> Mission;  ///< whose game mode runs behind the menu
    Platform::Ref<Platform::AudioSource> MusicSource;

    static void Describe(Platform::Fields<MainMenuManager>& fields);

    bool IsPersistentManager() const override { return false; }

protected:
    void StartManager() override;
};

}  // namespace Velmora::Gui
