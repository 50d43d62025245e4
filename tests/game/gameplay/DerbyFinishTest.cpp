// How a derby ends: rewards from the mission's tables, the profile paid once, the mission saved, the result screens,
// and one whole match from the countdown to the end-position screen.

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "engine/vehicles/damage/VehicleDamage.h"
#include "game/gameplay/CarBoost.h"
#include "game/gameplay/modes/DestructionDerbyGameMode.h"
#include "game/management/GarageManager.h"
#include "game/management/PlayerProfile.h"
#include "platform/scene/Clock.h"

namespace Velmora::Testing {
namespace {

using Gameplay::DestructionDerbyGameMode;
using Platform::LogLevel;
using TessaroEngine::Vehicles::AdvancedCar;
using TessaroEngine::Vehicles::DamageInformation;

// Plays derbies to their end and compares the mode's rewards with what reaches the profile, the
// mission and the menus. Match() sets up the mission and cars and starts the mode. A test then
// wrecks cars, either with Break() or through PlayerWrecks(), which credits the player, and runs a
// frame so that the mode can notice and finish. The profile is shared with the game, so money and
// XP are read before the finish and compared as differences.
class DerbyFinishTest : public MatchFixture {
protected:
    // Needs one spawn point more than there are bots, for the player's car. The countdown is set
    // on the template before StartMode, so that the mode begins with it. The mission is kept in a
    // member because tests change its tables or read the saved place later.
    DestructionDerbyGameMode& Match(int bots, bool countdown = false) {
        AddSpawnPoints(bots + 1);
        AddDrivers(std::vector<std::string>(static_cast<std::size_t>(bots), FirstCar));
        mission = &UseMission(bots);
        ModeTemplate<DestructionDerbyGameMode>().UseCountdown = countdown;
        DestructionDerbyGameMode& mode = StartMode<DestructionDerbyGameMode>();
        Frames(1);
        return mode;
    }

    // Raises the broken event directly instead of dealing damage, which lets it name the player's
    // car as the inflicter. That is what earns crash money.
    static void PlayerWrecks(DestructionDerbyGameMode& mode, AdvancedCar& receiver) {
        DamageInformation info;
        info.Receiver = Platform::Ref<TessaroEngine::Vehicles::Vehicle>(&receiver);
        info.Inflicter = Platform::Ref<TessaroEngine::Vehicles::Vehicle>(mode.PlayerCar());
        // The qualified call picks the member of Vehicle, even where a derived class has one of
        // the same name.
        receiver.Vehicle::VehicleDamage()->OnBroken.Raise(info);
    }

    static Management::PlayerProfile& Profile() { return *Management::PlayerProfile::Instance(); }
    static TessaroEngine::Gui::Menu* ActiveMenu() { return TessaroEngine::Gui::MenuManager::Instance()->ActiveMenu(); }

    // True if the menu was opened at some point in the test, even if another one is active now.
    bool Opened(const std::string& menu) const {
        return std::find(openedMenus.begin(), openedMenus.end(), menu) != openedMenus.end();
    }

