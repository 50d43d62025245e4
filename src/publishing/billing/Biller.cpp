/*
 * Turns a back-end's results into log lines and events: each internal handler logs where that
 * helps and then raises the matching public event, which the billing manager listens to.
 * TestBiller calls these handlers straight from its requests, so subscribers have already run by
 * the time Initialize, InitiatePurchase or RestorePurchases returns.
 */
#include "publishing/billing/Biller.h"

#include "platform/scene/SceneObject.h"
#include "publishing/core/Debug.h"

namespace Vandor::Billing {

using Tools::Debug;

void Biller::OnInitializedInternal(BillerInitializationResult result) {
    // Stored before the event is raised, so a subscriber that asks HasInitialized or
    // InitializedSuccessfully already sees the new state. CriticalError also counts as
    // initialized, but not as successful.
    InitializationResult = result;
    const std::string& name = Owner().Name;
    switch (result) {
        case BillerInitializationResult::Success:
            break;
        case BillerInitializationResult::SuccessWithErrors:
            Debug::LogWarningFormat("Biller \"{0}\" initialized with errors.", name);
            break;
        case BillerInitializationResult::CriticalError:
            Debug::LogErrorFormat("Failed to initialize biller \"{0}\".", name);
            break;
        default:
            Debug::LogWarningFormat("Unknown biller initialization problem for biller \"{0}\".", name);
            break;
    }
    OnInitialized.Raise(this, result);
}

// Subscribers get the address of the product passed in, not a copy, so they can compare it with
// the one they asked for.
void Biller::OnPurchaseCompletedInternal(Product& product) { OnPurchaseCompleted.Raise(&product); }

void Biller::OnPurchaseFailedInternal(Product& product, PurchaseFailureReason reason) {
    OnPurchaseFailed.Raise(&product, reason);
}

void Biller::OnPurchasesRestoredInternal(bool success) {
    if (success)
        Debug::Log("Successfully restored purchases.");
    else
        Debug::LogError("Failed to restore purchases.");
    OnPurchasesRestored.Raise(success);
}

void TestBiller::Describe(Platform::Fields<TestBiller>& fields) {
    fields.Add("FailPurchases", &TestBiller::FailPurchases);
    fields.Add("FailureReason", &TestBiller::FailureReason);
}

void TestBiller::Initialize() { OnInitializedInternal(BillerInitializationResult::Success); }

void TestBiller::InitiatePurchase(Product& product) {
    Debug::LogFormat("Test initiate purchase of \"{0}\".", product.GetId());
    // Read on each request, so a change takes effect with the next purchase.
    if (FailPurchases)
        OnPurchaseFailedInternal(product, FailureReason);
    else
        OnPurchaseCompletedInternal(product);
}

std::string TestBiller::GetProductTitle(const Product& /*product*/) { return "Test product title."; }

std::string TestBiller::GetProductPrice(const Product& /*product*/) { return "$9.99"; }

void TestBiller::RestorePurchases() {
    Debug::Log("Test restoring purchases.");
    OnPurchasesRestoredInternal(true);
}

void TestBiller::ConsumePurchase(Product& product) {
    Debug::LogFormat("Test consume product \"{0}\".", product.GetId());
}

}  // namespace Vandor::Billing
