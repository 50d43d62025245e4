#pragma once

#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Velmora::Shop {

/// An item sold through the platform store for real money, known to the billing layer by ID. The shop manager
/// runs the purchase; when the store reports completion the product grants what it holds.
class VirtualProduct : public Platform::Component {
public:
    std::string ID = "com.zephrin.x.y";  ///< the store's purchase ID; each product sets its own
    Platform::Ref<Platform::Sprite> SpriteTitle;
    bool RemovesAds = false;

    static void Describe(Platform::Fields<VirtualProduct>& fields);

    std::string Price() const { return GetPrice(); }
    /// The store's price text, empty when the store does not know the ID.
    virtual std::string GetPrice() const;
    virtual void Buy();
    /// Grants the product; called by the shop manager on the store's completion.
    virtual void OnPurchaseCompleted();
    virtual void OnPurchaseFailed();
    virtual void OnPurchaseCancelled();

    /// Whether the last completion actually switched ads off.
    bool RemovedAds() const { return removedAds; }

protected:
    /// Switches ads off when the product removes them and they are on; flushed only when asked, so a pack can
    /// flush it with its currency.
    void GrantAdRemoval(bool flush);

    bool removedAds = false;
};

/// A pack of coins and diamonds, optionally with the removal of ads.
class CurrencyProduct : public VirtualProduct {
public:
    Platform::Ref<Platform::Component> CurrencyPlate;  ///< a plate that shows the diamonds, or none
    int DollarAmount = 0;                              ///< coins granted
    int VCAmount = 0;                                  ///< diamonds granted

    static void Describe(Platform::Fields<CurrencyProduct>& fields);

    void OnPurchaseCompleted() override;
    /// The text of the box that sums up a completed purchase.
    std::string SummaryText() const;

protected:
    void OnCreate() override;
};

/// The real-money products.
class VirtualProductDatabase : public Platform::Object {
public:
    std::vector<Platform::Ref<VirtualProduct>> Products;

    static void Describe(Platform::Fields<VirtualProductDatabase>& fields);
};

}  // namespace Velmora::Shop
