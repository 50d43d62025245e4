/*
 * Checks how a settings file in XML becomes global settings and ad placements, and what is
 * reported when it cannot be read. One test uses a bare SettingsContainer; the others run a game
 * in which Read writes the file, calls Start, subscribes to OnFinishedLoading and then calls
 * Kickstart, by whose return the loading is done. Results are read from the container and from the
 * captured log, since faults in a file are logged and do not stop the game. Two dialects are
 * covered: nested elements under Drennic, and an older one under settings that packs a placement
 * into one line of text.
 */
#include <gtest/gtest.h>

#include "publishing/PublishingFixture.h"
#include "publishing/ads/AdManager.h"
#include "publishing/settings/RemoteSettingsManager.h"
#include "support/LogCapture.h"

namespace {

using Platform::LogLevel;
using Vandor::Ads::AdManager;
using Vandor::Ads::AdPlacement;
using Vandor::Settings::RemoteSettingsManager;
using Vandor::Settings::SettingsContainer;
using Velmora::Testing::LogCapture;
using Velmora::Testing::PublishingFixture;

// Each entry in heard is the old value, ">" and the new one, so ">1" means the id had no value
// before and "1>1" that the same value was set again.
TEST(SettingsContainerTest, ListenersHearEverySetAndTheirFirstCallAtOnce) {
    SettingsContainer settings;
    std::vector<std::string> heard;
    auto listen = [&](const std::string& old, const std::string& now) { heard.push_back(old + ">" + now); };

    settings.Subscribe("missing", listen);
    EXPECT_EQ(heard, (std::vector<std::string>{">"})) << "an absent id calls back with two empty texts";
    settings.AddSetting("missing", "1");
    settings.AddSetting("missing", "1");
    EXPECT_EQ(heard, (std::vector<std::string>{">", ">1", "1>1"})) << "also a set that changes nothing";

    settings.RemoveSetting("missing");
    EXPECT_EQ(heard.size(), 3u) << "removing tells nobody";
    EXPECT_EQ(settings.GetSetting("missing", "fallback"), "fallback");
    // A null listener is accepted, and the next AddSetting has to get past it. That call also
    // shows that the first listener outlived the removal and that the old value is empty again.
    settings.Subscribe("missing", nullptr);
    settings.AddSetting("missing", "2");
    EXPECT_EQ(heard.back(), ">2");
}

/// A game with the settings manager, an ad manager and providers tagged "net", "gmg" and "test".
class SettingsTest : public PublishingFixture {
protected:
    // Written before Start, so the game finds them when it loads. No provider is tagged "ghost" or
    // "nobody"; the tests use these as unknown names.
    SettingsTest() {
        WriteCore({"RemoteSettingsManager", "AdManager"});
        WriteProvider("0Net", "ScriptedAdProvider", "{ProviderTag: net}");
        WriteProvider("1Gmg", "ScriptedAdProvider", "{ProviderTag: gmg}");
        WriteProvider("2Test", "ScriptedAdProvider", "{ProviderTag: test}");
    }
    /// Starts with these settings and reads them.
    void Read(const std::string& xml, bool logging = false) {
        WriteSettings(xml);
        if (logging) {
            // Has to be in place before Start, like the settings themselves, so that the manager
            // begins with logging on.
            Write("Vandor/Managers/0RemoteSettingsManager.yaml",
                  "name: Settings\ncomponents:\n  - RemoteSettingsManager: {EnableLogging: true}\n");
        }
        ASSERT_TRUE(Start());
        // Read can run several times in one test, so the count starts again each time.
        raised = 0;
        // Subscribed before Kickstart because the event is raised during that call; a later
        // listener would miss it.
        RemoteSettingsManager::OnFinishedLoading->Subscribe([this] { ++raised; });
        Vandor::Core::VandorCore::Kickstart();
        ASSERT_TRUE(RemoteSettingsManager::HasFinishedLoading());
    }
    SettingsContainer& Settings() { return RemoteSettingsManager::Settings(); }
    const std::vector<std::shared_ptr<AdPlacement>>& Placements() { return Settings().AdPlacements(); }
    // Keeps the order and any duplicates, so a provider listed twice shows up twice.
    std::vector<std::string> Tags(const AdPlacement& placement) {
        std::vector<std::string> tags;
        for (const auto& provider : placement.AdProviders()) tags.push_back(provider->GetTag());
        return tags;
    }
    int raised = 0;
};

TEST_F(SettingsTest, TheCurrentDialectGivesGlobalsAndPlacementsWithTheirOwnAndTheirProvidersRestrictions) {
    LogCapture log;
    Read(R"(<Drennic>
      <Settings>
        <Setting name="gmg_link" value="https://example.com/games"/>
        <Setting name="no_value"/>
        <Inner><Setting name="deeper" value="x"/></Inner>
      </Settings>
      <AdPlacements>
        <Placement name="main_menu" maxShows="3" interval="120.5" showChance="10" provider="net">
          <AdPlacement name="net" maxShows="1" interval="1,000.5" showChance="75"/>
          <AdPlacement name="test" maxShows="x" interval="soon"/>
          <AdPlacement maxShows="9"/>
          <AdPlacement name="nobody"/>
        </Placement>
        <AnyName name="game_over" provider="gmg"/>
        <Placement provider="net"/>
        <Placement name="orphan" provider="ghost"/>
      </AdPlacements>
    </Drennic>)");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Settings().GetSetting("gmg_link"), "https://example.com/games");
    EXPECT_EQ(Settings().GetSettings().size(), 1u) << "no value, or a setting deeper down, is skipped";

    // Four entries give two placements: the nameless one and "orphan", whose only provider is
    // unknown, are dropped. "AnyName" is kept, so the element's name does not matter.
    ASSERT_EQ(Placements().size(), 2u);
    const AdPlacement& menu = *Placements()[0];
    EXPECT_EQ(menu.Id, "main_menu");
    // Nothing in this file marks a placement as rewarded.
    EXPECT_FALSE(menu.IsRewarded);
    EXPECT_TRUE(menu.GlobalRestrictions->HasCap);
    // The limits on the outer element hold for the whole placement: maxShows is the cap, interval
    // the interval and showChance the balance. Those on its children hold for one provider each.
    EXPECT_EQ(menu.GlobalRestrictions->Cap(), 3);
    EXPECT_FLOAT_EQ(menu.GlobalRestrictions->Interval(), 120.5f);
    EXPECT_EQ(menu.GlobalRestrictions->Balance(), 10);
    // "provider" and a child with the same tag list it twice; its look-up keeps the child's record.
    EXPECT_EQ(Tags(menu), (std::vector<std::string>{"net", "net", "test"}));
    // The restrictions run parallel to the providers. Index 0 comes from the "provider" attribute
    // and has no cap; index 1 comes from the child element with maxShows 1, and that is the record
    // the look-up by provider returns.
    EXPECT_FALSE(menu.AdProviderRestrictions()[0]->HasCap);
    const auto* net = menu.GetAdProviderRestrictions(*AdManager::GetAdProvider("net"));
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->Cap(), 1);
    // The comma in "1,000.5" groups thousands and is not a decimal sign.
    EXPECT_FLOAT_EQ(net->Interval(), 1000.5f);
    EXPECT_EQ(net->Balance(), 75);
    EXPECT_TRUE(menu.HasBalancing);
    const auto* test = menu.GetAdProviderRestrictions(*AdManager::GetAdProvider("test"));
    EXPECT_FALSE(test->HasCap || test->HasInterval) << "what does not read stays off, without a word";

