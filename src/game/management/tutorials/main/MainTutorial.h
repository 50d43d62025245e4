#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/management/tutorials/Tutorial.h"

namespace Velmora::Management {

/// The tutorial a new player is offered on the main menu: one career loop from the map through the first derby, a
/// second mission's garage (an engine upgrade bought and fitted) and the car browser, back to the map. It counts
/// as completed as soon as it starts, so it is offered once, however it ends.
class MainTutorial : public Tutorial {
public:
    static constexpr std::string_view TutorialID = "MAIN";
    static constexpr std::string_view MessagesFileName = "MainMessages";
    /// 1: completed; absent or anything else: not.
    static constexpr std::string_view CompletedKey = "TUTORIAL_STARTED";

    MainTutorial();

    /// The steps in the order they run, made once per run.
    static const std::vector<std::shared_ptr<TutorialStep>>& MainSteps();

    bool HasBeenCompleted() const override;
    void SetCompleted(bool hasBeenCompleted, bool saveProfile) override;
    void OnStarted() override { SetCompleted(true, true); }
};

}  // namespace Velmora::Management
