/*
 * Registers the tutorial component and menu types and gives the manager a factory for the main
 * tutorial, which makes a new object at each call.
 */
#include "game/management/tutorials/Tutorials.h"

#include "game/management/tutorials/TutorialManager.h"
#include "game/management/tutorials/TutorialMessageBox.h"
#include "game/management/tutorials/TutorialPointer.h"
#include "game/management/tutorials/main/MainTutorial.h"
#include "platform/scene/Registry.h"

namespace Velmora::Management {

void RegisterTutorialTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work, so a repeated call cannot add the main tutorial twice.
    done = true;
    Platform::RegisterType<TutorialManager, TessaroEngine::Core::ManagerHandle>();
    Platform::RegisterType<TutorialMessageBox, Platform::Component>();
    Platform::RegisterType<TutorialPointerLine, Platform::Component>();
    Platform::RegisterType<KeyboardInfoMenu, TessaroEngine::Gui::Menu>();
    TutorialManager::AddDefaultTutorial([] { return std::make_shared<MainTutorial>(); });
}

}  // namespace Velmora::Management
