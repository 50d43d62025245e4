/*
 * Runs the type registration of the core, settings, ads, billing, splash and cross-promotion
 * parts, once per process however often it is called.
 */
#include "publishing/Publishing.h"

#include "publishing/ads/AdManager.h"
#include "publishing/billing/BillingManager.h"
#include "publishing/core/VandorCore.h"
#include "publishing/crosspromo/Halvex.h"
#include "publishing/settings/RemoteSettingsManager.h"
#include "publishing/splash/SplashManager.h"

namespace Vandor {

void RegisterPublishingTypes() {
    static bool done = false;
    if (done) return;
    // Set before the calls, so a nested call returns at once.
    done = true;
    // One line a folder.
    Core::RegisterCoreTypes();
    Settings::RegisterSettingsTypes();
    Ads::RegisterAdTypes();
    Billing::RegisterBillingTypes();
    Splash::RegisterSplashTypes();
    Halvex::RegisterHalvexTypes();
}

}  // namespace Vandor
