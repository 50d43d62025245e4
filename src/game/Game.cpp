/*
 * Registers the types of the engine, the publishing layer and then the game, in one guarded call.
 */
#include "game/Game.h"

#include "engine/Engine.h"
#include "game/ads/Ads.h"
#include "game/ai/AI.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/cars/Cars.h"
#include "game/city/City.h"
#include "game/cutscenes/Cutscene.h"
#include "game/gameplay/Gameplay.h"
#include "game/gui/Gui.h"
#include "game/input/Input.h"
#include "game/management/Management.h"
#include "game/management/tutorials/Tutorials.h"
#include "game/shop/Shop.h"
#include "game/social/GameServiceManager.h"
#include "publishing/Publishing.h"

namespace Velmora {

void RegisterGameTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a repeated call, even from inside one of these registrations,
    // returns at once.
    done = true;
    // The lower layers go first, since game types build on theirs: the ad manager, for one,
    // registers under the publishing layer's AdManager.
    TessaroEngine::RegisterEngineTypes();
    Vandor::RegisterPublishingTypes();
    // One line a folder of the game.
    Ads::RegisterAdsTypes();
    Analytics::RegisterAnalyticsTypes();
    Social::RegisterSocialTypes();
    Shop::RegisterShopTypes();
    Management::RegisterManagementTypes();
    Management::RegisterTutorialTypes();
    Cars::RegisterCarTypes();
    Gameplay::RegisterGameplayTypes();
    Cutscenes::RegisterCutsceneTypes();
    AI::RegisterAITypes();
    City::RegisterCityTypes();
    Gui::RegisterGuiTypes();
    Input::RegisterInputTypes();
}

}  // namespace Velmora