    EXPECT_EQ(Placements()[1]->Id, "game_over");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown ad provider \"nobody\" in ad placement \"main_menu\"."));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ignoring ad placement \"orphan\" because it has no ad providers."));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The ad manager took them.
    EXPECT_NE(AdManager::GetAdPlacement("game_over"), nullptr);
}

// A line holds the placement's name, "=", and its providers separated by ";". Limits after a ","
// belong to that provider and limits after "|" to the whole placement; "#" marks a cap and "*" an
// interval. So "earn_diamonds=net,2#;test" gives net a cap of 2 and test none, and "| 30*" gives
// earn_money an interval of 30. Spaces around the parts are ignored.
TEST_F(SettingsTest, TheOlderDialectReadsNumberedLinesMarksRewardedOnesAndDropsTheQkPrefix) {
    LogCapture log;
    Read(R"(<settings><properties>
      <prop name="qk_gmg_link" value="https://example.com/"/>
      <prop name="iron_qk_source_appkey" value="key"/>
      <prop name="qk_ad_0" value="earn_money = net | 30*"/>
      <prop name="ad_1" value="earn_diamonds=net,2#;test"/>
      <prop name="ad_3" value="main_menu=net"/>
      <prop name="rewarded_ads" value=" earn_money ; earn_diamonds;"/>
    </properties></settings>)");
    EXPECT_EQ(Settings().GetSetting("gmg_link"), "https://example.com/");
    // The prefix is removed in the middle of a name too: "iron_qk_source_appkey" becomes
    // "iron_source_appkey".
    EXPECT_EQ(Settings().GetSetting("iron_source_appkey"), "key");
    EXPECT_EQ(Settings().GetSetting("ad_3"), "main_menu=net") << "after a gap in the numbers, only a setting";
    // A line read as a placement is taken out of the settings, while the rewarded_ads list stays
    // among them.
    EXPECT_FALSE(Settings().GetSettings().contains("ad_0"));
    EXPECT_TRUE(Settings().GetSettings().contains("rewarded_ads"));

    ASSERT_EQ(Placements().size(), 2u);
    EXPECT_EQ(Placements()[0]->Id, "earn_money");
    // The list of rewarded ids is trimmed: " earn_money " still matches, and the ";" at its end
    // causes no warning.
    EXPECT_TRUE(Placements()[0]->IsRewarded);
    EXPECT_FLOAT_EQ(Placements()[0]->GlobalRestrictions->Interval(), 30.0f);
    EXPECT_EQ(Placements()[1]->Id, "earn_diamonds");
    EXPECT_TRUE(Placements()[1]->IsRewarded);
    EXPECT_EQ(Tags(*Placements()[1]), (std::vector<std::string>{"net", "test"}));
    EXPECT_EQ(Placements()[1]->AdProviderRestrictions()[0]->Cap(), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(SettingsTest, OlderDialectLinesThatCannotBeReadAreReportedAndDropped) {
    LogCapture log;
    Read(R"(<settings><properties>
      <prop name="ad_0" value="no equals sign"/>
      <prop name="ad_1" value="lonely=ghost,3#"/>
      <prop name="ad_2" value="fine=net,x#"/>
    </properties></settings>)");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Failed to parse ad placement \"no equals sign\"."));
    // An unknown provider brings two warnings: one for the provider, and one for the placement
    // once no provider is left.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown ad provider \"ghost\" for ad placement \"lonely\"."));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Ignoring ad placement \"lonely\" because it has no valid ad providers."));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Failed to parse cap for ad placement \"fine\"."));
    // The unreadable cap costs "fine" only its cap, not its place. Lines that are dropped do not
    // end the numbering either: ad_2 is read although ad_0 and ad_1 both failed.
    ASSERT_EQ(Placements().size(), 1u);
    EXPECT_FALSE(Placements()[0]->AdProviderRestrictions()[0]->HasCap);
}

