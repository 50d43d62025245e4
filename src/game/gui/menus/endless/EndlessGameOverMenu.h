#pragma once

#include "game/gameplay/PlayerRewards.h"
#include "game/gui/menus/GameOverMenu.h"
#include "platform/render/text/TextMesh.h"

namespace Velmora::Gui {

/// The end of an endless run: the crash money, the wave money, the experience, the wave reached and the final score,
/// with Restart, Garage, Home and the leaderboard (signing in first when needed).
class EndlessGameOverMenu : public GameOverMenu {
public:
    static constexpr const char* CarSelectionMenuName = "CarSelectionMenu";
    static constexpr float ServicePulseTime = 1.0f;  ///< s a wave
    static constexpr float ServicePulseScale = 1.2f;

    Platform::Ref<TessaroEngine::Gui::Button> ButtonRestart;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonGarage;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonMainMenu;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonGameService;
    Platform::Ref<Platform::TextMesh> TextRewardCrashMoney;
    Platform::Ref<Platform::TextMesh> TextRewardWaveMoney;
    Platform::Ref<Platform::TextMesh> TextRewardXP;
    Platform::Ref<Platform::TextMesh> TextWaveReached;
    Platform::Ref<Platform::TextMesh> TextHighscore;

    static void Describe(Platform::Fields<EndlessGameOverMenu>& fields);

    void Fill(const Gameplay::PlayerRewards& rewards, int waveReached, int highscore);
    int Highscore() const { return highscore; }

    void OnButtonGarageClicked(TessaroEngine::Gui::GuiComponent& sender);
    void OnButtonGameServiceClicked(TessaroEngine::Gui::GuiComponent& sender);
    void ShowLeaderboard();
    void LeaderboardSignInCallback(bool wasSuccessful);

protected:
    void OnEnable() override;

private:
    int highscore = 0;
};

}  // namespace Velmora::Gui
