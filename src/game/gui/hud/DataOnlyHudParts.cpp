/*
 * Registers the fields of two HUD parts by name, so that their references can be filled from data;
 * no behaviour is defined here.
 */
#include "game/gui/hud/DataOnlyHudParts.h"

namespace Velmora::Gui {

void ArrowHudPart::Describe(Platform::Fields<ArrowHudPart>& fields) {
    fields.Add("TextDistance", &ArrowHudPart::TextDistance).Add("Pointer", &ArrowHudPart::Pointer);
}

void DamageAndTimeHud::Describe(Platform::Fields<DamageAndTimeHud>& fields) {
    fields.Add("TextCurrentTime", &DamageAndTimeHud::TextCurrentTime).Add("BarDamage", &DamageAndTimeHud::BarDamage);
}

}  // namespace Velmora::Gui
