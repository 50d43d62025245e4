/*
 * Loads upgrades, products and a currency from the test content by path and checks that the values
 * arrive in their typed fields. The databases hold their entries through pointers, so the size of
 * a list is asserted before its first entry is read. The last case builds a product in code and
 * asks for its price in values outside the named currencies.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "game/Game.h"
#include "game/management/CarUpgrade.h"
#include "game/shop/Currency.h"
#include "game/shop/ShopProduct.h"
#include "platform/app/Application.h"
#include "platform/content/ContentLibrary.h"
#include "support/Paths.h"

using namespace Velmora;
using Shop::CurrencyType;

namespace {

class ShopContentTest : public testing::Test {
protected:
    // The library member is constructed before this body runs. That works because the types are
    // needed by the first Load, which comes in the test body.
    ShopContentTest() {
        Platform::RegisterPlatformTypes();
        RegisterGameTypes();
    }
    Platform::ContentLibrary library{Testing::TestData("game/shop")};
};

TEST_F(ShopContentTest, UpgradesProductsAndCurrenciesLoadThroughTheirFields) {
    auto* upgrades = library.Load<Management::CarUpgradeDatabase>("Upgrades/Upgrades");
    ASSERT_NE(upgrades, nullptr);
    ASSERT_EQ(upgrades->Engine.size(), 1u);
    ASSERT_EQ(upgrades->Skins.size(), 1u);
    EXPECT_TRUE(upgrades->Armor.empty());

    const Management::CarUpgrade& engine = *upgrades->Engine[0];
    EXPECT_EQ(engine.ID, "ENGINE_001");
    EXPECT_EQ(engine.Name, "Street Turbo");
    EXPECT_EQ(engine.GetPrice(CurrencyType::Dollars), 500);
    EXPECT_EQ(engine.GetPrice(CurrencyType::VC), 5);
    EXPECT_TRUE(engine.HasPaywall);
    // 3723 seconds is 1 h 2 min 3 s: 3600 + 120 + 3.
    EXPECT_EQ(engine.PaywallSettings.InstallationDuration.ToTimeSpan(), std::chrono::seconds(3723));
    EXPECT_EQ(engine.PaywallSettings.SkipPriceVC, 10);
    EXPECT_EQ(engine.Levels, Cars::UpgradeLevels(0, 0, 3, 1));
    EXPECT_FALSE(engine.IsSelectableWhenUnlocked());

    const Management::CarUpgrade& skin = *upgrades->Skins[0];
    EXPECT_TRUE(skin.IsSelectableWhenUnlocked());
    EXPECT_EQ(skin.SkinTarget, Management::CarSkinTarget::Wheels);
    EXPECT_FALSE(skin.HasPaywall);
    // Without a paywall the settings can still be read and hold a zero duration.
    EXPECT_EQ(skin.PaywallSettings.InstallationDuration.ToTimeSpan(), std::chrono::seconds(0));

    auto* products = library.Load<Shop::ShopProductDatabase>("Shop/Products");
    ASSERT_NE(products, nullptr);
    ASSERT_EQ(products->Products.size(), 1u);
    EXPECT_EQ(products->Products[0]->ID, "SALOON");
    EXPECT_EQ(products->Products[0]->GetPrice(CurrencyType::Dollars), 12000);

    auto* diamonds = library.Load<Shop::Currency>("Shop/Diamonds");
    ASSERT_NE(diamonds, nullptr);
    EXPECT_EQ(diamonds->CurrencyType, CurrencyType::VC);
    EXPECT_EQ(diamonds->NamePlural, "diamonds");
    EXPECT_EQ(library.ErrorCount(), 0);
}

TEST(ShopProductTest, PriceOfAValueThatNamesNoCurrencyIsZero) {
    Shop::ShopProduct product;
    // Both prices are non-zero, so falling through to either currency would show up as 7 or 900.
    product.PriceVC = 7;
    product.PriceDollars = 900;
    EXPECT_EQ(product.GetPrice(static_cast<CurrencyType>(2)), 0);
    EXPECT_EQ(product.GetPrice(static_cast<CurrencyType>(-1)), 0);
}

}  // namespace
