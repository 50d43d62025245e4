/*
 * Shows a wave's score and its multipliers, then moves the bonus into the total. Show stores the
 * data, resets the screen and starts AddLines, which adds one line after another and raises the
 * running bonus. Next stops that routine, works out the whole bonus from the stored multipliers
 * and either closes at once or runs TransferBonus, which rolls the counters and then closes. The
 * field score holds the total without the bonus until the roll is over.
 */
#include "game/gui/menus/endless/EndlessWaveResultMenu.h"

#include <cmath>

#include "engine/gui/MenuManager.h"
#include "engine/tools/MotionTools.h"
#include "platform/base/Format.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Velmora::Gui {

using namespace Platform;
using TessaroEngine::Tools::MotionTools;
using TessaroEngine::Tools::TextMeshTools;

namespace {

// Targets relative to a scale of 1: the total swells when it pulses, while the bonus and the lines
// shrink.
constexpr float ScorePulseScale = 1.2f;
constexpr float BonusPulseScale = 0.8f;
constexpr float LinePulseScale = 0.8f;

void SetText(const Ref<TextMesh>& text, int value) {
    if (text) text->Text = std::to_string(value);
}

}  // namespace

void MultiplierTextEntry::Describe(Fields<MultiplierTextEntry>& fields) {
    fields.Add("TextMultiplier", &MultiplierTextEntry::TextMultiplier)
        .Add("TextMultiplication", &MultiplierTextEntry::TextMultiplication);
}

void EndlessWaveResultMenu::Describe(Fields<EndlessWaveResultMenu>& fields) {
    fields.Add("TextScore", &EndlessWaveResultMenu::TextScore)
        .Add("TextWaveScore", &EndlessWaveResultMenu::TextWaveScore)
        .Add("TextWaveScoreBonus", &EndlessWaveResultMenu::TextWaveScoreBonus)
        .Add("MultiplierTextEntryTemplate", &EndlessWaveResultMenu::MultiplierTextEntryTemplate)
        .Add("EntriesRoot", &EndlessWaveResultMenu::EntriesRoot)
        .Add("ButtonNext", &EndlessWaveResultMenu::ButtonNext)
        .Add("ButtonClose", &EndlessWaveResultMenu::ButtonClose);
}

void EndlessWaveResultMenu::OnCreate() {
    Menu::OnCreate();
    if (ButtonNext) ButtonNext->OnClicked.Subscribe(this, &EndlessWaveResultMenu::OnButtonNextClicked);
    // The template only serves as a pattern; AddMultiplierLine activates each copy it makes.
    if (MultiplierTextEntryTemplate) MultiplierTextEntryTemplate->Owner().SetActive(false);
}

// Two decimals always, so 1.5 becomes "x1.50".
std::string EndlessWaveResultMenu::FormatMultiplier(float multiplier) { return Format("x{0:0.00}", multiplier); }

// The result and multipliers are stored before AddLines starts, since the routine reads them from
// the fields. Scores are set without a pulse, which also puts their scale back to 1.
void EndlessWaveResultMenu::Show(int total, const Gameplay::EndlessWaveResult& result,
                                 const std::vector<std::shared_ptr<Gameplay::ScoreMultiplier>>& multipliers) {
    scoreMultipliers = multipliers;
    waveResult = result;
    SetText(TextWaveScore, waveResult.Score);
    if (ButtonNext) ButtonNext->Owner().SetActive(true);
    if (ButtonClose) ButtonClose->Owner().SetActive(false);
    ClearEntries();
    SetScore(total, false);
    SetBonusScore(0, false);
    // A routine left from an earlier call would otherwise go on adding its lines among the new
    // ones.
    if (linesRoutine.IsRunning()) StopRoutine(linesRoutine);
    linesRoutine = StartRoutine(AddLines());
}

Routine EndlessWaveResultMenu::AddLines() {
    // The routine works on its own copy, because a new Show could replace scoreMultipliers while
    // it is suspended and invalidate the loop.
    std::vector<std::shared_ptr<Gameplay::ScoreMultiplier>> list = scoreMultipliers;
    auto waveScore = static_cast<float>(waveResult.Score);
    for (const auto& multiplier : list) {
        co_await Seconds(LineDelay);
        // An empty entry adds no line, but its delay has already passed.
        if (!multiplier) continue;
        AddMultiplierLine(*multiplier);
        float m = multiplier->GetMultiplier();
        // Each line adds its own share, rounded up, to the running bonus. With a wave score of
        // 1000 and m = 0.25, ceil(1250) - 1000 adds 250; m = 0 adds nothing.
        SetBonusScore(static_cast<int>(std::ceil((m + 1.0f) * waveScore)) - waveResult.Score + bonusScore, true);
    }
}

