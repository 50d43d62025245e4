/*
 * Checks the order in which a state machine calls its states. The states write each call to a
 * journal on their shared owner, and the tests compare the whole journal, so a missing, extra or
 * misplaced call fails. The machine is driven through a change, a step back and an update, then
 * through the cases with no current or no previous state.
 */
#include <gtest/gtest.h>

#include "engine/core/StateMachine.h"

using namespace TessaroEngine::Core;

namespace Velmora::Testing {

class MachineOwner : public Platform::Object {
public:
    std::vector<std::string> Journal;
};

class ApproachState : public State<MachineOwner> {
public:
    void Enter() override { Owner->Journal.push_back(ToString() + " enter"); }
    void Exit() override { Owner->Journal.push_back(ToString() + " exit"); }
    void Update() override { Owner->Journal.push_back(ToString() + " update"); }
    // Comes after Enter, and only on a step back; the journal below shows none for the first
    // entry.
    void OnReEnter(State<MachineOwner>& previous) override {
        Owner->Journal.push_back(ToString() + " back from " + previous.ToString());
    }
};
// Adds nothing of its own; ToString yields the derived type's name, which tells the two states
// apart in the journal.
class RamState : public ApproachState {};

namespace {

TEST(StateMachineTest, ChangesExitTheOldEnterTheNewAndGoBackToThePrevious) {
    MachineOwner driver;
    auto approach = std::make_shared<ApproachState>();
    auto ram = std::make_shared<RamState>();
    // The constructor already enters the given state, which accounts for the first journal entry.
    StateMachine<MachineOwner> machine(&driver, approach);
    machine.ChangeState(ram);
    EXPECT_EQ(machine.PreviousState, approach);
    machine.ChangeToPreviousState();
    machine.Update();
    EXPECT_EQ(driver.Journal, (std::vector<std::string>{"ApproachState enter", "ApproachState exit", "RamState enter",
                                                        "RamState exit", "ApproachState enter",
                                                        "ApproachState back from RamState", "ApproachState update"}));
    EXPECT_EQ(machine.CurrentState, approach);
    // A step back swaps the two states, so the state just left becomes the previous one.
    EXPECT_EQ(machine.PreviousState, ram);

    // A state entered through a second machine takes that machine's owner.
    MachineOwner other;
    StateMachine<MachineOwner> second(&other, approach);
    EXPECT_EQ(approach->Owner.Get(), &other);
}

TEST(StateMachineTest, WithoutAPreviousStateGoingBackDropsTheCurrentOneUnexited) {
    MachineOwner driver;
    StateMachine<MachineOwner> empty(&driver);
    // With no current state an update does nothing.
    empty.Update();
    EXPECT_TRUE(driver.Journal.empty());
    StateMachine<MachineOwner> machine(&driver, std::make_shared<RamState>());
    machine.ChangeToPreviousState();
    // The current state becomes null without a call to Exit, so cleanup placed there does not run
    // on this path.
    EXPECT_EQ(machine.CurrentState, nullptr);
    EXPECT_EQ(driver.Journal, std::vector<std::string>{"RamState enter"});
}

}  // namespace
}  // namespace Velmora::Testing