TEST_F(SettingsTest, FilesThatCannotBeReadEndTheLoadingWithWhatWasRead) {
    struct Case {
        const char* Xml;
        const char* Error;    ///< an error that must be logged
        const char* Warning;  ///< a warning that must be logged, or null
        std::size_t Globals;
    };
    // The cases run from an empty file through broken XML and a wrong root to missing sections. In
    // the fourth the settings are read before the placements are found missing, so one global
    // remains although the loading counts as failed. In the last, a prop directly under the root
    // is not read, because only those inside "properties" count.
    const Case cases[] = {
        {"", "Failed to load offline settings.", nullptr, 0},
        {"<Drennic><Settings>", "Could not parse settings due to an unexpected", nullptr, 0},
        {"<Other/>", "Failed to load offline settings.", nullptr, 0},
        {"<Drennic><Settings><Setting name='a' value='1'/></Settings></Drennic>", "Failed to load offline settings.",
         "Unable to find ad placements root in settings file.", 1},
        {"<Drennic><AdPlacements/></Drennic>", "Settings element \"Settings\" could not be found.", nullptr, 0},
        {"<settings><prop name='a' value='1'/></settings>", "Settings element \"properties\" could not be found.",
         nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Xml);
        // A new capture for each round, so that an error from an earlier file cannot satisfy a
        // later case.
        LogCapture log;
        Read(c.Xml);
        EXPECT_EQ(raised, 1) << "the loading finishes, once, whatever went wrong";
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.Error));
        if (c.Warning) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.Warning));
        }
        EXPECT_EQ(Settings().GetSettings().size(), c.Globals);
        EXPECT_TRUE(Placements().empty());
        // Ends this round's game, so that the next Read starts another one with its own file.
        app.reset();
    }
}

