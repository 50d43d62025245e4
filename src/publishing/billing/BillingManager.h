#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Event.h"
#include "publishing/billing/Biller.h"
#include "publishing/billing/Product.h"
#include "publishing/core/Manager.h"

namespace Vandor::Billing {

class BillingManager : public Core::Manager<BillingManager> {
public:
    static constexpr std::string_view BillersResourcePath = "Billers";
    static constexpr std::string_view ProductsResourcePath = "Products";

    BillingManager();
    ~BillingManager() override;

    /// The build information's switch.
    static bool IsBillingEnabled();
    /// An active biller exists and has reported its initialisation (a failure counts).
    bool HasBillerInitialized() const;
    /// Only stores of some platforms can restore purchases; none of this build's.
    static bool CanRestorePurchases() { return false; }

    Product* GetProduct(std::string_view id) const;
    std::string GetProductTitle(const Product* product) const;
    std::string GetProductPrice(const Product* product) const;
    std::string GetProductTitle(std::string_view id) const;
    std::string GetProductPrice(std::string_view id) const;
    /// Hands the purchase to the active biller; its outcome comes as an event. When it cannot start (billing off,
    /// no biller, no such product) it fails at once: false, and OnPurchaseFailed with the reason.
    bool InitiatePurchase(Product* product);
    /// The same for the product with that id; an unknown id fails with ProductUnavailable and a null product.
    bool InitiatePurchase(std::string_view id);
    void RestorePurchases();
    void ConsumePurchase(Product* product);

    const std::vector<Platform::Ref<Billing::Biller>>& Billers() const { return billers; }
    /// The active biller: the first whose back-end is available.
    Billing::Biller* Biller() const { return biller.Get(); }
    const std::vector<Product*>& Products() const { return products; }
    Platform::SceneObject* BillersRoot() const { return billersRoot.Get(); }

    static std::vector<Billing::Biller*> LoadBillerTemplates();
    static std::vector<Product*> LoadProductTemplates();

    static inline Platform::PerRun<Platform::Event<Product*>> OnPurchaseCompleted;
    /// The product is null when the purchase named an unknown id.
    static inline Platform::PerRun<Platform::Event<Product*, PurchaseFailureReason>> OnPurchaseFailed;
    static inline Platform::PerRun<Platform::Event<bool>> OnPurchasesRestored;

protected:
    void AwakeManager() override;
    virtual void LoadBillers();
    virtual void LoadProducts();
    virtual void OnPurchasesRestoredInternal(bool success);
    virtual void OnBillerInitialized(Billing::Biller* /*biller*/, BillerInitializationResult /*result*/) {}

private:
    void PurchaseCompleted(Product* product);
    void PurchaseFailed(Product* product, PurchaseFailureReason reason);
    bool FailPurchase(Product* product, PurchaseFailureReason reason, std::string_view why);

    Platform::Ref<Platform::SceneObject> billersRoot;
    std::vector<Platform::Ref<Billing::Biller>> billers;
    Platform::Ref<Billing::Biller> biller;
    std::vector<Product*> products;
    std::map<std::string, Product*, std::less<>> productsById;
};

/// Registers the billing types by name.
void RegisterBillingTypes();

}  // namespace Vandor::Billing
