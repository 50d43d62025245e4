#pragma once

#include <vector>

#include "engine/gui/Bar.h"
#include "engine/gui/Button.h"
#include "engine/gui/Menu.h"
#include "platform/render/SpriteRenderer.h"

namespace Velmora::Gameplay {
class DerbyGameMode;
}

namespace Velmora::Gui {

/// The final place with its stars (3, 2, 1 for the podium) or the disqualification mark below it. A place without
/// a picture (or a player missing from the rankings) goes straight on to the result screen.
class EndPositionMenu : public TessaroEngine::Gui::Menu {
public:
    Platform::Ref<TessaroEngine::Gui::Button> ButtonNext;
    Platform::Ref<Platform::SpriteRenderer> SpriteEndPosition;
    Platform::Ref<Platform::SceneObject> SpriteDisqualificationPosition;
    std::vector<Platform::Ref<Platform::Sprite>> EndPositionSprites;  ///< entry n - 1 for place n
    Platform::Ref<TessaroEngine::Gui::SegmentedBar> StarsBar;
    Platform::Ref<Platform::SceneObject> StarsRoot;

    static constexpr int PodiumPlaces = 3;

    static void Describe(Platform::Fields<EndPositionMenu>& fields);

    void Show();

protected:
    void OnCreate() override;
    void OnStacked() override;

private:
    void OnButtonNextClicked(TessaroEngine::Gui::GuiComponent& sender);

    Platform::Ref<Gameplay::DerbyGameMode> gameMode;
};

}  // namespace Velmora::Gui
