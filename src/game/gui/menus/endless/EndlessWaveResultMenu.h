#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/gui/Button.h"
#include "engine/gui/Menu.h"
#include "game/gameplay/score/ScoreMultipliers.h"
#include "platform/render/text/TextMesh.h"

namespace Velmora::Gui {

/// One bonus line of the wave result: its label and its factor, or "FAILED".
class MultiplierTextEntry : public Platform::Component {
public:
    Platform::Ref<Platform::TextMesh> TextMultiplier;
    Platform::Ref<Platform::TextMesh> TextMultiplication;

    static void Describe(Platform::Fields<MultiplierTextEntry>& fields);
};

/// After every endless wave: the wave's score, its bonuses one line at a time with the running bonus, and Next,
/// which rolls the bonus into the total and closes the screen.
class EndlessWaveResultMenu : public TessaroEngine::Gui::Menu {
public:
    static constexpr float SpacingY = 0.39f;  ///< between two lines
    static constexpr float LineDelay = 0.3f;  ///< s before each line
    static constexpr float PulseTime = 0.3f;  ///< s
    static constexpr float RollTime = 1.0f;   ///< s

    Platform::Ref<Platform::TextMesh> TextScore;
    Platform::Ref<Platform::TextMesh> TextWaveScore;
    Platform::Ref<Platform::TextMesh> TextWaveScoreBonus;
    Platform::Ref<MultiplierTextEntry> MultiplierTextEntryTemplate;
    Platform::Ref<Platform::SceneObject> EntriesRoot;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonNext;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonClose;

    static void Describe(Platform::Fields<EndlessWaveResultMenu>& fields);

    /// Fills the screen: the total before this wave's bonus, the wave's result and its bonuses.
    void Show(int score, const Gameplay::EndlessWaveResult& waveResult,
              const std::vector<std::shared_ptr<Gameplay::ScoreMultiplier>>& multipliers);
    void SetScore(int score, bool pulsate);
    void SetBonusScore(int bonusScore, bool pulsate);
    void AddMultiplierLine(const Gameplay::ScoreMultiplier& multiplier);
    void ClearEntries();
    static std::string FormatMultiplier(float multiplier);

    int Score() const { return score; }
    int BonusScore() const { return bonusScore; }
    const std::vector<Platform::Ref<MultiplierTextEntry>>& Entries() const { return multiplierEntries; }

protected:
    void OnCreate() override;

private:
    void OnButtonNextClicked(TessaroEngine::Gui::GuiComponent& sender);
    Platform::Routine AddLines();
    Platform::Routine TransferBonus(int newScore);
    void Pulse(const Platform::Ref<Platform::TextMesh>& text, float target);

    std::vector<Platform::Ref<MultiplierTextEntry>> multiplierEntries;
    int score = 0;
    int bonusScore = 0;
    Gameplay::EndlessWaveResult waveResult;
    std::vector<std::shared_ptr<Gameplay::ScoreMultiplier>> scoreMultipliers;
    Platform::RoutineHandle linesRoutine;
};

}  // namespace Velmora::Gui
