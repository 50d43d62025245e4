#pragma once

#include <string>

#include "platform/base/Event.h"
#include "platform/scene/Component.h"
#include "publishing/billing/Product.h"

namespace Vandor::Billing {

/// A store back-end. It reports its initialisation once, and each purchase with one completed or failed outcome.
class Biller : public Platform::Component {
public:
    BillerInitializationResult InitializationResult = BillerInitializationResult::None;

    bool HasInitialized() const { return InitializationResult != BillerInitializationResult::None; }
    bool InitializedSuccessfully() const {
        return InitializationResult == BillerInitializationResult::Success ||
               InitializationResult == BillerInitializationResult::SuccessWithErrors;
    }

    Platform::Event<Biller*, BillerInitializationResult> OnInitialized;
    Platform::Event<Product*> OnPurchaseCompleted;
    Platform::Event<Product*, PurchaseFailureReason> OnPurchaseFailed;
    Platform::Event<bool> OnPurchasesRestored;

    virtual void Initialize() = 0;
    /// False: the billing manager does not make this biller.
    virtual bool IsSdkAvailable() const = 0;
    virtual void InitiatePurchase(Product& product) = 0;
    virtual std::string GetProductTitle(const Product& product) = 0;
    virtual std::string GetProductPrice(const Product& product) = 0;
    virtual void RestorePurchases() = 0;
    virtual void ConsumePurchase(Product& product) = 0;

protected:
    virtual void OnInitializedInternal(BillerInitializationResult result);
    virtual void OnPurchaseCompletedInternal(Product& product);
    virtual void OnPurchaseFailedInternal(Product& product, PurchaseFailureReason reason);
    virtual void OnPurchasesRestoredInternal(bool success);
};

/// The store stand-in: initialises at once and completes every purchase within the request, or fails it with
/// FailureReason when FailPurchases is set. It takes no money and talks to no store.
class TestBiller : public Biller {
public:
    bool FailPurchases = false;
    PurchaseFailureReason FailureReason = PurchaseFailureReason::Unknown;

    static void Describe(Platform::Fields<TestBiller>& fields);

    void Initialize() override;
    bool IsSdkAvailable() const override { return true; }
    void InitiatePurchase(Product& product) override;
    std::string GetProductTitle(const Product& product) override;
    std::string GetProductPrice(const Product& product) override;
    void RestorePurchases() override;
    void ConsumePurchase(Product& product) override;
};

}  // namespace Vandor::Billing
