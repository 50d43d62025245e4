/*
 * Imitates an ad source through log lines: initialisation succeeds at once, and a show reports
 * itself closed within the same call.
 */
#include "publishing/ads/TestAdProvider.h"

#include "publishing/core/Debug.h"

namespace Vandor::Ads {

using Tools::Debug;

void TestAdProvider::InitializeInternal() {
    Debug::Log("Test provided initialized.");
    OnInitializedInternal(InitializationResult::Successful);
}

void TestAdProvider::CacheAdInternal(AdPlacement* placement) {
    // A null placement is logged with an empty name.
    Debug::LogFormat("Caching ad \"{0}\".", placement ? placement->Id : std::string());
}

void TestAdProvider::ShowAdInternal(AdPlacement& placement) {
    Debug::LogFormat("Test showing ad \"{0}\".", placement.Id);
    OnAdClosedInternal(&placement);
}

}  // namespace Vandor::Ads
