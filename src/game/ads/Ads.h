#pragma once

// The game's advertising: its ad manager over the publishing layer's, with the purchased ad removal, the game's
// placements and the currency the rewarded ones pay.

#include "game/ads/VmAdManager.h"
