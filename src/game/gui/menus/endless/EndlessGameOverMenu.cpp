/*
 * Presents the result of an endless run and offers the ways out of it. Fill writes the numbers,
 * keeps the score in highscore and connects the buttons, so it has to run before a click can do
 * anything here. The leaderboard button either opens the board at once or signs in first; after a
 * successful sign-in the kept score is submitted and then the board opens. The leaderboard is
 * looked up from the current mission each time it is needed, not stored.
 */
#include "game/gui/menus/endless/EndlessGameOverMenu.h"

#include "engine/tools/MotionTools.h"
#include "game/gameplay/DerbyMission.h"
#include "game/gameplay/modes/DerbyGameMode.h"
#include "game/gui/VmMenuManager.h"
#include "game/social/GameService.h"
#include "game/social/GameServiceManager.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::Gui {

using namespace Platform;
using TessaroEngine::Gui::GuiComponent;

namespace {

// Null when the current mission is not a DerbyMission or has no leaderboard set, so callers have
// to test the result.
Social::Leaderboard* MissionLeaderboard() {
    auto* mission = dynamic_cast<Gameplay::DerbyMission*>(TessaroEngine::Gameplay::MissionManager::Mission());
    return mission ? mission->Leaderboard.Get() : nullptr;
}

void SetText(const Ref<TextMesh>& text, int value) {
    if (text) text->Text = std::to_string(value);
}

}  // namespace

void EndlessGameOverMenu::Describe(Fields<EndlessGameOverMenu>& fields) {
    fields.Add("ButtonRestart", &EndlessGameOverMenu::ButtonRestart)
        .Add("ButtonGarage", &EndlessGameOverMenu::ButtonGarage)
        .Add("ButtonMainMenu", &EndlessGameOverMenu::ButtonMainMenu)
        .Add("ButtonGameService", &EndlessGameOverMenu::ButtonGameService)
        .Add("TextRewardCrashMoney", &EndlessGameOverMenu::TextRewardCrashMoney)
        .Add("TextRewardWaveMoney", &EndlessGameOverMenu::TextRewardWaveMoney)
        .Add("TextRewardXP", &EndlessGameOverMenu::TextRewardXP)
        .Add("TextWaveReached", &EndlessGameOverMenu::TextWaveReached)
        .Add("TextHighscore", &EndlessGameOverMenu::TextHighscore);
}

// The pulse starts on every enable, after the base class has done its own work, and is skipped on
// a layout without the service button.
void EndlessGameOverMenu::OnEnable() {
    GameOverMenu::OnEnable();
    if (!ButtonGameService) return;
    // The routine has no end of its own, so it holds a Ref to the button's object and tests it on
    // each step instead of using a raw pointer that could outlive the object.
    Ref<SceneObject> button(&ButtonGameService->Owner());
    StartRoutine(TessaroEngine::Tools::MotionTools::Pulsate(ServicePulseTime, Math::Infinity, [button](float t) {
        // The scale runs between 1.0 at t = 0 and 1.2 at t = 1; halfway, at t = 0.5, it is 1.1.
        if (button) button->SetLocalScale(Vector3(Math::Lerp(1.0f, ServicePulseScale, t)));
    }));
}

// May be called again on the same menu: texts are overwritten and each handler is removed before
// it is added. Texts or buttons the layout lacks are skipped.
void EndlessGameOverMenu::Fill(const Gameplay::PlayerRewards& rewards, int waveReached, int score) {
    // Kept because the sign-in callback submits it later, when the score argument is long gone.
    highscore = score;
    SetText(TextRewardCrashMoney, rewards.CrashMoney);
    SetText(TextRewardWaveMoney, rewards.CompletionMoney);
    SetText(TextRewardXP, rewards.XpGained);
    SetText(TextWaveReached, waveReached);
    SetText(TextHighscore, score);
    // Serves the handlers that GameOverMenu declares, which is why the subscriber type is spelled
    // out as the base class. Unsubscribing first leaves one subscription after repeated fills;
    // otherwise one click would run the handler several times.
    auto bind = [this](const Ref<TessaroEngine::Gui::Button>& button, void (GameOverMenu::*handler)(GuiComponent&)) {
        if (!button) return;
        button->OnClicked.Unsubscribe<GameOverMenu>(this, handler);
        button->OnClicked.Subscribe<GameOverMenu>(this, handler);
    };
    bind(ButtonRestart, &GameOverMenu::OnButtonRestartClicked);
    bind(ButtonMainMenu, &GameOverMenu::OnButtonHomeClicked);
    if (ButtonGarage) {
        // Handlers declared in this class do not fit the base-class pointer type that bind takes,
        // so the same remove-then-add pair is written out here and below.
        ButtonGarage->OnClicked.Unsubscribe(this, &EndlessGameOverMenu::OnButtonGarageClicked);
        ButtonGarage->OnClicked.Subscribe(this, &EndlessGameOverMenu::OnButtonGarageClicked);
    }
    if (ButtonGameService) {
        ButtonGameService->OnClicked.Unsubscribe(this, &EndlessGameOverMenu::OnButtonGameServiceClicked);
        ButtonGameService->OnClicked.Subscribe(this, &EndlessGameOverMenu::OnButtonGameServiceClicked);
    }
}

void EndlessGameOverMenu::OnButtonGarageClicked(GuiComponent& /*sender*/) {
    // The garage's car selection opens with its endless header where the level has that screen.
    Menu* menu = SafeActivateMenu(std::string(CarSelectionMenuName));
    if (menu) menu->Owner().SendMessage("SetHeaderTypeEndless");
}

void EndlessGameOverMenu::OnButtonGameServiceClicked(GuiComponent& /*sender*/) {
    Social::GameService* service = Social::GameServiceManager::GameService();
    if (!service) {
        Log::Warning("Can't show leaderboard because no GameService is available.");
        return;
    }
    if (service->IsSignedIn()) {
        ShowLeaderboard();
        return;
    }
    // The answer may come after this menu is gone; the callback holds a Ref and does nothing once
    // it is empty.
    Ref<EndlessGameOverMenu> self(this);
    service->Authenticate([self](bool signedIn) {
        if (self) self->LeaderboardSignInCallback(signedIn);
    });
}

// Checks service, sign-in and leaderboard again, since it is public and also runs from the sign-in
// callback. If one of them is lacking, nothing opens.
void EndlessGameOverMenu::ShowLeaderboard() {
    Social::GameService* service = Social::GameServiceManager::GameService();
    Social::Leaderboard* leaderboard = MissionLeaderboard();
    if (service && service->IsSignedIn() && leaderboard) service->ShowLeaderboard(*leaderboard);
}

// On failure the player gets the login message and no score is sent. On success the score goes out
// before the board is requested.
void EndlessGameOverMenu::LeaderboardSignInCallback(bool wasSuccessful) {
    if (!wasSuccessful) {
        VmMenuManager::ShowGameServiceLoginFailed(false);
        return;
    }
    Social::GameService* service = Social::GameServiceManager::GameService();
    if (Social::Leaderboard* leaderboard = MissionLeaderboard(); service && leaderboard)
        service->SubmitScore(highscore, *leaderboard);
    ShowLeaderboard();
}

}  // namespace Velmora::Gui
