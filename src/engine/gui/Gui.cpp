#include "engine/gui/Gui.h"

#include "engine/gui/Bar.h"
#include "engine/gui/Button.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/Menu.h"
#include "engine/gui/MenuManager.h"
#include "engine/gui/SlidePanel.h"
#include "engine/gui/TransitionHandler.h"
#include "platform/scene/Registry.h"

namespace TessaroEngine::Gui {

using Platform::Component;
using Platform::RegisterType;

void RegisterGuiTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterType<GuiComponent, Component>();
    RegisterType<FallthroughPlane, Component>();
    RegisterType<Bar, GuiComponent>();
    RegisterType<SegmentedBar, GuiComponent>();
    RegisterType<Button, GuiComponent>();
    RegisterType<DnButton, Platform::Button>();
    RegisterType<SoundToggle, Component>();
    Platform::RegisterRootType<SlidePanelCurvePreset>();
    RegisterType<SlidePanel, Component>();
    RegisterType<TransitionHandler, Component>();
    RegisterType<DefaultTransitionHandler, TransitionHandler>();
    RegisterType<FadeTransitionHandler, TransitionHandler>();
    RegisterType<SlideTransitionHandler, TransitionHandler>();
    RegisterType<SlidePanelTransitionHandler, TransitionHandler>();
    RegisterType<Menu, Component>();
    RegisterType<MenuDatabase, Component>();
    RegisterType<MenuManager, Component>();
    RegisterType<UiRoot, Component>();
    RegisterType<UiRoutineDisposer, Component>();
    RegisterType<ProfilingOverlay, Component>();
    RegisterType<GuiManager, Component>();
}

}  // namespace TessaroEngine::Gui