    // Null until Match() has run.
    Gameplay::DerbyMission* mission = nullptr;
};

// With four cars in the match, the player's place is 4 - Wrecked: one computer car gone before the
// player makes it third. Money is indexed by place - 1.
struct PlaceCase {
    int Wrecked;  ///< computer cars wrecked before the player, of three
    std::vector<int> Money;
    int Place;
    int Coins;
    int Xp;
};

class PlaceRewardsTest : public DerbyFinishTest, public testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceRewardsTest, PayFromTheMissionsTables) {
    const PlaceCase& c = GetParam();
    DestructionDerbyGameMode& mode = Match(3);
    // Replaced after the mode has started, so the mode has to read the table when it pays, not
    // when it begins.
    mission->RewardMoneyPerRank = c.Money;
    int coins = Profile().Dollars();
    int xp = Profile().XP();
    for (int i = 0; i < c.Wrecked; ++i)
        mode.SpawnedCars()[static_cast<std::size_t>(i)]->Vehicle::VehicleDamage()->Break();
    // The player goes last, after the computer cars of the case, because the order of the wrecks
    // decides the place.
    mode.PlayerCar()->Vehicle::VehicleDamage()->Break();
    Frames(1);
    ASSERT_TRUE(mode.HasFinished());
    EXPECT_EQ(mode.FindPositionInRankings(mode.PlayerCar()), c.Place);
    EXPECT_EQ(mode.Rewards().CompletionMoney, c.Coins);
    EXPECT_EQ(mode.Rewards().XpGained, c.Xp);
    EXPECT_EQ(Profile().Dollars(), coins + c.Coins);
    EXPECT_EQ(Profile().XP(), xp + c.Xp);
    EXPECT_EQ(mission->GetHighestPositionInRankings(), c.Place) << "the mission keeps the place";
}

// The money table may be shorter than the field. Fourth place lies past three entries and pays 0,
// and so does third place with two entries, yet third still earns its 150 XP because XP does not
// depend on the money table.
INSTANTIATE_TEST_SUITE_P(Places, PlaceRewardsTest,
                         testing::Values(PlaceCase{0, {800, 500, 300}, 4, 0, 0},
                                         PlaceCase{1, {800, 500, 300}, 3, 300, 150},
                                         PlaceCase{2, {800, 500, 300}, 2, 500, 300},
                                         PlaceCase{1, {800, 500}, 3, 0, 150}));

TEST_F(DerbyFinishTest, AWinPaysPlaceAndCrashMoneyOnceAndOpensTheEndPositionScreen) {
    DestructionDerbyGameMode& mode = Match(2);
    int coins = Profile().Dollars();
    int xp = Profile().XP();
    PlayerWrecks(mode, *mode.SpawnedCars()[0]);
    PlayerWrecks(mode, *mode.SpawnedCars()[1]);
    Frames(1);
    ASSERT_TRUE(mode.HasFinished());
    EXPECT_EQ(mode.Rewards().CrashMoney, 200);
    // First place pays 800 and the two wrecks together 200. The second Finish below must leave the
    // total at 1000 more than before.
    EXPECT_EQ(Profile().Dollars(), coins + 800 + 200);
    EXPECT_EQ(Profile().XP(), xp + 500);
    EXPECT_TRUE(Opened("EndPositionMenu"));
    // A second finish (two wrecks in one frame) changes nothing.
    mode.Finish();
    EXPECT_EQ(Profile().Dollars(), coins + 1000);
    EXPECT_EQ(mission->GetHighestPositionInRankings(), 1);
}

TEST_F(DerbyFinishTest, LostRearWheelsShowTheirCauseBeforeTheEndPositionScreen) {
    DestructionDerbyGameMode& mode = Match(2);
    // The cause has to be set before Finish, which picks the first screen by it.
    mode.SetGameOverCause(Gameplay::GameOverCause::PlayerRearWheelsGone);
    mode.Finish();
    auto* cause = dynamic_cast<Gui::GameOverCauseMenu*>(ActiveMenu());
    ASSERT_NE(cause, nullptr);
    // Comparing the whole list also shows that the end-position screen has not opened yet. It
    // follows only when the cause menu raises OnClosed.
    EXPECT_EQ(openedMenus, std::vector<std::string>{"GameOverCauseMenu"});
    cause->OnClosed.Raise();
    EXPECT_TRUE(Opened("EndPositionMenu"));
}

TEST_F(DerbyFinishTest, CoinsAndExperienceSaturate) {
    DestructionDerbyGameMode& mode = Match(1);
    // Leaves room for just 100 coins, less than a win pays, so the sum would overflow without
    // saturation.
    Profile().SetDollars(std::numeric_limits<int>::max() - 100);
    PlayerWrecks(mode, *mode.SpawnedCars()[0]);
    Frames(1);
    ASSERT_TRUE(mode.HasFinished());
    EXPECT_EQ(Profile().Dollars(), std::numeric_limits<int>::max());
    EXPECT_EQ(Gameplay::SaturatingAdd(std::numeric_limits<int>::max(), 500), std::numeric_limits<int>::max());
    EXPECT_EQ(Gameplay::SaturatingAdd(std::numeric_limits<int>::min(), -1), std::numeric_limits<int>::min());
}

TEST_F(DerbyFinishTest, TheBoostsBoughtForTheMatchAreUsedUp) {
    auto* garage = Management::GarageManager::Instance();
    // Each of these is dereferenced below, so the test stops here if one is missing.
    ASSERT_NE(garage, nullptr);
    ASSERT_NE(garage->CarBoostDatabase.Get(), nullptr);
    ASSERT_FALSE(garage->CarBoostDatabase->Boosts.empty());
    // Stored before the match starts, as a purchase in the garage would be. The player then loses,
    // which shows that boosts are used up without a win too.
    garage->BoostStorage()->AddBoost(*garage->CarBoostDatabase->Boosts[0]);
    DestructionDerbyGameMode& mode = Match(1);
    mode.PlayerCar()->Vehicle::VehicleDamage()->Break();
    Frames(1);
    ASSERT_TRUE(mode.HasFinished());
    EXPECT_EQ(garage->BoostStorage()->BoostCount(), 0);
}

/// One whole derby as a player lives it: the countdown, driving, a wreck, the finish, the rewards, the mission
/// saved and the end-position screen, with nothing logged above information.
TEST_F(DerbyFinishTest, AMatchRunsFromTheCountdownToTheResults) {
    // Created before the match, so that messages from its start are caught as well.
    LogCapture log;
    DestructionDerbyGameMode& mode = Match(2, true);
    int coins = Profile().Dollars();
    Cars::DerbyCar& player = *mode.PlayerCar();
    // Full throttle from before GO: nothing moves until the cars are released.
    app->GetInput().QueueKey(Platform::Key::W, true);
    Simulate(1.0f);
    // The position is taken after one second of held throttle and checked 1.5 seconds later, still
    // within the countdown. The half metre of tolerance leaves room for small movements of a
    // standing car.
    Platform::Vector3 start = player.Owner().Position();
    Simulate(1.5f);
    EXPECT_LT(glm::distance(player.Owner().Position(), start), 0.5f);
    // This brings the total to 4.5 seconds, by which time the countdown must be over and the car
    // must have covered more than 3 units from the same start.
    Simulate(2.0f);
    EXPECT_TRUE(mode.IsCountdownFinished());
    EXPECT_GT(glm::distance(player.Owner().Position(), start), 3.0f) << "the player drives after GO";
    app->GetInput().QueueKey(Platform::Key::W, false);
    // The opponents fight on; one is wrecked, then the player.
    mode.SpawnedCars()[0]->Vehicle::VehicleDamage()->Break();
    // Two of the three cars are still in the match, so it must go on. The player's wreck then
    // leaves one opponent, which makes the player second.
    Simulate(1.0f);
    EXPECT_FALSE(mode.HasFinished());
    player.Vehicle::VehicleDamage()->Break();
    Simulate(1.0f);
    ASSERT_TRUE(mode.HasFinished());
    EXPECT_EQ(mode.FindPositionInRankings(&player), 2);
    // The cars really drive and collide here, so the crash money is taken from the mode rather
    // than fixed. The 500 is the pay for second place.
    EXPECT_EQ(Profile().Dollars(), coins + 500 + mode.Rewards().CrashMoney);
    EXPECT_EQ(mission->GetHighestPositionInRankings(), 2);
    EXPECT_TRUE(Opened("EndPositionMenu"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // Prints the text of each offending message, and also catches levels that the warning count
    // above does not include.
    for (const auto& record : log.Records())
        if (record.Level != LogLevel::Info) ADD_FAILURE() << record.Text;
}

}  // namespace
}  // namespace Velmora::Testing