TEST_F(SettingsTest, WithoutASettingsFileTheLoadingFinishesEmpty) {
    LogCapture log;
    // Calls Start directly because Read would write a settings file.
    ASSERT_TRUE(Start());
    Vandor::Core::VandorCore::Kickstart();
    EXPECT_TRUE(RemoteSettingsManager::HasFinishedLoading());
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Can't load offline settings because no settings file could be found."));
    // The container can be used even though nothing was loaded, and hands back the caller's
    // fallback.
    EXPECT_EQ(RemoteSettingsManager::Settings().GetSetting("iron_source_appkey", "none"), "none");
}

TEST_F(SettingsTest, LoggingTheSettingsMasksTheAppKeyAndOtherSecrets) {
    LogCapture log;
    Read(R"(<settings><properties>
      <prop name="iron_source_appkey" value="k3y-0f-the-app"/>
      <prop name="qk_api_secret" value="s3cret-value"/>
      <prop name="gmg_link" value="https://example.com/"/>
    </properties></settings>)",
         true);
    EXPECT_EQ(Settings().GetSetting("iron_source_appkey"), "k3y-0f-the-app") << "masked in the log only";
    bool logged = false;
    // Looks through every record, not just the settings line, so a secret logged anywhere else
    // fails as well.
    for (const auto& record : log.Records()) {
        EXPECT_EQ(record.Text.find("k3y-0f-the-app"), std::string::npos) << record.Text;
        EXPECT_EQ(record.Text.find("s3cret-value"), std::string::npos) << record.Text;
        if (record.Text.starts_with("Online settings: ")) {
            logged = true;
            // The link has to stay readable: only values whose names point to a secret are masked.
            EXPECT_NE(record.Text.find("https://example.com/"), std::string::npos);
            EXPECT_NE(record.Text.find("********"), std::string::npos);
        }
    }
    // Without this, the test would also pass if the settings were never logged.
    EXPECT_TRUE(logged);
    // Text that cannot be parsed offers no names to choose by, so only its length is given: 10
    // characters for the opening tag and 29 for the unfinished prop make 39.
    EXPECT_EQ(RemoteSettingsManager::MaskSecrets("<settings><prop name='appkey' value='v'"),
              "(39 characters that are not well-formed XML)");
}

}  // namespace
