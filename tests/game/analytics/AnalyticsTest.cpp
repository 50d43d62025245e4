// The analytics manager creates its integration only where it supports the platform, and forwards three forms of
// event to it.
#include <gtest/gtest.h>

#include <variant>

#include "game/analytics/AnalyticsManager.h"
#include "game/social/GameServicesFixture.h"
#include "platform/content/ContentLibrary.h"
#include "platform/scene/Registry.h"
#include "support/Paths.h"

using Velmora::Analytics::AnalyticsData;
using Velmora::Analytics::AnalyticsManager;

namespace {

/// Writes down every event it is given.
class RecordingIntegration : public Velmora::Analytics::AnalyticsIntegration {
public:
    // A test may switch this off on the template, before the manager is made, to stand for a
    // platform that is not supported.
    bool Supported = true;
    std::vector<std::string> Events;

    // Only Supported is described to the platform. Events is a plain record of the run and starts
    // empty.
    static void Describe(Platform::Fields<RecordingIntegration>& fields) {
        fields.Add("Supported", &RecordingIntegration::Supported);
    }
    bool IsPlatformSupported() const override { return Supported; }
    void TrackEvent(std::string_view name) override { Events.push_back(std::string(name)); }
    void TrackEvent(std::string_view name, float data) override {
        // The number goes through the platform's own formatting, so 3.0f is written as "3" in the
        // expected list.
        Events.push_back(std::string(name) + " " + Platform::FloatToString(data));
    }
    void TrackEvent(std::string_view name, const AnalyticsData& data) override {
        std::string line(name);
        // Only text values can be written down here: std::get throws std::bad_variant_access when
        // a value holds another type.
        for (const auto& [key, value] : data) line += " " + key + "=" + std::get<std::string>(value);
        Events.push_back(line);
    }
};

class Analytics : public Velmora::Testing::GameServicesFixture {
protected:
    Analytics() : GameServicesFixture(Velmora::Testing::TestData() / "game" / "analytics") {}

    static void SetUpTestSuite() {
        Velmora::RegisterGameTypes();
        // The recorder is registered under the integration base class, so content that names it
        // can fill a reference to any integration. This must happen before a test loads its
        // content.
        Platform::RegisterType<RecordingIntegration, Velmora::Analytics::AnalyticsIntegration>();
    }
    // The tests rely on repeated loads giving the same object: one call switches Supported off and
    // a later one reads Events back.
    RecordingIntegration* Template() { return app->Content().Load<RecordingIntegration>("Analytics/Recording"); }
    void TrackAll() {
        AnalyticsManager::TrackEvent("misc:ads:rewarded:opened");
        AnalyticsManager::TrackEvent("progression:mission:started", 3.0f);
        AnalyticsManager::TrackEvent("progression:mission:finished", AnalyticsData{{"place", std::string("1st")}});
    }
};

}  // namespace

TEST_F(Analytics, ForwardsEveryFormToASupportedIntegration) {
    AnalyticsManager* manager = AnalyticsManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(AnalyticsManager::AreAnalyticsEnabled());
    auto* integration = dynamic_cast<RecordingIntegration*>(manager->AnalyticsIntegration());
    ASSERT_NE(integration, nullptr);
    EXPECT_NE(integration, Template()) << "a copy of the template, not the template";
    // The copy hangs under the manager's object in the scene.
    EXPECT_EQ(integration->Owner().Parent(), &manager->Owner());
    TrackAll();
    EXPECT_EQ(integration->Events,
              (std::vector<std::string>{"misc:ads:rewarded:opened", "progression:mission:started 3",
                                        "progression:mission:finished place=1st"}));
}

TEST_F(Analytics, WithoutASupportedIntegrationEveryEventIsDropped) {
    for (bool withTemplate : {true, false}) {
        SCOPED_TRACE(withTemplate ? "unsupported integration" : "no template");
        // Each pass starts the game afresh, and the templates are changed before the manager is
        // first asked for, because the manager takes its integration from them.
        StartGame();
        Template()->Supported = false;
        auto* managerTemplate = app->Content().Load<AnalyticsManager>("Managers/AnalyticsManager");
        ASSERT_NE(managerTemplate, nullptr);
        // The second pass takes the reference away altogether, so the manager has nothing to copy
        // or to ask about the platform.
        if (!withTemplate) managerTemplate->AnalyticsIntegrationTemplate.Reset();
        AnalyticsManager* manager = AnalyticsManager::Instance();
        ASSERT_NE(manager, nullptr);
        EXPECT_FALSE(AnalyticsManager::AreAnalyticsEnabled());
        EXPECT_EQ(manager->AnalyticsIntegration(), nullptr);
        TrackAll();
        // The template must not receive events in place of the missing copy, and no recorder may
        // have been left in the scene.
        EXPECT_TRUE(Template()->Events.empty());
        EXPECT_EQ(World().FindObjectsOfType<RecordingIntegration>().size(), 0u);
    }
}

TEST(AnalyticsShipped, TheShippedIntegrationSupportsNoPlatform) {
    // The integration is built directly, without a running game, since the answer depends on the
    // class alone.
    Velmora::Analytics::GameAnalyticsIntegration shipped;
    EXPECT_FALSE(shipped.IsPlatformSupported());
}
