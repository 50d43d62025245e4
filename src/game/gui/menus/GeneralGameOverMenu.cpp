/*
 * Fills the result screen from the derby's rewards and rankings. The base class supplies the mode
 * and the handlers for Restart and Home; this class writes the figures once per stacking and keeps
 * the ranking lines growing frame by frame. The lines already made are counted in rankingEntries,
 * and that count decides which cars still need one.
 */
#include "game/gui/menus/GeneralGameOverMenu.h"

#include "game/cars/DerbyCar.h"
#include "game/gameplay/modes/DerbyGameMode.h"
#include "game/gui/hud/CarHudPart.h"
#include "game/gui/hud/CountdownHudPart.h"
#include "game/gui/hud/DerbyHudPart.h"
#include "game/gui/map/MissionSelectMenu.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Velmora::Gui {

using namespace Platform;

void GeneralGameOverMenu::Describe(Fields<GeneralGameOverMenu>& fields) {
    fields.Add("TextPosition", &GeneralGameOverMenu::TextPosition)
        .Add("TextRankMoney", &GeneralGameOverMenu::TextRankMoney)
        .Add("TextCrashMoney", &GeneralGameOverMenu::TextCrashMoney)
        .Add("TextXPGained", &GeneralGameOverMenu::TextXPGained)
        .Add("ButtonRestart", &GeneralGameOverMenu::ButtonRestart)
        .Add("ButtonHome", &GeneralGameOverMenu::ButtonHome)
        .Add("ButtonNext", &GeneralGameOverMenu::ButtonNext)
        .Add("RankingsRoot", &GeneralGameOverMenu::RankingsRoot)
        .Add("RankingsEntryTemplate", &GeneralGameOverMenu::RankingsEntryTemplate);
}

void GeneralGameOverMenu::OnCreate() {
    GameOverMenu::OnCreate();
    // Subscribe is told the base class because the handler is a member of GameOverMenu, while
    // "this" is of the derived type.
    if (ButtonRestart) ButtonRestart->OnClicked.Subscribe<GameOverMenu>(this, &GameOverMenu::OnButtonRestartClicked);
    if (ButtonHome) ButtonHome->OnClicked.Subscribe<GameOverMenu>(this, &GameOverMenu::OnButtonHomeClicked);
    if (ButtonNext) ButtonNext->OnClicked.Subscribe(this, &GeneralGameOverMenu::OnButtonNextClicked);
}

void GeneralGameOverMenu::OnStacked() {
    // Has to come first: it fills the reference that GameMode() returns below.
    GameOverMenu::OnStacked();
    Gameplay::DerbyGameMode* mode = GameMode();
    if (!mode) return;
    const Gameplay::PlayerRewards& rewards = mode->Rewards();
    if (TextPosition) TextPosition->Text = std::to_string(mode->FindPositionInRankings(mode->PlayerCar()));
    if (TextRankMoney) TextRankMoney->Text = std::to_string(rewards.CompletionMoney);
    if (TextCrashMoney) TextCrashMoney->Text = std::to_string(rewards.CrashMoney);
    if (TextXPGained) TextXPGained->Text = std::to_string(rewards.XpGained);
    UpdateRankings();
}

void GeneralGameOverMenu::OnFrame() {
    GameOverMenu::OnFrame();
    // While another menu has the focus the list waits; the next focused frame adds all the lines
    // missed meanwhile.
    if (HasFocus()) UpdateRankings();
}

// Starts at the number of lines already made: with 2 lines and 4 ranked cars, only indexes 2 and 3
// are added. This relies on the rankings growing at the end, as finished lines are not rewritten.
// An empty place gets "-" and keeps it.
void GeneralGameOverMenu::UpdateRankings() {
    Gameplay::DerbyGameMode* mode = GameMode();
    if (!mode) return;
    const auto& rankings = mode->Rankings();
    for (std::size_t i = rankingEntries.size(); i < rankings.size(); ++i) {
        AddRanking(rankings[i] ? rankings[i]->Owner().Name : std::string("-"));
    }
}

void GeneralGameOverMenu::AddRanking(const std::string& name) {
    if (!RankingsRoot || !RankingsEntryTemplate) return;
    SceneObject& root = RankingsRoot->Owner();
    // Counted before the copy joins the root, so the first line under an empty root lies at offset
    // 0 and the third at twice the spacing. Other children of the root take up places too.
    auto lines = static_cast<float>(root.Children().size());
    SceneObject& copy = GetWorld()->Instantiate(RankingsEntryTemplate->Owner(), &root);
    copy.SetLocalScale(Vector3(1.0f));
    copy.SetLocalPosition(RankingsRoot->ChildrenSpacing * lines);
    auto* text = copy.GetComponent<TextMesh>();
    if (text) text->Text = name;
    // Lets a template that is kept inactive still give a visible line.
    copy.SetActive(true);
    if (text) rankingEntries.emplace_back(*text);
    Log::Info("Added ranking: " + name);
}

// Appends to the lines already there. These lines count in rankingEntries too, so after six of
// them UpdateRankings adds only from the seventh car on.
void GeneralGameOverMenu::SetRankings(const std::vector<std::string>& names) {
    for (const std::string& name : names) AddRanking(name);
}

void GeneralGameOverMenu::DeveloperTestRankings() {
    SetRankings({"Rusty Vane", "Marla Cobb", "Player", "Dez Ortega", "Hank Spool", "Ivo Brandt"});
}

void GeneralGameOverMenu::OnButtonNextClicked(TessaroEngine::Gui::GuiComponent&) {
    SafeActivateMenu<MissionSelectMenu>();
}

}  // namespace Velmora::Gui
