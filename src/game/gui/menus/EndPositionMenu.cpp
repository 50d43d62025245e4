/*
 * Shows the player's final place, or hands over to the result screen when there is nothing to
 * show. Stacking the menu looks up the derby mode, and Show reads the player's place from it. The
 * Next button leads to the same result screen.
 */
#include "game/gui/menus/EndPositionMenu.h"

#include <algorithm>

#include "engine/gui/MenuManager.h"
#include "game/cars/DerbyCar.h"
#include "game/gameplay/modes/DerbyGameMode.h"
#include "game/gui/hud/CarHudPart.h"
#include "game/gui/hud/CountdownHudPart.h"
#include "game/gui/hud/DerbyHudPart.h"
#include "game/gui/menus/GeneralGameOverMenu.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::Gui {

using namespace Platform;

void EndPositionMenu::Describe(Fields<EndPositionMenu>& fields) {
    fields.Add("ButtonNext", &EndPositionMenu::ButtonNext)
        .Add("SpriteEndPosition", &EndPositionMenu::SpriteEndPosition)
        .Add("SpriteDisqualificationPosition", &EndPositionMenu::SpriteDisqualificationPosition)
        .Add("EndPositionSprites", &EndPositionMenu::EndPositionSprites)
        .Add("StarsBar", &EndPositionMenu::StarsBar)
        .Add("StarsRoot", &EndPositionMenu::StarsRoot);
}

void EndPositionMenu::OnCreate() {
    Menu::OnCreate();
    if (ButtonNext) ButtonNext->OnClicked.Subscribe(this, &EndPositionMenu::OnButtonNextClicked);
}

void EndPositionMenu::OnStacked() {
    auto* modes = TessaroEngine::Gameplay::GameModeManager::Instance();
    gameMode = modes ? modes->GetGameMode<Gameplay::DerbyGameMode>() : nullptr;
    Show();
}

void EndPositionMenu::Show() {
    TessaroEngine::Gui::MenuManager* menus = TessaroEngine::Gui::MenuManager::Instance();
    // Without a derby mode the place is -1, which the range check below turns into a direct move
    // to the result screen.
    int place = gameMode ? gameMode->FindPositionInRankings(gameMode->PlayerCar()) : -1;
    // The upper limit is the number of pictures: with eight of them, place 9 is passed on too.
    // This also keeps the index place - 1 below in range.
    if (place < 1 || place > static_cast<int>(EndPositionSprites.size())) {
        if (menus) menus->ActivateMenu<GeneralGameOverMenu>();
        return;
    }
    if (StarsRoot) StarsRoot->SetActive(place <= PodiumPlaces);
    if (SpriteDisqualificationPosition) SpriteDisqualificationPosition->SetActive(place > PodiumPlaces);
    // Counts down from the podium size: 4 - 1 = 3 segments for first place, 4 - 3 = 1 for third.
    if (place <= PodiumPlaces && StarsBar) StarsBar->SetSegments(std::clamp(PodiumPlaces + 1 - place, 0, PodiumPlaces));
    if (SpriteEndPosition) SpriteEndPosition->Sprite = EndPositionSprites[static_cast<std::size_t>(place - 1)];
}

void EndPositionMenu::OnButtonNextClicked(TessaroEngine::Gui::GuiComponent&) {
    if (auto* menus = TessaroEngine::Gui::MenuManager::Instance()) menus->ActivateMenu<GeneralGameOverMenu>();
}

}  // namespace Velmora::Gui
