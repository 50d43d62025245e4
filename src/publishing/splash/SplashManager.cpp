/*
 * Holds the game on the splash scene until the ads and then the billing are ready, or time runs
 * out, and then loads the next scene. OnCreate starts one routine that asks once a frame. Success
 * and timeout both end in OnReady, which hands over to ChangeScene.
 */
#include "publishing/splash/SplashManager.h"

#include "platform/scene/Registry.h"
#include "platform/scene/World.h"
#include "publishing/ads/AdManager.h"
#include "publishing/billing/BillingManager.h"
#include "publishing/core/Debug.h"

namespace Vandor::Splash {

using Tools::Debug;

void RegisterSplashTypes() { Platform::RegisterType<SplashManager, Platform::Component>(); }

void SplashManager::Describe(Platform::Fields<SplashManager>& fields) {
    fields.Add("MaxWaitTime", &SplashManager::MaxWaitTime);
    fields.Add("ContinueScene", &SplashManager::ContinueScene);
    fields.Add("WaitForAdProviders", &SplashManager::WaitForAdProviders);
    fields.Add("WaitForBillers", &SplashManager::WaitForBillers);
}

void SplashManager::OnCreate() { StartRoutine(WaitForRedirect()); }

// Subtracts in double before narrowing, so a long-running clock costs the result no precision.
float SplashManager::GetElapsedTime() const { return static_cast<float>(Time().RealTime() - waitStartTime); }

// Not a plain query: past the limit it also ends the wait through OnReady(false), so the caller
// just returns.
bool SplashManager::TimedOut() {
    // Strictly more: exactly the longest wait does not yet time out.
    if (GetElapsedTime() <= MaxWaitTime) return false;
    OnReady(false);
    return true;
}

Platform::Routine SplashManager::WaitForRedirect() {
    co_await Platform::Seconds(StartDelay);
    // Both loops share this start: with a limit of 10 s, ads that take 7 s leave billing 3 s.
    waitStartTime = Time().RealTime();
    if (WaitForAdProviders) {
        for (;;) {
            bool ready = !Ads::AdManager::AreAdsEnabled() || Ads::AdManager::HaveProvidersInitialized();
            if (ready) break;
            if (TimedOut()) co_return;
            co_await Platform::NextFrame();
        }
    }
    if (WaitForBillers) {
        for (;;) {
            Billing::BillingManager* billing = Billing::BillingManager::Instance();
            // Without a manager or a biller there is nothing to wait for, so that counts as ready.
            bool ready = !Billing::BillingManager::IsBillingEnabled() || !billing || !billing->Biller() ||
                         billing->HasBillerInitialized();
            if (ready) break;
            if (TimedOut()) co_return;
            co_await Platform::NextFrame();
        }
    }
    OnReady(true);
}

void SplashManager::OnReady(bool wasInitSuccessful) {
    // OnReady is public; if it is called from outside, the routine keeps polling and its own later
    // call must not load the scene again.
    if (finished) return;
    finished = true;
    if (!wasInitSuccessful) {
        Debug::LogWarningFormat(
            "Forcing transition from splash scene because the max wait time was exceeded ({0} seconds).", MaxWaitTime);
    }
    ChangeScene(ContinueScene);
}

void SplashManager::ChangeScene(const std::string& scene) {
    Platform::World* world = Platform::World::Current();
    if (!world) return;
    if (scene.empty() || !world->HasScene(scene)) {
        Debug::LogErrorFormat("The splash scene cannot go on: there is no scene \"{0}\".", scene);
        return;
    }
    world->LoadScene(scene);
}

}  // namespace Vandor::Splash
