// The endless score: fresh points in a buffer confirmed a few seconds after the last one, and the four wave bonuses
// with the totals that the mode and its result screen compute from them.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/gameplay/score/ScoreMultipliers.h"
#include "game/gameplay/score/ScoreTracker.h"
#include "game/gui/menus/endless/EndlessWaveResultMenu.h"

namespace Velmora::Testing {
namespace {

using namespace Gameplay;

TEST(ScoreTrackerTest, FreshPointsWaitInTheBufferUntilTheyStandTheFlushDelay) {
    ScoreTracker tracker;
    tracker.SetScoreBufferFlushDelay(3.0f);
    std::vector<int> confirmed, buffered;
    tracker.OnScoreChanged.Subscribe([&](int score) { confirmed.push_back(score); });
    tracker.OnScoreBufferChanged.Subscribe([&](int buffer) { buffered.push_back(buffer); });
    tracker.AddScore(40);
    tracker.UpdateScore(2.0f);
    tracker.AddScore(25);  // restarts the timer
    tracker.UpdateScore(2.0f);
    EXPECT_EQ(tracker.ScoreWithoutBuffer(), 0);
    EXPECT_EQ(tracker.Score(), 65);
    EXPECT_EQ(tracker.GetScoreBufferText(), "+65");
    tracker.SetMultiplier(3);
    EXPECT_EQ(tracker.GetScoreBufferText(), "+65 x3");
    EXPECT_EQ(tracker.Score(), 195);
    tracker.UpdateScore(3.0f);
    EXPECT_EQ(tracker.ScoreWithoutBuffer(), 195);
    EXPECT_EQ(tracker.ScoreBuffer(), 0);
    EXPECT_EQ(tracker.GetScoreBufferText(), "");
    EXPECT_EQ(confirmed, std::vector<int>{195});
    EXPECT_EQ(buffered.back(), 0);
    // Without the buffer the total is set at once; through it, the difference waits.
    tracker.SetMultiplier(1);
    tracker.SetScore(500, false);
    EXPECT_EQ(tracker.ScoreWithoutBuffer(), 500);
    tracker.SetScore(520);
    EXPECT_EQ(tracker.ScoreBuffer(), 20);
    EXPECT_EQ(tracker.Score(), 520);
    tracker.ResetMultiplierAfterBufferFlush = true;
    tracker.FlushScoreBuffer();
    EXPECT_EQ(tracker.ScoreMultiplier(), 0);
}

std::vector<std::shared_ptr<ScoreMultiplier>> Bonuses(const EndlessWaveResult& result) {
    std::vector<std::shared_ptr<ScoreMultiplier>> list = {
        std::make_shared<HealthScoreMultiplier>(), std::make_shared<TimeScoreMultiplier>(),
        std::make_shared<BestSmashScoreMultiplier>(), std::make_shared<WaveScoreMultiplier>()};
    for (const auto& bonus : list) bonus->Result = result;
    return list;
}

TEST(ScoreTrackerTest, TheWaveBonusesCombineIntoTheNewTotal) {
    struct Case {
        EndlessWaveResult result;
        int previousTotal, expectedTotal;
    };
    for (const Case& c : {
             // health 0.8, 60 s, best smash 9, wave 2: c = 1 + 0.4 + 0.5 + 0.18 + 0.25 = 2.33
             Case{{0.8f, 2, 1000, 60.0f, 9.0f}, 5000, 6330},
             // too slow and no smash: those two fail and add nothing
             Case{{0.5f, 1, 400, 130.0f, 0.0f}, 0, 100},
             // nothing scored: nothing to multiply
             Case{{1.0f, 4, 0, 10.0f, 20.0f}, 750, 750},
         }) {
        auto list = Bonuses(c.result);
        float s = static_cast<float>(c.result.Score);
        float combined = ScoreMultiplier::GetCombinedMultiplier(list);
        EXPECT_EQ(static_cast<int>(std::ceil(s * combined - s + static_cast<float>(c.previousTotal))), c.expectedTotal);
    }
    auto slow = Bonuses({0.5f, 1, 400, 120.0f, 0.0f});
    EXPECT_FALSE(slow[1]->GetPassed()) << "120 s is too slow";
    EXPECT_EQ(slow[1]->ToString(), "Time bonus");
}

TEST(ScoreTrackerTest, TheResultScreenWritesEachPassedFactorAndFailedOnes) {
    auto list = Bonuses({0.5f, 3, 1000, 60.0f, 15.0f});
    std::vector<std::string> factors;
    for (const auto& bonus : list)
        factors.push_back(bonus->GetPassed()
                              ? Gui::EndlessWaveResultMenu::FormatMultiplier(1.0f + bonus->GetMultiplier())
                              : "FAILED");
    EXPECT_EQ(factors, (std::vector<std::string>{"x1.25", "x1.50", "x1.30", "x1.50"}));
    // The running bonus of the screen: 250, 750, 1050, 1550.
    int running = 0;
    std::vector<int> shown;
    for (const auto& bonus : list) {
        running = static_cast<int>(std::ceil((bonus->GetMultiplier() + 1.0f) * 1000.0f)) - 1000 + running;
        shown.push_back(running);
    }
    EXPECT_EQ(shown, (std::vector<int>{250, 750, 1050, 1550}));
}

}  // namespace
}  // namespace Velmora::Testing
