#pragma once

#include <string>

#include "engine/gui/Button.h"
#include "engine/gui/Menu.h"
#include "engine/gui/menus/MessageBox.h"
#include "platform/canvas/Text.h"
#include "platform/scene/Routine.h"

namespace Velmora::Gameplay {
class DerbyMission;
}
namespace Velmora::Management {
class Tutorial;
}
namespace Velmora::Shop {
class CurrencyProduct;
class VirtualProduct;
}  // namespace Velmora::Shop

namespace Velmora::Gui {

class QuitConfirmationMessageBoxPanel;

/// The hub: the career (the mission map), the endless mode, the garage, the settings, the endless leaderboard, more
/// games, the multiplayer link and the remove-ads offer. Escape asks before the game quits. Being pushed offers the
/// main tutorial to a new player; the showcase's cars are heard only while this menu is enabled.
class VmMainMenu : public TessaroEngine::Gui::Menu {
public:
    using DnButton = TessaroEngine::Gui::DnButton;
    static constexpr const char* MultiplayerUrlSettingName = "url_multiplayer";
    static constexpr const char* EndlessLeaderboardID = "ENDLESS_LEVEL_1";
    static constexpr float RemoveAdsPulseScale = 1.15f;

    Platform::Ref<Platform::Text> VersionText;
    Platform::Ref<QuitConfirmationMessageBoxPanel> QuitConfirmationMessageBoxPanelTemplate;
    Platform::Ref<DnButton> StartButton;
    Platform::Ref<DnButton> EndlessButton;
    Platform::Ref<DnButton> GarageButton;
    Platform::Ref<DnButton> MoreGamesButton;
    Platform::Ref<DnButton> MultiplayerButton;
    Platform::Ref<DnButton> SettingsButton;
    Platform::Ref<DnButton> SocialButton;
    Platform::Ref<DnButton> RemoveAdsButton;
    Platform::Ref<Platform::Text> RemoveAdsCurrencyText;
    Platform::Ref<Shop::CurrencyProduct> RemoveAdsProduct;
    Platform::Ref<Gameplay::DerbyMission> EndlessMission;  ///< made current when the endless mode is entered
    TessaroEngine::Gui::Menus::DialogMessage RemoveAdsMessage{
        "Remove ads",
        "Would you like to remove all ads for <color=orange><size=60>{0}</size></color>?\nYou'll also get "
        "<color=orange><size=60>{1:N0}</size></color> coins for free!"};

    static void Describe(Platform::Fields<VmMainMenu>& fields);

    /// The remote setting, read on every use; empty when unset.
    static std::string MultiplayerUrl();

    void ShowQuitMessage();
    void RefreshRemoveAdsButton();
    void SetCarsAudioEnabled(bool audioEnabled);
    void ShowGarageForEndlessGameMode();
    void ShowHighScoresImmediate();
    void EndlessAuthFinished(bool wasSuccessful);
    void HighScoreAuthFinished(bool wasSuccessful);
    void TestSignInFailedEndless() { EndlessAuthFinished(false); }
    void TestSignInFailedHighScores();

    void OnButtonStartClicked();
    void OnButtonEndlessClicked();
    void OnButtonGarageClicked();
    void OnButtonMoreGamesClicked();
    void OnButtonMultiplayerClicked();
    void OnButtonSettingsClicked();
    void OnButtonGameServiceClicked();
    void OnButtonRemoveAdsClicked();

protected:
    void OnCreate() override;
    void OnStart() override;
    /// Escape: the quit box, unless a tutorial runs. The base step calls it for the menu in front only.
    void OnBackPressed() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyInternal() override;
    void OnStacked() override;
    void OnTransitionStarted(const TessaroEngine::Gui::TransitionEventArgs& args) override;

private:
    void BindEvents();
    void UnbindEvents();
    void OnTutorialStarted(Management::Tutorial&) { RefreshRemoveAdsButton(); }
    void OnTutorialStopped(Management::Tutorial&) { RefreshRemoveAdsButton(); }
    void OnInAppPurchaseCompleted(Shop::VirtualProduct*) { RefreshRemoveAdsButton(); }
    void OnEndlessSignInAnswered() { ShowGarageForEndlessGameMode(); }
    void OnEndlessSignInAccepted();
    void OnRemoveAdsAccepted();
    Platform::Routine PulseRemoveAdsButton();

    Platform::RoutineHandle removeAdsPulse;
};

}  // namespace Velmora::Gui
