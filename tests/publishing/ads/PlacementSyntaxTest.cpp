/*
 * Checks how a line of placement text becomes an AdPlacement, by rendering the parsed object back
 * into a compact string and comparing that with the expected one. The fixture first starts the
 * publishing layer with two scripted providers, tagged net and test, so that the tags in the lines
 * have something to resolve to. Two tests use Aps1Parser, which fills a placement directly. The
 * last uses ApsParser, whose result holds plain tags that are matched to providers only when an
 * AdPlacement is built from it.
 */
#include <gtest/gtest.h>

#include "publishing/PublishingFixture.h"
#include "publishing/ads/AdManager.h"
#include "publishing/ads/ApsParser.h"
#include "support/LogCapture.h"

namespace {

using Platform::LogLevel;
using Vandor::Ads::AdPlacement;
using Vandor::Ads::AdPlacementRestrictions;
using Velmora::Testing::LogCapture;
using Velmora::Testing::PublishingFixture;

// Shows only the restrictions that are set, in the fixed order cap, interval, balance, whatever
// their order in the text. Each part brings a leading space and the first one is cut off; the test
// for empty is needed because substr(1) on an empty string throws.
std::string Describe(const AdPlacementRestrictions& r) {
    std::string text;
    if (r.HasCap) text += " c" + std::to_string(r.Cap());
    if (r.HasInterval) text += " i" + Platform::FloatToString(r.Interval());
    if (r.HasBalance) text += " b" + std::to_string(r.Balance());
    return "[" + (text.empty() ? text : text.substr(1)) + "]";
}

/// "id: tag[c3 i60] tag[] | [c10]"
std::string Describe(const AdPlacement& placement) {
    std::string text = placement.Id + ":";
    // The providers and their restrictions are parallel lists, so index i must mean the same entry
    // in both.
    for (std::size_t i = 0; i < placement.AdProviders().size(); ++i) {
        text += " " + placement.AdProviders()[i]->GetTag() + Describe(*placement.AdProviderRestrictions()[i]);
    }
    return text + " | " + Describe(*placement.GlobalRestrictions);
}

class PlacementSyntaxTest : public PublishingFixture {
protected:
    // The templates have to be on disk before Start, and Kickstart has to make the managers before
    // a tag can be looked up. EXPECT is used because ASSERT returns from the function, which a
    // constructor does not allow.
    PlacementSyntaxTest() {
        WriteCore({"AdManager"});
        WriteProvider("0Net", "ScriptedAdProvider", "{ProviderTag: net}");
        WriteProvider("1Test", "ScriptedAdProvider", "{ProviderTag: test}");
        EXPECT_TRUE(Start());
        Vandor::Core::VandorCore::Kickstart();
    }
};

TEST_F(PlacementSyntaxTest, OneLineGivesProvidersInOrderWithTheirOwnAndThePlacementsRestrictions) {
    struct Case {
        const char* Line;
        const char* Expected;
    };
    // In "x=net,#,10s,5,,7%" only 7% survives: a sign without a number, an unknown suffix, a bare
    // number and an empty piece are dropped. Of "|1#|2#" only the first global piece counts.
    // Negative values pass, and a provider named twice stays as two entries.
    const Case cases[] = {
        {"main_menu=net,3#,60*;test|10#,120*", "main_menu: net[c3 i60] test[] | [c10 i120]"},
        {" main_menu = net , 3# , 60* ; test | 10# , 120* ", "main_menu: net[c3 i60] test[] | [c10 i120]"},
        {"=net", ": net[] | []"},
        {"x=net,|5#", "x: net[] | [c5]"},
        {"x=net,#,10s,5,,7%", "x: net[b7] | []"},
        {"x=;net", "x: net[] | []"},
        {"x=net|1#|2#", "x: net[] | [c1]"},
        {"x=net,25%;test,75%", "x: net[b25] test[b75] | []"},
        {"x=net,1.5*,+2#,-3%", "x: net[c2 i1.5 b-3] | []"},
        {"x=net,1e2*;net,.5*", "x: net[i100] net[i0.5] | []"},
        {"x=net,-1#", "x: net[c-1] | []"},
        {"x=", "x: | []"},
        {"x=net|", "x: net[] | []"},
    };
    for (const Case& c : cases) {
        Vandor::Ads::Aps1Parser parser;
        std::shared_ptr<AdPlacement> placement;
        ASSERT_TRUE(parser.TryParse(c.Line, placement)) << c.Line;
        EXPECT_EQ(Describe(*placement), c.Expected) << c.Line;
    }
}

TEST_F(PlacementSyntaxTest, ValuesThatDoNotReadAreReportedAndLeaveTheRestOfTheLine) {
    struct Case {
        const char* Line;
        const char* Expected;
        const char* Warning;
    };
    // A bad value costs only itself: "a#,60*" still gives i60. 2147483648 is one more than an int
    // holds and is refused, not wrapped. Only the first equals sign splits the line, so "net=test"
    // is taken as one tag. An unknown tag goes together with its restrictions.
    const Case cases[] = {
        {"x=net,a#,60*", "x: net[i60] | []", "Failed to parse cap for ad placement \"x\"."},
        {"x=net,2147483648#", "x: net[] | []", "Failed to parse cap for ad placement \"x\"."},
        {"x=net,ten%", "x: net[] | []", "Failed to parse balance for ad placement \"x\"."},
        {"x=net,nan*;test,inf*", "x: net[] test[] | []", "Failed to parse interval for ad placement \"x\"."},
        {"x=net,1.2.3*", "x: net[] | []", "Failed to parse interval for ad placement \"x\"."},
        {"x=net=test", "x: | []", "Unknown ad provider \"net=test\" for ad placement \"x\"."},
        {"x=ghost,3#;net", "x: net[] | []", "Unknown ad provider \"ghost\" for ad placement \"x\"."},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Vandor::Ads::Aps1Parser parser;
        std::shared_ptr<AdPlacement> placement;
        ASSERT_TRUE(parser.TryParse(c.Line, placement)) << c.Line;
        EXPECT_EQ(Describe(*placement), c.Expected) << c.Line;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.Warning)) << c.Line;
    }
    Vandor::Ads::Aps1Parser parser;
    std::shared_ptr<AdPlacement> placement;
    // The missing equals sign makes the parse itself fail, whereas "x=" above still gives a
    // placement without providers.
    EXPECT_FALSE(parser.TryParse("no equals sign", placement));
    EXPECT_EQ(placement, nullptr);
}

