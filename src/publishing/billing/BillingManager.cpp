/*
 * Loads products and billers when the manager wakes, makes the first available biller active and
 * sends purchases, restores and title or price queries to it. Outcomes come back through the
 * events subscribed in LoadBillers and are raised again on the static per-run events, so listeners
 * need not know which biller is in use. Subscribing has to come before the biller is initialised,
 * because a biller may report within that very call.
 */
#include "publishing/billing/BillingManager.h"

#include "platform/scene/Registry.h"
#include "platform/scene/World.h"
#include "publishing/core/Debug.h"
#include "publishing/core/ResourcesManager.h"
#include "publishing/core/VandorCore.h"

namespace Vandor::Billing {

using Platform::Ref;
using Tools::Debug;

void RegisterBillingTypes() {
    Platform::RegisterRootType<Product>();
    Platform::RegisterType<Billing::Biller, Platform::Component>();
    Platform::RegisterType<TestBiller, Billing::Biller>();
    Core::RegisterManagerType<BillingManager>();
}

BillingManager::BillingManager() = default;
BillingManager::~BillingManager() = default;

// Missing build information counts as billing off, whereas a BuildInfo that exists starts with
// billing on.
bool BillingManager::IsBillingEnabled() {
    Core::BuildInfo* info = Core::VandorCore::BuildInfo();
    return info && info->UseBilling();
}

bool BillingManager::HasBillerInitialized() const {
    Billing::Biller* active = biller.Get();
    return active && active->HasInitialized();
}

std::vector<Billing::Biller*> BillingManager::LoadBillerTemplates() {
    return Tools::ResourcesManager::LoadAll<Billing::Biller>(BillersResourcePath);
}

std::vector<Product*> BillingManager::LoadProductTemplates() {
    return Tools::ResourcesManager::LoadAll<Product>(ProductsResourcePath);
}

void BillingManager::AwakeManager() {
    Manager::AwakeManager();
    // With billing off nothing is loaded: look-ups by id find no product, and no biller becomes
    // active.
    if (!IsBillingEnabled()) return;
    LoadProducts();
    LoadBillers();
    // Only the active biller is initialised; the others made by LoadBillers stay at None.
    // TestBiller reports inside this call, before the manager's HasAwoken is set.
    if (Billing::Biller* active = biller.Get())
        active->Initialize();
    else
        Debug::Log("No billers found. Skipping billing.");
}

void BillingManager::LoadProducts() {
    products.clear();
    productsById.clear();
    for (Product* product : LoadProductTemplates()) {
        if (product->GetId().empty()) {
            // The asset's name identifies the product here, since there is no id to print.
            Debug::LogWarningFormat("Ignoring IAP product \"{0}\" because it has no ID.", product->Name);
            continue;
        }
        products.push_back(product);
        // When two products share an id, the list keeps both but the map keeps the later one, so
        // look-ups by id return the last loaded.
        productsById[product->GetId()] = product;
    }
}

void BillingManager::LoadBillers() {
    billers.clear();
    Platform::World* world = GetWorld();
    if (!world) return;
    billersRoot = Ref<Platform::SceneObject>(&world->CreateObject("Billers", &Owner()));
    for (Billing::Biller* billerTemplate : LoadBillerTemplates()) {
        // Asked of the template, so an unavailable back-end is never instantiated.
        if (!billerTemplate->IsSdkAvailable()) continue;
        Billing::Biller& made = world->Instantiate(*billerTemplate, billersRoot.Get());
        // Each biller made is wired up, not just the active one, so an outcome reported by any of
        // them reaches the manager's events.
        made.OnInitialized.Subscribe(this, &BillingManager::OnBillerInitialized);
        made.OnPurchaseCompleted.Subscribe(this, &BillingManager::PurchaseCompleted);
        made.OnPurchaseFailed.Subscribe(this, &BillingManager::PurchaseFailed);
        made.OnPurchasesRestored.Subscribe(this, &BillingManager::OnPurchasesRestoredInternal);
        billers.push_back(Ref<Billing::Biller>(&made));
    }
    // Load order decides: if the first template is unavailable and the next two are available, the
    // second template's biller becomes active.
    if (!billers.empty()) biller = billers.front();
}

Product* BillingManager::GetProduct(std::string_view id) const {
    // The map's transparent std::less<> compares the string_view directly, with no temporary
    // std::string.
    auto it = productsById.find(id);
    return it == productsById.end() ? nullptr : it->second;
}

std::string BillingManager::GetProductTitle(const Product* product) const {
    Billing::Biller* active = biller.Get();
    // An empty string stands for a missing biller as well as a missing product; callers cannot
    // tell the two apart.
    return active && product ? active->GetProductTitle(*product) : std::string();
}

std::string BillingManager::GetProductPrice(const Product* product) const {
    Billing::Biller* active = biller.Get();
    return active && product ? active->GetProductPrice(*product) : std::string();
}

std::string BillingManager::GetProductTitle(std::string_view id) const {
    Product* product = GetProduct(id);
    return product ? GetProductTitle(product) : std::string();
}

std::string BillingManager::GetProductPrice(std::string_view id) const {
    Product* product = GetProduct(id);
    return product ? GetProductPrice(product) : std::string();
}

// Gives a purchase that never reached a biller the same ending as one that failed there: a
// warning, then the event. The product may be null, which logs an empty id. The result is false so
// that callers can return it directly.
bool BillingManager::FailPurchase(Product* product, PurchaseFailureReason reason, std::string_view why) {
    Debug::LogWarningFormat("Failed to purchase product with ID \"{0}\": {1}",
                            product ? product->GetId() : std::string(), why);
    OnPurchaseFailed->Raise(product, reason);
    return false;
}

bool BillingManager::InitiatePurchase(Product* product) {
    // A null product is reported first, so it gives ProductUnavailable even when billing is off.
    if (!product) return FailPurchase(nullptr, PurchaseFailureReason::ProductUnavailable, "there is no such product.");
    if (!IsBillingEnabled())
        return FailPurchase(product, PurchaseFailureReason::PurchasingUnavailable, "billing is off in this build.");
    Billing::Biller* active = biller.Get();
    if (!active) return FailPurchase(product, PurchaseFailureReason::PurchasingUnavailable, "there is no biller.");
    active->InitiatePurchase(*product);
    // True means handed over, not bought. With TestBiller set to fail, OnPurchaseFailed has
    // already been raised when this returns.
    return true;
}

bool BillingManager::InitiatePurchase(std::string_view id) {
    // Checked before the look-up because no products are loaded while billing is off: each id
    // would otherwise seem unknown and fail with ProductUnavailable instead of
    // PurchasingUnavailable.
    if (!IsBillingEnabled()) {
        Debug::LogWarningFormat("Failed to purchase product with ID \"{0}\": billing is off in this build.", id);
        OnPurchaseFailed->Raise(GetProduct(id), PurchaseFailureReason::PurchasingUnavailable);
        return false;
    }
    Product* product = GetProduct(id);
    if (!product) {
        Debug::LogWarningFormat("Failed to purchase product with ID \"{0}\": there is no such product.", id);
        OnPurchaseFailed->Raise(nullptr, PurchaseFailureReason::ProductUnavailable);
        return false;
    }
    return InitiatePurchase(product);
}

void BillingManager::PurchaseCompleted(Product* product) {
    if (!product) return;
    Debug::LogFormat("Completed purchase of product with ID \"{0}\".", product->GetId());
    product->OnPurchased();
    OnPurchaseCompleted->Raise(product);
}

void BillingManager::PurchaseFailed(Product* product, PurchaseFailureReason reason) {
    Debug::LogWarningFormat("Failed to purchase product with ID \"{0}\".", product ? product->GetId() : std::string());
    OnPurchaseFailed->Raise(product, reason);
}

void BillingManager::RestorePurchases() {
    // Neither a missing biller nor an unsupported platform raises OnPurchasesRestored, so a caller
    // must not wait for the event in those cases.
    if (!biller) return;
    if (CanRestorePurchases())
        biller->RestorePurchases();
    else
        Debug::LogWarning("Purchase restoring not supported on this platform.");
}

void BillingManager::OnPurchasesRestoredInternal(bool success) { OnPurchasesRestored->Raise(success); }

void BillingManager::ConsumePurchase(Product* product) {
    Billing::Biller* active = biller.Get();
    // Does nothing, and logs nothing, without a biller or a product.
    if (!active || !product) return;
    if (product->Kind == ProductType::Subscription) {
        Debug::LogWarningFormat(
            "Can't consume purchase of product \"{0}\" because the producttype ({1}) is not consumable.",
            product->GetId(), ProductTypeName(product->Kind));
        return;
    }
    Debug::LogFormat("Consuming purchase of product \"{0}\".", product->GetId());
    active->ConsumePurchase(*product);
}

}  // namespace Vandor::Billing
