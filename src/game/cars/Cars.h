#pragma once

// The game's cars. A DerbyCar is an advanced car with nitro; its DerbyCarDamage makes it fall apart (doors on
// hinges, bumpers, hood, boot, exhausts and the roof plate come off, armour soaks up losses, a wreck sheds every
// part, an axle drops when both its wheels are gone) and its DerbyCarVisuals adds nitro flames, the roof number and
// the default skins. How good a car is follows four upgrade levels (UpgradeLevels, 0..15): its CarConfigurator
// tunes it between the low and high end of its preset curve (CarPresetCurve, two CarPresets) whenever they change.

namespace Velmora::Cars {

/// Registers the car types by name, once. The vehicle types of the framework come first.
void RegisterCarTypes();

}  // namespace Velmora::Cars
