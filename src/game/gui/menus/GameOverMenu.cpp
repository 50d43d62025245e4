/*
 * Prepares what the result screens share and opens the menus that follow them. Creation makes the
 * profile bar, still hidden, and the rewarded-ad button; stacking then looks up the derby, shows
 * the bar and brings up the level-up box and the advertisement. A subclass has to call the base
 * OnStacked before it uses GameMode(), which only returns the reference filled there. Follow-up
 * menus go through SafeActivateMenu, which clears a message box from the front and checks that the
 * menu can be had.
 */
#include "game/gui/menus/GameOverMenu.h"

#include "engine/core/TessaroCore.h"
#include "engine/gameplay/Missions.h"
#include "game/ads/VmAdManager.h"
#include "game/cars/DerbyCar.h"
#include "game/gameplay/modes/DerbyGameMode.h"
#include "game/gui/VmMenuManager.h"
#include "game/gui/hud/CarHudPart.h"
#include "game/gui/hud/CountdownHudPart.h"
#include "game/gui/hud/DerbyHudPart.h"
#include "game/gui/widgets/PlayerProfileBar.h"
#include "game/management/PlayerProfileManager.h"
#include "game/management/tutorials/TutorialManager.h"
#include "platform/base/Log.h"
#include "platform/base/TypeInfo.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Velmora::Gui {

using namespace Platform;
using TessaroEngine::Gameplay::MissionManager;
using TessaroEngine::Gui::Menu;
using TessaroEngine::Gui::MenuManager;
using TessaroEngine::Gui::Menus::MessageBox;

namespace {

constexpr float RewardedAdButtonScale = 1.1f;

}  // namespace

void GameOverMenu::Describe(Fields<GameOverMenu>& fields) {
    fields.Add("PlayerProfileBarSprite", &GameOverMenu::PlayerProfileBarSprite)
        .Add("RewardedAdButtonRoot", &GameOverMenu::RewardedAdButtonRoot)
        .Add("RewardedAdButtonTemplate", &GameOverMenu::RewardedAdButtonTemplate);
}

Gameplay::DerbyGameMode* GameOverMenu::GameMode() const { return gameMode.Get(); }

void GameOverMenu::OnCreate() {
    Menu::OnCreate();
    if (PlayerProfileBar* bar = PlayerProfileBar::CreateInstance()) {
        playerProfileBarInst = bar;
        ShowTitle(*bar);
        // Creation may come well before the screen is shown, so the bar stays hidden until
        // OnStacked.
        bar->Owner().SetActive(false);
    }
    // During a tutorial, or when the root or the template is not set, no button is made and
    // RewardedAdButton() gives null.
    if (RewardedAdButtonTemplate && RewardedAdButtonRoot && !Management::TutorialManager::IsTutorialInProgress()) {
        SceneObject& copy = GetWorld()->Instantiate(RewardedAdButtonTemplate->Owner(), RewardedAdButtonRoot.Get());
        copy.SetLocalPose(Vector3(0.0f), Quaternion());
        // The scale is set, not multiplied: a template scaled to 2 also ends up at 1.1.
        copy.SetLocalScale(Vector3(RewardedAdButtonScale));
        rewardedAdButton = copy.GetComponent<TessaroEngine::Gui::Button>();
    }
}

void GameOverMenu::ShowTitle(PlayerProfileBar& bar) const {
    // A screen without a title picture shows none, rather than an empty white image.
    if (PlayerProfileBarSprite) {
        bar.SetTitleSprite(PlayerProfileBarSprite.Get());
    } else {
        bar.SetTitleSpriteEnabled(false);
    }
}

void GameOverMenu::OnStacked() {
    auto* modes = TessaroEngine::Gameplay::GameModeManager::Instance();
    // Looked up afresh at each stacking, so the screen reads the mode now running. Outside a derby
    // it is null and the level-up box is skipped.
    gameMode = modes ? modes->GetGameMode<Gameplay::DerbyGameMode>() : nullptr;
    if (playerProfileBarInst) {
        // Set again because the bar's title may have been changed between creation and stacking.
        ShowTitle(*playerProfileBarInst);
        playerProfileBarInst->Owner().SetActive(true);
        playerProfileBarInst->UpdateOrder();
    }
    if (gameMode && !Management::TutorialManager::IsTutorialInProgress()) {
        const Gameplay::PlayerRewards& rewards = gameMode->Rewards();
        if (rewards.ReceivedLevelUpReward) {
            auto* profiles = Management::PlayerProfileManager::Instance();
            // Without a profile manager the box is given 0 as the next level.
            int nextLevel = profiles ? profiles->GetNextLevelForReward() : 0;
            VmMenuManager::ShowLevelUpReward(rewards.RewardLevel, nextLevel, rewards.VcGained);
        }
    }
    if (Ads::VmAdManager* ads = Ads::VmAdManager::Instance()) ads->ShowGameOverAd();
}

void GameOverMenu::OnButtonRestartClicked(TessaroEngine::Gui::GuiComponent&) {
    // The mission just played is still the current one, tracked or not; the last saved one is only a fallback.
    TessaroEngine::Gameplay::Mission* played = MissionManager::Mission();
    if (!played) played = MissionManager::CompletedMission();
    // The tracking flag is read and handed straight back, so an untracked mission stays untracked
    // when it is replayed.
    if (played) MissionManager::SetMission(played, MissionManager::IsProgressBeingTracked());
    if (auto* core = TessaroEngine::Core::TessaroCore::Instance()) core->RestartLevel();
}

void GameOverMenu::OnButtonHomeClicked(TessaroEngine::Gui::GuiComponent&) {
    if (auto* core = TessaroEngine::Core::TessaroCore::Instance()) core->LoadMainMenu();
}

// Looks only at the menu in front: a message box further down the stack stays, and a front menu of
// another kind is left alone.
void GameOverMenu::CloseMessageBox() {
    MenuManager* menus = MenuManager::Instance();
    if (menus && dynamic_cast<MessageBox*>(menus->ActiveMenu())) menus->DeactivateMenu();
}

// An existing menu or a template to make one from is enough to go on; with neither, ActivateMenu
// is not reached and the caller gets null. The message box is closed before these checks, so it
// goes even when nothing opens after it.
Menu* GameOverMenu::SafeActivateMenu(const TypeInfo& type) {
    CloseMessageBox();
    MenuManager* menus = MenuManager::Instance();
    if (!menus) return nullptr;
    if (!menus->GetMenu(type) && !menus->GetMenuTemplate(type)) {
        Log::Warning("The menus of this scene have no " + std::string(type.Name()) + ".");
        return nullptr;
    }
    return menus->ActivateMenu(type);
}

Menu* GameOverMenu::SafeActivateMenu(const std::string& typeName) {
    const TypeInfo* type = FindType(typeName);
    if (!type) {
        // Closed here as well, so an unknown name treats the box just as a known type that the
        // scene lacks.
        CloseMessageBox();
        Log::Warning("The game has no screen " + typeName + " yet.");
        return nullptr;
    }
    return SafeActivateMenu(*type);
}

}  // namespace Velmora::Gui
