// The lesson on the car selection: two cars further along, then back to the map.
#include "game/gui/garage/CarSelectionMenu.h"
#include "game/gui/map/MissionSelectMenu.h"
#include "game/management/tutorials/TutorialManager.h"
#include "game/management/tutorials/main/MainTutorialSteps.h"

namespace Velmora::Management {

using namespace Platform;

namespace {
constexpr std::string_view NoNextCar = "The car selection has no arrow to the next car.";
}

// Looked up again for each stage, since the menu is held by a reference that may have gone dead.
// Null makes PointAndPress stop the tutorial with the NoNextCar text.
TessaroEngine::Gui::Button* Step011::NextCarButton() const {
    return carSelectionMenu ? carSelectionMenu->ButtonNextCar.Get() : nullptr;
}

Step011::Step011() : MainTutorialStep("MAIN_011", &TypeOf<Gui::CarSelectionMenu>()) {}

// The lesson is a chain of callbacks: each accepted press runs the next stage, from the first
// arrow press to the second and then to Back.
void Step011::OnEnteredContext() {
    carSelectionMenu = GetMenu<Gui::CarSelectionMenu>();
    Say("MAIN_011_1");
    PointAndPress(NextCarButton(), NoNextCar, [this] { OnButtonNextCarClickedFirst(); });
}

void Step011::OnButtonNextCarClickedFirst() {
    // The old pointer goes first, although the next one leads to the same arrow.
    if (TutorialManager* manager = TutorialManager::Instance()) manager->DestroyPointers();
    Say("MAIN_011_2");
    PointAndPress(NextCarButton(), NoNextCar, [this] { OnButtonNextCarClickedSecond(); });
}

void Step011::OnButtonNextCarClickedSecond() {
    if (TutorialManager* manager = TutorialManager::Instance()) manager->DestroyPointers();
    Say("MAIN_011_3");
    PointAndPress(carSelectionMenu ? carSelectionMenu->ButtonBack.Get() : nullptr,
                  "The car selection has no Back button.", [this] {
                      // Going on depends on the map really being the active menu; otherwise Opened
                      // has already stopped the tutorial.
                      if (Opened<Gui::MissionSelectMenu>("The map")) GoToNextStep();
                  });
}

}  // namespace Velmora::Management
