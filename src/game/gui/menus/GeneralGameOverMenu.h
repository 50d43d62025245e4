#pragma once

#include <string>
#include <vector>

#include "game/gui/menus/GameOverMenu.h"
#include "platform/render/text/TextMesh.h"

namespace Velmora::Gui {

/// The result screen: the place, the rank money, the crash money, the experience, the rankings (cars that finish
/// after the player are added while the screen is open), and Restart, Home and Next (the mission map).
class GeneralGameOverMenu : public GameOverMenu {
public:
    Platform::Ref<Platform::TextMesh> TextPosition;
    Platform::Ref<Platform::TextMesh> TextRankMoney;
    Platform::Ref<Platform::TextMesh> TextCrashMoney;
    Platform::Ref<Platform::TextMesh> TextXPGained;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonRestart;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonHome;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonNext;
    /// Its children spacing is the step from one ranking line to the next.
    Platform::Ref<TessaroEngine::Gui::GuiComponent> RankingsRoot;
    Platform::Ref<Platform::TextMesh> RankingsEntryTemplate;

    static void Describe(Platform::Fields<GeneralGameOverMenu>& fields);

    void AddRanking(const std::string& name);
    void SetRankings(const std::vector<std::string>& names);
    /// Adds a line for every car of the mode's rankings that has none yet.
    void UpdateRankings();
    const std::vector<Platform::Ref<Platform::TextMesh>>& RankingEntries() const { return rankingEntries; }
    void DeveloperTestRankings();

    void OnButtonNextClicked(TessaroEngine::Gui::GuiComponent& sender);

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnStacked() override;

private:
    std::vector<Platform::Ref<Platform::TextMesh>> rankingEntries;
};

}  // namespace Velmora::Gui
