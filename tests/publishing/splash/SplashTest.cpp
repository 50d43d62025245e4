/*
 * Checks when the splash scene hands over to the next scene and what can hold it back. The first
 * test plays the game's own content; the others write managers, providers and two small scenes
 * before Start, load Splash and step frames until the active scene changes. The handover is
 * measured on the game's clock, except for the longest wait, which the splash's own elapsed time
 * shows.
 */
#include <gtest/gtest.h>

#include "publishing/PublishingFixture.h"
#include "publishing/splash/SplashManager.h"
#include "support/LogCapture.h"
#include "support/Paths.h"

namespace {

using Platform::LogLevel;
using Vandor::Splash::SplashManager;
using Velmora::Testing::LogCapture;
using Velmora::Testing::PublishingFixture;

class SplashTest : public PublishingFixture {
protected:
    void Scenes(const std::string& splashFields) {
        WriteScene("Splash",
                   "objects:\n  - name: Splash\n    components:\n      - SplashManager: " + splashFields + "\n");
        WriteScene("Next", "objects:\n  - name: Arrived\n");
    }
    /// Plays frames of this length until the next scene is active; the game time it took.
    double PlayUntilNext(double frame, double limit) {
        GameWorld().LoadScene("Splash");
        Frames(1, frame);
        // Read after one frame, so the frame that brings in the scene is not counted.
        double start = GameWorld().Time.Time();
        while (GameWorld().ActiveScene().Name() != "Next" && GameWorld().Time.Time() - start < limit) Frames(1, frame);
        // If the next scene never comes, this returns at least the limit, so a caller's upper
        // bound fails and the loop still ends.
        return GameWorld().Time.Time() - start;
    }
    SplashManager* Splash() { return GameWorld().FindObjectOfType<SplashManager>(); }
};

TEST_F(SplashTest, TheGameMovesOnFromItsSplashSceneWithinHalfASecond) {
    LogCapture log;
    ASSERT_TRUE(Start(Velmora::Testing::ContentFolder()));
    GameWorld().LoadScene("Splash");
    double start = GameWorld().Time.Time();
    Frames(1);
    ASSERT_NE(Splash(), nullptr);
    EXPECT_EQ(Splash()->ContinueScene, "StartupMessage");
    while (GameWorld().ActiveScene().Name() == "Splash" && GameWorld().Time.Time() - start < 0.5) Frames(1);
    EXPECT_EQ(GameWorld().ActiveScene().Name(), "StartupMessage");
    EXPECT_LT(GameWorld().Time.Time() - start, 0.5);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Forcing transition"));
    // The publishing services outlive the splash.
    EXPECT_NE(GameWorld().Find("Vandor/Managers/AdManager"), nullptr);
}

TEST_F(SplashTest, AProviderThatNeverReportsHoldsTheSplashForItsLongestWaitOfRealTime) {
    WriteCore({"RemoteSettingsManager", "AdManager", "BillingManager"});
    WriteProvider("Silent", "ScriptedAdProvider", "{ProviderTag: silent, Reports: false}");
    Scenes("{ContinueScene: Next, MaxWaitTime: 10}");
    LogCapture log;
    ASSERT_TRUE(Start());
    GameWorld().LoadScene("Splash");
    Frames(10, 0.02);  // the first tenth of a second is game time
    ASSERT_GT(Splash()->GetElapsedTime(), 0.0f);
    GameWorld().Time.SetTimeScale(0.0f);  // the longest wait is real time: a paused game changes nothing
    // The scene changes at the end of the frame in which the wait ran out, and the splash goes with it.
    Platform::Ref<SplashManager> splash(Splash());
    float before = 0.0f;
    while (splash) {
        // Kept from before each frame, because the splash can no longer be asked once it is gone.
        before = splash->GetElapsedTime();
        Frames(1, 0.05);
    }
    EXPECT_LE(before, 10.0f);
    // Together the two bounds pin down the frame: ten seconds were not yet exceeded before it, and
    // its 0.05 took the wait past them.
    EXPECT_GT(before + 0.05f, 10.0f) << "on the first frame past ten seconds";
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     "Forcing transition from splash scene because the max wait time was exceeded (10 seconds)."));
    EXPECT_EQ(GameWorld().ActiveScene().Name(), "Next");
}

TEST_F(SplashTest, WithoutWaitingForProvidersOnlyTheStoreIsWaitedFor) {
    WriteCore({"RemoteSettingsManager", "AdManager", "BillingManager"});
    WriteProvider("Silent", "ScriptedAdProvider", "{ProviderTag: silent, Reports: false}");
    Write("Vandor/Billers/Store.yaml", "name: Store\ncomponents:\n  - TestBiller\n");
    Scenes("{ContinueScene: Next, WaitForAdProviders: false}");
    ASSERT_TRUE(Start());
    // The silent provider never reports, so leaving within 0.15 seconds shows that it was not
    // waited for and that the test store was ready at once.
    EXPECT_LT(PlayUntilNext(1.0 / 60.0, 1.0), 0.15);
}

TEST_F(SplashTest, WithAdsAndBillingOffTheSplashGoesOnAfterATenthOfASecond) {
    WriteCore({"RemoteSettingsManager", "AdsOffManager", "BillingManager"});
    // Switches billing off for the build, as AdsOffManager stands in for the ad manager; the
    // silent provider must then hold nothing up.
    Write("BuildInfo.xml", "<Drennic><UseBilling>0</UseBilling></Drennic>");
    WriteProvider("Silent", "ScriptedAdProvider", "{ProviderTag: silent, Reports: false}");
    Scenes("{ContinueScene: Next}");
    LogCapture log;
    ASSERT_TRUE(Start());
    double took = PlayUntilNext(1.0 / 60.0, 1.0);
    // Time adds up in frames of 1/60, so six of them can land a hair below 0.1; the small
    // tolerance absorbs that. The upper bound of 0.15 is nine frames.
    EXPECT_GE(took, 0.1 - 1e-6);
    EXPECT_LT(took, 0.15);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Forcing transition"));
}

TEST_F(SplashTest, WithNoPublishingCoreAtAllTheSplashDoesNotWait) {
    // WriteCore is not called, so there are no managers to wait for; the splash logs a warning and
    // goes on.
    Scenes("{ContinueScene: Next}");
    LogCapture log;
    ASSERT_TRUE(Start());
    EXPECT_LT(PlayUntilNext(1.0 / 60.0, 1.0), 0.15);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Couldn't find VandorCore prefab"));
}

}  // namespace