void EndlessWaveResultMenu::SetScore(int value, bool pulsate) {
    score = value;
    SetText(TextScore, value);
    if (pulsate)
        Pulse(TextScore, ScorePulseScale);
    else if (TextScore)
        TextScore->Owner().SetLocalScale(Vector3(1.0f));
}

void EndlessWaveResultMenu::SetBonusScore(int value, bool pulsate) {
    bonusScore = value;
    SetText(TextWaveScoreBonus, value);
    if (pulsate)
        Pulse(TextWaveScoreBonus, BonusPulseScale);
    else if (TextWaveScoreBonus)
        TextWaveScoreBonus->Owner().SetLocalScale(Vector3(1.0f));
}

void EndlessWaveResultMenu::Pulse(const Ref<TextMesh>& text, float target) {
    if (!text) return;
    StartRoutine(TextMeshTools::Pulsate(text, Vector3(1.0f), Vector3(target), PulseTime));
}

void EndlessWaveResultMenu::AddMultiplierLine(const Gameplay::ScoreMultiplier& multiplier) {
    if (!MultiplierTextEntryTemplate || !EntriesRoot) return;
    // Each line sits one SpacingY below the previous one: 0, then -0.39, then -0.78. An empty list
    // starts at 0 again.
    float y = multiplierEntries.empty() || !multiplierEntries.back()
                  ? 0.0f
                  : multiplierEntries.back()->Owner().LocalPosition().y - SpacingY;
    SceneObject& copy = GetWorld()->Instantiate(MultiplierTextEntryTemplate->Owner(), EntriesRoot.Get());
    copy.SetLocalPosition(Vector3(0.0f, y, 0.0f));
    copy.SetActive(true);
    auto* entry = copy.GetComponent<MultiplierTextEntry>();
    if (!entry) return;
    if (entry->TextMultiplier) entry->TextMultiplier->Text = multiplier.ToString();
    // The stored multiplier is only the extra part, so 1 is added for display: a passed 0.25 reads
    // "x1.25".
    if (entry->TextMultiplication)
        entry->TextMultiplication->Text =
            multiplier.GetPassed() ? FormatMultiplier(1.0f + multiplier.GetMultiplier()) : "FAILED";
    multiplierEntries.emplace_back(entry);
    // ClearEntries may destroy the line during its pulse, so the routine tests a Ref instead of
    // keeping the reference.
    Ref<SceneObject> line(&copy);
    StartRoutine(MotionTools::PulsateOnce(PulseTime, [line](float t) {
        if (line) line->SetLocalScale(Vector3(Math::Lerp(1.0f, LinePulseScale, t)));
    }));
}

// Emptying the list also resets the layout, since the next line takes its position from the last
// entry.
void EndlessWaveResultMenu::ClearEntries() {
    for (const auto& entry : multiplierEntries)
        if (entry) GetWorld()->Destroy(entry->Owner());
    multiplierEntries.clear();
}

void EndlessWaveResultMenu::OnButtonNextClicked(TessaroEngine::Gui::GuiComponent& /*sender*/) {
    // Hidden first, so that a second click cannot start another transfer while the counters roll.
    if (ButtonNext) ButtonNext->Owner().SetActive(false);
    auto waveScore = static_cast<float>(waveResult.Score);
    float combined = Gameplay::ScoreMultiplier::GetCombinedMultiplier(scoreMultipliers);
    // Here the combined value is the full factor, not the extra part: 1.5 on a wave score of 1000
    // gives 1500 - 1000 = 500. It is computed afresh because bonusScore covers only the lines
    // shown so far.
    int bonus = static_cast<int>(std::ceil(combined * waveScore)) - waveResult.Score;
    // With nothing to transfer the screen closes without the roll.
    if (bonus <= 0) {
        if (auto* menus = TessaroEngine::Gui::MenuManager::Instance()) menus->DeactivateMenu();
        return;
    }
    // The bonus of every line, also of those not shown yet, goes into the total.
    if (linesRoutine.IsRunning()) StopRoutine(linesRoutine);
    StartRoutine(TransferBonus(score + bonus));
}

// Both counters roll together for RollTime, the total upwards and the bonus to 0. SetScore then
// fixes the final number and pulses it, and a second RollTime leaves it readable, so closing comes
// about 2 s after the click.
Routine EndlessWaveResultMenu::TransferBonus(int newScore) {
    if (TextScore) StartRoutine(TextMeshTools::RollCounter(TextScore, newScore, RollTime));
    if (TextWaveScoreBonus) StartRoutine(TextMeshTools::RollCounter(TextWaveScoreBonus, 0, RollTime));
    co_await Seconds(RollTime);
    SetScore(newScore, true);
    co_await Seconds(RollTime);
    if (auto* menus = TessaroEngine::Gui::MenuManager::Instance()) menus->DeactivateMenu();
}

}  // namespace Velmora::Gui
