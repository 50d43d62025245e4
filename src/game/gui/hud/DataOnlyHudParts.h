#pragma once

#include "engine/gui/Bar.h"
#include "engine/gui/HudManager.h"
#include "engine/input/InputManager.h"
#include "platform/render/text/TextMesh.h"

namespace Velmora::Gui {

/// A HUD arrow toward an objective with its distance. Template data: no game mode shows it.
class ArrowHudPart : public TessaroEngine::Gui::HudPart {
public:
    Platform::Ref<Platform::TextMesh> TextDistance;
    Platform::Ref<TessaroEngine::Input::ObjectivePointer> Pointer;
    static void Describe(Platform::Fields<ArrowHudPart>& fields);
};

/// A damage bar and a clock. Template data: no game mode shows it.
class DamageAndTimeHud : public TessaroEngine::Gui::HudPart {
public:
    Platform::Ref<Platform::TextMesh> TextCurrentTime;
    Platform::Ref<TessaroEngine::Gui::Bar> BarDamage;
    static void Describe(Platform::Fields<DamageAndTimeHud>& fields);
};

}  // namespace Velmora::Gui
