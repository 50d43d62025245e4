// The career as the map and the economy need it, and every event starting on its level without a complaint.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/gameplay/Missions.h"
#include "game/gameplay/DerbyMission.h"
#include "game/gameplay/modes/DerbyGameMode.h"
#include "game/gameplay/modes/DerbyRaceGameMode.h"
#include "game/levels/LevelFixture.h"
#include "platform/render/Sprite.h"

namespace Velmora::Testing {
namespace {

class CareerTest : public LevelFixture {};

TEST_F(CareerTest, SixGroupsOfFourGetHarderAndTheFirstIsFreeWithADerbyAndTheOvalUpFront) {
    std::vector<Gameplay::DerbyMission*> career = Career();
    // Stops the test here on a short career, since slots 0 and 2 are read directly below.
    ASSERT_EQ(career.size(), 24u);
    EXPECT_EQ(career[0]->Laps, 0) << "slot 0 is a derby";
    EXPECT_EQ(career[2]->LevelName, "Oval") << "slot 2 is the oval";
    std::set<std::string> ids, days;
    int derbies = 0, races = 0, nights = 0;
    for (std::size_t i = 0; i < career.size(); ++i) {
        const Gameplay::DerbyMission& m = *career[i];
        SCOPED_TRACE(m.Name);
        EXPECT_TRUE(ids.insert(m.ID).second) << "IDs are unique";
        EXPECT_GE(m.Opponents, 3);
        EXPECT_LE(m.Opponents, 7);
        EXPECT_GT(m.AIDifficulty, 0.0f);
        EXPECT_TRUE(m.GameMode);
        EXPECT_TRUE(m.LevelMinimapImage) << "the map shows the level";
        if (i < 4) {
            EXPECT_EQ(m.EntryFee, 0) << "the first group is free";
        }
        if (i > 0) {
            // Difficulty must rise strictly at each step, while the fee and the number of
            // opponents may stay level.
            EXPECT_GT(m.AIDifficulty, career[i - 1]->AIDifficulty) << "each event is harder than the last";
            EXPECT_GE(m.EntryFee, career[i - 1]->EntryFee);
            EXPECT_GE(m.Opponents, career[i - 1]->Opponents);
        }
        // Holds both ways: a night event needs a level named for the night, and such a level may
        // not be used by day.
        EXPECT_EQ(m.Conditions == Gameplay::DayTime::Night, m.LevelName.ends_with("Night"));
        (m.Laps > 0 ? races : derbies) += 1;
        nights += m.Conditions == Gameplay::DayTime::Night ? 1 : 0;
        days.insert(m.LevelName);
    }
    EXPECT_GE(derbies, 8);
    EXPECT_GE(races, 8);
    EXPECT_GE(nights, 8);
    // The set counts each level name once, so a level that no event uses leaves it short.
    EXPECT_EQ(days.size(), kLevelScenes.size()) << "every level is played";
    auto* achievements = TessaroEngine::Gameplay::AchievementManager::Instance();
    ASSERT_TRUE(achievements && achievements->AchievementDatabase);
    std::set<const TessaroEngine::Gameplay::Mission*> covered;
    for (const auto& achievement : achievements->AchievementDatabase->Achievements) {
        auto* group = dynamic_cast<Gameplay::MissionAchievement*>(achievement.Get());
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->Missions.size(), 4u);
        for (const auto& m : group->Missions) covered.insert(m.Get());
    }
    EXPECT_EQ(achievements->AchievementDatabase->Achievements.size(), 6u);
    // Six groups of four make 24 entries, and 24 distinct missions among them means that no event
    // is in two groups.
    EXPECT_EQ(covered.size(), 24u) << "one achievement a group, and every event in one";
}

TEST_F(CareerTest, EveryEventStartsOnItsLevelWithItsField) {
    for (Gameplay::DerbyMission* mission : Career()) {
        SCOPED_TRACE(mission->Name);
        Load(mission->LevelName, mission);
        // Long enough for the countdown to end, which is checked below.
        Play(4.0f);
        auto* mode = Gameplay::DerbyGameMode::Instance();
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->IsCountdownFinished(), true);
        // The opponents plus the player's own car.
        EXPECT_EQ(mode->SpawnedCars().size(), static_cast<std::size_t>(mission->Opponents + 1));
        // Laps decide the mode: an event with laps must run as a race, one without must not.
        EXPECT_EQ(dynamic_cast<Gameplay::DerbyRaceGameMode*>(mode) != nullptr, mission->Laps > 0);
        // The message is only evaluated when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(Complaints().empty()) << Complaints().front();
    }
}

}  // namespace
}  // namespace Velmora::Testing
