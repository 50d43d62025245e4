/*
 * Runs purchases against a BillingManager built from small template files and checks return
 * values, events and log lines. The fixture writes two products and one test biller; a test
 * changes those files before Start, then calls Listen, which turns the manager's static events
 * into short strings in outcomes. A request goes from the manager to the biller, then to the
 * product when it succeeds, and last to the event. A request that cannot be carried out raises the
 * failure event instead.
 */
#include <gtest/gtest.h>

#include "platform/scene/Registry.h"
#include "publishing/PublishingFixture.h"
#include "publishing/billing/BillingManager.h"
#include "support/LogCapture.h"

namespace {

using Platform::LogLevel;
using Vandor::Billing::BillerInitializationResult;
using Vandor::Billing::BillingManager;
using Vandor::Billing::Product;
using Vandor::Billing::PurchaseFailureReason;
using Velmora::Testing::LogCapture;
using Velmora::Testing::PublishingFixture;

/// A product that counts the purchases it was told of.
class ProbeProduct : public Product {
public:
    // Read when the completion event arrives, so the outcome text shows whether the product had
    // been told by then.
    int Purchased = 0;
    void OnPurchased() override { ++Purchased; }
};

class BillingTest : public PublishingFixture {
protected:
    BillingTest() {
        // The constructor runs for each test but type registration is shared by the whole process,
        // so the flag lets it happen once. ProbeProduct has to be registered before a product file
        // that names it can load.
        static bool registered = false;
        if (!registered) {
            Platform::RegisterPlatformTypes();
            Vandor::RegisterPublishingTypes();
            Platform::RegisterType<ProbeProduct, Product>();
            registered = true;
        }
        WriteCore({"BillingManager"});
        Write("Vandor/Products/Coins.yaml", "asset: ProbeProduct\nId: coins\nType: Consumable\n");
        Write("Vandor/Products/Pass.yaml", "asset: Product\nId: pass\nType: Subscription\n");
        Write("Vandor/Billers/0Store.yaml", "name: Store\ncomponents:\n  - TestBiller\n");
    }
    // Replaces the build information; used before Start so that the manager is made with billing
    // already switched.
    void Billing(bool on) {
        Write("BuildInfo.xml", std::string("<Drennic><UseBilling>") + (on ? "1" : "0") + "</UseBilling></Drennic>");
    }
    BillingManager& Manager() { return *BillingManager::Instance(); }
    void Listen() {
        // The cast gives null for a plain Product, so only a ProbeProduct adds its count:
        // "completed coins after 1".
        BillingManager::OnPurchaseCompleted->Subscribe([this](Product* p) {
            auto* probe = dynamic_cast<ProbeProduct*>(p);
            outcomes.push_back("completed " + p->Id + (probe ? " after " + std::to_string(probe->Purchased) : ""));
        });
        // The product can be null, when an ID matches nothing or no product was loaded, and is
        // then written as "?". The reason is recorded as its enum number.
        BillingManager::OnPurchaseFailed->Subscribe([this](Product* p, PurchaseFailureReason reason) {
            outcomes.push_back("failed " + (p ? p->Id : std::string("?")) + " " +
                               std::to_string(static_cast<int>(reason)));
        });
    }
    std::vector<std::string> outcomes;
};

TEST_F(BillingTest, TheTestBillerCompletesAPurchaseWithinTheRequestAfterTheProductHearsOfIt) {
    ASSERT_TRUE(Start());
    Listen();
    ASSERT_TRUE(BillingManager::IsBillingEnabled());
    EXPECT_TRUE(Manager().HasBillerInitialized());
    ASSERT_EQ(Manager().Products().size(), 2u);
    Product* coins = Manager().GetProduct("coins");
    ASSERT_NE(coins, nullptr);
    // The product file gives only an ID and a type, so title and price must have been filled in by
    // the time the manager is ready.
    EXPECT_EQ(coins->Title(), "Test product title.");
    EXPECT_EQ(coins->Price(), "$9.99");
    EXPECT_FALSE(coins->IsManaged());
    EXPECT_TRUE(Manager().GetProduct("pass")->IsManaged());

    EXPECT_TRUE(Manager().InitiatePurchase("coins"));
    // No frame runs between request and check, so the event was raised inside InitiatePurchase.
    // The 1 shows that OnPurchased ran before it.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"completed coins after 1"}));
}

TEST_F(BillingTest, AFailingBillerFailsThePurchaseWithItsReasonDuringTheRequest) {
    // Overwrites the biller written by the constructor, so there is still just one, now set to
    // fail.
    Write("Vandor/Billers/0Store.yaml",
          "name: Store\ncomponents:\n  - TestBiller: {FailPurchases: true, FailureReason: UserCancelled}\n");
    LogCapture log;
    ASSERT_TRUE(Start());
    Listen();
    EXPECT_TRUE(Manager().InitiatePurchase("coins")) << "it started; the outcome is the event";
    // The 5 is UserCancelled as a number, passed through from the biller's settings. The product
    // itself is not told, so its count stays 0.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"failed coins 5"}));
    EXPECT_EQ(dynamic_cast<ProbeProduct*>(Manager().GetProduct("coins"))->Purchased, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Failed to purchase product with ID \"coins\"."));
}

