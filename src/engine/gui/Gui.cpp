/*
 * Makes the user interface types known to the platform's type registry, most of them together with
 * the base they extend. A static flag makes repeated calls return at once, so callers need not
 * agree on who registers first.
 */
#include "engine/gui/Gui.h"

#include "engine/core/ManagerHandle.h"
#include "engine/gui/Bar.h"
#include "engine/gui/Button.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/HudManager.h"
#include "engine/gui/InputBlocker.h"
#include "engine/gui/Menu.h"
#include "engine/gui/MenuManager.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/SlidePanel.h"
#include "engine/gui/TransitionHandler.h"
#include "engine/gui/UiEffects.h"
#include "engine/gui/menus/MessageBox.h"
#include "engine/gui/menus/SampleMenus.h"
#include "platform/app/Application.h"
#include "platform/scene/Registry.h"

namespace TessaroEngine::Gui {

using Platform::Component;
using Platform::RegisterType;

void RegisterGuiTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a call that comes back here during registration returns
    // instead of registering twice.
    done = true;
    // The platform's types keep their simple names; a framework type of the same name is known by its full name.
    Platform::RegisterPlatformTypes();
    // A base that belongs to this namespace is registered ahead of the types that name it:
    // GuiComponent before Bar, TransitionHandler before its four handlers, Menu before the message
    // box and the sample menus. A new type goes below its base.
    RegisterType<GuiComponent, Component>();
    RegisterType<FallthroughPlane, Component>();
    RegisterType<Bar, GuiComponent>();
    RegisterType<SegmentedBar, GuiComponent>();
    RegisterType<Button, GuiComponent>();
    // Extends the platform's button, not the world-space Button registered just above.
    RegisterType<DnButton, Platform::Button>();
    RegisterType<SoundToggle, Component>();
    // This type and GuiClip name no base, so they go in as roots.
    Platform::RegisterRootType<SlidePanelCurvePreset>();
    RegisterType<SlidePanel, Component>();
    RegisterType<TransitionHandler, Component>();
    RegisterType<DefaultTransitionHandler, TransitionHandler>();
    RegisterType<FadeTransitionHandler, TransitionHandler>();
    RegisterType<SlideTransitionHandler, TransitionHandler>();
    RegisterType<SlidePanelTransitionHandler, TransitionHandler>();
    RegisterType<Menu, Component>();
    RegisterType<MenuDatabase, Component>();
    RegisterType<MenuManager, Core::ManagerHandle>();
    RegisterType<UiRoot, Component>();
    RegisterType<UiRoutineDisposer, Component>();
    RegisterType<ProfilingOverlay, Component>();
    RegisterType<GuiManager, Core::ManagerHandle>();
    RegisterType<InputBlocker, Component>();
    RegisterType<HudPart, Component>();
    RegisterType<MainHudPart, HudPart>();
    RegisterType<HudManager, Core::ManagerHandle>();
    RegisterType<ScrollView, GuiComponent>();
    RegisterType<ScrollViewController, Component>();
    Platform::RegisterRootType<GuiClip>();
    RegisterType<GuiAnimation, Component>();
    RegisterType<Menus::MessageBoxPanel, Component>();
    RegisterType<Menus::MessageBox, Menu>();
    RegisterType<Menus::MainMenu, Menu>();
    RegisterType<Menus::PauseMenu, Menu>();
}

}  // namespace TessaroEngine::Gui
