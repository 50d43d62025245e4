#pragma once

// The shop's vocabulary. The game has two currencies: coins (Dollars), earned in matches and spent on upgrades,
// entry fees and cars, and diamonds (VC), the premium currency that also buys cars, boosts and the skipping of
// installation timers. Anything the player can buy is a ShopProduct: a component on a template object with its
// prices in both currencies and an optional installation time after purchase (its paywall). Car upgrades and car
// boosts derive from it; a car's own price is a plain product carrying the car's ID, listed in the product database.

namespace Velmora::Shop {

/// Registers the shop's types by name, once.
void RegisterShopTypes();

}  // namespace Velmora::Shop