TEST_F(BillingTest, APurchaseThatCannotStartFailsAtOnceSoTheCallerIsNeverLeftWaiting) {
    LogCapture log;
    ASSERT_TRUE(Start());
    Listen();
    EXPECT_FALSE(Manager().InitiatePurchase("no_such_product"));
    // The cast selects the overload that takes a product rather than an ID.
    EXPECT_FALSE(Manager().InitiatePurchase(static_cast<Product*>(nullptr)));
    // An unknown ID and a null product end alike, with reason 3 and no product, and each still
    // raises its event before returning false.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"failed ? 3", "failed ? 3"}));
    EXPECT_EQ(Manager().GetProductPrice("no_such_product"), "");
}

TEST_F(BillingTest, WithBillingOffNothingLoadsNoPriceShowsAndEveryPurchaseFails) {
    Billing(false);
    LogCapture log;
    ASSERT_TRUE(Start());
    Listen();
    EXPECT_FALSE(BillingManager::IsBillingEnabled());
    EXPECT_TRUE(Manager().Products().empty());
    EXPECT_EQ(Manager().Biller(), nullptr);
    EXPECT_EQ(Manager().GetProductPrice("coins"), "");
    EXPECT_FALSE(Manager().InitiatePurchase("coins"));
    // No products are loaded, yet the reason is 1 and not the 3 of an unknown ID, so the check for
    // usable billing comes before the look-up.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"failed ? 1"}));
}

TEST_F(BillingTest, OnlyTheFirstOfTwoBillersIsInitialisedAndUsed) {
    Write("Vandor/Billers/1Spare.yaml", "name: Spare\ncomponents:\n  - TestBiller\n");
    ASSERT_TRUE(Start());
    ASSERT_EQ(Manager().Billers().size(), 2u);
    // The number in front of the file name sets the order: 0Store comes before 1Spare and is the
    // one used. The spare is listed, but its result stays None because it was never initialised.
    EXPECT_EQ(Manager().Biller(), Manager().Billers()[0].Get());
    EXPECT_EQ(Manager().Billers()[0]->InitializationResult, BillerInitializationResult::Success);
    EXPECT_EQ(Manager().Billers()[1]->InitializationResult, BillerInitializationResult::None);
}

TEST_F(BillingTest, WithoutABillerProductsLoadButPurchasesFail) {
    std::filesystem::remove(folder / "content/Assets/Vandor/Billers/0Store.yaml");
    Write("Vandor/Products/Nameless.yaml", "asset: Product\nType: Consumable\n");
    LogCapture log;
    ASSERT_TRUE(Start());
    Listen();
    Vandor::Core::VandorCore::Kickstart();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "No billers found. Skipping billing."));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ignoring IAP product \"Nameless\" because it has no ID."));
    // Coins and pass remain; the product without an ID was dropped with the warning above.
    EXPECT_EQ(Manager().Products().size(), 2u);
    EXPECT_FALSE(Manager().HasBillerInitialized());
    EXPECT_FALSE(Manager().InitiatePurchase("coins"));
    // The product is found this time, so the event carries it, with the same reason 1 as when
    // billing is off.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"failed coins 1"}));
}

TEST_F(BillingTest, SubscriptionsAreNotConsumedAndRestoringIsNotOffered) {
    LogCapture log;
    ASSERT_TRUE(Start());
    // The type is checked first: the subscription is refused with a warning, while the consumable
    // gets through to the test biller, which logs it. Neither needs to have been bought before.
    Manager().ConsumePurchase(Manager().GetProduct("pass"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Can't consume purchase of product \"pass\" because the producttype (Subscription) is not "
                             "consumable."));
    Manager().ConsumePurchase(Manager().GetProduct("coins"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Test consume product \"coins\"."));
    Manager().RestorePurchases();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Purchase restoring not supported on this platform."));
}

}  // namespace
