#pragma once

#include "engine/gui/Button.h"
#include "engine/gui/Menu.h"

namespace Velmora::Gui {

/// The skip button shown over a cutscene; the mode that plays the cutscene binds it.
class CutsceneControlMenu : public TessaroEngine::Gui::Menu {
public:
    Platform::Ref<TessaroEngine::Gui::Button> ButtonSkip;
    static void Describe(Platform::Fields<CutsceneControlMenu>& fields);
};

}  // namespace Velmora::Gui
