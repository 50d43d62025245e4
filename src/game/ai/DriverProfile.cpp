/*
 * Exposes a designer's opponent settings as named fields; the material and sprite headers supply
 * types the profile's header only forward-declares.
 */
#include "game/ai/DriverProfile.h"

#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace Velmora::AI {

void DriverProfile::Describe(Platform::Fields<DriverProfile>& fields) {
    fields.Add("Name", &DriverProfile::Name);
    fields.Add("CarTemplate", &DriverProfile::CarTemplate);
    fields.Add("SkinBody", &DriverProfile::SkinBody);
    fields.Add("SkinWheels", &DriverProfile::SkinWheels);
    fields.Add("SkinDriver", &DriverProfile::SkinDriver);
    fields.Add("IndicatorSprite", &DriverProfile::IndicatorSprite);
    fields.Add("IndicatorColor", &DriverProfile::IndicatorColor);
    // An enum field: the EnumNames specialization in the header pairs its values with Mild, Normal
    // and Aggressive.
    fields.Add("Aggressiveness", &DriverProfile::Aggressiveness);
    fields.Add("Levels", &DriverProfile::Levels);
}

}  // namespace Velmora::AI
