/*
 * Supplies the main tutorial with its ordered steps and keeps its completed mark in the stored
 * preferences.
 */
#include "game/management/tutorials/main/MainTutorial.h"

#include "game/management/tutorials/main/MainTutorialSteps.h"
#include "game/shop/Storage.h"
#include "platform/scene/PerRun.h"

namespace Velmora::Management {

MainTutorial::MainTutorial() : Tutorial(std::string(TutorialID), MessagesFileName, MainSteps()) {}

const std::vector<std::shared_ptr<TutorialStep>>& MainTutorial::MainSteps() {
    static Platform::PerRun<std::vector<std::shared_ptr<TutorialStep>>> steps;
    // Filled on first use and then shared: every MainTutorial made in the same run gets the same
    // step objects, along with whatever state their fields hold.
    if (steps->empty()) {
        *steps = {std::make_shared<Step001>(), std::make_shared<Step002>(), std::make_shared<Step003>(),
                  std::make_shared<Step004>(), std::make_shared<Step005>(), std::make_shared<Step007>(),
                  std::make_shared<Step008>(), std::make_shared<Step009>(), std::make_shared<Step010>(),
                  std::make_shared<Step011>(), std::make_shared<Step012>()};
    }
    return *steps;
}

bool MainTutorial::HasBeenCompleted() const { return Shop::ReadStoredInt(Shop::Prefs(), CompletedKey, 0) == 1; }

void MainTutorial::SetCompleted(bool hasBeenCompleted, bool saveProfile) {
    Platform::Preferences& prefs = Shop::Prefs();
    prefs.SetInt(CompletedKey, hasBeenCompleted ? 1 : 0);
    // Without saveProfile the new value is set but not flushed here.
    if (saveProfile) prefs.Flush();
}

}  // namespace Velmora::Management
