#pragma once

#include "engine/gui/Menu.h"

namespace Velmora::Gui {

/// The settings screen: its controls (sound, touch controls, steering) are parts of its template.
class OptionsMenu : public TessaroEngine::Gui::Menu {
public:
    static void Describe(Platform::Fields<OptionsMenu>& fields);

protected:
    void OnCreate() override;
};

}  // namespace Velmora::Gui
