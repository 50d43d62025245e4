#pragma once

#include "engine/gui/Button.h"
#include "engine/gui/Menu.h"
#include "engine/gui/MenuManager.h"
#include "engine/gui/menus/MessageBox.h"
#include "platform/render/Sprite.h"

namespace Velmora::Gameplay {
class DerbyGameMode;
}

namespace Velmora::Gui {

class PlayerProfileBar;

/// The base of the result screens: it shows the profile bar with the screen's title picture, the level-up reward
/// box of the match and the game-over advertisement, and offers restart and home. Restart plays the mission just
/// played again, free of charge.
class GameOverMenu : public TessaroEngine::Gui::Menu {
public:
    Platform::Ref<Platform::Sprite> PlayerProfileBarSprite;
    Platform::Ref<Platform::SceneObject> RewardedAdButtonRoot;
    /// A template of the rewarded-ad button; may be none.
    Platform::Ref<TessaroEngine::Gui::Button> RewardedAdButtonTemplate;

    static void Describe(Platform::Fields<GameOverMenu>& fields);

    void OnButtonRestartClicked(TessaroEngine::Gui::GuiComponent& sender);
    void OnButtonHomeClicked(TessaroEngine::Gui::GuiComponent& sender);

    /// Closes a message box in front (the level-up box is one), then opens the menu of that type.
    template <class T>
    T* SafeActivateMenu() {
        return dynamic_cast<T*>(SafeActivateMenu(Platform::TypeOf<T>()));
    }
    /// As above by type; a scene whose menus lack the type gets a warning and no menu.
    TessaroEngine::Gui::Menu* SafeActivateMenu(const Platform::TypeInfo& type);
    /// As above by registered type name, for the screens of the career that a level may lack.
    TessaroEngine::Gui::Menu* SafeActivateMenu(const std::string& typeName);

    Gameplay::DerbyGameMode* GameMode() const;
    TessaroEngine::Gui::Button* RewardedAdButton() const { return rewardedAdButton.Get(); }

protected:
    void OnCreate() override;
    void OnStacked() override;

    Platform::Ref<Gameplay::DerbyGameMode> gameMode;

private:
    void ShowTitle(PlayerProfileBar& bar) const;
    /// A message box in front (the level-up box is one) goes first.
    static void CloseMessageBox();

    Platform::Ref<PlayerProfileBar> playerProfileBarInst;
    Platform::Ref<TessaroEngine::Gui::Button> rewardedAdButton;
};

}  // namespace Velmora::Gui