TEST_F(PlacementSyntaxTest, TheBracketedVariantReadsIntoAParseResultAndFromThereIntoAPlacement) {
    Vandor::Ads::ApsParser parser;
    const Vandor::Ads::ApsParseResult* result = parser.Parse("  main_menu = net [3#60*] test ghost[1#] | 10#120*");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->PlacementId, "main_menu");
    // The unknown ghost is still counted here, because parsing does not look tags up.
    ASSERT_EQ(result->AdProviders.size(), 3u);
    EXPECT_EQ(result->AdProviders[0].ProviderTag, "net");
    EXPECT_EQ(Describe(result->AdProviders[0].Restrictions), "[c3 i60]");
    EXPECT_EQ(Describe(result->GlobalRestrictions), "[c10 i120]");
    LogCapture log;
    // Building the placement resolves the tags, so three parsed entries become two and the warning
    // is logged now, after the capture began.
    AdPlacement placement(*result);
    EXPECT_EQ(Describe(placement), "main_menu: net[c3 i60] test[] | [c10 i120]");
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "AdPlacement \"main_menu\" has an AdProvider with unknown tag \"ghost\"."));

    // Unlike Aps1Parser, which keeps the first global piece, this one gives no global restrictions
    // when there is more than one.
    result = parser.Parse("x = net | 1# | 2#");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Describe(result->GlobalRestrictions), "[]") << "three pieces: no global parameters";
    EXPECT_EQ(parser.Parse("nothing here"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Invalid placement syntax: \"nothing here\". Ignoring placement."));
}

}  // namespace
